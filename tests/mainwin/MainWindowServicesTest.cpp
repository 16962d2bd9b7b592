// Offsets, recent projects, SetIsDirty, the toolbar and the character sets.
#include "MainWindowFixture.h"

#include "app/CodepageLoading.h"
#include "base/OrvError.h"
#include "compiler/frmProperties.h"
#include "editor/MenuEditor.h"
#include "toolkit/MainActions.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

TEST_F(MainWindowTest, OffsetsOutsideTheSevenBrowsersRaiseError9) {
    w->SetOffsetX(6, 12);
    // Indexes 0 and 6 are the two ends of the valid range, and 7 and -1 lie just outside it. An
    // offset may be negative.
    w->SetOffsetY(0, -3);
    EXPECT_EQ(w->GetOffsetX(6), 12);
    EXPECT_EQ(w->GetOffsetY(0), -3);
    for (int bad : {7, -1}) {
        // Caught by hand because the error number matters here, which EXPECT_THROW can't look at.
        // ADD_FAILURE records the missing error without throwing, so the loop goes on.
        try {
            w->SetOffsetX(bad, 5);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const OrvError& e) {
            EXPECT_EQ(e.Number, 9);
        }
        EXPECT_THROW(w->GetOffsetX(bad), OrvError);
        EXPECT_THROW(w->GetOffsetString(bad), OrvError);
    }
    // The refused write to index 7 must not have spilled into its neighbour.
    EXPECT_EQ(w->GetOffsetX(6), 12);
    const char* names[] = {"orvIEOffset",    "orvNS6Offset", "orvNS4Offset", "orvOperaOffset",
                           "orvIEMacOffset", "orvSafOffset", "orvKonOffset"};
    // The position in this list is the index used for the offsets, so the order of the names is
    // part of the contract.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w->GetOffsetString(i), QLatin1String(names[i]));
}

TEST_F(MainWindowTest, FileNewResetsOffsetsUnlessInPluginMode) {
    auto setAll = [&] {
        w->SetOffsetX(3, 7);
        w->SetOffsetY(5, 9);
        Constants::RelativeCorner = 2;
        Constants::MainMenuX = 40;
        Constants::MainMenuY = 50;
    };
    // Set once for both rounds. In plugin mode the offsets survive File New, and the second call
    // then has to clear those same values.
    setAll();
    Constants::FPMode = true;
    w->mnuFileNew_Click();
    EXPECT_EQ(w->GetOffsetX(3), 7);
    EXPECT_EQ(w->GetOffsetY(5), 9);
    Constants::FPMode = false;
    w->mnuFileNew_Click();
    EXPECT_EQ(w->GetOffsetX(3), 0);
    EXPECT_EQ(w->GetOffsetY(5), 0);
    EXPECT_EQ(Constants::RelativeCorner, 0);
    EXPECT_EQ(Constants::MainMenuX, 0);
    EXPECT_EQ(Constants::MainMenuY, 0);
}

TEST_F(MainWindowTest, RecentProjectsList) {
    // The newest goes to the top, so the list reads p4, p3, p2, p1 from entry 1 to entry 4.
    for (int i = 1; i <= 4; ++i) w->UpdateMRUList(QStringLiteral("/p%1").arg(i), QStringLiteral("m%1.orv").arg(i));
    EXPECT_EQ(w->mnuFileMRU[1]->text(), QStringLiteral("1. /p4/m4.orv"));
    // For an action isVisible is its own flag, so it can be true although the window was never
    // shown.
    EXPECT_TRUE(w->mnuFileMRU[4]->isVisible());
    EXPECT_TRUE(w->mnuFileBar0->isVisible());

    // Entry 3 entered again: same order, nothing written.
    Settings::Save(QStringLiteral("mru1fn"), QStringLiteral("m4.orv"));  // a marker the rewrite would change
    Settings::Save(QStringLiteral("mru4fp"), QStringLiteral("/p1"));
    const QString before = Settings::Get(QStringLiteral("mru3fp"));
    // A project already on the list keeps its place; it isn't moved to the top. /p2 stays at entry
    // 3.
    w->UpdateMRUList(QStringLiteral("/p2"), QStringLiteral("m2.orv"));
    EXPECT_EQ(Settings::Get(QStringLiteral("mru3fp")), before);
    EXPECT_EQ(w->mnuFileMRU[3]->text(), QStringLiteral("3. /p2/m2.orv"));
    EXPECT_EQ(w->mnuFileMRU[1]->text(), QStringLiteral("1. /p4/m4.orv"));

    // Case matters: a folder in other letters is another project.
    w->UpdateMRUList(QStringLiteral("/P2"), QStringLiteral("m2.orv"));
    EXPECT_EQ(Settings::Get(QStringLiteral("mru1fp")), QStringLiteral("/P2"));
    // A fifth distinct project dropped the oldest.
    EXPECT_EQ(Settings::Get(QStringLiteral("mru4fp")), QStringLiteral("/p2"));
    EXPECT_EQ(Settings::Get(QStringLiteral("mru4fn")), QStringLiteral("m2.orv"));

    // Two empty texts only rebuild the menu from the settings.
    Settings::Save(QStringLiteral("mru2fp"), QStringLiteral("/elsewhere"));
    w->UpdateMRUList(QString(), QString());
    EXPECT_EQ(w->mnuFileMRU[2]->text(), QStringLiteral("2. /elsewhere/m4.orv"));
}

