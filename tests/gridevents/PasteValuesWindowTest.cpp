// The "Paste Values" window, on its own and through Edit > Paste Values.
#include "GridEventsTestSupport.h"
#include "Waits.h"

#include "editor/StyleEditorState.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "projectfile/ProjectFile.h"
#include "toolkit/ProjectFileHost.h"
#include "styles/frmApplySpecial.h"
#include "toolkit/orvTabStrip.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace U = UndoFeature;

// Tests the window that spreads picked values over several elements or styles. Open picks from one
// node, moves to another and initializes a fresh window there; the tests then work its check boxes
// and tree, or press Paste, and read what is checked and what was recorded. The choice is kept in
// static Apply lists that outlive a window, so one opening shapes the next within a test, and the
// base fixture clears them afterwards. The tests at the end use a derived fixture that answers the
// modal window and lets the main window carry out the paste.
class PasteValuesWindowTest : public GridEventsTest {
protected:
    // Replaced on every Open: the new window is built before the old one is deleted, so references
    // from an earlier Open dangle after the next one.
    std::unique_ptr<frmApplySpecial> dialog;

    void TearDown() override {
        dialog.reset();  // before the main window that owns it
        GridEventsTest::TearDown();
    }

    // The window for the current node, after a pick of that node's values.
    frmApplySpecial& Open(const QString& pickedKey, const QString& currentKey) {
        // The pick acts on the selected node, so it has to come before the move to the node the
        // window is opened for.
        Select(pickedKey);
        w->PickAllPropertyValues();
        Select(currentKey);
        dialog = std::make_unique<frmApplySpecial>(w.get());
        // The kind comes from the first letter of the key: I1 gives true, M0 and S4 give false.
        // The flags are set before Initialize, which fills the window.
        dialog->isItem = currentKey.startsWith(u'I');
        // True only when the window opens on the very element the values were picked from, as with
        // I3 and I3; the targets of the last Paste are then offered.
        dialog->LastSelect = currentKey == TreeEditor::PickedKey;
        dialog->Initialize();
        return *dialog;
    }
    QTreeWidgetItem* NodeOf(const QString& key) const { return dialog->NodeByKey(key); }
    QStringList CheckedKeys() const {
        // The iterator walks parents before their children, from top to bottom, so expected lists
        // must name the keys in tree order.
        QStringList keys;
        for (QTreeWidgetItemIterator it(dialog->tvTreeView); *it; ++it)
            if (frmApplySpecial::Checked(*it)) keys << frmApplySpecial::KeyOf(*it);
        return keys;
    }
    void ClickNode(const QString& key, Qt::KeyboardModifiers mods = {}) {
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the tree widget itself.
        const QRect r = dialog->tvTreeView->visualItemRect(NodeOf(key));
        // The wait of 600 ms separates this click from the one before, so that two clicks on the
        // same node count as two single clicks and not as a double click.
        QTest::mouseClick(dialog->tvTreeView->viewport(), Qt::LeftButton, mods, r.center(), 600);
    }
    QList<int> CheckedRows() const {
        // chkProps is keyed by grid row. The tests compare the result with ascending lists, so
        // they rely on the container iterating in key order.
        QList<int> rows;
        for (auto it = dialog->chkProps.cbegin(); it != dialog->chkProps.cend(); ++it)
            if (it.value()->isChecked()) rows << it.key();
        return rows;
    }
};

