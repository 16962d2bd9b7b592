// The border dialog driven as the grids drive it: what an opening shows and
// keeps quiet about, what each change writes back, the width's range and the
// colour box's typing, the grid it binds to, and its two looks.
#include "DialogTestSupport.h"
#include "dialogs/PropertyDialogs.h"

#include "base/HelpService.h"
#include "colour/orvColorPicker.h"
#include "dialogs/SpinField.h"
#include "dialogs/frmBorder.h"
#include "toolkit/DialogLook.h"
#include "toolkit/PropertyValue.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <map>

namespace {
// Stands in for a grid: it keeps the texts a dialog sends in the order they arrive, so its size
// counts the writes and its last entry is the current value.
struct Recorder : IPropertyDialogTarget {
    QStringList Texts;
    void changeTxtEntry(const QString& text) override { Texts << text; }
};
// Both colour helpers read the widget's palette and not its pixels, so they work on a dialog that
// was never shown.
QColor SwatchOf(const frmBorder* d) { return d->picColor->palette().color(QPalette::Window); }
QColor BackOf(const QWidget* w) { return w->palette().color(QPalette::Window); }
} // namespace

class BorderDialogTest : public DialogTest {
protected:
    // The handle of `cell` tells the dialog which grid is calling. `isItem` chooses between the
    // item look and the group look, which differ in background, help topic and hint picture.
    frmBorder* OpenBorder(const QString& value, bool isItem = true) {
        return frmBorder::Open(&button, value, isItem, PropertyDialogBinding::HandleOf(&cell));
    }
    static void Type(QWidget* box, const QString& text) { QTest::keyClicks(box, text); }
    // With the old text selected, the first key replaces it. The box still changes once per key,
    // so a one-character text gives a single change, while a longer one passes through its shorter
    // beginnings.
    static void Retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// An opening may tidy PropertyValue but must not send anything to the grid. For "#12, inset" the
// box keeps the short "12", while PropertyValue gets the padded colour and the missing width:
// "#000012, inset, 1".
TEST_F(BorderDialogTest, OpeningShowsTheValueAndWritesNothing) {
    struct Case {
        const char* value;
        const char* colour;
        const char* style;
        const char* width;
        // Separate from `swatch` because the two can differ: "#FF0000, solid, 0" counts as no
        // border, so the boxes are off, yet its colour is still shown.
        bool boxesOn;
        bool swatch;
        const char* kept;  // PropertyValue after the opening
    } cases[] = {
        {"#ff0000, solid, 2", "ff0000", "solid", "2", true, true, "#FF0000, solid, 2"},
        {"none", "", "none", "", false, false, "none"},
        {"", "", "none", "", false, false, ""},
        {"#FF0000, solid, 0", "FF0000", "none", "0", false, true, "none"},
        // Not of the form the dialog writes: shown as well as it reads.
        {"red", "000000", "solid", "1", true, true, "#000000, solid, 1"},
        {"#FF0000, dotted, 2", "FF0000", "solid", "2", true, true, "#FF0000, solid, 2"},
        {"#FF0000 solid 2", "FF0000", "solid", "2", true, true, "#FF0000, solid, 2"},
        {"#12, inset", "12", "inset", "1", true, true, "#000012, inset, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        frmBorder* d = OpenBorder(QLatin1String(c.value));
        EXPECT_EQ(d->txtColor->text(), QLatin1String(c.colour));
        EXPECT_EQ(d->lstBorder->currentText(), QLatin1String(c.style));
        EXPECT_EQ(d->txtWidth->text(), QLatin1String(c.width));
        EXPECT_EQ(d->txtColor->isEnabled(), c.boxesOn);
        EXPECT_EQ(d->txtWidth->isEnabled(), c.boxesOn);
        // isVisibleTo asks whether the swatch would show if the dialog did, so the dialog itself
        // need not be on the screen.
        EXPECT_EQ(d->picColor->isVisibleTo(d), c.swatch);
        EXPECT_EQ(Constants::PropertyValue, QLatin1String(c.kept));
        d->Unload();
        // Deferred deletions wait for the event loop, which a test does not return to here.
        // Sending them by hand ends the old window before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked after the loop, so it covers the unloading of the dialogs as well as their opening.
    EXPECT_TRUE(Written().isEmpty()) << Written().join(u'|').toStdString();
}

TEST_F(BorderDialogTest, ChangesWriteTheWholeValueBack) {
    frmBorder* d = OpenBorder(QStringLiteral("#ff0000, solid, 2"));
    EXPECT_EQ(SwatchOf(d), QColor(255, 0, 0));
    // 48 is 50 - 2, the largest width less the current one.
    EXPECT_EQ(d->scrollLeft->value(), 48);
    Retype(d->txtWidth, QStringLiteral("3"));
    EXPECT_EQ(Last(), QStringLiteral("#FF0000, solid, 3"));

    // A width of 0 is no border.
    Retype(d->txtWidth, QStringLiteral("0"));
    EXPECT_EQ(Last(), QStringLiteral("none"));
    EXPECT_EQ(d->lstBorder->currentText(), QStringLiteral("none"));
    EXPECT_FALSE(d->txtColor->isEnabled());

    // From "none", a style fills the boxes with black and width 1.
    d->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = OpenBorder(QStringLiteral("none"));
    d->lstBorder->setCurrentIndex(d->lstBorder->findText(QStringLiteral("solid")));
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the test
    // emits it to stand for the user's choice.
    emit d->lstBorder->activated(d->lstBorder->currentIndex());
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("000000"));
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("1"));
    EXPECT_TRUE(d->txtWidth->isEnabled());
    EXPECT_TRUE(d->picColor->isVisibleTo(d));
    EXPECT_EQ(Last(), QStringLiteral("#000000, solid, 1"));
}

TEST_F(BorderDialogTest, TheWidthKeepsToZeroToFiftyAndResetsToOne) {
    frmBorder* d = OpenBorder(QStringLiteral("#0000FF, outset, 5"));
    d->txtWidth->selectAll();
    // The "6" alone is within the range; the "0" makes it 60, above 50, and the box goes back to 1
    // instead of stopping at 50.
    Type(d->txtWidth, QStringLiteral("60"));
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("1"));
    EXPECT_EQ(Last(), QStringLiteral("#0000FF, outset, 1"));