TEST_F(MainWindowTest, RecentProjectCaptions) {
    const QString folder30 = QStringLiteral("/abcdefghij/abcdefghij/abcdefg");  // 30 characters
    ASSERT_EQ(folder30.size(), 30);
    // Folder and file name are 30 + 12 = 42 characters, over the limit of 40. The slash isn't
    // counted. The caption then keeps the last 41 of the 43 characters, so the leading "/a" gives
    // way to the dots.
    w->UpdateMRUList(folder30, QStringLiteral("project1.orv"));  // 12 characters
    const QString full = folder30 + QStringLiteral("/project1.orv");
    EXPECT_EQ(w->mnuFileMRU[1]->text(), QStringLiteral("1. ...") + full.right(41));
    // QString::right returns the whole text if it is shorter than asked for, so the size is
    // checked to be sure that something was cut.
    EXPECT_EQ(full.right(41).size(), 41);
    // 40 characters together keep the whole path.
    const QString folder28 = folder30.left(28);
    // 28 + 12 = 40 is just within the limit, although the path with its slash has 41 characters.
    w->UpdateMRUList(folder28, QStringLiteral("project1.orv"));
    EXPECT_EQ(w->mnuFileMRU[1]->text(), QStringLiteral("1. ") + folder28 + QStringLiteral("/project1.orv"));
    // An ampersand in a path is shown, not taken as an accelerator.
    w->UpdateMRUList(QStringLiteral("/R&D"), QStringLiteral("a.orv"));
    EXPECT_EQ(w->mnuFileMRU[1]->text(), QStringLiteral("1. /R&&D/a.orv"));
}

TEST_F(MainWindowTest, RecentProjectsStayHiddenInPluginMode) {
    Constants::FPMode = true;
    w->UpdateMRUList(QStringLiteral("/p"), QStringLiteral("m.orv"));
    EXPECT_FALSE(w->mnuFileMRU[1]->isVisible());
    EXPECT_FALSE(w->mnuFileBar0->isVisible());
    // Hidden doesn't mean forgotten: the entry is stored all the same and can appear outside
    // plugin mode.
    EXPECT_EQ(Settings::Get(QStringLiteral("mru1fn")), QStringLiteral("m.orv"));
}

TEST_F(MainWindowTest, SetIsDirtyMarksThePanesOrRebuildsThePreview) {
    Constants::AutoRefresh = 0;
    // The files are removed first so that their presence later can mean nothing but a new build.
    RemovePreviewFiles();
    w->SetIsDirty();
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_TRUE(w->orvBrowser1->IsOutdated());
    EXPECT_TRUE(w->StyleBroswer2->IsOutdated());
    EXPECT_FALSE(PreviewBuilt());

    Constants::AutoRefresh = 1;
    // With AutoRefresh on, the same call builds the files at once and leaves the pane up to date.
    w->SetIsDirty();
    EXPECT_TRUE(PreviewBuilt());
    EXPECT_FALSE(w->orvBrowser1->IsOutdated());  // rebuilt and reloaded

    // Floating: the window's pane is marked; one flag speaks for every menu
    // preview, so the docked pane reads out of date too until a rebuild.
    w->orvBrowser1_OnDetach();
    Constants::AutoRefresh = 0;
    // Clears the mark, so that the checks after the next SetIsDirty see a new one and not a
    // leftover.
    w->orvBrowser1->RefreshPreview();
    w->SetIsDirty();
    EXPECT_TRUE(frmBrowserNew::Instance()->orvBrowser1->IsOutdated());
    EXPECT_TRUE(w->orvBrowser1->IsOutdated());
    frmBrowserNew::Instance()->RefreshPreview();
    EXPECT_FALSE(w->orvBrowser1->IsOutdated());
}

