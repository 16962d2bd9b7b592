// The attributes a record writes follow the grid it is bound to: the style
// editor's grids write no customised flags, the header-and-footer window's
// grid writes them as the tree's item grid does.
#include "../core/RecordXmlTestSupport.h"
#include "ProjectFileTestSupport.h"

#include "dialogs/frmHeaderFooter.h"
#include "model/ItemObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/RecordXml.h"

using namespace RecordXmlTestSupport;

using RecordXmlTest = ProjectFileTest;

TEST_F(RecordXmlTest, FlagsAndStyleNameFollowTheBoundGrid) {
    ItemObj item;
    struct Case {
        RecordGrid Grid;
        const char* Name;
        int Count;
    } cases[] = {{RecordGrid::Item, "item", 76},
                 {RecordGrid::ItemStyle, "item style", 59},
                 {RecordGrid::HeaderFooter, "header and footer", 76},
                 {RecordGrid::None, "none", 76}};
    for (const Case& c : cases) {
        item.RefObj = c.Grid;
        Element el;
        XmlOf(item)->XMLString(el.el);
        EXPECT_EQ(AttributeCount(el.el), c.Count) << c.Name;
    }
    SubmenuObj group;
    for (auto [grid, count] : {std::pair<RecordGrid, int>{RecordGrid::Submenu, 36}, {RecordGrid::GroupStyle, 22}}) {
        group.RefObj = grid;
        Element el;
        XmlOf(group)->XMLString(el.el);
        EXPECT_EQ(AttributeCount(el.el), count);
    }
}
