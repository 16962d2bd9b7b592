// The main menu's positioning dialog over the main window: what it reads of
// the main menu, what it writes, its example picture, and the per-browser
// offsets window it opens.
#include "../mainwin/MainWindowFixture.h"
#include "Dialogs2Support.h"

#include "dialogs/Corners.h"
#include "dialogs/frmAdvMenuPosition.h"
#include "dialogs/frmMenuPosition.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "toolkit/DialogLook.h"
#include "toolkit/PropertyValue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// Puts the positioning dialog over a real main window but catches its output in menuCell, so the
// tests read the exact texts it sends. The main menu's position and the window's offsets are reset
// before each test.
class PositioningTest : public MainWindowTest {
protected:
    RecordedCell menuCell;
    std::shared_ptr<MenuObj> main;

    void SetUp() override {
        MainWindowTest::SetUp();
        // Only the main menu's grid is given a target, and a request for another grid gets null.
        // The lambda holds this fixture, so TearDown has to remove it.
        PropertyDialogBinding::SetTargetOverride([this](PropertyDialogBinding::Grid grid) -> IPropertyDialogTarget* {
            return grid == PropertyDialogBinding::Grid::MainMenu ? &menuCell : nullptr;
        });
        main = std::dynamic_pointer_cast<MenuObj>(Constants::ElementColl.Item(QStringLiteral("M0")));
        main->NewMenuPosition(QStringLiteral("0,0,10,10,0"));
        Constants::CompiledMenuName.clear();
        // All seven offset pairs start at 0. The offsets test relies on this twice: for the zeros
        // in the boxes and for the hidden lblX.
        for (int i = 0; i < 7; ++i) {
            w->SetOffsetX(i, 0);
            w->SetOffsetY(i, 0);
        }
    }
    // The order matters: the dialogs are unloaded and destroyed while their target and the main
    // window still exist. Only then is the override removed and the base fixture taken down.
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PropertyDialogBinding::SetTargetOverride({});
        Constants::CompiledMenuName = QStringLiteral("menu");
        MainWindowTest::TearDown();
    }
    // The starting value is stored before Initialize, so the dialog has it when it fills its
    // controls. Instance hands out the dialog registered under the form name, the same one that
    // Find looks up later.
    frmMenuPosition* Open(const QString& value) {
        Constants::PropertyValue = value;
        auto* d = PropertyDialogs::Instance<frmMenuPosition>(QLatin1String(frmMenuPosition::FormName));
        d->Initialize();
        d->show();
        return d;
    }
    // A marker that no dialog writes, so "nothing written" cannot be mistaken for an empty text
    // that was written.
    QString Last() const { return menuCell.Texts.isEmpty() ? QStringLiteral("<nothing>") : menuCell.Texts.last(); }
};

TEST_F(PositioningTest, TheDefaultPositionOpensAsWindowAndTheElementSendsTheWholeText) {
    auto* d = Open(QStringLiteral("Automatically, Top-Left, Top-Left, 10, 10, Window"));
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_EQ(d->cmbAnchor->currentText(), QStringLiteral("Top-Left"));
    EXPECT_EQ(d->cmbPos->currentText(), QStringLiteral("Top-Left"));
    EXPECT_EQ(d->txtLeft->text(), QStringLiteral("10"));
    EXPECT_EQ(d->txtTop->text(), QStringLiteral("10"));
    EXPECT_EQ(d->cmbMethod->currentText(), QStringLiteral("Window"));
    EXPECT_FALSE(d->txtID->isEnabled());
    EXPECT_FALSE(d->cmbAnchor->isEnabled());
    EXPECT_FALSE(d->cmdCopy->isVisibleTo(d));
    EXPECT_TRUE(menuCell.Texts.isEmpty());

    d->cmbMethod->setCurrentIndex(1);
    // Setting the index from code does not raise activated, which Qt keeps for a choice made by
    // the user, so the test sends it. The dialog then writes all six parts again, not only the
    // changed one.
    emit d->cmbMethod->activated(1);
    EXPECT_EQ(Last(), QStringLiteral("Automatically, Top-Left, Top-Left, 10, 10, Element (Image, Text, Div, etc.)"));
    EXPECT_TRUE(d->txtID->isEnabled());
    EXPECT_TRUE(d->cmbAnchor->isEnabled());
    EXPECT_TRUE(d->cmdCopy->isVisibleTo(d));
    EXPECT_EQ(d->txtID->text(), QStringLiteral("id=\"orvAnchor-menu\""));
}

