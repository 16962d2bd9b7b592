// Every list and tree whose click acts on the choice takes the keyboard's
// move (arrows, Home/End, Page keys, type-ahead) as that click: the keys go
// to the widget that has the focus in the window opened as a user opens it,
// and the window then shows what the click would have shown.  The
// appearance effect dialog writes each choice into the grid's cell at once,
// never shows an effect without a direction beside a usable direction list,
// and the cell keeps the last choice with one undo step, left by Enter or by
// a click on a tree node.  On a desktop with a window manager, where the
// keys go where the window manager puts the focus.
#include "DialogKeysFixture.h"

#include "app/frmApplProps.h"
#include "compiler/frmProperties.h"
#include "dialogs/frmAppearsHow.h"
#include "platform/TreeNodes.h"
#include "publish/frmGenSitemap.h"
#include "toolkit/FormInstance.h"
#include "toolkit/orvTabStripCaptions.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QTreeWidgetItemIterator>

namespace {

enum class View {
    AppearsHowSubmenu,  // the submenu grid's Appears - How "..."
    AppearsHowStyle,    // the group style grid's Appears - How "..."
    Preferences,        // Tools > Customize, its page tree
    CompileProperties,  // Tools > Compile Properties, its page tree
    SiteMap,            // Create Google Sitemap, its tree of marked items
    StyleList,          // the style editor's list of styles
    TabCaptions,        // the tab strip's caption page, its list of captions
};

struct ChoiceCase {
    View view;
    // Sent one by one to the widget that has the focus; a lone lower-case
    // letter is typed (the lists' type-ahead).
    const char* keys;
    // What the window shows after them: the cell's value (the appearance
    // effect dialog, once its cell is left), the page's heading, the marked
    // nodes, the style shown, the caption in the box.
    const char* shows;
};

const ChoiceCase kChoices[] = {
    // "Unfolding 2, Auto": one up to Unfolding 1, Tab to the directions, two
    // down to Left, Enter.
    {View::AppearsHowSubmenu, "Up Tab Down Down Return", "Unfolding 1, Left"},
    // Blinds has no direction of its own: the direction list is greyed, so
    // Tab keeps the keys in the method list; a tree node clicked leaves it.
    {View::AppearsHowSubmenu, "Down Down Tab Down Down", "Fade (IE5.5+ only), Auto"},
    {View::AppearsHowStyle, "Home u Tab End Return", "Unfolding 1, Left-Upwards"},
    {View::AppearsHowStyle, "End PgUp Tab Return", "Iris - Square (IE5.5+ only), Auto"},
    {View::Preferences, "Down", "Defaults"},
    {View::Preferences, "End Up", "Default Project Info Settings"},
    {View::CompileProperties, "Down", "Folders"},
    {View::CompileProperties, "End", "Project Info Settings"},
    {View::SiteMap, "Down Down", "I2"},
    {View::SiteMap, "End", "I3"},
    {View::SiteMap, "Down Ctrl+Down", "I1 I2"},
    {View::SiteMap, "Down Down Down", "S4 I5 I6 I7"},
    {View::StyleList, "Home", "Main Group Style | Main Items Style"},
    {View::StyleList, "End", "Main Group Style | Sub Items Style"},
    {View::TabCaptions, "Down", "Two"},
    {View::TabCaptions, "End t", "Two"},
};

const char* viewName(View v) {
    switch (v) {
    case View::AppearsHowSubmenu: return "Appears - How from the submenu grid";
    case View::AppearsHowStyle: return "Appears - How from the group style grid";
    case View::Preferences: return "Customize Orvanta's page tree";
    case View::CompileProperties: return "Project Properties' page tree";
    case View::SiteMap: return "the site map's tree";
    case View::StyleList: return "the style editor's list";
    case View::TabCaptions: return "the tab captions' list";
    }
    return "";
}

// A key as a user presses it, to the widget that has the focus.
void press(const QString& key) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_TRUE(to) << "no widget has the keys for " << key.toStdString();
    if (key.size() == 1 && key.at(0).isLower()) {
        QTest::keyClick(to, key.at(0).toLatin1());
    } else {
        const QKeyCombination k = QKeySequence::fromString(key)[0];
        ASSERT_NE(k.key(), Qt::Key_unknown) << key.toStdString();
        QTest::keyClick(to, k.key(), k.keyboardModifiers());
    }
    QCoreApplication::processEvents();
}