TEST_F(MainWindowTest, DeleteButtonByTheKindOfTheCurrentNode) {
    TestSupport::MessageBoxRecorder boxes;
    // The menu entry and the constant are both set, so they agree when File New builds the project
    // whose nodes this test selects.
    w->mnuUseSampleItems->setChecked(true);
    Constants::UseSampleItems = 1;
    w->mnuFileNew_Click();
    // Nothing may be deleted for this node: no question is asked and the project stays unchanged.
    w->SelectNode(QStringLiteral("M0"));
    w->ButtonBar_Click(9);
    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_FALSE(Constants::IsDirty);
    w->SelectNode(QStringLiteral("S4"));
    ASSERT_EQ(Constants::CurrentNode, QStringLiteral("S4"));
    // The answer has to be queued before the click, because the question opens during it and the
    // test gets no turn in between.
    boxes.QueueAnswer(vbYes);
    QTest::mouseClick(w->ButtonBar[9], Qt::LeftButton);
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Delete Submenu"));
    // After the yes, the second child under the root has no children left.
    EXPECT_EQ(w->tvTreeView->topLevelItem(0)->child(1)->childCount(), 0);
    EXPECT_TRUE(Constants::IsDirty);
}

TEST_F(MainWindowTest, PreviewButtonAndF5) {
    w->TabStrip1->setSelectedTab(2);
    // Starts from a preview shrunk to its title and from the other tab, so the button has to bring
    // the menu tab forward, build the files and give the preview a usable height.
    emit w->orvBrowser1->OnMinimize();
    ASSERT_EQ(w->L.orvBrowser1.Height, w->orvBrowser1->TitleHeight);
    RemovePreviewFiles();
    w->ButtonBar_Click(12);
    EXPECT_EQ(w->TabStrip1->SelectedTab(), 1);
    EXPECT_TRUE(PreviewBuilt());
    EXPECT_EQ(w->L.orvBrowser1.Height, 2400);  // restored to 1200, then the layout's minimum
    // The preview hidden: shown, then floated.
    w->mnuViewPreview_Click();
    w->ButtonBar_Click(12);
    EXPECT_TRUE(w->mnuViewPreview->isChecked());
    EXPECT_FALSE(w->PreviewDocked);
    EXPECT_TRUE(frmBrowserNew::Instance()->isVisible());
}

TEST_F(MainWindowTest, PaneTitleButtons) {
    // The signals stand for clicks on the pane's title buttons. Minimised, the help pane is 15
    // twips, one pixel, lower than its title height; maximised, it is back at 1350.
    emit w->orvHelpTips[0]->OnMinimize(0);
    EXPECT_EQ(w->L.orvHelpTips[0].Height, w->orvHelpTips[0]->TitleHeight - 15);
    emit w->orvHelpTips[0]->OnMaximize(0);
    EXPECT_EQ(w->L.orvHelpTips[0].Height, 1350);
    emit w->orvHelpTips[0]->OnCloseWindow(0);
    // Closing a pane has to uncheck its View entry too, or the next click on that entry would
    // toggle the wrong way.
    EXPECT_FALSE(w->mnuViewHelpTips->isChecked());
    emit w->orvBrowser1->OnCloseWindow();
    EXPECT_FALSE(w->mnuViewPreview->isChecked());
    EXPECT_FALSE(w->orvBrowser1->isVisibleTo(w.get()));
}

// ---------------------------------------------------------------- character sets

namespace {
// Two web names share one description, which makes the way back from description to web name
// ambiguous. The tests below pin down which one wins.
const QList<APIsConstants::CodepageEntry> TwoWithOneDescription = {
    {QStringLiteral("utf-8"), QStringLiteral("Unicode (UTF-8)")},
    {QStringLiteral("x-first"), QStringLiteral("Shared")},
    {QStringLiteral("_autodetect_all"), QStringLiteral("Auto-Select")},
    {QStringLiteral("x-second"), QStringLiteral("Shared")},
};
// A fresh preview-options list filled from the given table.
void LoadTable(const QList<APIsConstants::CodepageEntry>& entries) {
    frmBrowserOptions::Unload();
    APIsConstants::LoadCodepageTables(entries);
}
} // namespace