TEST_F(PositioningTest, ManualUseOpensWithTheAutomaticPartOffAndOffsetsStayWholeAndPositive) {
    // The menu itself is set to a different relation, yet the manual value must still open with
    // Window as its method.
    main->MenuElementRel = 1;
    auto* d = Open(frmMenuPosition::Manual);
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_FALSE(d->cmbPos->isEnabled());
    EXPECT_FALSE(d->txtLeft->isEnabled());
    EXPECT_TRUE(d->Label5->isEnabled());
    EXPECT_EQ(d->cmbMethod->currentText(), QStringLiteral("Window"));
    EXPECT_TRUE(menuCell.Texts.isEmpty());

    d->Option1->click();
    EXPECT_EQ(Last(), QStringLiteral("Automatically, Top-Left, Top-Left, 10, 10, Window"));
    // A lone minus sign is no number and turns into 0 at once, and that 0 is written.
    d->txtLeft->setText(QStringLiteral("-"));
    EXPECT_EQ(d->txtLeft->text(), QStringLiteral("0"));
    EXPECT_EQ(Last(), QStringLiteral("Automatically, Top-Left, Top-Left, 0, 10, Window"));
    // Clearing a box holds the write back, so the count must not move until the box is left. Then
    // the empty box counts as 0.
    const int before = menuCell.Texts.size();
    d->txtTop->clear();
    EXPECT_EQ(menuCell.Texts.size(), before);
    // The focus event is sent directly, so the step does not depend on the test window really
    // having the keyboard focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d->txtTop, &out);
    EXPECT_EQ(Last(), QStringLiteral("Automatically, Top-Left, Top-Left, 0, 0, Window"));
    d->Option2->click();
    EXPECT_EQ(Last(), frmMenuPosition::Manual);
}

TEST_F(PositioningTest, CompileClosesTheDialogFirst) {
    QPointer<frmMenuPosition> d = Open(frmMenuPosition::Manual);
    // Starts as true, so the test passes only if one of the two handlers ran and found the dialog
    // already gone.
    bool openWhileCompiling = true;
    TestSupport::MessageBoxRecorder boxes;
    ModalForms::SetHandler([&](QDialog&) {
        openWhileCompiling = PropertyDialogs::Find(QLatin1String(frmMenuPosition::FormName)) != nullptr;
        return int(QDialog::Rejected);
    });
    // Compiling may ask through a message box as well as through a form, so both routes take the
    // same look. The handler refers to locals and is replaced once the click is done.
    APIsConstants::SetMessageBoxHandler([&](const APIsConstants::MessageBoxRequest& r) {
        openWhileCompiling = PropertyDialogs::Find(QLatin1String(frmMenuPosition::FormName)) != nullptr;
        return r.DefaultAnswer;
    });
    emit d->Label12->Clicked();
    APIsConstants::SetMessageBoxHandler(TestSupport::DefaultTestAnswerer());
    EXPECT_FALSE(openWhileCompiling);
    EXPECT_EQ(PropertyDialogs::Find(QLatin1String(frmMenuPosition::FormName)), nullptr);
}