// The heading of the one page a properties window shows.
template <std::size_t N>
QString pageShown(const std::array<QFrame*, N>& frames, const std::function<QString(std::size_t)>& heading) {
    QStringList shown;
    for (std::size_t i = 1; i < N; ++i)
        if (frames[i]->isVisible()) shown << heading(i);
    return shown.join(QStringLiteral(" + "));
}

// The value the appearance effect dialog shows: the method, then the
// direction where the direction list can be used, else "Auto".
QString dialogShows(const frmAppearsHow& d) {
    const QListWidgetItem* effect = d.lstAppear->currentItem();
    const QListWidgetItem* direction = d.ListView->currentItem();
    if (!effect) return QString();
    return effect->text() + QStringLiteral(", ") +
           (d.ListView->isEnabled() && direction ? direction->text() : QStringLiteral("Auto"));
}

} // namespace

class ChoiceKeysTest : public DialogKeysTest {
protected:
    // Sends the keys to a window opened and active with its view's
    // focus; returns what it shows.
    QString drive(QWidget* window, QAbstractItemView* view, const ChoiceCase& c,
                  const std::function<QString()>& shows) {
        window->activateWindow();
        // The window itself, not only one in its family, has the keys.
        EXPECT_TRUE(TestSupport::WaitUntil([window] { return QApplication::activeWindow() == window; }, QStringLiteral("the window's activation")))
            << "the window does not become active";
        // A user who finds the keys elsewhere clicks the entry already chosen.
        if (QApplication::focusWidget() != view) {
            const QModelIndex current = view->currentIndex();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              current.isValid() ? view->visualRect(current).center() : QPoint(5, 5));
        }
        EXPECT_EQ(QApplication::focusWidget(), view)
            << "the keys go to " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        const QString before = shows();
        for (const QString& key : QString::fromLatin1(c.keys).split(u' ')) press(key);
        const QString after = shows();
        EXPECT_NE(after.toStdString(), before.toStdString()) << "the keys changed nothing the window shows";
        return after;
    }

    // A modal window opened by its command, driven while it is open.
    QString driveModal(QAction* command, const std::function<QString(QDialog&)>& inside) {
        QString out;
        bool opened = false;
        ModalForms::SetHandler([&](QDialog& form) {
            opened = true;
            form.show();
            out = inside(form);
            return int(QDialog::Rejected);
        });
        command->trigger();
        EXPECT_TRUE(opened) << command->objectName().toStdString() << " opened no window";
        return out;
    }

    // A node of the main window's tree, clicked.
    void clickTreeNode(const QString& key) {
        const QString text = Node(key)->Text();
        for (QTreeWidgetItemIterator it(w->tvTreeView); *it; ++it)
            if ((*it)->text(0) == text) {
                w->tvTreeView->scrollToItem(*it);
                QTest::mouseClick(w->tvTreeView->viewport(), Qt::LeftButton, {},
                                  w->tvTreeView->visualItemRect(*it).center());
                return;
            }
        ADD_FAILURE() << "no tree node " << key.toStdString();
    }

    QString appearsHow(const ChoiceCase& c) {
        const bool style = c.view == View::AppearsHowStyle;
        Opened o;
        open({style ? Where::StyleGroup : Where::Submenu, "Appears - How", frmAppearsHow::FormName}, o);
        auto* dialog = qobject_cast<frmAppearsHow*>(o.dialog);
        if (!dialog) return QString();
        EXPECT_EQ(QApplication::focusWidget(), dialog->lstAppear);
        for (const QString& key : QString::fromLatin1(c.keys).split(u' ')) {
            press(key);
            if (!shownDialog(frmAppearsHow::FormName)) break;
            // Each key's choice is in the cell at once, and the directions can
            // be chosen exactly while the method unfolds.
            const int effect = dialog->lstAppear->currentRow();
            const bool unfolding = effect == 1 || effect == 2;
            EXPECT_EQ(dialog->ListView->isEnabled(), unfolding) << "after " << key.toStdString();
            if (!unfolding) {
                EXPECT_EQ(dialog->ListView->currentRow(), 0) << "after " << key.toStdString();
            }
            EXPECT_EQ(o.t.editor->Text().trimmed().toStdString(), dialogShows(*dialog).toStdString()) << "after " << key.toStdString();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (shownDialog(frmAppearsHow::FormName)) {
            activate(w.get());
            clickTreeNode(QStringLiteral("I1"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(shownDialog(frmAppearsHow::FormName));
            Select(QStringLiteral("S4"));
        }
        EXPECT_EQ(U::UndoCount(), o.steps + 1) << UndoCaption().toStdString();
        EXPECT_TRUE(UndoCaption().contains(QStringLiteral("<Appears - How>"))) << UndoCaption().toStdString();
        return o.t.sheet->TextMatrix(rowOf(o.t.sheet, o.t.captionCol, QStringLiteral("Appears - How")), o.t.valueCol)
            .trimmed();
    }

    QString run(const ChoiceCase& c) {
        switch (c.view) {
        case View::AppearsHowSubmenu:
        case View::AppearsHowStyle:
            return appearsHow(c);
        case View::Preferences: {
            activate(w.get());
            w->mnuToolsCustomize->trigger();
            frmApplProps* d = FormInstanceSlot<frmApplProps>();
            if (!d) return QString();
            const QString out = drive(d, d->tv1, c, [d] {
                return pageShown(d->mFrame, [d](std::size_t i) { return d->Defaults[i - 1]->text(); });
            });
            d->close();
            return out;
        }
        case View::CompileProperties:
            return driveModal(w->mnuToolsCompileProperties, [&](QDialog& form) {
                auto& d = static_cast<frmProperties&>(form);
                return drive(&d, d.tv1, c, [&d] {
                    return pageShown(d.mFrame, [&d](std::size_t i) { return d.PageTitle[i]->text(); });
                });
            });
        case View::SiteMap:
            return driveModal(w->mnuCreateGoogle, [&](QDialog& form) {
                auto& d = static_cast<frmGenSitemap&>(form);
                return drive(&d, d.tvTreeView, c, [&d] {
                    QStringList marked;
                    for (QTreeWidgetItemIterator it(d.tvTreeView); *it; ++it)
                        if ((*it)->data(0, frmGenSitemap::MarkRole).toBool())
                            marked << (*it)->data(0, TreeNodes::KeyRole).toString();
                    return marked.join(u' ');
                });
            });
        case View::StyleList: {
            w->SelectTab(2);
            orvStyleEditor* e = w->StyleEditorFrame;
            e->ClickListItem(QStringLiteral("Main Items Style"));
            return drive(w.get(), e->LView0, c, [e] { return e->lblGroup->text() + QStringLiteral(" | ") + e->lblItem->text(); });
        }
        case View::TabCaptions: {
            orvTabStrip strip;
            strip.setTabs(3);
            const char* captions[] = {"One", "Two", "Three"};
            for (int i = 1; i <= 3; ++i) strip.setCaption(i, QLatin1String(captions[i - 1]));
            orvTabStripCaptions page;
            page.SelectionChanged(&strip);
            page.show();
            return drive(&page, page.cmbCaptions, c, [&page] { return page.txtCaption->text(); });
        }
        }
        return QString();
    }
};

TEST_F(ChoiceKeysTest, AKeyboardChoiceActsAsAClick) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(std::string(viewName(c.view)) + ": " + c.keys);
        EXPECT_EQ(run(c).toStdString(), c.shows);
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next case starts from the sample menu's values.
        while (U::UndoCount() > 0) {
            activate(w.get());
            U::PerformUndo();
        }
    }
}
