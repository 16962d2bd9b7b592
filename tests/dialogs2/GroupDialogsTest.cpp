// The group dialogs opened as the group grids open them: the menu type, the
// appearance effect, and the submenu side and alignment with their signed
// offset.
#include "Dialogs2Support.h"

#include "dialogs/SpinField.h"
#include "dialogs/frmAlignsWith.h"
#include "dialogs/frmAppearsHow.h"
#include "dialogs/frmAppearsWhere.h"
#include "dialogs/frmMenuType.h"
#include "toolkit/DialogLook.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/frmTooltip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using PropertyDialogBinding::Grid;

// Opens each group dialog against two recording cells, one for the main menu grid and one for the
// submenu grid, and reads back what the dialog wrote to them. The value travels in through
// Constants::PropertyValue, which must be set before the dialog is created, and comes out as
// complete cell texts, one for each change. Initialize then ties the dialog to the cell it should
// write to. Dialogs are closed before the same kind is opened again, and the recorders belong to
// the fixture, so they can be read after a dialog is gone.
class GroupDialogTest : public ItemDialogTest {
protected:
    RecordedCell menu, submenu;
    // The base SetUp installs a lookup that knows just the item grid, so it has to run first and
    // be replaced here. The base TearDown removes whichever lookup is in place.
    void SetUp() override {
        ItemDialogTest::SetUp();
        PropertyDialogBinding::SetTargetOverride([this](Grid grid) -> IPropertyDialogTarget* {
            return grid == Grid::MainMenu ? &menu : grid == Grid::MainSubmenu ? &submenu : nullptr;
        });
    }
    // The group grids' opening: the untrimmed cell text, the loading, the
    // flavour word (menu type only), then Initialize with the grid itself.
    template <class T>
    T* OpenFrom(const QString& cellText, RecordedCell& grid, const QString& flavour = QString()) {
        // Both recorders are emptied before the dialog is created, so a write made while opening
        // is counted and one from an earlier dialog is not.
        menu.Texts.clear();
        submenu.Texts.clear();
        Constants::PropertyValue = cellText;
        T* d = PropertyDialogs::Instance<T>(QLatin1String(T::FormName));
        // The same global carries two values in turn. The flavour must replace the cell text after
        // Instance has loaded it and before Initialize runs; set earlier, it would be loaded as
        // the cell's value.
        if (!flavour.isEmpty()) Constants::PropertyValue = flavour;
        d->Initialize(&grid);
        d->show();
        return d;
    }
    // The marker keeps "no write at all" apart from a write of empty text.
    static QString LastOf(const RecordedCell& c) { return c.Texts.isEmpty() ? QStringLiteral("<nothing>") : c.Texts.last(); }
    // The widget must be a PropertyDialog, as the cast is unchecked. Deferred deletions are
    // carried out at once because no event loop runs here, so the caller's pointer is dead
    // afterwards.
    void Close(QWidget* d) {
        static_cast<PropertyDialog*>(d)->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(GroupDialogTest, MenuTypeReadsTheWordsCaseSensitivelyAndWritesOnClicks) {
    // The option is a pointer to member, so one table can name a button of a dialog that does not
    // exist yet; nullptr means none is checked. "vertical" fails on its case, MenuBar wins over
    // Vertical when both words occur, and the cut-off "(with" is already enough to tick the
    // uniform box.
    struct Case {
        const char* value;
        QRadioButton* frmMenuType::*option;
        bool uniform;
    } cases[] = {
        {"Horizontal (with Uniform Items)", &frmMenuType::Option2, true},
        {"vertical", nullptr, false},
        {"Vertical MenuBar", &frmMenuType::Option3, false},
        {"MenuBar (with", &frmMenuType::Option3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* d = OpenFrom<frmMenuType>(QLatin1String(c.value), menu, QStringLiteral("Menu"));
        for (QRadioButton* frmMenuType::*o : {&frmMenuType::Option1, &frmMenuType::Option2, &frmMenuType::Option3})
            EXPECT_EQ((d->*o)->isChecked(), o == c.option);
        EXPECT_EQ(d->chkUniform->isChecked(), c.uniform);
        // Loading checks the buttons without counting as a change, so the cell is not written
        // until a click.
        EXPECT_TRUE(menu.Texts.isEmpty());
        if (!c.option) {
            d->chkUniform->click();  // no type yet: nothing to write
            EXPECT_TRUE(menu.Texts.isEmpty());
        }
        Close(d);
    }

    auto* d = OpenFrom<frmMenuType>(QStringLiteral("Vertical"), menu, QStringLiteral("Menu"));
    // Ticking the box rewrites the whole cell text with the suffix added, and unticking takes it
    // off again.
    d->chkUniform->click();
    EXPECT_EQ(LastOf(menu), QStringLiteral("Vertical (with Uniform Items)"));
    d->chkUniform->click();
    EXPECT_EQ(LastOf(menu), QStringLiteral("Vertical"));
    d->Option3->click();
    EXPECT_EQ(LastOf(menu), QStringLiteral("MenuBar"));
}

TEST_F(GroupDialogTest, MenuTypeOfASubmenuHasNoMenuBarAndIsOneRowShorter) {
    auto* d = OpenFrom<frmMenuType>(QStringLiteral("Vertical"), menu, QStringLiteral("Menu"));
    // Measured before Close destroys the dialog, for comparison with the submenu form.
    const int full = d->height();
    EXPECT_TRUE(d->Option3->isVisibleTo(d));
    EXPECT_EQ(d->Frame1->title(), QStringLiteral("Main Menu Type"));
    Close(d);
    d = OpenFrom<frmMenuType>(QStringLiteral("Vertical"), submenu, QStringLiteral("Submenu"));
    EXPECT_FALSE(d->Option3->isVisibleTo(d));
    EXPECT_FALSE(d->Picture1->isVisibleTo(d));
    EXPECT_EQ(d->Frame1->title(), QStringLiteral("Submenu Type"));
    // The MenuBar option and its picture are hidden for a submenu, and the dialog shrinks by
    // exactly the row they took.
    EXPECT_EQ(full - d->height(), frmMenuType::RowHeight);
    d->Option2->click();
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Horizontal"));
    EXPECT_TRUE(menu.Texts.isEmpty());

    // A grid that is none of the three gets nothing.
    RecordedCell stranger;
    Close(d);
    // The flavour is a valid one, so what stops the write is the target: the fixture's lookup
    // returns this cell for no grid.
    d = OpenFrom<frmMenuType>(QStringLiteral("Vertical"), stranger, QStringLiteral("Menu"));
    d->Option2->click();
    EXPECT_TRUE(stranger.Texts.isEmpty());

    // The picture's signal is sent directly instead of simulating a mouse press. The tooltip is a
    // separate window, which is why it is checked for null and unloaded separately.
    emit d->Picture1->Clicked();
    ASSERT_NE(frmTooltip::Loaded(), nullptr);
    EXPECT_EQ(frmTooltip::Loaded()->Label1->text(), QStringLiteral("Main Menu stretches across\r\nthe browser window"));
    frmTooltip::Unload();
}

TEST_F(GroupDialogTest, AppearanceOpensNormalisedAndWritesItAtOnce) {
    auto* d = OpenFrom<frmAppearsHow>(QStringLiteral("Unfolding 2, Left-Upwards"), menu);
    EXPECT_EQ(d->lstAppear->currentItem()->text(), QStringLiteral("Unfolding 2"));
    EXPECT_EQ(d->ListView->currentItem()->text(), QStringLiteral("Left-Upwards"));
    EXPECT_TRUE(d->Picture1->isEnabled());
    EXPECT_FALSE(d->ListView->item(3)->icon().isNull());
    // Comparing the whole list shows that opening writes exactly once, even when the value was
    // already in normal form.
    EXPECT_EQ(menu.Texts, QStringList{QStringLiteral("Unfolding 2, Left-Upwards")});
    Close(d);

    // Fade takes no direction, so Right is dropped for Auto, the direction picture is disabled and
    // the icons disappear. The corrected text reaches the cell without a click.
    d = OpenFrom<frmAppearsHow>(QStringLiteral("Fade (IE5.5+ only), Right"), submenu);
    EXPECT_EQ(d->ListView->currentItem()->text(), QStringLiteral("Auto"));
    EXPECT_FALSE(d->Picture1->isEnabled());
    EXPECT_TRUE(d->ListView->item(1)->icon().isNull());
    EXPECT_EQ(submenu.Texts, QStringList{QStringLiteral("Fade (IE5.5+ only), Auto")});

    // Selecting a row from code does not emit itemClicked, so the helper does both, with the row
    // first because the signal passes the current item.
    const auto click = [](QListWidget* list, int row) {
        list->setCurrentRow(row);
        emit list->itemClicked(list->currentItem());
    };
    click(d->lstAppear, 1);
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Unfolding 1, Auto"));
    click(d->ListView, 3);
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Unfolding 1, Downwards"));
    // Going back to an effect without directions resets the Downwards chosen just before to Auto.
    click(d->lstAppear, 0);
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Instantly, Auto"));
    EXPECT_EQ(d->ListView->currentItem()->text(), QStringLiteral("Auto"));
    Close(d);

    // Nothing known to hand back: an unknown effect, an unfolding without a
    // known direction, or no ", " at all.
    for (const char* value : {"unfolding 1, Right", "Unfolding 1, Sideways", "Unfolding 1"}) {
        // The first value fails on its lower-case u alone. In these cases the cell keeps its old
        // text, because opening writes nothing.
        d = OpenFrom<frmAppearsHow>(QLatin1String(value), menu);
        EXPECT_TRUE(menu.Texts.isEmpty()) << value;
        Close(d);
    }
}

TEST_F(GroupDialogTest, SideOffsetIsSignedAndALoneMinusBecomesZeroWhenLeft) {
    auto* d = OpenFrom<frmAppearsWhere>(QStringLiteral("Auto, -4"), submenu);
    EXPECT_TRUE(d->Option1[0]->isChecked());
    EXPECT_EQ(d->txtAt->text(), QStringLiteral("-4"));
    // The scroll bar runs opposite to the number shown: an offset of -4 sits at position 4.
    EXPECT_EQ(d->scrollAt->value(), 4);
    EXPECT_TRUE(submenu.Texts.isEmpty());

    d->txtAt->clear();
    // Typed key by key, so the half-finished "-" passes through the box's own handling and is
    // written as it stands. The digits then extend it to -12.
    QTest::keyClicks(d->txtAt, QStringLiteral("-"));
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Auto, -"));
    QTest::keyClicks(d->txtAt, QStringLiteral("12"));
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Auto, -12"));
    // Text that is no number is written as 0.
    d->txtAt->setText(QStringLiteral("abc"));
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Auto, 0"));
    d->txtAt->clear();
    // An empty box counts as 0 when stepped, so Up gives 1.
    QTest::keyClick(d->txtAt, Qt::Key_Up);
    EXPECT_EQ(d->txtAt->text(), QStringLiteral("1"));
    d->txtAt->clear();
    // The extra digits are refused: the sign and three digits stay, and the option click below
    // writes that same -123 with the new caption.
    QTest::keyClicks(d->txtAt, QStringLiteral("-12345"));
    EXPECT_EQ(d->txtAt->text(), QStringLiteral("-123"));
    d->Option1[2]->click();
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Left of/Above parent group, -123"));

    // A lone "-" is no offset once the box is left, or the dialog closes.
    d->txtAt->setText(QStringLiteral("-"));
    // The event is sent straight to the box, so the test does not depend on the window really
    // having focus.
    Leave(d->txtAt);
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Left of/Above parent group, 0"));
    d->txtAt->setText(QStringLiteral("-"));
    // Setting "-" was itself a change, so the 0 read next comes from the closing. The recorder
    // outlives the dialog and can still be read.
    Close(d);
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Left of/Above parent group, 0"));

    auto* a = OpenFrom<frmAlignsWith>(QStringLiteral("Centered to parent group, 7"), submenu);
    EXPECT_TRUE(a->Option1[3]->isChecked());
    a->txtAt->clear();
    // Without a sign the same five digits end as 0, unlike -12345 above, which kept -123.
    QTest::keyClicks(a->txtAt, QStringLiteral("12345"));
    EXPECT_EQ(a->txtAt->text(), QStringLiteral("0"));
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Centered to parent group, 0"));
    Close(a);

    // No caption matched: the next change writes the first one.
    a = OpenFrom<frmAlignsWith>(QStringLiteral("nothing"), submenu);
    // Unmatched text leaves all the buttons unchecked, so the caption written next is a fallback
    // and not a selection.
    for (QRadioButton* o : a->Option1) EXPECT_FALSE(o->isChecked());
    a->txtAt->setText(QStringLiteral("5"));
    EXPECT_EQ(LastOf(submenu), QStringLiteral("Parent item, 5"));
}
