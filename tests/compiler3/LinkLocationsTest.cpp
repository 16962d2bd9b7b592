// Local links of the items and the compiled menu's location.
#include "Compiler3Fixture.h"
#include "editor/LinkLocations.h"
#include "editor/UndoCommands.h"
#include "grids/item/orvItemGrid.h"
#include "model/MenuObj.h"

#include <QAction>

using LinkLocations = Compiler3Test;

// The placeholder "n" and an empty link count as no link, and anchors and bare queries name no
// file. A colon alone does not make a link foreign: file: addresses and drive paths are still
// local.
TEST_F(LinkLocations, WhichLinksAreLocal) {
    const struct {
        const char* url;
        bool local;
    } cases[] = {{"n", false},
                 {"", false},
                 {"https://example.org/a.html", false},
                 {"http://example.org", false},
                 {"mailto:me@example.org", false},
                 {"javascript:void(0)", false},
                 {"#top", false},
                 {"?x=1", false},
                 {"a.html", true},
                 {"../pages/a.html?x=1", true},
                 {"/pages/a.html", true},
                 {"file:///site/a.html", true},
                 {"c:\\site\\a.html", true}};
    for (const auto& c : cases) EXPECT_EQ(TreeEditor::IsLocalLink(QLatin1String(c.url)), c.local) << c.url;

    // Starts as true so that the call has to write false itself for a project without items.
    bool found = true;
    TreeEditor::CheckIfAnyURL(found);
    EXPECT_FALSE(found);
    AddItem(QStringLiteral("I1"), QStringLiteral("https://example.org"));
    TreeEditor::CheckIfAnyURL(found);
    EXPECT_FALSE(found);
    // One local link among web links is enough to turn the answer to true.
    AddItem(QStringLiteral("I2"), QStringLiteral("a.html"));
    TreeEditor::CheckIfAnyURL(found);
    EXPECT_TRUE(found);
}

// A relative link is read from the old folder and written again from the new one. "c.html" in
// /site/menus/ is /site/menus/c.html, which seen from /site/other/ is "../menus/c.html".
// Backslashes come out as '/', a folder without a closing separator is accepted, and links that do
// not depend on the menu's folder stay as they are.
TEST_F(LinkLocations, RelativeLinksFollowTheMenuToItsNewFolder) {
    const struct {
        const char* from;
        const char* to;
        const char* url;
        const char* rewritten;
    } cases[] = {
        {"/site/", "/site/menus/", "a.html", "../a.html"},
        {"/site/menus/", "/site/", "../a.html", "a.html"},
        {"/site/", "/site/js/menus/", "pages/b.html?x=1#top", "../../pages/b.html?x=1#top"},
        {"/site/menus/", "/site/other/", "c.html", "../menus/c.html"},
        {"\\site\\", "/site/menus", "pages\\d.html", "../pages/d.html"},
        {"/site/", "/site/menus/", "/abs/e.html", "/abs/e.html"},
        {"/site/", "/site/menus/", "file:///site/f.html", "file:///site/f.html"},
        {"/site/", "/site/menus/", "https://example.org/g.html", "https://example.org/g.html"},
        {"/site/", "/site/menus/", "mailto:me@example.org", "mailto:me@example.org"},
        // A bare query names no file: it must not become "../old?x=1".
        {"/srv/old/", "/srv/new/", "?x=1", "?x=1"},
    };
    for (const auto& c : cases) {
        // AddItem fills both the collection and the tree and the key is the same in each case, so
        // both are emptied first.
        Constants::ElementColl.Clear();
        TreeEditor::tvTreeView().Clear();
        auto item = AddItem(QStringLiteral("I1"), QLatin1String(c.url));
        TreeEditor::UpdateAllURLs(QLatin1String(c.from), QLatin1String(c.to));
        EXPECT_EQ(item->URL, QLatin1String(c.rewritten)) << c.url << " " << c.from << " -> " << c.to;
    }
}

TEST_F(LinkLocations, RewrittenLinksAreOneUndoStepAndShowInTheGrid) {
    namespace U = UndoFeature;
    U::ResetUndoRedo();
    TreeEditor::AddMainMenuNode();
    const QString menuKey = TreeEditor::tvTreeView().First()->Key();
    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        TreeEditor::AddItemNode(menuKey);
        // Adding an item makes it the current node, which is how the test learns its key.
        keys << Constants::CurrentNode;
    }
    const char* links[] = {"pages/a.html", "../b.html?x#y", "https://x.org/a", "n"};
    // Looks the item up by key on each call, so the checks hold even where undo or redo puts
    // another object under that key.
    auto item = [](const QString& key) { return std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key)); };
    for (int i = 0; i < 4; ++i) item(keys[i])->URL = QLatin1String(links[i]);
    auto menu = std::dynamic_pointer_cast<MenuObj>(Constants::ElementColl.Item(menuKey));
    menu->HeaderItem().URL = QStringLiteral("head.html");
    menu->FooterItem().URL = QStringLiteral("foot.html");
    TreeEditor::SelectNode(keys[0]);
    // Drops the steps recorded while the menu was built, so that the single step counted below can
    // only come from Apply.
    U::ResetUndoRedo();
    Constants::IsDirty = false;

    Constants::SiteRootFolder = site + u'/';
    // Opened after the root is set, because the dialog compares the new location with the one it
    // had when it was loaded.
    frmProperties* p = OpenProperties();
    // The menu moves two folders down, from the root to menus/js, so each relative link gains
    // "../../": "../b.html?x#y" becomes "../../../b.html?x#y".
    p->tmpMenuPath = QStringLiteral("menus/js");
    boxes.QueueAnswer(vbYes);
    ASSERT_TRUE(p->cmdApply_Click());
    ASSERT_EQ(boxes.Requests().size(), 1);

    const QStringList rewritten = {"../../pages/a.html", "../../../b.html?x#y", "https://x.org/a", "n"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(item(keys[i])->URL, rewritten[i]) << i;
    // Header and footer links are left alone, although both are relative.
    EXPECT_EQ(menu->HeaderItem().URL, "head.html");
    EXPECT_EQ(menu->FooterItem().URL, "foot.html");
    EXPECT_TRUE(Constants::IsDirty);
    ASSERT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(U::UndoKinds(1), U::Kind::ElementValues);
    EXPECT_EQ(U::mnuUndo()->text(), "Undo Update Links");
    // The undo step holds two entries for each changed item, its key and "before" plus its key.
    // Two of the four links changed, which makes four entries; the web link and "n" have none.
    // Both lists are sorted since the order does not matter.
    QStringList kept = U::UndoObjects(1)->Keys();
    kept.sort();
    QStringList expected = {keys[0], "before" + keys[0], keys[1], "before" + keys[1]};
    expected.sort();
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(Constants::CurrentNode, keys[0]);
    EXPECT_EQ(main->prctlItem->GetProperty(2, 5).toString(), rewritten[0]);  // the Link row, its one column

    U::mnuUndo_Click();
    EXPECT_EQ(item(keys[0])->URL, links[0]);
    EXPECT_EQ(item(keys[1])->URL, links[1]);
    U::mnuRedo_Click();
    EXPECT_EQ(item(keys[0])->URL, rewritten[0]);
    EXPECT_EQ(item(keys[1])->URL, rewritten[1]);

    // Links that come out the same record nothing.
    const int levels = U::UndoCount();
    // The old and the new folder are the same, so no link changes and no empty undo step may
    // appear.
    TreeEditor::UpdateAllURLs(site + "/menus/js/", site + "/menus/js/");
    EXPECT_EQ(U::UndoCount(), levels);
}
