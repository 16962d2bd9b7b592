// Local links of the items and the compiled menu's location.
#include "Compiler3Fixture.h"
#include "editor/LinkLocations.h"

using LinkLocations = Compiler3Test;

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
                 {"a.html", true},
                 {"../pages/a.html?x=1", true},
                 {"/pages/a.html", true},
                 {"file:///site/a.html", true},
                 {"c:\\site\\a.html", true}};
    for (const auto& c : cases) EXPECT_EQ(TreeEditor::IsLocalLink(QLatin1String(c.url)), c.local) << c.url;

    bool found = true;
    TreeEditor::CheckIfAnyURL(found);
    EXPECT_FALSE(found);
    AddItem(QStringLiteral("I1"), QStringLiteral("https://example.org"));
    TreeEditor::CheckIfAnyURL(found);
    EXPECT_FALSE(found);
    AddItem(QStringLiteral("I2"), QStringLiteral("a.html"));
    TreeEditor::CheckIfAnyURL(found);
    EXPECT_TRUE(found);
}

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
    };
    for (const auto& c : cases) {
        Constants::ElementColl.Clear();
        TreeEditor::tvTreeView().Clear();
        auto item = AddItem(QStringLiteral("I1"), QLatin1String(c.url));
        TreeEditor::UpdateAllURLs(QLatin1String(c.from), QLatin1String(c.to));
        EXPECT_EQ(item->URL, QLatin1String(c.rewritten)) << c.url << " " << c.from << " -> " << c.to;
    }
}
