// The five item property dialogs driven as the grids drive them: what opening
// fills in, what each change writes back, the spin fields' ranges and keys,
// closing, and a dialog opened again while it is still open.
#include "DialogTestSupport.h"

#include "dialogs/SpinField.h"
#include "dialogs/frmFontSize.h"
#include "dialogs/frmItemDimension.h"
#include "dialogs/frmItemSpacing.h"
#include "dialogs/frmTextDecoration.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {
// Picks an entry as a user does. QComboBox emits activated only for user input, not for
// setCurrentIndex, so the signal is sent by hand.
void ClickUnit(QComboBox* list, const QString& text) {
    list->setCurrentIndex(list->findText(text));
    emit list->activated(list->currentIndex());
}
// Replaces the text key by key, so the dialog sees the stages in between: "60" arrives as "6" and
// then "60". setText, used elsewhere, is one single change.
void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}
} // namespace

// ---------------------------------------------------------------- opening

TEST_F(DialogTest, OpeningFillsTheControlsAndWritesNothing) {
    // Blanks around the value are ignored, and pt is shown by its long name, points.
    auto* size = Open<frmFontSize>(QStringLiteral(" 12pt "));
    EXPECT_TRUE(size->optCSSSizing->isChecked());
    EXPECT_EQ(size->txtCSSSize->text(), QStringLiteral("12"));
    EXPECT_EQ(size->cmbCSSUnits->currentText(), QStringLiteral("points"));
    // Only the controls of the chosen form are enabled.
    EXPECT_FALSE(size->cmbPercent->isEnabled());
    size->Unload();

    // The value is width, then height. Option2 stands for a width in numbers, Option3 for an
    // automatic height.
    auto* dim = Open<frmItemDimension>(QStringLiteral("120,Auto"));
    EXPECT_TRUE(dim->Option2->isChecked());
    EXPECT_EQ(dim->txtWidth->text(), QStringLiteral("120"));
    EXPECT_TRUE(dim->Option3->isChecked());
    EXPECT_FALSE(dim->txtHeight->isEnabled());
    EXPECT_TRUE(dim->txtHeight->text().isEmpty());
    dim->Unload();

    auto* pad = Open<frmItemPadding>(QStringLiteral("1,2,3,4"));
    EXPECT_EQ(pad->CurrentPadding, QStringLiteral("1,2,3,4"));
    const QStringList boxes = {pad->txtLeft->text(), pad->txtTop->text(), pad->txtRight->text(),
                               pad->txtBottom->text()};
    EXPECT_EQ(boxes, (QStringList{"1", "2", "3", "4"}));
    // The bar runs against the number: 50 - 2 = 48. This is why its upper arrow, which lowers the
    // bar's value, raises the number.
    EXPECT_EQ(pad->scrollTop->value(), 48);

    // On failure the texts written by mistake are printed, separated by a bar.
    EXPECT_TRUE(Written().isEmpty()) << Written().join(u'|').toStdString();
}

// ---------------------------------------------------------------- spin fields

TEST_F(DialogTest, MarginBoxKeepsToItsRangeAndStepsByKeysAndArrows) {
    auto* m = Open<frmItemMargin>(QStringLiteral("2,5"));
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("2"));
    EXPECT_EQ(m->txtRight->text(), QStringLiteral("5"));

    // "6" is accepted first; "60" is above 50 and is replaced by 0, not by the nearest limit.
    Retype(m->txtLeft, QStringLiteral("60"));
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("0"));
    EXPECT_EQ(Last(), QStringLiteral("0,5"));
    m->txtLeft->setText(QStringLiteral("-5"));
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("0"));

    m->txtLeft->clear();
    QTest::keyClick(m->txtLeft, Qt::Key_Up);
    // Up in an empty box gives 0, not 1.
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("0"));

    // Counted from here to show that a step at either limit writes nothing, not even the same
    // value again.
    const int before = Written().size();
    m->txtLeft->setText(QStringLiteral("50"));
    QTest::keyClick(m->txtLeft, Qt::Key_Up);
    // At 50 the bar stands at its lower end, 0, and can't step further.
    m->scrollLeft->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("50"));
    m->txtLeft->setText(QStringLiteral("0"));
    QTest::keyClick(m->txtLeft, Qt::Key_Down);
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("0"));
    EXPECT_EQ(Written().size(), before + 2);  // the two texts set, nothing from the keys

    m->txtRight->setText(QStringLiteral("7"));
    // The focus is put on the other box, so that the check below proves that the arrow moves it to
    // its own box.
    m->txtLeft->setFocus();
    m->scrollRight->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
    EXPECT_EQ(m->txtRight->text(), QStringLiteral("8"));
    EXPECT_EQ(m->focusWidget(), m->txtRight);
    EXPECT_EQ(Last(), QStringLiteral("0,8"));
    m->scrollRight->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the down arrow
    EXPECT_EQ(Last(), QStringLiteral("0,7"));
}

