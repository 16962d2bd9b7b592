#pragma once
// The main window on a desktop with a window manager, its grids and the
// property dialogs behind their "..." buttons, driven by real clicks and keys:
// what the tests of the dialogs' keys share.
#include "../commands/CommandsFixture.h"
#include "Waits.h"

#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "editor/UndoCommands.h"
#include "editor/UndoFeature.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>

namespace U = UndoFeature;

enum class Where { Item, Menu, Submenu, StyleItem, StyleGroup, HeaderItem };

struct Case {
    Where where;
    const char* row;     // the row's caption
    const char* dialog;  // the window its "..." opens
};

inline const char* whereName(Where w) {
    switch (w) {
    case Where::Item: return "item grid";
    case Where::Menu: return "main menu grid";
    case Where::Submenu: return "submenu grid";
    case Where::StyleItem: return "item style grid";
    case Where::StyleGroup: return "group style grid";
    case Where::HeaderItem: return "header item grid";
    }
    return "";
}

// The grid row whose caption is `caption`, in the caption column; -1 when none.
inline int rowOf(FlexGrid* sheet, int captionCol, const QString& caption) {
    for (int r = 0; r < sheet->Rows(); ++r)
        if (sheet->TextMatrix(r, captionCol).trimmed() == caption) return r;
    return -1;
}

inline void clickCell(FlexGrid* sheet, int row, int col) {
    sheet->EnsureVisible(row);
    const QPoint at(FlexGrid::ToPixels(sheet->ColPos(col) + 60),
                    FlexGrid::ToPixels(sheet->RowPos(row) + sheet->RowHeight(row) / 2));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at);
}

// A click on one of the dialog's own controls that changes its value: a spin
// field's up arrow, else an option not chosen, else a toggle, else another
// entry of a list.
inline QString clickAControl(QWidget* dialog) {
    const auto usable = [dialog](QWidget* c) { return c->isVisible() && c->isEnabled() && c->window() == dialog; };
    for (QScrollBar* bar : dialog->findChildren<QScrollBar*>())
        if (usable(bar) && bar->orientation() == Qt::Vertical && bar->value() > bar->minimum()) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 3));
            return bar->objectName();
        }
    for (QRadioButton* option : dialog->findChildren<QRadioButton*>())
        if (usable(option) && !option->isChecked()) {
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            return option->objectName();
        }
    for (QAbstractButton* toggle : dialog->findChildren<QAbstractButton*>())
        if (usable(toggle) && (qobject_cast<QCheckBox*>(toggle) || qobject_cast<orvButton*>(toggle))) {
            QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
            return toggle->objectName();
        }
    for (QListWidget* list : dialog->findChildren<QListWidget*>())
        if (usable(list) && list->count() > 1) {
            const int other = list->currentRow() == 0 ? 1 : 0;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(other)).center());
            return list->objectName();
        }
    // A drop-down list: the focus put on it by the Tab key, the next entry by the Down key.
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        if (usable(box) && box->count() > 1 && box->currentIndex() < box->count() - 1) {
            for (int i = 0; i < 20 && QApplication::focusWidget() != box; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Tab);
            if (QApplication::focusWidget() != box) continue;
            QTest::keyClick(box, Qt::Key_Down);
            return box->objectName();
        }
    return QString();
}

// Every value cell's text of a grid, row by row.
inline QStringList cellTexts(FlexGrid* sheet) {
    QStringList out;
    for (int r = 0; r < sheet->Rows(); ++r) {
        QStringList row;
        for (int c = 1; c < sheet->Cols(); ++c) row << sheet->TextMatrix(r, c);
        out << row.join(u'|');
    }
    return out;
}

class DialogKeysTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        U::ResetUndoRedo();
    }
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        frmHeaderFooter::Hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommandsTest::TearDown();
    }

    // What a case works on: the grid's sheet, its editor, its caption column,
    // the column of the state it edits, and the window the grid lies in.
    struct Target {
        FlexGrid* sheet = nullptr;
        CellEditorOverlay* editor = nullptr;
        int captionCol = 0;
        int valueCol = 1;
        QWidget* window = nullptr;
    };

    template <class G>
    static void customise(G* g) {
        if (!g->AdvancedMode()) QTest::mouseClick(g->Bar()->btnCustom, Qt::LeftButton);
    }

    // Brings the case's grid on the screen, with the element or style it edits.
    Target show(Where where) {
        Target t;
        t.window = w.get();
        if (where == Where::StyleItem || where == Where::StyleGroup) {
            w->SelectTab(2);
            orvStyleEditor* editor = w->StyleEditorFrame;
            if (where == Where::StyleItem) {
                editor->ClickListItem(QStringLiteral("Main Items Style"));
                t.sheet = editor->prctlItemStyle->Grid();
                t.editor = editor->prctlItemStyle->Editor();
            } else {
                editor->ClickListItem(QStringLiteral("Sub Groups Style"));
                auto* g = dynamic_cast<GroupGridBase*>(editor->prctlGroupStyle);
                t.sheet = g->Grid();
                t.editor = g->Editor();
                t.captionCol = 1;
                t.valueCol = 2;
            }
            return t;
        }
        w->SelectTab(1);
        if (where == Where::Menu || where == Where::Submenu) {
            Select(QLatin1String(where == Where::Menu ? "M0" : "S4"));
            GroupGridBase* g = where == Where::Menu ? static_cast<GroupGridBase*>(w->prctlMenu) : w->prctlSubmenu;
            customise(g);
            t.sheet = g->Grid();
            t.editor = g->Editor();
            t.captionCol = 1;
            t.valueCol = 2;
            return t;
        }
        Select(QStringLiteral("I1"));
        customise(w->prctlItem);
        if (where == Where::Item) {
            t.sheet = w->prctlItem->Grid();
            t.editor = w->prctlItem->Editor();
            return t;
        }
        // The header item of the submenu group, shown.
        Select(QStringLiteral("S4"));
        customise(w->prctlSubmenu);
        activate(w.get());
        clickCell(w->prctlSubmenu->Grid(), rowOf(w->prctlSubmenu->Grid(), 1, QStringLiteral("Has Header")), 2);
        QTest::mouseClick(w->prctlSubmenu->Editor()->btnButton, Qt::LeftButton);
        frmHeaderFooter* hf = frmHeaderFooter::Instance();
        if (!hf->Option2->isChecked()) QTest::mouseClick(hf->Option2, Qt::LeftButton);
        customise(hf->Grid());
        t.sheet = hf->Grid()->Grid();
        t.editor = hf->Grid()->Editor();
        t.window = hf;
        return t;
    }

    // A row folded into its grid's "Advanced..." group is unfolded by a click
    // on the group's expander.
    static void unfold(const Target& t, int row) {
        if (t.sheet->RowHeight(row) > 0) return;
        const int advanced = rowOf(t.sheet, t.captionCol, QStringLiteral("Advanced..."));
        ASSERT_GT(advanced, 0);
        clickCell(t.sheet, advanced, t.captionCol);
        ASSERT_GT(t.sheet->RowHeight(row), 0);
    }

    // The open cell's "...", or for a border shown as a sample, the enlarged
    // sample that the pointer over it brings up.
    static void openDialog(const Target& t, int row) {
        if (t.editor->btnButton->isVisible()) {
            QTest::mouseClick(t.editor->btnButton, Qt::LeftButton);
            return;
        }
        const QPoint over(FlexGrid::ToPixels(t.sheet->ColPos(t.valueCol) + 90),
                          FlexGrid::ToPixels(t.sheet->RowPos(row) + t.sheet->RowHeight(row) / 2));
        QTest::mouseMove(t.sheet->viewport(), over);
        ASSERT_TRUE(t.editor->PictBox2->isVisible());
        QTest::mouseClick(t.editor->PictBox2, Qt::LeftButton);
    }

    // A row of text or number shown in the grid, to leave the dialog's cell for.
    static int otherRow(Where where, const Target& t) {
        const char* caption = where == Where::Menu || where == Where::Submenu ? "Header Text"
                              : where == Where::StyleGroup                   ? "Opacity*"
                              : where != Where::Item                         ? "Text Font"
                                                                             : "Text";
        const int row = rowOf(t.sheet, t.captionCol, QLatin1String(caption));
        return row > 0 && t.sheet->RowHeight(row) > 0 ? row : -1;
    }

    // A case's cell, clicked open, and its dialog opened and active.
    struct Opened {
        Target t;
        int row = -1;
        int other = -1;  // the row to leave the cell for
        QStringList before;  // the grid's texts before the cell was opened
        int steps = 0;       // the undo steps then
        QWidget* dialog = nullptr;
    };
    void open(const Case& c, Opened& o) {
        o.t = show(c.where);
        ASSERT_TRUE(o.t.sheet);
        o.row = rowOf(o.t.sheet, o.t.captionCol, QLatin1String(c.row));
        ASSERT_GT(o.row, 0);
        unfold(o.t, o.row);
        o.other = otherRow(c.where, o.t);
        ASSERT_GT(o.other, 0);
        o.before = cellTexts(o.t.sheet);
        o.steps = U::UndoCount();
        activate(o.t.window);
        clickCell(o.t.sheet, o.row, o.t.valueCol);
        ASSERT_EQ(o.t.sheet->Row(), o.row);
        openDialog(o.t, o.row);
        o.dialog = shownDialog(c.dialog);
        ASSERT_TRUE(o.dialog);
        // Watched through a guard: a dialog that goes while it opens is a
        // failure of its case, not the end of the test program.
        const QPointer<QWidget> dialog = o.dialog;
        EXPECT_TRUE(TestSupport::WaitUntil([&dialog] { return !dialog || (dialog->windowHandle() && dialog->windowHandle()->isActive()); },
                                           QStringLiteral("the dialog's activation")) &&
                    dialog)
            << "the dialog did not become active";
        if (!dialog) {
            o.dialog = nullptr;
            FAIL() << "the dialog closed as it opened";
        }
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(TestSupport::WaitActive(window));
    }

    static QWidget* shownDialog(const char* name) {
        QWidget* d = PropertyDialogs::Find(QLatin1String(name));
        return d && d->isVisible() ? d : nullptr;
    }
};
