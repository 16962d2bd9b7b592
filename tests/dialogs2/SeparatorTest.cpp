// The separator dialog: what a starting value shows, what each change
// writes, the spin fields' own resets, the colour boxes and the picker.
#include "Dialogs2Support.h"
#include "dialogs/PropertyDialogs.h"

#include "colour/orvColorPicker.h"
#include "dialogs/SpinField.h"
#include "dialogs/frmSeparator.h"
#include "toolkit/orvButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace {
// The colour boxes show their colour as the frame's background, so it is read from the palette
// rather than from a picture.
QColor swatch(const QFrame* f) { return f->palette().color(QPalette::Window); }
// Types over the old text key by key, so the box reacts to every stage in between. A single
// setText would give it only the final text.
void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}
} // namespace

using SeparatorTest = ItemDialogTest;

// The written text has five parts: the switch, width, colour, shadow colour and margin. An
// unticked shadow leaves its part empty but keeps its commas, so the margin stays in fifth place.
TEST_F(SeparatorTest, NoSeparatorOpensSwitchedOffAndTickingWritesTheOpeningValues) {
    auto* d = Open<frmSeparator>(QStringLiteral("No"));
    EXPECT_FALSE(d->chkSep->isChecked());
    // The list needs its type spelled out, because the boxes, check boxes and scroll bars share
    // only their base class.
    for (QWidget* w : std::initializer_list<QWidget*>{d->txtWidth, d->txtColor, d->chkShadow, d->txtShadow,
                                                      d->txtMargin, d->scrollWidth, d->ScrollMargin})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(d->picColor->isVisibleTo(d));
    EXPECT_FALSE(d->picShadow->isVisibleTo(d));
    EXPECT_TRUE(cell.Texts.isEmpty());

    d->chkSep->click();
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #808080, , 3"));
    EXPECT_TRUE(d->picColor->isVisibleTo(d));
    EXPECT_FALSE(d->txtShadow->isEnabled());
    EXPECT_EQ(swatch(d->picColor), QColor(0x80, 0x80, 0x80));
    d->chkShadow->click();
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #808080, #C0C0C0, 3"));
    EXPECT_TRUE(d->picShadow->isVisibleTo(d));
    // The new width has to survive switching the separator off and on again: "No" drops it from
    // the written text but not from the box.
    Retype(d->txtWidth, QStringLiteral("55"));
    d->chkSep->click();
    EXPECT_EQ(Last(), QStringLiteral("No"));
    d->chkSep->click();
    EXPECT_EQ(Last(), QStringLiteral("Yes, 55, #808080, #C0C0C0, 3"));
}

