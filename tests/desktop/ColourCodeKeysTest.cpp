// A colour typed into the "Select Color" dialog that the item grid's
// Background Color sample opens, with real clicks and keys into the focused
// box on a desktop with a window manager: the platform's editing keys work in
// the hexadecimal box and the six number boxes, a code typed over a selection
// replaces it whatever the pace and whichever way it was selected, a seventh
// character is refused, and OK writes the code the box shows into the cell.
#include "DialogKeysFixture.h"

#include "colour/frmColorDialog.h"
#include "model/ItemObj.h"

#include <QClipboard>
#include <QPushButton>
#include <QKeySequence>
#include <QTimer>
#include <functional>
#include <optional>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

enum class Selection { SelectAll, ShiftHome, DoubleClick, Drag };

const char* selectionName(Selection s) {
    switch (s) {
    case Selection::SelectAll: return "select all";
    case Selection::ShiftHome: return "Shift+Home";
    case Selection::DoubleClick: return "double-click";
    case Selection::Drag: return "drag";
    }
    return "";
}

QWidget* focused() { return QApplication::focusWidget(); }

// The platform's key for a standard editing command, pressed into the focused control.
void press(QKeySequence::StandardKey command) {
    const QKeyCombination key = QKeySequence(command)[0];
    QTest::keyClick(focused(), key.key(), key.keyboardModifiers());
}

// Each character pressed and released into the focused control, `gap` ms apart.
void type(const QString& text, int gap) {
    for (const QChar c : text) {
        QTest::keyClick(focused(), c.toLatin1());
        if (gap > 0) QTest::qWait(gap);
    }
}

// The whole text of `box`, selected the way a user does it.
void selectWhole(QLineEdit* box, Selection how) {
    const int y = box->height() / 2;
    const QPoint middle(box->width() / 2, y), left(2, y), right(box->width() - 3, y);
    switch (how) {
    case Selection::SelectAll:
        QTest::mouseClick(box, Qt::LeftButton, {}, middle);
        press(QKeySequence::SelectAll);
        break;
    case Selection::ShiftHome:
        QTest::mouseClick(box, Qt::LeftButton, {}, right);
        press(QKeySequence::SelectStartOfLine);
        break;
    case Selection::DoubleClick:
        QTest::mouseDClick(box, Qt::LeftButton, {}, middle);
        break;
    case Selection::Drag:
        QTest::mousePress(box, Qt::LeftButton, {}, right);
        QTest::mouseMove(box, middle);
        QTest::mouseMove(box, left);
        QTest::mouseRelease(box, Qt::LeftButton, {}, left);
        break;
    }
}

} // namespace

class ColourCodeKeysTest : public DialogKeysTest {
protected:
    Target t;
    int row = -1;

    // The item grid on the screen with I1's Background Color `start`.
    void SetUp() override {
        DialogKeysTest::SetUp();
        auto i1 = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
        ASSERT_TRUE(i1);
        i1->BGColor1 = QStringLiteral("#3A3A3A");
        i1->SetEnabledValue(18, true);
        t = show(Where::Item);
        row = rowOf(t.sheet, t.captionCol, QStringLiteral("Background Color"));
        ASSERT_GT(row, 0);
    }
    static QString background() {
        return std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")))->BGColor1;
    }

    // Opens the dialog with a click on the cell's colour sample, lets `drive`
    // work in it while it is open (the click returns once it has closed).
    void pick(const std::function<void(frmColorDialog&)>& drive) {
        activate(w.get());
        clickCell(t.sheet, row, t.valueCol);
        ASSERT_EQ(t.sheet->Row(), row);
        // The dialog's wait runs the events; a timer there finds it shown.
        bool driven = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!frmColorDialog::Exists() || !frmColorDialog::Instance()->isVisible()) return;
            poll.stop();
            frmColorDialog* d = frmColorDialog::Instance();
            if (QTest::qWaitFor([d] { return d->isActiveWindow(); }, TestSupport::kWaitCeilingMs)) drive(*d);
            else ADD_FAILURE() << "the colour dialog did not become active";
            driven = true;
            if (d->isVisible()) QTest::mouseClick(d->Command2, Qt::LeftButton);
        });
        poll.start();
        // The pointer onto the cell's sample brings up the enlarged one that a
        // click opens the dialog with.  The desktop's own pointer events may
        // come between, so the pointer moves over the sample until it shows.
        QLabel* sample = t.editor->PictBox2;
        const int y = FlexGrid::ToPixels(t.sheet->RowPos(row) + t.sheet->RowHeight(row) / 2);
        int step = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QTest::mouseMove(t.sheet->viewport(), QPoint(2, 2));
            QTest::mouseMove(t.sheet->viewport(), QPoint(FlexGrid::ToPixels(t.sheet->ColPos(t.valueCol) + 75 + 15 * (step++ % 4)), y));
            return sample->isVisible();
        }, TestSupport::kWaitCeilingMs)) << "no enlarged sample over the cell";
        if (sample->isVisible()) QTest::mouseClick(sample, Qt::LeftButton);
        poll.stop();
        EXPECT_TRUE(driven) << "the colour dialog did not open";
    }
};