TEST_F(MainWindowTest, CharacterSetTableFromTheLoader) {
    Constants::ProjectCharset = QStringLiteral("_autodetect_all");
    LoadTable(TwoWithOneDescription);
    // Four entries and an empty slot 0: the tables count from 1, while the list box counts from 0.
    ASSERT_EQ(w->EncodingTable.size(), 5);
    EXPECT_TRUE(w->EncodingTable[0].isEmpty());
    EXPECT_EQ(w->WebEncodingTable[4], QStringLiteral("x-second"));
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    EXPECT_EQ(options->cmbEncode->count(), 4);
    EXPECT_EQ(options->EncodeText(), QStringLiteral("Auto-Select"));
    EXPECT_EQ(options->txtEncode->text(), QStringLiteral("Auto-Select"));

    QString text;
    // The result comes back through the second argument. An unknown web name gives an empty text,
    // not an error.
    w->ReturnEncodeData(QStringLiteral("no-such-set"), text);
    EXPECT_EQ(text, QString());
    w->ReturnEncodeData(QStringLiteral("utf-8"), text);
    EXPECT_EQ(text, QStringLiteral("Unicode (UTF-8)"));
    // The opposite direction, from description to web name. The search ends with the last match,
    // so x-second is returned although x-first comes earlier.
    w->ReturnWebData(QStringLiteral("Shared"), text);
    EXPECT_EQ(text, QStringLiteral("x-second"));

    // The user picks the shared description: the later web name wins, the previews rebuild.
    RemovePreviewFiles();
    options->cmbEncode->setCurrentIndex(1);
    // QComboBox emits activated for the user's choice but not for setCurrentIndex, so the signal
    // is sent by hand. Row 1 came from x-first, yet the lookup by its text gives x-second.
    emit options->cmbEncode->activated(1);
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("x-second"));
    EXPECT_EQ(options->txtEncode->text(), QStringLiteral("Shared"));
    EXPECT_TRUE(PreviewBuilt());
}

TEST_F(MainWindowTest, CharacterSetOutsideTheTableSelectsNothing) {
    Constants::ProjectCharset = QStringLiteral("x-unknown");
    LoadTable(TwoWithOneDescription);
    // -1 is a combo box without a selection. The unknown set isn't replaced by a default, and
    // asking for the current encoding once more changes nothing.
    EXPECT_EQ(frmBrowserOptions::Instance()->cmbEncode->currentIndex(), -1);
    w->ShowCurrentEncoding();
    EXPECT_EQ(frmBrowserOptions::Instance()->cmbEncode->currentIndex(), -1);
}

TEST_F(MainWindowTest, BrokenEntryEndsTheFilling) {
    LoadTable({{QStringLiteral("utf-8"), QStringLiteral("Unicode (UTF-8)")},
                                       {QStringLiteral("x-broken"), QString()},
                                       {QStringLiteral("big5"), QStringLiteral("Chinese Traditional (Big5)")}});
    // The tables are sized for three entries and slot 0 before the filling starts. The web name is
    // stored before the empty description ends the loop, so slot 2 is half filled, slot 3 stays
    // empty and the list box has one row.
    ASSERT_EQ(w->EncodingTable.size(), 4);
    EXPECT_EQ(w->WebEncodingTable[2], QStringLiteral("x-broken"));
    EXPECT_TRUE(w->EncodingTable[2].isEmpty());
    EXPECT_TRUE(w->WebEncodingTable[3].isEmpty());
    EXPECT_EQ(frmBrowserOptions::Instance()->cmbEncode->count(), 1);
}

TEST_F(MainWindowTest, ProjectPropertiesChoiceRebuildsNothing) {
    Constants::ProjectCharset = QStringLiteral("utf-8");
    LoadTable(TwoWithOneDescription);
    QComboBox* list = frmProperties::Instance()->cmbEncode;
    ASSERT_EQ(list->count(), 4);
    // "Shared" is in rows 1 and 3, as the list keeps the table's order. Either row leads to
    // x-second, since the lookup goes by the text.
    list->setCurrentIndex(3);  // "Shared"
    RemovePreviewFiles();
    // Set to false so that the check below can tell that the choice left it alone. Unlike the list
    // in the preview options, this one changes the project's character set without a build, and
    // the preview options follow it.
    Constants::IsDirty = false;
    w->EncodePropChanged();
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("x-second"));
    EXPECT_FALSE(PreviewBuilt());
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(frmBrowserOptions::Instance()->EncodeText(), QStringLiteral("Shared"));
    // The form is reached through a static instance that would outlive this test with its choice
    // still selected. The list pointer must not be used after this.
    frmProperties::Unload();
}