TEST_F(PasteValuesWindowTest, ItemValuesStartWithTheStyleRowsAndTheCurrentElementChecked) {
    frmApplySpecial& d = Open(QStringLiteral("I3"), QStringLiteral("I1"));
    dialog->show();
    ASSERT_TRUE(TestSupport::WaitExposed(dialog.get()));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Paste Values"));
    EXPECT_EQ(d.chkProps.size(), 25);
    EXPECT_EQ(d.chkProps.value(9)->text(), QStringLiteral("Assigned Style"));
    EXPECT_EQ(d.chkProps.value(24)->text(), QStringLiteral("\"Has Submenu\" Image"));
    QList<int> styleRows;
    // Both ends are included: 9 to 25 makes 17 of the 25 rows. The other 8 stay unchecked, which
    // is why chkAll is only partially checked below.
    for (int r = 9; r <= 25; ++r) styleRows << r;
    EXPECT_EQ(CheckedRows(), styleRows);
    EXPECT_EQ(d.chkStyle->checkState(), Qt::Checked);
    EXPECT_EQ(d.chkContent->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.chkAll->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(CheckedKeys(), QStringList{QStringLiteral("I1")});
    // With item values a group can be checked but shows that it receives nothing.
    EXPECT_EQ(frmApplySpecial::ImageOf(NodeOf(QStringLiteral("S4"))), QStringLiteral("menud"));
    EXPECT_EQ(frmApplySpecial::ImageOf(NodeOf(QStringLiteral("I1"))), QStringLiteral("itemc"));

    // Nothing clipped, nothing overlapping: the window as a user sees it.
    const QImage shot = d.grab().toImage();
    const QString out = QDir::tempPath() + QStringLiteral("/orv_paste_values.png");
    // The picture is for looking at; no expectation depends on it, and each run overwrites the
    // last one.
    shot.save(out);
    const QRect panel = d.Picture1->geometry();
    for (QCheckBox* box : d.chkProps) {
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        // A box's position counts from its parent's corner, so its right edge is held against the
        // panel's width, not against the panel's place in the window.
        EXPECT_LE(box->x() + box->width(), panel.width()) << box->text().toStdString();
        EXPECT_LE(box->y() + box->height(), panel.height()) << box->text().toStdString();
    }
    for (QWidget* wgt : std::initializer_list<QWidget*>{d.cmdOK, d.cmdCancel, d.cmdLInv, d.cmdLLast, d.cmdTInv,
                                                         d.cmdTLast, d.cmdHelp}) {
        // The cast is unchecked, so only push buttons may be added to this list.
        auto* b = static_cast<QPushButton*>(wgt);
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        EXPECT_FALSE(b->geometry().intersects(d.Picture1->geometry()));
        EXPECT_FALSE(b->geometry().intersects(d.tvTreeView->geometry())) << b->objectName().toStdString();
    }
    // heightForWidth gives the height the wrapped text needs at the label's present width; a lower
    // label would cut off its last line.
    for (QLabel* l : {d.Label1, d.Label2, d.Label3, d.Label5})
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
    EXPECT_FALSE(d.Label3->geometry().intersects(d.tvTreeView->geometry()));
    EXPECT_FALSE(d.cmdHelp->geometry().intersects(d.cmdCancel->geometry()));
}

TEST_F(PasteValuesWindowTest, GroupValuesOfferGroupsOnlyAndNoValuesTheMainMenuLacks) {
    frmApplySpecial& d = Open(QStringLiteral("M0"), QStringLiteral("S4"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Select group(s) to apply properties to:"));
    EXPECT_TRUE(d.Label1->text().contains(QLatin1String("picked group properties")));
    // These three rows have no value in the picked main menu, so they can't be chosen. chkStyle
    // still counts as fully checked without row 14.
    for (int row : {14, 15, 17}) EXPECT_FALSE(d.chkProps.value(row)->isEnabled()) << row;
    EXPECT_EQ(d.chkStyle->checkState(), Qt::Checked);
    EXPECT_FALSE(d.chkProps.value(14)->isChecked());
    EXPECT_EQ(frmApplySpecial::ImageOf(NodeOf(QStringLiteral("I5"))), QStringLiteral("itemd"));
    // Item nodes are never checked: by a click, by Inverse Selection or through their group.
    ClickNode(QStringLiteral("I5"));
    ClickNode(QStringLiteral("M0"));
    EXPECT_EQ(CheckedKeys(), (QStringList{QStringLiteral("M0"), QStringLiteral("S4")}));
    // Both groups go from checked to unchecked. The item nodes were unchecked, so an inversion
    // that did not pass over them would leave them in the list.
    d.cmdTInv_Click();
    EXPECT_TRUE(CheckedKeys().isEmpty());
    ClickNode(QStringLiteral("M0"), Qt::ControlModifier);
    EXPECT_EQ(CheckedKeys(), (QStringList{QStringLiteral("M0"), QStringLiteral("S4")}));
    // Collapsing does nothing.
    NodeOf(QStringLiteral("S4"))->setExpanded(false);
    // No events are processed in between, so the window has to expand the node again within the
    // setExpanded call itself.
    EXPECT_TRUE(NodeOf(QStringLiteral("S4"))->isExpanded());
}

TEST_F(PasteValuesWindowTest, ACtrlClickHandsTheStateToTheWholeBranchAPlainClickToTheItems) {
    Open(QStringLiteral("I3"), QStringLiteral("I1"));
    ClickNode(QStringLiteral("I1"));  // the current element, checked at the start
    ASSERT_TRUE(CheckedKeys().isEmpty());
    // The plain click checks M0 and its own items I1 to I3, but neither S4 below I2 nor the items
    // of S4.
    ClickNode(QStringLiteral("M0"));
    EXPECT_EQ(CheckedKeys(),
              (QStringList{QStringLiteral("M0"), QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3")}));
    ClickNode(QStringLiteral("M0"));
    EXPECT_TRUE(CheckedKeys().isEmpty());
    ClickNode(QStringLiteral("M0"), Qt::ControlModifier);
    // The whole tree: the children of M0 (I1 to I3) plus five more, namely M0 itself, S4, I5, I6
    // and I7, which makes 8.
    EXPECT_EQ(CheckedKeys().size(), dialog->tvTreeView->topLevelItem(0)->childCount() + 5);
}

TEST_F(PasteValuesWindowTest, OnePickedRowIsTheOnlyChoice) {
    Select(QStringLiteral("I3"));
    // Sets the current row the fake item grid reports, which is the row the popup's pick takes.
    // Open is not used here because it would pick all the values.
    item.At(14, QStringLiteral("Text Color"));
    w->mnuApplyPopupPick_Click();
    Select(QStringLiteral("I1"));
    dialog = std::make_unique<frmApplySpecial>(w.get());
    dialog->isItem = true;
    dialog->Initialize();
    for (auto it = dialog->chkProps.cbegin(); it != dialog->chkProps.cend(); ++it) {
        EXPECT_EQ(it.value()->isEnabled(), it.key() == 14) << it.key();
        EXPECT_EQ(it.value()->isChecked(), it.key() == 14) << it.key();
    }
    // The summary boxes would switch whole sets of rows, so they are off while a single row is the
    // only choice.
    for (QCheckBox* c : {dialog->chkAll, dialog->chkContent, dialog->chkStyle}) EXPECT_FALSE(c->isEnabled());
}

TEST_F(PasteValuesWindowTest, TheStyleViewOffersStylesAndStyleRowsOnly) {
    Select(QStringLiteral("I3"));
    w->PickAllPropertyValues();
    // The selected style is shared static state that the window reads, so it is set before the
    // window is built and initialized.
    StyleEditorFrame::SelectedType = 0;
    StyleEditorFrame::SelectedItem = QStringLiteral("Sub Items Style");
    dialog = std::make_unique<frmApplySpecial>(w.get());
    dialog->isItem = true;
    dialog->isStyle = true;
    dialog->Initialize();
    for (auto it = dialog->chkProps.cbegin(); it != dialog->chkProps.cend(); ++it)
        EXPECT_EQ(it.value()->isEnabled(), it.key() > 9) << it.key();
    EXPECT_FALSE(dialog->chkContent->isEnabled());
    // isHidden tells whether the control itself was hidden. The window is never shown here, so
    // isVisible would be false for every control and prove nothing.
    EXPECT_TRUE(dialog->cmdLLast->isHidden());
    EXPECT_TRUE(dialog->cmdTLast->isHidden());
    EXPECT_TRUE(dialog->Label3->isHidden());
    EXPECT_EQ(dialog->Label5->text(), QStringLiteral("You are in Style Editor view."));
    // Every activation checks the style selected in the style editor again.
    dialog->Form_Activate();
    EXPECT_EQ(CheckedKeys(), QStringList{QStringLiteral("Sub Items Style")});
    // The inversion unchecks "Sub Items Style" and checks "Main Items Style"; the activation then
    // adds the selected style without clearing the other, so both are checked.
    dialog->cmdTInv_Click();
    dialog->Form_Activate();
    EXPECT_EQ(CheckedKeys(), (QStringList{QStringLiteral("Main Items Style"), QStringLiteral("Sub Items Style")}));
    dialog->chkAll->click();
    EXPECT_EQ(dialog->chkAll->checkState(), Qt::Unchecked);
    EXPECT_TRUE(CheckedRows().isEmpty());
    dialog->chkAll->click();
    EXPECT_EQ(dialog->chkAll->checkState(), Qt::Checked);
    // Checking all passes over the disabled rows 1 to 9: 25 less 9 leaves 16.
    EXPECT_EQ(CheckedRows().size(), 16);
}

TEST_F(PasteValuesWindowTest, PasteRecordsTheChoiceAndNeedsBothAPropertyAndATarget) {
    frmApplySpecial::ApplyItemKeys = QStringList{QStringLiteral("I2")};
    frmApplySpecial& d = Open(QStringLiteral("I3"), QStringLiteral("I1"));
    // Takes away the only target, the current element, which Initialize had checked.
    d.SetChecked(NodeOf(QStringLiteral("I1")), false);
    d.cmdOK_Click();  // the style rows, no target
    EXPECT_FALSE(frmApplySpecial::ApplyConfirmed);
    EXPECT_EQ(frmApplySpecial::ApplyItemRows.size(), 17);
    // The empty choice of targets is recorded too and replaces the I2 set above, although nothing
    // is confirmed.
    EXPECT_TRUE(frmApplySpecial::ApplyItemKeys.isEmpty());

    frmApplySpecial::ApplyItemKeys = QStringList{QStringLiteral("I2")};
    Open(QStringLiteral("I3"), QStringLiteral("I1"));
    dialog->chkStyle->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(CheckedRows().isEmpty());
    dialog->cmdOK_Click();  // no property
    EXPECT_FALSE(frmApplySpecial::ApplyConfirmed);
    EXPECT_TRUE(frmApplySpecial::ApplyItemRows.isEmpty());
    // Without a property the row list is emptied, but the targets are not recorded, so the earlier
    // I2 stays.
    EXPECT_EQ(frmApplySpecial::ApplyItemKeys, QStringList{QStringLiteral("I2")});

    // Last Selection brings the rows back; Enter pastes, Escape cancels.
    frmApplySpecial::ApplyItemRows = {14, 20};
    Open(QStringLiteral("I3"), QStringLiteral("I1"));
    EXPECT_EQ(CheckedRows(), (QList<int>{14, 20}));
    QTest::keyClick(dialog->tvTreeView, Qt::Key_Return);
    EXPECT_TRUE(frmApplySpecial::ApplyConfirmed);
    EXPECT_EQ(frmApplySpecial::ApplyItemKeys, QStringList{QStringLiteral("I1")});
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    Open(QStringLiteral("I3"), QStringLiteral("I1"));
    QTest::keyClick(dialog->chkProps.value(14), Qt::Key_Escape);
    // The Enter above left the flag true, so false here shows that opening the window again or
    // cancelling it takes the confirmation back.
    EXPECT_FALSE(frmApplySpecial::ApplyConfirmed);
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));

    // Back on the picked element, the targets of the last Paste are offered.
    Open(QStringLiteral("I3"), QStringLiteral("I3"));
    // Cancelling recorded no targets, so I1 from the confirmed Paste is still the last choice.
    EXPECT_EQ(CheckedKeys(), QStringList{QStringLiteral("I1")});
}

TEST_F(PasteValuesWindowTest, TheWindowDoesNotShrinkBelowItsLeastSize) {
    Open(QStringLiteral("I3"), QStringLiteral("I1"));
    dialog->show();
    ASSERT_TRUE(TestSupport::WaitExposed(dialog.get()));
    dialog->resize(200, 150);
    QCoreApplication::processEvents();
    // The least size is kept in twips, 15 to a pixel at 96 dpi, and is compared with the window
    // including its frame.
    EXPECT_GE(dialog->frameGeometry().width(), frmApplySpecial::MinWidthTwips / 15);
    EXPECT_GE(dialog->frameGeometry().height(), frmApplySpecial::MinHeightTwips / 15);
}

TEST_F(PasteValuesWindowTest, ANewProjectForgetsTheLastChoiceOfElementsAndRows) {
    frmApplySpecial::ApplyItemRows = {14};
    frmApplySpecial::ApplyGroupKeys = QStringList{QStringLiteral("S4")};
    frmApplySpecial::ApplyStyleKeys = QStringList{QStringLiteral("Sub Items Style")};
    ProjectFile::Host().ResetApplySpecialSelection();  // as File New and Open do
    EXPECT_TRUE(frmApplySpecial::ApplyItemRows.isEmpty());
    EXPECT_TRUE(frmApplySpecial::ApplyGroupKeys.isEmpty());
    // Style names are not elements of the project's menu tree; this list survives the reset while
    // the rows and group keys are emptied.
    EXPECT_EQ(frmApplySpecial::ApplyStyleKeys, QStringList{QStringLiteral("Sub Items Style")});
}

// ---------------------------------------------------------------- through Edit > Paste Values

class PasteThroughWindowTest : public PasteValuesWindowTest {
protected:
    // The shown window gets these rows and targets checked and is confirmed.
    void Choose(QList<int> rows, QStringList keys) {
        // Call this before the step that opens the window. The handler runs later, after Choose
        // has returned, so it captures the rows and keys by copy. The cast to a reference throws
        // if a different dialog comes up.
        ModalForms::SetHandler([=](QDialog& form) {
            auto& d = dynamic_cast<frmApplySpecial&>(form);
            // Every box and node is set either way, so whatever the window checked at its start
            // does not leak into the choice.
            for (auto it = d.chkProps.cbegin(); it != d.chkProps.cend(); ++it)
                it.value()->setChecked(rows.contains(it.key()));
            for (QTreeWidgetItemIterator it(d.tvTreeView); *it; ++it)
                d.SetChecked(*it, keys.contains(frmApplySpecial::KeyOf(*it)));
            d.cmdOK->click();
            // Returned whether or not the click was accepted as a Paste; ApplyConfirmed tells
            // whether it was.
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(PasteThroughWindowTest, TheAssignedStyleRowCarriesTheSourcesStyleValuesAndMarks) {
    const auto i6 = El<ItemObj>(QStringLiteral("I6"));
    i6->FontColor1 = QStringLiteral("#00FF00");
    // Row 14 is the font colour and row 18 the background. I6 is given a mark of its own for 14
    // only, so the two rows can be told apart after the paste.
    i6->SetEnabledValue(14, true);
    const QString subBg = Style<ItemObj>(QStringLiteral("Sub Items Style"))->BGColor1;
    Select(QStringLiteral("I6"));
    w->PickAllPropertyValues();
    Select(QStringLiteral("I1"));
    Choose({9, 14, 18}, {QStringLiteral("I1")});
    w->PasteValuesToMany();
    const auto i1 = El<ItemObj>(QStringLiteral("I1"));
    EXPECT_EQ(i1->SelectedStyle, QStringLiteral("Sub Items Style"));
    EXPECT_EQ(i1->FontColor1, QStringLiteral("#00FF00"));
    EXPECT_TRUE(i1->GetEnabledValue(14));
    // For row 18 I1 ends up with the background of "Sub Items Style" and no mark, while row 14
    // brings both I6's colour and its mark.
    EXPECT_EQ(i1->BGColor1, subBg);
    EXPECT_FALSE(i1->GetEnabledValue(18));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Apply"));
}

TEST_F(PasteThroughWindowTest, ACurrentNodeOfTheOtherKindChangesNothingButRecordsTheStep) {
    El<ItemObj>(QStringLiteral("I3"))->FontColor1 = QStringLiteral("#FF0000");
    Select(QStringLiteral("I3"));
    w->PickAllPropertyValues();
    Select(QStringLiteral("S4"));
    const QString bg = El(QStringLiteral("S4"))->GetMember(QStringLiteral("BGColor")).toString();
    Choose({19}, {QStringLiteral("S4")});
    w->PasteValuesToMany();
    EXPECT_TRUE(frmApplySpecial::ApplyConfirmed);
    EXPECT_EQ(El(QStringLiteral("S4"))->GetMember(QStringLiteral("BGColor")).toString(), bg);
    // SetUp empties the undo list, so the single step is this paste, recorded although the group's
    // background stayed as it was.
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Apply"));
}

// The enlarged colour sample that the pointer over a cell's sample brings up
// shows the cell's colour after Edit > Paste Values, Undo and Redo change it
// under the pointer, and the pointer over the sample again shows the new one.
TEST_F(PasteThroughWindowTest, TheEnlargedColourSampleFollowsThePastedValue) {
    const auto i3 = El<ItemObj>(QStringLiteral("I3"));
    i3->BGColor1 = QStringLiteral("#1E7A3C");
    i3->SetEnabledValue(18, true);
    Select(QStringLiteral("I3"));
    w->PickAllPropertyValues();
    El<ItemObj>(QStringLiteral("I1"))->BGColor1 = QStringLiteral("#3A3A3A");
    El<ItemObj>(QStringLiteral("I1"))->SetEnabledValue(18, true);
    Select(QStringLiteral("I1"));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));

    FlexGrid* sheet = w->prctlItem->Grid();
    // Row 0 is passed over. If no row has this title the loop ends at Rows(), which the next check
    // catches before the row is used.
    int row = 1;
    while (row < sheet->Rows() && sheet->TextMatrix(row, 0).trimmed() != QLatin1String("Background Color")) ++row;
    ASSERT_LT(row, sheet->Rows());
    // Scrolls the row into view; the pointer positions below are computed from its place in the
    // viewport.
    sheet->EnsureVisible(row);
    // A point in the value column: the given twips from the column's left edge, at half the row's
    // height.
    const auto at = [sheet](int r, int twips) {
        return QPoint(FlexGrid::ToPixels(sheet->ColPos(1) + twips), FlexGrid::ToPixels(sheet->RowPos(r) + sheet->RowHeight(r) / 2));
    };
    QLabel* sample = w->prctlItem->Editor()->PictBox2;
    // The colour the sample shows, or "" while it is hidden.
    const auto shown = [sample]() -> QString {
        if (!sample->isVisible()) return QString();
        const QImage picture = sample->pixmap().toImage();
        // The middle pixel keeps clear of any edge of the sample. QColor names are lower case, so
        // the result is raised to match the cell's text.
        return QColor(picture.pixel(picture.width() / 2, picture.height() / 2)).name(QColor::HexRgb).toUpper();
    };
    const auto cell = [sheet, row] { return sheet->TextMatrix(row, 1).trimmed(); };
    const auto hover = [&] {
        // Goes to the row above and farther right first, so that the second move really enters the
        // sample even if the pointer was resting on it.
        QTest::mouseMove(sheet->viewport(), at(row - 1, 900));
        QTest::mouseMove(sheet->viewport(), at(row, 90));
    };
    hover();
    ASSERT_EQ(shown(), QStringLiteral("#3A3A3A"));

    // Each step changes the cell under the pointer (or, reselecting the
    // node, fills the grid again): the sample shows the cell's colour or goes.
    Choose({18}, {QStringLiteral("I1")});
    // The order matters, as each step builds on the one before: the cell goes from #3A3A3A to
    // #1E7A3C, keeps it on reselecting, returns to #3A3A3A with Undo and ends at #1E7A3C with
    // Redo. Only the first step opens the window that Choose answers.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"Edit > Paste Values", [&] { w->mnuEditApplyMultiple->trigger(); }},
        {"reselecting", [&] { Select(QStringLiteral("I2")); Select(QStringLiteral("I1")); }},
        {"Undo", [&] { w->mnuEditUndo->trigger(); }},
        {"Redo", [&] { w->mnuEditRedo->trigger(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // Checked before the pointer moves again: the sample may have gone, but must not linger
        // with the old colour.
        EXPECT_TRUE(shown().isEmpty() || shown() == cell())
            << name << ": the sample shows " << shown().toStdString() << " beside " << cell().toStdString();
        hover();
        EXPECT_EQ(shown(), cell()) << name;
    }
    // The loop only compares the sample with the cell, so it would also hold if no step changed
    // anything; this pins the colour itself.
    EXPECT_EQ(cell(), QStringLiteral("#1E7A3C"));
}