// The code typed over the whole of 3A3A3A, selected four ways, at three
// paces; then a seventh digit; then OK.
TEST_F(ColourCodeKeysTest, ACodeTypedOverASelectionIsTheCodeTheCellGets) {
    for (const Selection how : {Selection::SelectAll, Selection::ShiftHome, Selection::DoubleClick, Selection::Drag})
        for (const int gap : {0, 100, 300}) {
            SCOPED_TRACE(std::string(selectionName(how)) + ", " + std::to_string(gap) + " ms between keys");
            QString typed, afterSeventh, selected;
            pick([&](frmColorDialog& d) {
                EXPECT_EQ(d.Text4->text(), QStringLiteral("3A3A3A"));
                selectWhole(d.Text4, how);
                EXPECT_EQ(focused(), d.Text4) << (focused() ? focused()->metaObject()->className() : "none") << " " << (focused() ? focused()->objectName().toStdString() : "");
                selected = d.Text4->selectedText();
                type(QStringLiteral("1E7A3C"), gap);
                typed = d.Text4->text();
                type(QStringLiteral("5"), gap);
                afterSeventh = d.Text4->text();
                EXPECT_EQ(d.lblSelColor->BackColor(), 0x3C7A1E) << "the swatch is not the code's colour";
                QTest::mouseClick(d.Command1, Qt::LeftButton);
            });
            EXPECT_EQ(selected, QStringLiteral("3A3A3A"));
            EXPECT_EQ(typed, QStringLiteral("1E7A3C"));
            EXPECT_EQ(afterSeventh, QStringLiteral("1E7A3C")) << "a seventh digit was not refused";
            EXPECT_EQ(background(), QStringLiteral("#1E7A3C"));
            // The next case starts from the same colour.
            auto i1 = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
            i1->BGColor1 = QStringLiteral("#3A3A3A");
            Select(QStringLiteral("I1"));
        }
}

