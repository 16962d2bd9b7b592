// The windows' side of the grid binding: a record reaches the registered
// grid of the kind its RefObj names, and a kind without a grid is an error.
#include "EditorTestSupport.h"

namespace {

TEST_F(EditorTest, RecordsFillAndReadTheRegisteredGridOfTheirKind) {
    ItemObj item;
    item.RefObj = RecordGrid::Item;
    SubmenuObj group;
    group.RefObj = RecordGrid::Submenu;
    MenuObj menu;
    menu.RefObj = RecordGrid::Menu;
    RecordGridBinding::Put(item);
    RecordGridBinding::Put(group);
    RecordGridBinding::Put(menu);
    EXPECT_EQ(itemGrid.Fills, 1);
    EXPECT_EQ(submenuGrid.Fills, 1);
    EXPECT_EQ(menuGrid.Fills, 1);
    itemGrid.Values[{2, 5}] = QStringLiteral("page.html");
    RecordGridBinding::Get(item, 2);
    EXPECT_EQ(item.URL, "page.html");

    // A record of no grid, or of a kind whose grid is gone: error 424.
    ItemObj unbound;
    EXPECT_EQ(ErrorOf([&] { RecordGridBinding::Put(unbound); }), ErrNo::ObjectRequired);
    TreeEditor::SetGrids(nullptr, nullptr, nullptr);
    for (RecordObj* r : std::initializer_list<RecordObj*>{&item, &group, &menu}) {
        EXPECT_EQ(ErrorOf([&] { RecordGridBinding::Put(*r); }), ErrNo::ObjectRequired);
        EXPECT_EQ(ErrorOf([&] { RecordGridBinding::PutNew(*r, 1); }), ErrNo::ObjectRequired);
        EXPECT_EQ(ErrorOf([&] { RecordGridBinding::Get(*r, 1); }), ErrNo::ObjectRequired);
    }
}

TEST_F(EditorTest, MainMenuImageRowsGoToTheMainMenuGridWhateverItIsBoundTo) {
    MenuObj menu;
    menu.RefObj = RecordGrid::Submenu;
    menu.FooterImage(QStringLiteral("f.gif"));
    RecordGridBinding::PutImages(menu);
    EXPECT_EQ(submenuGrid.ImageFills, 0);
    EXPECT_EQ(menuGrid.ImageFills, 1);
    EXPECT_EQ(menuGrid.Values.value(10).toString(), "f.gif");

    TreeEditor::SetGrids(nullptr, &submenuGrid, &itemGrid);
    EXPECT_EQ(ErrorOf([&] { RecordGridBinding::PutImages(menu); }), ErrNo::ObjectRequired);
    EXPECT_EQ(submenuGrid.ImageFills, 0);
}

} // namespace