TEST(CodepageTables, BuiltInTableHasAutodetectAndNoGaps) {
    // A plain TEST, as the built-in table needs no window. An empty description would end the
    // filling early, as the broken entry above does, and lose all the sets after it. The
    // autodetect entry has to exist because it is the project's character set at the start of each
    // fixture test.
    const auto& table = APIsConstants::BuiltInCodepages();
    bool autodetect = false;
    for (const auto& e : table) {
        EXPECT_FALSE(e.WebName.isEmpty());
        EXPECT_FALSE(e.Description.isEmpty());
        autodetect = autodetect || e.WebName == QLatin1String("_autodetect_all");
    }
    EXPECT_TRUE(autodetect);
    EXPECT_GE(table.size(), 20);
}

TEST_F(MainWindowTest, TheOtherWindowsFindTheMenusAndCommandsByName) {
    // Popups by name: the window's own menus, shown through the window's popup road.
    const std::pair<const char*, QMenu*> menus[] = {
        {"mnuStyle", w->mnuStyle},           {"mnuMenuPopup", w->mnuMenuPopup},   {"mnuSubmenuPopup", w->mnuSubmenuPopup},
        {"mnuItemPopup", w->mnuItemPopup},   {"mnuStylePopup", w->mnuStylePopup}, {"mnuTextPopup", w->mnuTextPopup},
        {"mnuImagePopup", w->mnuImagePopup}, {"mnuApplyPopup", w->mnuApplyPopup}};
    QList<QMenu*> shown;
    // The handler takes the place of the real popup, which would wait for the user. It holds a
    // reference to a local list and is stored statically, so it has to be removed before the test
    // ends.
    frmMain::SetPopupMenuHandler([&](QMenu* menu) { shown << menu; });
    for (const auto& [name, menu] : menus) {
        // A menu is found as its menuAction, the action that stands for it, while a plain command
        // is found as the action itself.
        EXPECT_EQ(MainActions::Find(QLatin1String(name)), menu->menuAction()) << name;
        bool closed = false;
        EXPECT_TRUE(MainActions::ShowPopup(QLatin1String(name), [&] { closed = true; })) << name;
        EXPECT_EQ(shown.last(), menu) << name;
        EXPECT_TRUE(closed) << name << ": a popup taken by the handler never stays open";
    }
    frmMain::SetPopupMenuHandler({});

    const std::pair<const char*, QAction*> actions[] = {
        {"mnuApplyPopupPick", w->mnuApplyPopupPick},   {"mnuApplyPopupValue", w->mnuApplyPopupValue},
        {"mnuApplyPopup0", w->mnuApplyPopup0},         {"mnuApplyPopupRemove", w->mnuApplyPopupRemove},
        {"mnuApplyPopupApplyCustom", w->mnuApplyPopupApplyCustom}, {"mnuChangeStyle", w->mnuChangeStyle},
        {"mnuPasteStyle", w->mnuPasteStyle},           {"mnuTextCut", w->mnuTextCut},
        {"mnuTextCopy", w->mnuTextCopy},               {"mnuTextPaste", w->mnuTextPaste},
        {"mnuStylePickStyle", w->mnuStylePickStyle},   {"mnuStyleApplySpecial", w->mnuStyleApplySpecial},
        {"mnuAddImage", w->mnuAddImage},               {"mnuDeleteImage", w->mnuDeleteImage},
        {"mnuRemoveUnlinkedImages", w->mnuRemoveUnlinkedImages}, {"mnuEdiTSL", w->mnuEdiTSL},
        {"mnuUseSampleItems", w->mnuUseSampleItems}};
    for (const auto& [name, action] : actions) EXPECT_EQ(MainActions::Find(QLatin1String(name)), action) << name;

    // Commands by name run the window's handlers; an unknown name runs nothing.
    const bool tips = w->mnuViewHelpTips->isChecked();
    // Run twice, so the entry is toggled and then back where it was.
    EXPECT_TRUE(MainActions::Run(QStringLiteral("mnuViewHelpTips")));
    EXPECT_NE(w->mnuViewHelpTips->isChecked(), tips);
    EXPECT_TRUE(MainActions::Run(QStringLiteral("mnuViewHelpTips")));
    EXPECT_EQ(w->mnuViewHelpTips->isChecked(), tips);
    // One letter short of a real name: names must match in full.
    EXPECT_FALSE(MainActions::Run(QStringLiteral("mnuViewHelpTip")));
    EXPECT_EQ(MainActions::Find(QStringLiteral("mnuNoSuchMenu")), nullptr);
    EXPECT_FALSE(MainActions::ShowPopup(QStringLiteral("mnuNoSuchMenu")));

    // Without a main window nothing is found and nothing runs.
    w.reset();
    EXPECT_EQ(MainActions::Find(QStringLiteral("mnuApplyPopup")), nullptr);
    EXPECT_FALSE(MainActions::Run(QStringLiteral("mnuViewHelpTips")));
}