TEST_F(DialogTest, AFractionMovesTheScrollBarHalfToEvenAndIsWrittenAsTyped) {
    auto* dim = Open<frmItemDimension>(QStringLiteral("10,Auto"));
    Retype(dim->txtWidth, QStringLiteral("2.5"));
    // The bar holds 999 minus the number: 999 - 2.5 = 996.5, which rounds to the even neighbour
    // 996. Rounding halves up would give 997.
    EXPECT_EQ(dim->scrollWidth->value(), 996);
    EXPECT_EQ(dim->txtWidth->text(), QStringLiteral("2.5"));
    EXPECT_EQ(Last(), QStringLiteral("2.5,Auto"));
    QTest::keyClick(dim->txtWidth, Qt::Key_Up);
    // The step counts from the typed text, 2.5 + 1. Counting from the rounded bar would lose the
    // fraction.
    EXPECT_EQ(dim->txtWidth->text(), QStringLiteral("3.5"));
    EXPECT_EQ(Last(), QStringLiteral("3.5,Auto"));
}

// ---------------------------------------------------------------- text size

TEST_F(DialogTest, TextSizeReadsEachFormOfStartingValue) {
    // One starting value and what the five controls show for it. A number without a unit and a
    // keyword in the wrong case ("Medium") both fall back to 12 pixels. For "1.5em" the number is
    // rounded to 2, and the unit, which is not in the list, becomes pixels.
    struct Case {
        const char* start;
        const char* option;
        const char* box;
        const char* unit;
        const char* percent;
        const char* keyword;
    } cases[] = {
        {"150%", "optPercent", "", "", "150%", "medium"},
        {"large", "optBrowserSizing", "", "", "100%", "large"},
        {"", "optCSSSizing", "12", "pixels", "100%", ""},
        {"5", "optCSSSizing", "12", "pixels", "100%", ""},
        {"Medium", "optCSSSizing", "12", "pixels", "100%", ""},
        {"1.5em", "optCSSSizing", "2", "pixels", "100%", ""},
        {"3in", "optCSSSizing", "3", "inches", "100%", ""},
        {"in", "optCSSSizing", "12", "inches", "100%", ""},  // no number before the unit
        {"10cm", "optCSSSizing", "10", "centimeters", "100%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto* d = Open<frmFontSize>(QLatin1String(c.start));
        // Found by object name, so the names in the table must match those set in the dialog.
        auto* option = d->findChild<QRadioButton*>(QLatin1String(c.option));
        ASSERT_TRUE(option);
        EXPECT_TRUE(option->isChecked());
        EXPECT_EQ(d->txtCSSSize->text(), QLatin1String(c.box));
        EXPECT_EQ(d->cmbCSSUnits->currentText(), QLatin1String(c.unit));
        EXPECT_EQ(d->cmbPercent->currentText(), QLatin1String(c.percent));
        EXPECT_EQ(d->cmbBrowserSize->currentText(), QLatin1String(c.keyword));
        d->Unload();
        // Unload leaves the deletion to the event loop. Running it here keeps the old dialog out
        // of the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(DialogTest, TextSizeWritesWholeNumbersWithTheUnitAndRefusesTooLargeOnes) {
    // Takes the place of the real message boxes, which would wait for an answer and stop the test.
    TestSupport::MessageBoxRecorder boxes;
    auto* d = Open<frmFontSize>(QStringLiteral("12px"));
    Retype(d->txtCSSSize, QStringLiteral("12.5"));
    // The box may hold a fraction, but a whole number is written: 12.5 rounds to the even 12,
    // where rounding halves up would give 13.
    EXPECT_EQ(Last(), QStringLiteral("12px"));
    Retype(d->txtCSSSize, QStringLiteral("3"));
    // A new unit writes the value again with the number unchanged.
    ClickUnit(d->cmbCSSUnits, QStringLiteral("inches"));
    EXPECT_EQ(Last(), QStringLiteral("3in"));
    QTest::keyClick(d->txtCSSSize, Qt::Key_Up);
    EXPECT_EQ(Last(), QStringLiteral("4in"));
    // Makes sure that the single request counted next comes from 12345 alone.
    ASSERT_TRUE(boxes.Requests().isEmpty());

    d->txtCSSSize->setText(QStringLiteral("12345"));
    // Putting 0 in the box is a change of its own, yet it must not bring up a second message.
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("Please specify a value between 0 and 9999."));
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Incorrect Values"));
    EXPECT_EQ(boxes.Requests()[0].Buttons, QList<int>{APIsConstants::vbOK});
    EXPECT_EQ(d->txtCSSSize->text(), QStringLiteral("0"));
    // The 0 put in its place is written back like a typed one, with the current unit.
    EXPECT_EQ(Last(), QStringLiteral("0in"));

    d->txtCSSSize->setText(QStringLiteral("9999"));
    QTest::keyClick(d->txtCSSSize, Qt::Key_Up);
    // A step at the upper limit leaves the text alone, so no message is raised by the arrow keys.
    EXPECT_EQ(d->txtCSSSize->text(), QStringLiteral("9999"));
}

TEST_F(DialogTest, TextSizeTooLargeForAWholeNumberInTheStartingValueIsRefusedToo) {
    // Must exist before the dialog opens, because the message comes up during the opening.
    TestSupport::MessageBoxRecorder boxes;
    auto* d = Open<frmFontSize>(QStringLiteral("99999px"));
    EXPECT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(d->txtCSSSize->text(), QStringLiteral("0"));
    // The correction to 0 stays in the dialog; the cell keeps its text until the user changes
    // something.
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(DialogTest, PercentageIsWrittenWithItsSignAndOutOfRangeAsOneHundred) {
    auto* d = Open<frmFontSize>(QStringLiteral("12px"));
    d->optPercent->click();
    // Choosing the form writes its current entry at once, before anything is typed.
    EXPECT_EQ(Last(), QStringLiteral("100%"));
    EXPECT_FALSE(d->txtCSSSize->isEnabled());
    EXPECT_TRUE(d->scrollLeft->isEnabled());

    d->cmbPercent->setEditText(QStringLiteral("50"));
    EXPECT_EQ(Last(), QStringLiteral("50%"));
    // The sign is written to the cell at once but appears in the list only when the focus leaves
    // it, so the text does not change under the user's typing.
    EXPECT_EQ(d->cmbPercent->currentText(), QStringLiteral("50"));
    Leave(d->cmbPercent->lineEdit());
    EXPECT_EQ(d->cmbPercent->currentText(), QStringLiteral("50%"));
    EXPECT_EQ(Last(), QStringLiteral("50%"));

    // One value below the range, one above it and one that is no number. The cell gets 100% at
    // once; the typed text is corrected on leaving.
    for (const char* typed : {"5", "2000", "abc"}) {
        SCOPED_TRACE(typed);
        d->cmbPercent->setEditText(QLatin1String(typed));
        EXPECT_EQ(Last(), QStringLiteral("100%"));
        Leave(d->cmbPercent->lineEdit());
        EXPECT_EQ(d->cmbPercent->currentText(), QStringLiteral("100%"));
    }
    // The scroll bar still works in this form: it writes the percentage again.
    d->cmbPercent->setEditText(QStringLiteral("75%"));
    const int before = Written().size();
    d->scrollLeft->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Written().size(), before + 1);
    EXPECT_EQ(Last(), QStringLiteral("75%"));

    d->optBrowserSizing->click();
    // Choosing this form writes its keyword straight away, with no pick from the list.
    EXPECT_EQ(Last(), QStringLiteral("medium"));
}

// ---------------------------------------------------------------- item size

TEST_F(DialogTest, ItemSizeReadsBlanksAndLowerCaseAuto) {
    // Blanks on either side of the comma are cut off from both parts.
    auto* d = Open<frmItemDimension>(QStringLiteral("120 , 30"));
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("120"));
    EXPECT_EQ(d->txtHeight->text(), QStringLiteral("30"));
    d->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    d = Open<frmItemDimension>(QStringLiteral("auto,Auto"));
    // Only "Auto" with a capital counts as automatic. "auto" is taken for a number that can't be
    // read, so the width option is chosen with 0.
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("0"));
    d->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With no text at all, both parts are automatic and their boxes stay empty and disabled.
    d = Open<frmItemDimension>(QString());
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_TRUE(d->Option3->isChecked());
    EXPECT_TRUE(d->txtWidth->text().isEmpty());
    EXPECT_FALSE(d->txtWidth->isEnabled());
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(DialogTest, ItemSizeWritesAutoForAnEmptyOrAutomaticPart) {
    auto* d = Open<frmItemDimension>(QStringLiteral("Auto,Auto"));
    d->Option4->click();
    // Switching to a number fills the empty box with 0, moves the focus there and writes the
    // value, all in the one click.
    EXPECT_EQ(d->txtHeight->text(), QStringLiteral("0"));
    EXPECT_EQ(d->focusWidget(), d->txtHeight);
    EXPECT_EQ(Last(), QStringLiteral("Auto,0"));
    // This dialog also leaves its value in the shared PropertyValue, as the decoration dialog
    // does; the padding test below shows the opposite.
    EXPECT_EQ(Constants::PropertyValue, QStringLiteral("Auto,0"));

    d->Option2->click();
    Retype(d->txtWidth, QStringLiteral("120"));
    EXPECT_EQ(Last(), QStringLiteral("120,0"));
    d->txtWidth->clear();
    // An empty box is written as Auto, although the option for a number stays chosen.
    EXPECT_EQ(Last(), QStringLiteral("Auto,0"));
    EXPECT_TRUE(d->Option2->isChecked());

    d->txtWidth->setText(QStringLiteral("1e3"));
    // The exponent form is not accepted as a number, so the text becomes 0 and not 1000.
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("0"));
    QTest::keyClicks(d->txtWidth, QStringLiteral("99"));
    QTest::keyClicks(d->txtWidth, QStringLiteral("9"));  // a fourth character is refused
    // The digits follow the 0 left in the box. The leading zero counts towards the three
    // characters and is written as it stands.
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("099"));
    EXPECT_EQ(Last(), QStringLiteral("099,0"));

    d->Option1->click();
    // The number stays in the disabled box while the cell gets Auto, so going back to Option2 need
    // not start from nothing.
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("099"));
    EXPECT_FALSE(d->txtWidth->isEnabled());
    EXPECT_EQ(Last(), QStringLiteral("Auto,0"));
}