    const int before = Written().size();
    d->txtWidth->clear();
    EXPECT_EQ(Written().size(), before);  // an empty box writes nothing
    // Up in an empty box starts again at 1.
    QTest::keyClick(d->txtWidth, Qt::Key_Up);
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("1"));

    d->txtWidth->setText(QStringLiteral("50"));
    const QString at50 = Last();
    QTest::keyClick(d->txtWidth, Qt::Key_Up);
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("50"));
    EXPECT_EQ(Last(), at50);
    QTest::keyClick(d->txtWidth, Qt::Key_Down);
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("49"));

    // Leaving an emptied box puts 1 there.
    d->txtWidth->clear();
    Leave(d->txtWidth);
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("1"));

    // Down at 0: the style is "none" already and nothing more happens.
    d->txtWidth->setText(QStringLiteral("0"));
    // Counted after the 0 is set, since that change may write a value of its own.
    const int atZero = Written().size();
    // A width of 0 turns the boxes off, and a disabled widget takes no key presses, so the handler
    // is called directly.
    d->Width->Box_KeyDown(Qt::Key_Down);
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("0"));
    EXPECT_EQ(Written().size(), atZero);
}

TEST_F(BorderDialogTest, TheColourBoxTakesHexDigitsAndThePicker) {
    frmBorder* d = OpenBorder(QStringLiteral("#FF0000, solid, 2"));
    d->txtColor->clear();
    // A character that is no hex digit is turned into "F", so "a1g" reads "a1F". Digits keep the
    // case they were typed in; only the written value is in capitals.
    Type(d->txtColor, QStringLiteral("a1g"));
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("a1F"));
    // Return is treated like any other wrong character and adds one more "F".
    QTest::keyClick(d->txtColor, Qt::Key_Return);
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("a1FF"));
    // Short texts are padded on the left, as every colour text of the program.
    EXPECT_EQ(Last(), QStringLiteral("#00A1FF, solid, 2"));
    // The padding reaches the box itself only when it is left; until then just the written value
    // has all six digits.
    Leave(d->txtColor);
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("00A1FF"));

    // A pasted "#" goes; a seventh digit empties the box.
    d->txtColor->setText(QStringLiteral("#12345"));
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("12345"));
    EXPECT_EQ(Last(), QStringLiteral("#012345, solid, 2"));
    d->txtColor->setText(QStringLiteral("123456"));
    // The cursor has to be at the end for the "7" to be added as a seventh digit.
    d->txtColor->end(false);
    Type(d->txtColor, QStringLiteral("7"));
    EXPECT_EQ(d->txtColor->text(), QString());
    // An emptied colour box writes black, unlike an emptied width box, which writes nothing.
    EXPECT_EQ(Last(), QStringLiteral("#000000, solid, 2"));

    // The picker starts from the swatch; its colour comes back as digits.
    d->txtColor->setText(QStringLiteral("00FF00"));
    // A start value the picker is not expected to show, so the check below also proves that the
    // handler ran.
    qint32 shown = -5;
    orvColorPicker::SetHandler([&](const orvColorPicker& p) {
        shown = p.Color;
        // The picker's numbers hold blue in the high byte and red in the low one, so 0x00FF0000
        // comes back as the digits "0000FF".
        return qint32(0x00FF0000);
    });
    d->btnColor_Click();
    EXPECT_EQ(shown, 0x00FF00);
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("0000FF"));
    EXPECT_EQ(Last(), QStringLiteral("#0000FF, solid, 2"));
    EXPECT_EQ(SwatchOf(d), QColor(0, 0, 255));
    const int before = Written().size();
    // An answer of -2 leaves both the box and the grid as they were.
    orvColorPicker::SetHandler([](const orvColorPicker&) { return qint32(-2); });
    d->btnColor_Click();
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("0000FF"));
    EXPECT_EQ(Written().size(), before);
    orvColorPicker::SetHandler({});
}

