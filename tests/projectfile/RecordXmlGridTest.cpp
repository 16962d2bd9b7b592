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
        IItemGrid* Grid;
        int Count;
    } cases[] = {{&itemGrid, 76}, {&itemStyles, 59}, {frmHeaderFooter::prctlItem(), 76}, {nullptr, 76}};
    for (const Case& c : cases) {
        item.RefObj = c.Grid;
        Element el;
        XmlOf(item)->XMLString(el.el);
        EXPECT_EQ(AttributeCount(el.el), c.Count) << (c.Grid ? c.Grid->Name().toStdString() : "none");
    }
    SubmenuObj group;
    for (auto [grid, count] : {std::pair<IGroupGrid*, int>{&submenuGrid, 36}, {&groupStyles, 22}}) {
        group.RefObj = grid;
        Element el;
        XmlOf(group)->XMLString(el.el);
        EXPECT_EQ(AttributeCount(el.el), count);
    }
}