// The offsets window has no write of its own per keystroke here: its values reach the main window
// when it closes, whether by a press on the positioning dialog or by Esc.
TEST_F(PositioningTest, OffsetsAreWrittenWhenThePositioningDialogIsPressed) {
    auto* d = Open(frmMenuPosition::Manual);
    EXPECT_FALSE(d->lblX->isVisibleTo(d));
    Constants::IsDirty = false;
    d->cmdOffsets->click();
    auto* offsets = qobject_cast<frmAdvMenuPosition*>(PropertyDialogs::Find(QStringLiteral("frmAdvMenuPosition")));
    ASSERT_NE(offsets, nullptr);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(offsets->txtX[i]->text(), QStringLiteral("0"));
    offsets->txtX[3]->setText(QStringLiteral("-25"));
    offsets->txtY[0]->setText(QStringLiteral("12.5"));
    offsets->txtY[1]->setText(QStringLiteral("13.5"));
    // One step over the limit puts the box back to 0 instead of cutting it to 9999.
    offsets->txtX[5]->setText(QStringLiteral("10000"));
    EXPECT_EQ(offsets->txtX[5]->text(), QStringLiteral("0"));
    // The press lands on the positioning dialog, not on the offsets window, and is what makes that
    // window write its values and close.
    QTest::mousePress(d, Qt::RightButton, {}, QPoint(2, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmAdvMenuPosition")), nullptr);
    EXPECT_EQ(w->GetOffsetX(3), -25);
    // Halves go to the even neighbour: 12.5 becomes 12 while 13.5 becomes 14. Plain rounding up
    // would give 13 for the first.
    EXPECT_EQ(w->GetOffsetY(0), 12);
    EXPECT_EQ(w->GetOffsetY(1), 14);
    // The label appears as soon as an offset is not 0, and the project is marked as changed.
    EXPECT_TRUE(d->lblX->isVisibleTo(d));
    EXPECT_TRUE(Constants::IsDirty);

    // A cleared box and Esc: that entry stays, the others are written;
    // nothing changed leaves the project as it was.
    Constants::IsDirty = false;
    d->cmdOffsets->click();
    offsets = qobject_cast<frmAdvMenuPosition*>(PropertyDialogs::Find(QStringLiteral("frmAdvMenuPosition")));
    ASSERT_NE(offsets, nullptr);
    // Esc writes here too, but the values equal the stored ones, so the project must not be marked
    // as changed.
    QTest::keyClick(offsets->txtX[0], Qt::Key_Escape);
    EXPECT_FALSE(Constants::IsDirty);
    d->cmdOffsets->click();
    offsets = qobject_cast<frmAdvMenuPosition*>(PropertyDialogs::Find(QStringLiteral("frmAdvMenuPosition")));
    ASSERT_NE(offsets, nullptr);
    // The cleared box is skipped rather than read as 0, so entry 3 keeps its -25 while entry 6
    // takes the 4 next to it.
    offsets->txtX[3]->clear();
    offsets->txtX[6]->setText(QStringLiteral("4"));
    QTest::keyClick(offsets->txtX[6], Qt::Key_Escape);
    EXPECT_EQ(w->GetOffsetX(3), -25);
    EXPECT_EQ(w->GetOffsetX(6), 4);
    EXPECT_TRUE(Constants::IsDirty);
}

// Checks the geometry alone, without a window. The marker is centred on the chosen point, which is
// why half of its 195, or 97.5, is taken off on both axes.
TEST(PositioningPicture, TheMenuCornerMeetsTheChosenPoint) {
    const QSizeF marker(195, 195);
    const QSizeF menu(960, 735);
    // Element mode, element corner Bottom-Right, menu corner Top-Left.
    Corners::MenuExample e = Corners::PlaceMenuExample(true, 2, 0, marker, menu);
    EXPECT_EQ(e.Point, QPointF(2130, 1995));
    EXPECT_EQ(e.Menu, QPointF(2130, 1995));
    EXPECT_EQ(e.Marker, QPointF(2130 - 97.5, 1995 - 97.5));
    // Element mode, c 0, g 2: above and to the left of the element.
    EXPECT_EQ(Corners::PlaceMenuExample(true, 0, 2, marker, menu).Menu, QPointF(1230 - 960, 1320 - 735));
    // Window mode, c 8: the menu is centred on the window's centre whatever g.
    for (int g : {0, 2, 7}) {
        // The centre is 120 + 97.5 + 1350 = 1567.5 across and 480 + 97.5 + 1050 = 1627.5 down.
        // With half the menu taken off, its top left lies at 1087.5, 1260 for each of the three
        // menu corners.
        const Corners::MenuExample c = Corners::PlaceMenuExample(false, 8, g, marker, menu);
        EXPECT_EQ(c.Menu + QPointF(480, 367.5), QPointF(120 + 97.5 + 1350, 480 + 97.5 + 1050));
    }
    // An index outside 0-8 counts as Top-Left.
    EXPECT_EQ(Corners::PlaceMenuExample(true, -1, 9, marker, menu).Menu, QPointF(1230, 1320));
}

TEST(PositioningWindow, HitTestCodesOfThePlainWindow) {
    // All points are tested on a window of 100 by 100. Valid positions end at 99, so 100 is
    // already outside and gives 0. The sides give 10, 11, 12 and 15, and where two sides meet the
    // corner's own code wins, such as 17 at 98, 98.
    struct Case {
        int x, y, code;
    } cases[] = {{-1, 5, 0}, {100, 5, 0}, {50, 50, 1}, {2, 50, 10}, {97, 50, 11}, {50, 2, 12},
                 {50, 97, 15}, {1, 1, 13}, {98, 1, 14}, {1, 98, 16}, {98, 98, 17}};
    for (const Case& c : cases) EXPECT_EQ(frmMenuPosition::HitTestCode(c.x, c.y, 100, 100), c.code) << c.x << "," << c.y;
}