TEST_F(BorderDialogTest, EachCallingGridGetsItsOwnValues) {
    using PropertyDialogBinding::Grid;
    // A std::map keeps its entries in place as it grows, so the addresses used as handles and
    // targets stay valid when a later lookup adds another recorder.
    std::map<Grid, Recorder> grids;
    const Grid all[] = {Grid::MainItem,         Grid::MainMenu,   Grid::MainSubmenu,
                        Grid::HeaderFooterItem, Grid::StyleGroup, Grid::StyleItem};
    PropertyDialogBinding::SetTargetOverride([&](Grid g) -> IPropertyDialogTarget* {
        return g == Grid::None ? nullptr : &grids[g];
    });
    for (Grid g : all) {
        frmBorder* d = frmBorder::Open(&button, QStringLiteral("#FF0000, solid, 2"), false,
                                       PropertyDialogBinding::HandleOf(&grids[g]));
        Retype(d->txtWidth, QStringLiteral("4"));
        // The single key "4" is one change: the calling grid must have received exactly one text
        // and the other five none.
        for (Grid other : all)
            EXPECT_EQ(grids[other].Texts.size(), other == g ? 1 : 0) << int(g) << " " << int(other);
        // Emptied so that the next round counts from zero and the last check of the test finds no
        // leftovers.
        grids[g].Texts.clear();
        d->Unload();
    }
    // A grid that is none of them: nothing written, PropertyValue still follows.
    Recorder stranger;
    frmBorder* d = frmBorder::Open(&button, QStringLiteral("#FF0000, solid, 2"), false,
                                   PropertyDialogBinding::HandleOf(&stranger));
    Retype(d->txtWidth, QStringLiteral("7"));
    EXPECT_TRUE(stranger.Texts.isEmpty());
    EXPECT_EQ(Constants::PropertyValue, QStringLiteral("#FF0000, solid, 7"));
    for (Grid g : all) EXPECT_TRUE(grids[g].Texts.isEmpty());
}