// ---------------------------------------------------------------- decoration

TEST_F(DialogTest, DecorationWritesTheWordsInTheirOwnOrder) {
    auto* d = Open<frmTextDecoration>(QStringLiteral("none"));
    // Tag holds the state of a button as text: "0" released, "1" pressed. The buttons are bold,
    // italic and underline, at 0, 1 and 2.
    for (orvButton* b : d->chkBIU) EXPECT_EQ(b->Tag, QStringLiteral("0"));
    QTest::mouseClick(d->chkBIU[1], Qt::LeftButton);
    EXPECT_EQ(Last(), QStringLiteral("italic"));
    QTest::mouseClick(d->chkBIU[1], Qt::LeftButton);
    // With the last button released the cell gets the word none, not an empty text.
    EXPECT_EQ(Last(), QStringLiteral("none"));

    QTest::mouseClick(d->chkBIU[2], Qt::LeftButton);
    EXPECT_EQ(Last(), QStringLiteral("underlined"));
    QTest::mouseClick(d->chkBIU[0], Qt::LeftButton);
    // Underline was clicked first, yet bold is written first: the order is that of the buttons,
    // not of the clicks.
    EXPECT_EQ(Last(), QStringLiteral("bold, underlined"));
    EXPECT_EQ(Constants::PropertyValue, QStringLiteral("bold, underlined"));
    // The label is the sample text and must follow the buttons in both directions.
    EXPECT_TRUE(d->Label1->font().bold());
    EXPECT_FALSE(d->Label1->font().italic());
    EXPECT_TRUE(d->Label1->font().underline());
    // Img1 holds the pressed pictures and Img0 the released ones. They are compared as images
    // because QPixmap has no comparison of its own.
    EXPECT_EQ(d->chkBIU[0]->PictureBackground().toImage(), d->Img1[0].toImage());

    QTest::mouseClick(d->chkBIU[0], Qt::LeftButton);
    QTest::mouseClick(d->chkBIU[2], Qt::LeftButton);
    EXPECT_EQ(Last(), QStringLiteral("none"));
    EXPECT_FALSE(d->Label1->font().bold());
    EXPECT_FALSE(d->Label1->font().underline());
    EXPECT_EQ(d->chkBIU[0]->PictureBackground().toImage(), d->Img0[0].toImage());
}