// Missing parts take the opening values, as "Yes, 70" shows with its grey and its margin of 3. A
// shadow part of a bare # counts as no shadow, and its box then shows C0C0C0 while disabled.
TEST_F(SeparatorTest, StartingValuesFillTheBoxesWithoutWriting) {
    struct Case {
        const char* value;
        const char* width;
        const char* colour;
        bool shadow;
        const char* shadowColour;
        const char* margin;
        QColor swatch;
    } cases[] = {
        {"Yes, 50, #FF0000, #00FF00, 5", "50", "FF0000", true, "00FF00", "5", QColor(0xFF, 0, 0)},
        {"Yes, 70", "70", "808080", false, "C0C0C0", "3", QColor(0x80, 0x80, 0x80)},
        {"Yes, 90, #808080, #, 3", "90", "808080", false, "C0C0C0", "3", QColor(0x80, 0x80, 0x80)},
        // A colour that is not hexadecimal opens all the same, on a black swatch.
        {"Yes, 90, #zz00zz, , 3", "90", "zz00zz", false, "C0C0C0", "3", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* d = Open<frmSeparator>(QLatin1String(c.value));
        EXPECT_TRUE(d->chkSep->isChecked());
        EXPECT_EQ(d->txtWidth->text(), QLatin1String(c.width));
        EXPECT_EQ(d->txtColor->text(), QLatin1String(c.colour));
        EXPECT_EQ(d->chkShadow->isChecked(), c.shadow);
        EXPECT_EQ(d->txtShadow->text(), QLatin1String(c.shadowColour));
        EXPECT_EQ(d->txtShadow->isEnabled(), c.shadow);
        EXPECT_EQ(d->txtMargin->text(), QLatin1String(c.margin));
        EXPECT_EQ(swatch(d->picColor), c.swatch);
        EXPECT_TRUE(cell.Texts.isEmpty()) << cell.Texts.join(u'|').toStdString();
        d->Unload();
        // Each row needs its own newly loaded dialog, so the old one is destroyed before the loop
        // goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SeparatorTest, SpinFieldsResetToOne) {
    auto* d = Open<frmSeparator>(QStringLiteral("Yes, 90, #808080, , 3"));
    // The width goes up to 101, where the scroll bar stands at 0, so the bar runs against the
    // number.
    Retype(d->txtWidth, QStringLiteral("101"));
    EXPECT_EQ(Last(), QStringLiteral("Yes, 101, #808080, , 3"));
    EXPECT_EQ(d->scrollWidth->value(), 0);
    // Both texts end at 1. Typing 102 passes through 1 and 10, which are accepted, and the last
    // digit takes it over 101 and resets it. The letter is no number at all.
    for (const char* bad : {"102", "x"}) {
        Retype(d->txtWidth, QLatin1String(bad));
        EXPECT_EQ(d->txtWidth->text(), QStringLiteral("1")) << bad;
    }
    const int before = cell.Texts.size();
    d->txtWidth->clear();
    EXPECT_EQ(cell.Texts.size(), before);  // nothing until the box is left
    Leave(d->txtWidth);
    EXPECT_EQ(Last(), QStringLiteral("Yes, 1, #808080, , 3"));
    // An empty margin box does not count up from 0: the first Key_Up lands on 100, the top of its
    // range, and the second stays there.
    d->txtMargin->clear();
    QTest::keyClick(d->txtMargin, Qt::Key_Up);
    EXPECT_EQ(d->txtMargin->text(), QStringLiteral("100"));
    QTest::keyClick(d->txtMargin, Qt::Key_Up);
    EXPECT_EQ(d->txtMargin->text(), QStringLiteral("100"));
    EXPECT_EQ(Last(), QStringLiteral("Yes, 1, #808080, , 100"));
}

TEST_F(SeparatorTest, ColourBoxesTakeHexDigitsAndNormaliseWhenLeft) {
    auto* d = Open<frmSeparator>(QStringLiteral("Yes, 90, #808080, , 3"));
    d->txtColor->clear();
    // Each of the next three keys is no hexadecimal digit and enters an F in its place, Return and
    // Ctrl+Z included, which adds up to FFF.
    QTest::keyClicks(d->txtColor, QStringLiteral("g"));
    QTest::keyClick(d->txtColor, Qt::Key_Return);
    QTest::keyClick(d->txtColor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("FFF"));
    // Hexadecimal letters are kept as typed, so lower case reaches the cell unchanged.
    Retype(d->txtColor, QStringLiteral("abcdef"));
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #abcdef, , 3"));
    EXPECT_EQ(swatch(d->picColor), QColor(0xAB, 0xCD, 0xEF));

    d->txtColor->setText(QStringLiteral("#123456"));  // pasted
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("123456"));
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #123456, , 3"));
    // Seven digits are too many, and the box is emptied instead of being cut to six. The cell then
    // gets a bare #, the swatch turns black, and leaving the box fills in 000000.
    d->txtColor->setText(QStringLiteral("1234567"));
    EXPECT_EQ(d->txtColor->text(), QString());
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #, , 3"));
    EXPECT_EQ(swatch(d->picColor), QColor(0, 0, 0));
    Leave(d->txtColor);
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("000000"));
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #000000, , 3"));

    // The third argument is the text the key event carries, which for Ctrl+C and Ctrl+X is a
    // control character. Copy yields no text, while cut is treated like other keys that are not
    // digits and yields an F.
    EXPECT_EQ(frmSeparator::ColorKeyText(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03")), QString());
    EXPECT_EQ(frmSeparator::ColorKeyText(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")), QStringLiteral("F"));
    EXPECT_EQ(frmSeparator::ColorKeyText(Qt::Key_A, Qt::NoModifier, QStringLiteral("a")), QStringLiteral("a"));
}

TEST_F(SeparatorTest, PickerCancelChangesNothingAndAColourIsWritten) {
    auto* d = Open<frmSeparator>(QStringLiteral("Yes, 90, #808080, #C0C0C0, 3"));
    qint32 offered = -1;
    // The handler returns whatever this holds at that moment. The first click gets -2, which must
    // count as a cancelled choice and write nothing.
    qint32 answer = -2;
    orvColorPicker::SetHandler([&](const orvColorPicker& p) {
        offered = p.Color;
        return answer;
    });
    // The button is shown by hand first, so that finding it hidden afterwards proves that the
    // click hid it.
    d->btnShadow->show();
    d->btnShadow->click();
    EXPECT_EQ(offered, 0xC0C0C0);
    EXPECT_FALSE(d->btnShadow->isVisible());
    EXPECT_TRUE(cell.Texts.isEmpty());
    // The picker's number carries red in its lowest byte and blue in its third. 0x00FF0000 is
    // therefore pure blue and has to be written as 0000FF, with the bytes turned round. The grey
    // offered before reads the same either way and could not show this.
    answer = 0x00FF0000;
    d->btnColor->click();
    orvColorPicker::SetHandler({});
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("0000FF"));
    EXPECT_EQ(Last(), QStringLiteral("Yes, 90, #0000FF, #C0C0C0, 3"));
    EXPECT_EQ(swatch(d->picColor), QColor(0, 0, 0xFF));
}

// The flag is shared by all dialogs, so the first check also needs earlier tests to have unloaded
// theirs. It must drop when the dialog is unloaded, before the object itself is destroyed, and
// must do so for Esc and for UnloadAll alike.
TEST_F(SeparatorTest, PropertyDialogOpenHoldsWhileTheDialogIsLoaded) {
    EXPECT_FALSE(PropertyDialogs::PropertyDialogOpen);
    QPointer<frmSeparator> d = Open<frmSeparator>(QStringLiteral("No"));
    EXPECT_TRUE(PropertyDialogs::PropertyDialogOpen);
    // The key goes to a control inside the dialog, so Esc has to work wherever the focus is and
    // not only on the dialog itself.
    QTest::keyClick(d->chkSep, Qt::Key_Escape);
    EXPECT_FALSE(PropertyDialogs::PropertyDialogOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    Open<frmSeparator>(QStringLiteral("No"));
    PropertyDialogs::UnloadAll();
    EXPECT_FALSE(PropertyDialogs::PropertyDialogOpen);
}
