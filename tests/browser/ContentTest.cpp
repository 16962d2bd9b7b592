// Item content and group layout: images and their placement, submenu
// arrows, fixed edge images, item sizes, uniform items, separators, opacity
// and the menu bar.
#include "MenuTest.h"

using namespace BrowserTest;

class ContentTest : public MenuTest {
protected:
    // The box of the first element matching the selector inside an element.
    QList<double> Inner(const QString& element, const QString& selector) {
        return Rect(QStringLiteral("%1.querySelector('%2')").arg(element, selector));
    }
};

TEST_F(ContentTest, ImagesBesideTheTextArrowsAndEdges) {
    site.WriteImage(QStringLiteral("orvdata/ico.png"), 16, 16, 0xff0000);
    site.WriteImage(QStringLiteral("orvdata/arrow.png"), 8, 8, 0x00ff00);
    site.WriteImage(QStringLiteral("orvdata/lft.png"), 6, 20, 0x0000ff);
    site.WriteImage(QStringLiteral("orvdata/rgt.png"), 6, 20, 0x0000ff);
    Open(MenuSite::Body(QStringLiteral("images.js")));
    ASSERT_TRUE(WaitFor(QStringLiteral("Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})")))
        << "an image did not load";
    const QString left = ItemEl(0, 1), above = ItemEl(0, 2), only = ItemEl(0, 3), arrow = ItemEl(0, 4),
                  edges = ItemEl(0, 5), plain = ItemEl(0, 6);
    auto img = Inner(left, QStringLiteral("img")), text = Inner(left, QStringLiteral("span"));
    EXPECT_LE(img[2], text[0]) << "image left of the text";
    EXPECT_EQ(img[2] - img[0], 16);
    img = Inner(above, QStringLiteral("img"));
    text = Inner(above, QStringLiteral("span"));
    EXPECT_LE(img[3], text[1]) << "image above the text";
    EXPECT_EQ(Js(only + QStringLiteral(".querySelectorAll('span').length")).toInt(), 0) << "image only";
    EXPECT_EQ(Js(only + QStringLiteral(".querySelectorAll('img').length")).toInt(), 1);
    EXPECT_TRUE(Js(arrow + QStringLiteral(".querySelector('img').src")).toString().endsWith(QStringLiteral("/orvdata/arrow.png")));
    EXPECT_GE(Inner(arrow, QStringLiteral("img"))[0], Inner(arrow, QStringLiteral("span"))[2]) << "arrow after the text";
    EXPECT_EQ(Js(plain + QStringLiteral(".querySelectorAll('img').length")).toInt(), 0);
    const auto box = Rect(edges);
    const auto l = Rect(edges + QStringLiteral(".querySelectorAll('img')[0]"));
    const auto r = Rect(edges + QStringLiteral(".querySelectorAll('img')[1]"));
    EXPECT_EQ(l[0], box[0]);
    EXPECT_EQ(r[2], box[2]);
    EXPECT_GE(Inner(edges, QStringLiteral("span"))[0], l[2]) << "the text keeps clear of the left image";
}

TEST_F(ContentTest, SizesSeparatorsOpacityAndMenuBar) {
    const QString sample = MenuSite::Body(QStringLiteral("sample.js"));
    const QString home = QStringLiteral("\"  Home  \"");

    Open(SetArgs(sample, home, {{14, "150"}, {15, "0"}}));
    EXPECT_EQ(Js(ItemEl(0, 1) + QStringLiteral(".clientWidth")).toInt(), 150) << "size 150,0";

    Open(SetArgs(sample, QStringLiteral("var s0=orvCreateMenu("), {{13, "1"}, {16, "1"}, {17, "1"}}));
    ASSERT_TRUE(WaitShown(0));
    const QVariantList widths = Js(Group(0) + QStringLiteral(".all().map(function(t){return t.el.offsetWidth;})")).toList();
    ASSERT_EQ(widths.size(), 4);
    for (const QVariant& w : widths) EXPECT_EQ(w, widths[0]) << "uniform items";

    QString separated = ReplaceLine(sample, QStringLiteral("var orvSepr="), QStringLiteral("var orvSepr=[\"0\",\"\",\"\",\"\",\"90\",\"#FF0000\",\"\",\"3\"];"));
    Open(SetArgs(separated, home, {{17, "1"}}));
    const QString sep = ItemEl(0, 1) + QStringLiteral(".nextSibling");
    EXPECT_EQ(Css(sep, QStringLiteral("borderTopColor")), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(Css(sep, QStringLiteral("borderTopWidth")), QStringLiteral("1px"));
    EXPECT_EQ(Css(sep, QStringLiteral("marginTop")), QStringLiteral("3px"));
    EXPECT_EQ(Css(sep, QStringLiteral("marginBottom")), QStringLiteral("3px"));
    EXPECT_NEAR(Js(sep + QStringLiteral(".offsetWidth/") + GroupEl(0) + QStringLiteral(".clientWidth")).toDouble(), 0.9, 0.01);
    EXPECT_EQ(Js(ItemEl(0, 2) + QStringLiteral(".previousSibling===") + sep).toBool(), true);

    Open(SetArgs(sample, QStringLiteral("var s0=orvCreateMenu("), {{20, "40"}}));
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(Css(GroupEl(0), QStringLiteral("opacity")), QStringLiteral("0.4"));

    Open(SetArgs(sample, QStringLiteral("var s0=orvCreateMenu("), {{13, "2"}, {16, "0"}, {17, "1"}}));
    ASSERT_TRUE(WaitShown(0));
    const auto bar = Rect(GroupEl(0));
    EXPECT_EQ(bar[0], 0);
    EXPECT_EQ(bar[2], Js(QStringLiteral("document.body.clientWidth")).toDouble()) << "the menu bar spans the window";
    browser->Resize(QSize(640, 480));
    EXPECT_TRUE(WaitFor(GroupEl(0) + QStringLiteral(".getBoundingClientRect().right==document.body.clientWidth")));
}