TEST_F(DialogTest, DecorationOpenedOnAllThreeReleasesOneInTheMiddle) {
    auto* d = Open<frmTextDecoration>(QStringLiteral("bold, italic, underlined"));
    EXPECT_TRUE(Written().isEmpty());
    for (orvButton* b : d->chkBIU) EXPECT_EQ(b->Tag, QStringLiteral("1"));
    EXPECT_TRUE(d->Label1->font().italic());
    QTest::mouseClick(d->chkBIU[1], Qt::LeftButton);
    // Taking out the middle word leaves just one separator between the other two.
    EXPECT_EQ(Last(), QStringLiteral("bold, underlined"));
}

// ---------------------------------------------------------------- margin and padding

TEST_F(DialogTest, MarginAndPaddingWriteEveryBoxInValueOrder) {
    auto* m = Open<frmItemMargin>(QString());
    EXPECT_TRUE(m->txtLeft->text().isEmpty());
    EXPECT_TRUE(m->txtRight->text().isEmpty());
    QTest::keyClicks(m->txtLeft, QStringLiteral("7"));
    // The comma is written even while the right box is empty, so the place of each number stays
    // clear.
    EXPECT_EQ(Last(), QStringLiteral("7,"));
    Retype(m->txtLeft, QStringLiteral("12"));
    QTest::keyClicks(m->txtLeft, QStringLiteral("3"));  // a third character is refused
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("12"));
    EXPECT_EQ(Last(), QStringLiteral("12,"));
    QTest::keyClicks(m->txtRight, QStringLiteral("51"));
    // "5" is accepted, then "51" is above 50 and becomes 0.
    EXPECT_EQ(m->txtRight->text(), QStringLiteral("0"));
    EXPECT_EQ(Last(), QStringLiteral("12,0"));
    m->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Constants::PropertyValue = QStringLiteral("kept");
    auto* p = Open<frmItemPadding>(QStringLiteral("1,2,3,4"));
    // Set again after the opening, so that the last check covers the edits alone.
    Constants::PropertyValue = QStringLiteral("kept");
    QTest::keyClick(p->txtTop, Qt::Key_Up);
    EXPECT_EQ(Last(), QStringLiteral("1,3,3,4"));
    p->txtRight->clear();
    EXPECT_EQ(Last(), QStringLiteral("1,3,3,4"));  // an empty box writes nothing yet
    // Losing the focus is what turns the empty box into 0 and writes it, in the third place of the
    // value.
    Leave(p->txtRight);
    EXPECT_EQ(p->txtRight->text(), QStringLiteral("0"));
    EXPECT_EQ(Last(), QStringLiteral("1,3,0,4"));
    // Unlike the size and decoration dialogs, this one writes to the cell only and leaves the
    // shared value alone.
    EXPECT_EQ(Constants::PropertyValue, QStringLiteral("kept"));
}