TEST_F(BorderDialogTest, TheOpenFlagFollowsTheLoadedDialog) {
    // Set to a known state first, since the flag is static and may carry over from earlier code.
    PropertyDialogs::PropertyDialogOpen = false;
    QPointer<frmBorder> d = OpenBorder(QStringLiteral("none"));
    EXPECT_TRUE(PropertyDialogs::PropertyDialogOpen);
    // Escape unloads the dialog and clears the flag at once, though the window object itself still
    // waits for its deferred deletion.
    QTest::keyClick(d->lstBorder, Qt::Key_Escape);
    EXPECT_FALSE(Loaded("frmBorder"));
    EXPECT_FALSE(PropertyDialogs::PropertyDialogOpen);
    // Opened again before the old window is gone: the old one's end does not clear it.
    QPointer<frmBorder> again = OpenBorder(QStringLiteral("none"));
    EXPECT_TRUE(PropertyDialogs::PropertyDialogOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Shows that the old window really ended here; otherwise the flag check that follows would
    // prove nothing.
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(PropertyDialogs::PropertyDialogOpen);
    PropertyDialogs::UnloadAll();
    EXPECT_FALSE(PropertyDialogs::PropertyDialogOpen);
}

TEST_F(BorderDialogTest, OpenedForAnotherCellWhileOpenItReadsThatCellAndWritesNothing) {
    frmBorder* d = OpenBorder(QStringLiteral("none"));
    // The second opening reuses the loaded window and refills its boxes. Those changes come from
    // the program and not from the user, so they must not be written to the cell.
    frmBorder* again = OpenBorder(QStringLiteral("#00FF00, inset, 9"));
    EXPECT_EQ(again, d);
    EXPECT_EQ(d->txtColor->text(), QStringLiteral("00FF00"));
    EXPECT_EQ(d->lstBorder->currentText(), QStringLiteral("inset"));
    EXPECT_EQ(d->txtWidth->text(), QStringLiteral("9"));
    EXPECT_TRUE(d->txtColor->isEnabled());
    EXPECT_TRUE(d->picColor->isVisibleTo(d));
    again = OpenBorder(QStringLiteral("none"));
    EXPECT_FALSE(d->txtColor->isEnabled());
    EXPECT_TRUE(Written().isEmpty()) << Written().join(u'|').toStdString();
}

TEST_F(BorderDialogTest, ItemAndGroupLooks) {
    QString hint;
    QPoint at;
    frmBorder::SetHintHandler([&](const QString& text, const QPoint& bottomLeft) {
        hint = text;
        at = bottomLeft;
    });
    frmBorder* d = OpenBorder(QStringLiteral("none"), true);
    EXPECT_EQ(BackOf(d), QColor(227, 236, 255));
    EXPECT_EQ(d->HelpContextID, 1430);
    ASSERT_TRUE(d->Picture1->isVisibleTo(d));
    QCursor::setPos(QPoint(300, 400));
    // Read back instead of assumed, because the platform may not put the pointer exactly where it
    // was asked to.
    const QPoint pointer = QCursor::pos();
    d->show();
    QTest::mouseClick(d->Picture1, Qt::LeftButton);
    EXPECT_EQ(hint, QStringLiteral("The <Distance Between Items> property found in \r\nGroup properties also yields a "
                                   "solid border effect"));
    // The hint belongs at the mouse pointer, not at the picture's own position.
    EXPECT_EQ(at, pointer);

    // Emptied so that a hint from the group look below could not be mistaken for this one.
    hint.clear();
    d->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = OpenBorder(QStringLiteral("none"), false);
    EXPECT_EQ(BackOf(d), QColor(250, 239, 227));
    EXPECT_EQ(d->HelpContextID, 1260);
    EXPECT_FALSE(d->Picture1->isVisibleTo(d));
    // The picture is hidden in the group look and cannot be clicked, so the handler is called
    // directly: it has to stay quiet by itself.
    d->Picture1_Click();
    EXPECT_TRUE(hint.isEmpty());
    // The handler refers to the local `hint` and `at`, so it must be removed before they go out of
    // scope.
    frmBorder::SetHintHandler({});
    // F1 has a page for both looks.
    for (int topic : {1260, 1430})
        EXPECT_TRUE(QFileInfo::exists(HelpService::HelpPage(HelpService::ProgramHelpFile(), HelpService::HH_HELP_CONTEXT, topic)))
            << topic;
}