// A key in a number box that changes nothing there (End) does not make the
// dialog's own writes into the number boxes count as typing: the code typed
// afterwards into the hexadecimal box is not rewritten under the keys.
TEST_F(ColourCodeKeysTest, AKeyInANumberBoxLeavesACodeTypedLaterAlone) {
    QString typed;
    pick([&](frmColorDialog& d) {
        QTest::mouseClick(d.Text1, Qt::LeftButton, {}, QPoint(d.Text1->width() / 2, d.Text1->height() / 2));
        ASSERT_EQ(focused(), d.Text1);
        press(QKeySequence::MoveToEndOfLine);
        selectWhole(d.Text4, Selection::DoubleClick);
        type(QStringLiteral("1E7A3C"), 0);
        typed = d.Text4->text();
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    EXPECT_EQ(typed, QStringLiteral("1E7A3C"));
    EXPECT_EQ(background(), QStringLiteral("#1E7A3C"));
}

// The platform's editing keys in the hexadecimal box, one after another from
// 3A3A3A; after each the box's text and the colour it stands for.
TEST_F(ColourCodeKeysTest, TheEditingKeysWorkInTheCodeBox) {
    struct Step {
        std::optional<QKeySequence::StandardKey> key;
        const char* typed;      // else these characters
        const char* text;       // the box afterwards
        const char* selected;   // its selection afterwards
    };
    const Step steps[] = {
        {QKeySequence::MoveToEndOfLine, "", "3A3A3A", ""},
        {QKeySequence::SelectPreviousChar, "", "3A3A3A", "A"},
        {QKeySequence::SelectPreviousChar, "", "3A3A3A", "3A"},
        {QKeySequence::Cut, "", "3A3A", ""},
        {QKeySequence::Undo, "", "3A3A3A", "3A"},
        {QKeySequence::Redo, "", "3A3A", ""},
        {QKeySequence::MoveToStartOfLine, "", "3A3A", ""},
        {QKeySequence::Paste, "", "3A3A3A", ""},
        {QKeySequence::MoveToPreviousChar, "", "3A3A3A", ""},
        {QKeySequence::Delete, "", "33A3A", ""},
        {std::nullopt, "c", "3C3A3A", ""},
        {QKeySequence::MoveToNextChar, "", "3C3A3A", ""},
        {QKeySequence::SelectEndOfLine, "", "3C3A3A", "A3A"},
        {QKeySequence::Copy, "", "3C3A3A", "A3A"},
        {QKeySequence::SelectAll, "", "3C3A3A", "3C3A3A"},
        {std::nullopt, "7", "7", ""},
        {QKeySequence::Undo, "", "3C3A3A", "3C3A3A"},
    };
    pick([&](frmColorDialog& d) {
        QTest::mouseClick(d.Text4, Qt::LeftButton, {}, QPoint(d.Text4->width() / 2, d.Text4->height() / 2));
        ASSERT_EQ(focused(), d.Text4);
        for (const Step& s : steps) {
            if (s.key) press(*s.key);
            else type(QString::fromLatin1(s.typed), 0);
            const QString text = QString::fromLatin1(s.text);
            const QString step = s.key ? QKeySequence(*s.key).toString() : QString::fromLatin1(s.typed);
            EXPECT_EQ(d.Text4->text(), text) << step.toStdString();
            EXPECT_EQ(d.Text4->selectedText(), QString::fromLatin1(s.selected)) << step.toStdString();
            const QString code = text.leftJustified(6, QLatin1Char('0'));
            EXPECT_EQ(d.lblSelColor->BackColor(), ColorModule::RGBColor(code.mid(0, 2).toInt(nullptr, 16),
                                                                        code.mid(2, 2).toInt(nullptr, 16),
                                                                        code.mid(4, 2).toInt(nullptr, 16)))
                << "the colour is not the box's after " << step.toStdString();
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A3A"));
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    EXPECT_EQ(background(), QStringLiteral("#3C3A3A"));
}

// The six number boxes: the whole value selected with the platform's select
// all (or Shift+Home from its end) and a new one typed over it.
TEST_F(ColourCodeKeysTest, ANumberTypedOverTheWholeValueReplacesIt) {
    for (const Selection how : {Selection::SelectAll, Selection::ShiftHome}) {
        SCOPED_TRACE(selectionName(how));
        QStringList shown;
        QString code;
        pick([&](frmColorDialog& d) {
            const std::pair<QLineEdit*, const char*> boxes[] = {{d.Text1, "200"}, {d.Text2, "100"}, {d.Text3, "50"}};
            for (const auto& [box, value] : boxes) {
                selectWhole(box, how);
                type(QString::fromLatin1(value), 0);
                shown << box->text();
            }
            code = d.Text4->text();
            // Hue, saturation and brightness move the colour too.
            const std::pair<QLineEdit*, const char*> hsb[] = {{d.txtH, "120"}, {d.txtS, "50"}, {d.txtB, "80"}};
            for (const auto& [box, value] : hsb) {
                selectWhole(box, how);
                type(QString::fromLatin1(value), 0);
                shown << box->text();
            }
            QTest::mouseClick(d.Command2, Qt::LeftButton);
        });
        EXPECT_EQ(shown, (QStringList{"200", "100", "50", "120", "50", "80"}));
        EXPECT_EQ(code, QStringLiteral("C86432"));
    }
    // Red, green and blue typed over their values, then OK: the cell's colour.
    pick([&](frmColorDialog& d) {
        for (auto [box, value] : {std::pair<QLineEdit*, const char*>{d.Text1, "30"}, {d.Text2, "122"}, {d.Text3, "60"}}) {
            selectWhole(box, Selection::SelectAll);
            type(QString::fromLatin1(value), 100);
        }
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    EXPECT_EQ(background(), QStringLiteral("#1E7A3C"));
}

// A code copied from a page or a text file comes with white space about it:
// pasted with the platform's paste key over the whole text of the focused
// box, it is the code.  Each was refused without a word.
TEST_F(ColourCodeKeysTest, ACodePastedWithWhiteSpaceAboutItIsTheCode) {
    for (const char* copied : {" 1E7A3C", "1E7A3C\n", "\t#1E7A3C\r\n", "  1E7A3C  "}) {
        SCOPED_TRACE(copied);
        QString pasted;
        pick([&](frmColorDialog& d) {
            QApplication::clipboard()->setText(QString::fromLatin1(copied));
            selectWhole(d.Text4, Selection::SelectAll);
            ASSERT_EQ(focused(), d.Text4);
            press(QKeySequence::Paste);
            pasted = d.Text4->text();
            EXPECT_EQ(d.lblSelColor->BackColor(), 0x3C7A1E) << "the swatch is not the code's colour";
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        EXPECT_EQ(pasted, QStringLiteral("1E7A3C"));
        EXPECT_EQ(background(), QStringLiteral("#1E7A3C"));
        auto i1 = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
        i1->BGColor1 = QStringLiteral("#3A3A3A");
        Select(QStringLiteral("I1"));
    }
}