TEST_F(DialogTest, MarginPiecesAreCutToTwoCharactersAndCheckedQuietly) {
    auto* m = Open<frmItemMargin>(QStringLiteral("123,x"));
    // The piece is cut before the range is checked: "123" becomes 12, which is allowed. Checked
    // first, 123 would have become 0.
    EXPECT_EQ(m->txtLeft->text(), QStringLiteral("12"));
    EXPECT_EQ(m->txtRight->text(), QStringLiteral("0"));
    // Missing pieces leave their boxes empty: the two numbers go to left and top, the first two
    // places.
    auto* p = Open<frmItemPadding>(QStringLiteral("3,4"));
    EXPECT_EQ(p->txtLeft->text(), QStringLiteral("3"));
    EXPECT_EQ(p->txtTop->text(), QStringLiteral("4"));
    EXPECT_TRUE(p->txtRight->text().isEmpty());
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(DialogTest, MarginClosesWhenTheUserLeavesItForAnotherWindowAndTheCellKeepsItsText) {
    auto* m = Open<frmItemMargin>(QStringLiteral("2,5"));
    // The dialog must really be the active window first, since closing depends on losing that
    // state. The call of Form_Activate in Open does not provide it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    Retype(m->txtRight, QStringLiteral("9"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(Loaded("frmItemMargin"));
    // The text was written while typing, so closing has nothing to save and nothing to take back.
    EXPECT_EQ(Last(), QStringLiteral("2,9"));
}

// ---------------------------------------------------------------- closing and opening again

TEST_F(DialogTest, EscClosesEachDialogAndTheNextOpeningIsFresh) {
    // Closes one dialog with Esc and checks that it is unlisted at once, deleted with the next
    // deferred deletion, and has written nothing.
    auto escape = [](PropertyDialog* d, const char* name) {
        SCOPED_TRACE(name);
        const int written = Written().size();
        // Becomes null when the object is destroyed, which tells a real deletion from a dialog
        // that is only hidden.
        QPointer<PropertyDialog> old(d);
        // The key goes to the control that has the focus, as from a keyboard, so Esc has to work
        // from inside a box or list too.
        QWidget* focus = d->focusWidget() ? d->focusWidget() : d;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(Loaded(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(old.isNull());
        EXPECT_EQ(Written().size(), written);
    };
    auto* size = Open<frmFontSize>(QStringLiteral("150%"));
    size->cmbPercent->setFocus();
    escape(size, "frmFontSize");
    size = Open<frmFontSize>(QStringLiteral("12pt"));
    EXPECT_FALSE(size->optPercent->isChecked());
    // Back at 100%: the 150% of the dialog just closed must not show up in the new one.
    EXPECT_EQ(size->cmbPercent->currentText(), QStringLiteral("100%"));
    escape(size, "frmFontSize");

    auto* dim = Open<frmItemDimension>(QStringLiteral("5,6"));
    dim->txtWidth->setFocus();
    escape(dim, "frmItemDimension");
    auto* dec = Open<frmTextDecoration>(QStringLiteral("bold"));
    // Esc is no cancel: the word added here is in the cell already, and the count in the helper
    // shows that closing writes nothing more.
    QTest::mouseClick(dec->chkBIU[1], Qt::LeftButton);
    EXPECT_EQ(Last(), QStringLiteral("bold, italic"));
    escape(dec, "frmTextDecoration");
    auto* m = Open<frmItemMargin>(QStringLiteral("1,1"));
    escape(m, "frmItemMargin");
    auto* p = Open<frmItemPadding>(QStringLiteral("1,1,1,1"));
    escape(p, "frmItemPadding");
}

TEST_F(DialogTest, ADialogOpenedAgainWhileOpenReadsTheNewCellAndWritesNothing) {
    auto* dec = Open<frmTextDecoration>(QStringLiteral("bold, italic"));
    // The same object comes back, refilled from the new text. No activation follows, so the refill
    // must be done by OpenNear itself.
    EXPECT_EQ(PropertyDialogs::OpenNear<frmTextDecoration>(&button, QStringLiteral("none")), dec);
    for (orvButton* b : dec->chkBIU) EXPECT_EQ(b->Tag, QStringLiteral("0"));
    EXPECT_EQ(dec->chkBIU[0]->PictureBackground().toImage(), dec->Img0[0].toImage());
    EXPECT_FALSE(dec->Label1->font().bold());
    QTest::mouseClick(dec->chkBIU[2], Qt::LeftButton);
    // The whole list is compared, so a word written during the refill would fail here as well.
    EXPECT_EQ(Written(), QStringList{QStringLiteral("underlined")});

    // Empties the record, so that the next dialog is judged on its own writes.
    StandInCalls::Clear();
    auto* size = Open<frmFontSize>(QStringLiteral("12pt"));
    EXPECT_EQ(PropertyDialogs::OpenNear<frmFontSize>(&button, QStringLiteral("150%")), size);
    EXPECT_TRUE(size->optPercent->isChecked());
    // The change of form must release the old option and disable its box, not just select the new
    // one.
    EXPECT_FALSE(size->optCSSSizing->isChecked());
    EXPECT_EQ(size->cmbPercent->currentText(), QStringLiteral("150%"));
    EXPECT_FALSE(size->txtCSSSize->isEnabled());
    EXPECT_TRUE(Written().isEmpty());
    size->cmbPercent->setEditText(QStringLiteral("200%"));  // writes at once: not loading any more
    EXPECT_EQ(Last(), QStringLiteral("200%"));

    StandInCalls::Clear();
    auto* dim = Open<frmItemDimension>(QStringLiteral("120,30"));
    EXPECT_EQ(PropertyDialogs::OpenNear<frmItemDimension>(&button, QStringLiteral("Auto,Auto")), dim);
    EXPECT_TRUE(dim->Option1->isChecked());
    EXPECT_TRUE(dim->Option3->isChecked());
    // The 120 of the first cell is gone. This differs from a click on Option1, which keeps the
    // number in the disabled box.
    EXPECT_TRUE(dim->txtWidth->text().isEmpty());
    EXPECT_TRUE(Written().isEmpty());
}

// ---------------------------------------------------------------- the signed kind of spin field

TEST(SpinFieldSigned, TheNumberIsMinusTheValueAndTheUpArrowStillCountsUp) {
    // Bare widgets are enough, as SpinField needs only a box, a bar and a callback. The field is
    // declared after them and so is destroyed before them.
    QLineEdit box;
    QScrollBar bar;
    QStringList applied;
    SpinField::Policy signedRange;
    signedRange.Min = -10;
    signedRange.Max = 10;
    signedRange.Negated = true;
    // The callback notes the box's text at each reported change; the list at the end shows how
    // often and with what it was called.
    SpinField field(&box, &bar, signedRange, [&] { applied << box.text(); });

    box.setText(QStringLiteral("-3"));
    // With Negated the bar holds the number with its sign turned: -3 gives 3. Counting up lowers
    // the bar from 3 to 2, which reads as -2.
    EXPECT_EQ(bar.value(), 3);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
    EXPECT_EQ(box.text(), QStringLiteral("-2"));
    box.setText(QStringLiteral("-10"));
    // -10 is the lower limit, with the bar at 10, so the key changes nothing and reports nothing.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.text(), QStringLiteral("-10"));
    box.setText(QStringLiteral("11"));
    // Out of range gives 0 here too, though 0 lies in the middle of this range and not at its end.
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    // Four entries for four accepted changes: the refused 11 shows up only as the 0 that replaced
    // it, and the blocked key not at all.
    EXPECT_EQ(applied, (QStringList{"-3", "-2", "-10", "0"}));
}
