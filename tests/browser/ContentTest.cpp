// Item content and group layout: images and their placement, submenu
// arrows, fixed edge images, item sizes, uniform items, separators, opacity
// and the menu bar.
#include "MenuTest.h"

using namespace BrowserTest;

// Boxes are lists of left, top, right and bottom, so index 2 minus index 0 is a width.
class ContentTest : public MenuTest {
protected:
    // The box of the first element matching the selector inside an element.
    QList<double> Inner(const QString& element, const QString& selector) {
        // The selector is put between single quotes and must not contain one itself.
        return Rect(QStringLiteral("%1.querySelector('%2')").arg(element, selector));
    }
};

TEST_F(ContentTest, ImagesBesideTheTextArrowsAndEdges) {
    // The files are written before the page opens, since the page asks for them while it loads.
    // The sizes differ by role, which lets the checks below tell a stretched image from a whole
    // one.
    site.WriteImage(QStringLiteral("orvdata/ico.png"), 16, 16, 0xff0000);
    site.WriteImage(QStringLiteral("orvdata/arrow.png"), 8, 8, 0x00ff00);
    site.WriteImage(QStringLiteral("orvdata/lft.png"), 6, 20, 0x0000ff);
    site.WriteImage(QStringLiteral("orvdata/rgt.png"), 6, 20, 0x0000ff);
    Open(MenuSite::Body(QStringLiteral("images.js")));
    // An image that failed to load is complete as well; only its natural width of 0 tells it
    // apart.
    ASSERT_TRUE(WaitFor(QStringLiteral("Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})")))
        << "an image did not load";
    const QString left = ItemEl(0, 1), above = ItemEl(0, 2), only = ItemEl(0, 3), arrow = ItemEl(0, 4),
                  edges = ItemEl(0, 5), plain = ItemEl(0, 6);
    auto img = Inner(left, QStringLiteral("img")), text = Inner(left, QStringLiteral("span"));
    EXPECT_LE(img[2], text[0]) << "image left of the text";
    // The image keeps the 16 pixels it was written with and is not squeezed by the text.
    EXPECT_EQ(img[2] - img[0], 16);
    img = Inner(above, QStringLiteral("img"));
    text = Inner(above, QStringLiteral("span"));
    // The image's bottom must not reach below the top of the text.
    EXPECT_LE(img[3], text[1]) << "image above the text";
    EXPECT_EQ(Js(only + QStringLiteral(".querySelectorAll('span').length")).toInt(), 0) << "image only";
    EXPECT_EQ(Js(only + QStringLiteral(".querySelectorAll('img').length")).toInt(), 1);
    EXPECT_TRUE(Js(arrow + QStringLiteral(".querySelector('img').src")).toString().endsWith(QStringLiteral("/orvdata/arrow.png")));
    // Compares the arrow's left side with the text's right side.
    EXPECT_GE(Inner(arrow, QStringLiteral("img"))[0], Inner(arrow, QStringLiteral("span"))[2]) << "arrow after the text";
    EXPECT_EQ(Js(plain + QStringLiteral(".querySelectorAll('img').length")).toInt(), 0);
    const auto box = Rect(edges);
    // The edge images are told apart by their order in the document: the left one first, the right
    // one second.
    const auto l = Rect(edges + QStringLiteral(".querySelectorAll('img')[0]"));
    const auto r = Rect(edges + QStringLiteral(".querySelectorAll('img')[1]"));
    // Both edge images must touch the item's outer box exactly, with no border or padding between.
    EXPECT_EQ(l[0], box[0]);
    EXPECT_EQ(r[2], box[2]);
    EXPECT_GE(Inner(edges, QStringLiteral("span"))[0], l[2]) << "the text keeps clear of the left image";
}

// Images the menu file gives no size for (0) are measured when they arrive
// and the group is laid out again: the items of a group of uniform heights
// end with the boxes they have when every size is given.
TEST_F(ContentTest, ImagesWithoutASizeEndWithTheBoxesOfSizedOnes) {
    site.WriteImage(QStringLiteral("orvdata/ico.png"), 16, 16, 0xff0000);
    site.WriteImage(QStringLiteral("orvdata/arrow.png"), 8, 8, 0x00ff00);
    site.WriteImage(QStringLiteral("orvdata/lft.png"), 6, 20, 0x0000ff);
    site.WriteImage(QStringLiteral("orvdata/rgt.png"), 6, 20, 0x0000ff);
    // Both versions are made from this same changed text, so the image sizes are the only
    // difference between them.
    const QString sized = SetArgs(MenuSite::Body(QStringLiteral("images.js")), QStringLiteral("var s0=orvCreateMenu("), {{17, "1"}});
    // Each image takes three entries: its name, width and height. Here every width and height is
    // 0.
    const QString unsized = ReplaceLine(sized, QStringLiteral("orvImagesColl="),
                                        QStringLiteral("orvImagesColl=[\"ico.png\",0,0,\"arrow.png\",0,0,\"lft.png\",0,0,\"rgt.png\",0,0];"));
    // Indexed by the loop's flag: 0 holds the boxes without sizes, 1 those with them.
    QList<QList<double>> boxes[2];
    // Without the sizes first, while no image is in the engine's cache yet.
    for (const int given : {0, 1}) {
        Open(given ? sized : unsized);
        ASSERT_TRUE(WaitFor(QStringLiteral("Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})")));
        // The images being complete does not mean the group has been laid out again, so the page
        // gets time for that before it is measured.
        browser->PageTime(200);
        for (int n = 0; n < 7; ++n) boxes[given] << Rect(ItemEl(0, n));
    }
    // Compares all four sides of each of the seven items and allows one pixel for rounding.
    for (int n = 0; n < 7; ++n)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(boxes[0][n][k], boxes[1][n][k], 1.0) << "item " << n << " value " << k;
}

// Each block opens the sample afresh with one change, so no setting carries over into the next.
TEST_F(ContentTest, SizesSeparatorsOpacityAndMenuBar) {
    const QString sample = MenuSite::Body(QStringLiteral("sample.js"));
    const QString home = QStringLiteral("\"  Home  \"");

    Open(SetArgs(sample, home, {{14, "150"}, {15, "0"}}));
    // The client width leaves out borders, so 150 is the inside of the item.
    EXPECT_EQ(Js(ItemEl(0, 1) + QStringLiteral(".clientWidth")).toInt(), 150) << "size 150,0";

    Open(SetArgs(sample, QStringLiteral("var s0=orvCreateMenu("), {{13, "1"}, {16, "1"}, {17, "1"}}));
    ASSERT_TRUE(WaitShown(0));
    // All widths are read by one script and so belong to the same layout.
    const QVariantList widths = Js(Group(0) + QStringLiteral(".all().map(function(t){return t.el.offsetWidth;})")).toList();
    // The header and three items. It is a fatal check because the loop below reads the first
    // entry.
    ASSERT_EQ(widths.size(), 4);
    for (const QVariant& w : widths) EXPECT_EQ(w, widths[0]) << "uniform items";

    // The checks below find three of these values again: 90 as a width of 90 percent, #FF0000 as
    // the line's colour and 3 as the margin above and below.
    QString separated = ReplaceLine(sample, QStringLiteral("var orvSepr="), QStringLiteral("var orvSepr=[\"0\",\"\",\"\",\"\",\"90\",\"#FF0000\",\"\",\"3\"];"));
    Open(SetArgs(separated, home, {{17, "1"}}));
    // The separator is an element between the items and not an item itself, so it is reached as
    // Home's next sibling. The last check of this block sees the same element from the item after
    // it.
    const QString sep = ItemEl(0, 1) + QStringLiteral(".nextSibling");
    EXPECT_EQ(Css(sep, QStringLiteral("borderTopColor")), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(Css(sep, QStringLiteral("borderTopWidth")), QStringLiteral("1px"));
    EXPECT_EQ(Css(sep, QStringLiteral("marginTop")), QStringLiteral("3px"));
    EXPECT_EQ(Css(sep, QStringLiteral("marginBottom")), QStringLiteral("3px"));
    // In a group 150 pixels wide the line would be 135, a ratio of 0.9; the tolerance takes up
    // rounding to whole pixels.
    EXPECT_NEAR(Js(sep + QStringLiteral(".offsetWidth/") + GroupEl(0) + QStringLiteral(".clientWidth")).toDouble(), 0.9, 0.01);
    EXPECT_EQ(Js(ItemEl(0, 2) + QStringLiteral(".previousSibling===") + sep).toBool(), true);

    Open(SetArgs(sample, QStringLiteral("var s0=orvCreateMenu("), {{20, "40"}}));
    ASSERT_TRUE(WaitShown(0));
    // The menu file gives percent and the style a fraction: 40 becomes 0.4.
    EXPECT_EQ(Css(GroupEl(0), QStringLiteral("opacity")), QStringLiteral("0.4"));

    Open(SetArgs(sample, QStringLiteral("var s0=orvCreateMenu("), {{13, "2"}, {16, "0"}, {17, "1"}}));
    ASSERT_TRUE(WaitShown(0));
    const auto bar = Rect(GroupEl(0));
    EXPECT_EQ(bar[0], 0);
    EXPECT_EQ(bar[2], Js(QStringLiteral("window.innerWidth")).toDouble()) << "the menu bar spans the window";
    // Makes the window narrower, from the default 800 to 640. The bar must follow it without a
    // reload.
    browser->Resize(QSize(640, 480));
    EXPECT_TRUE(WaitFor(GroupEl(0) + QStringLiteral(".getBoundingClientRect().right==window.innerWidth")));
}

// Style calls with a unitless last padding number, empty or n arguments and
// short argument lists: units are added, defaults used, the menu goes on.
TEST_F(ContentTest, DamagedArgumentsNeverStopTheMenu) {
    QString body = MenuSite::Body(QStringLiteral("sample.js"));
    // The padding ends in a bare 1, which must come out as 1px, and the font has a size but no
    // family.
    body = ReplaceLine(body, QStringLiteral("orvCreateCSS(1,2,1,'#000000','#FFFFFF'"),
                       QStringLiteral("orvCreateCSS(1,2,1,'#000000','#FFFFFF',n,'14px ',n,'none',0,'#000000','2px 3px 4px 1',0);"));
    // The look for the pointer being over the item: nearly every value is n and the padding is
    // empty.
    body = ReplaceLine(body, QStringLiteral("orvCreateCSS(0,2,1,'#FFFFFF','#7A96DF'"), QStringLiteral("orvCreateCSS(0,2,n,n,n,n,n,n,n,n,n,'',n);"));
    // This call stops after the text and leaves out all later arguments; the submenu call below
    // has none at all.
    body = ReplaceLine(body, QStringLiteral("\"  Home  \""), QStringLiteral("it=s0.addItem(3,4,5,\"  Home  \");"));
    body = ReplaceLine(body, QStringLiteral("var s1=it.addSubmenu("), QStringLiteral("var s1=it.addSubmenu();"));
    Open(body);
    ASSERT_TRUE(WaitShown(0));
    const QString home = ItemEl(0, 1);
    EXPECT_EQ(Css(home, QStringLiteral("padding")), QStringLiteral("2px 3px 4px 1px"));
    EXPECT_EQ(Css(home, QStringLiteral("fontSize")), QStringLiteral("14px"));
    ASSERT_TRUE(HoverOn(home));
    // The normal look has a left padding of 1px, so 0px shows that the other look, with its
    // default, has really been put on.
    EXPECT_TRUE(WaitFor(QStringLiteral("getComputedStyle(%1).paddingLeft=='0px'").arg(home))) << "the over look, all defaults";
    ASSERT_TRUE(HoverOn(ItemEl(0, 2)));
    EXPECT_TRUE(WaitShown(1));
    // Compared with all its spaces, so the submenu's texts must arrive unchanged although its own
    // arguments were missing.
    EXPECT_EQ(Js(GroupEl(1) + QStringLiteral(".textContent")).toString(), QStringLiteral("   Submenu     Products    Downloads    Register  "));
    // An uncaught exception would be in this list, even one that left the menu looking right.
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}

// Item texts are HTML; every other value goes in as a value, never as markup or style text.
TEST_F(ContentTest, OnlyItemTextsAreMarkup) {
    QString body = MenuSite::Body(QStringLiteral("sample.js"));
    // Argument 4 is the item's text and may hold markup. Argument 7 becomes the title and holds an
    // image tag and both kinds of quotes, which must come back letter for letter.
    body = SetArgs(body, QStringLiteral("\"  About  \""), {{4, QStringLiteral("\"<b>About</b>\"")},
                                                            {7, QStringLiteral("\"<img src=x onerror=window.hacked=1>\\\"'\"")}});
    // Colour, font and padding each carry an extra display:none. If one were put in as style text,
    // the item would vanish.
    body = ReplaceLine(body, QStringLiteral("orvCreateCSS(1,2,1,'#000000','#FFFFFF'"),
                       QStringLiteral("orvCreateCSS(1,2,1,'#000000;display:none','#FFFFFF',n,'14px sans-serif;display:none',n,"
                                      "'none',0,'#000000','0px 0px 0px 0;display:none',0);"));
    Open(body);
    ASSERT_TRUE(WaitShown(0));
    const QString about = ItemEl(0, 3);
    EXPECT_EQ(Js(about + QStringLiteral(".querySelectorAll('b').length")).toInt(), 1);
    EXPECT_EQ(Js(about + QStringLiteral(".title")).toString(), QStringLiteral("<img src=x onerror=window.hacked=1>\"'"));
    // The item's own display value, which shows that none of the added declarations took effect.
    EXPECT_EQ(Css(about, QStringLiteral("display")), QStringLiteral("flex"));
    // An image made from the title would report its error only after a while, so the page's clock
    // runs on before the flag is read.
    browser->PageTime(200);
    EXPECT_FALSE(Js(QStringLiteral("!!window.hacked")).toBool());
}

// The markup inside an item is part of the item: the pointer going over it
// and the text between runs the item's mouse-over code once, and leaving for
// another item its mouse-out code once.
TEST_F(ContentTest, ThePointerOverAnItemsMarkupStaysOnTheItem) {
    // Used for both text arguments, so the markup is the same whichever of the two the item shows.
    const QString text = QStringLiteral("\"<i>Ab</i>out <b>us</b>\"");
    QString body = MenuSite::Body(QStringLiteral("sample.js"));
    // Arguments 9 and 10 are the code for leaving and entering the item. Each counts its runs on
    // the window, where the test can read them.
    body = SetArgs(body, QStringLiteral("\"  About  \""),
                   {{4, text}, {5, text}, {9, QStringLiteral("\"window.outs=(window.outs||0)+1\"")},
                    {10, QStringLiteral("\"window.overs=(window.overs||0)+1\"")}});
    Open(body);
    ASSERT_TRUE(WaitShown(0));
    const QString about = ItemEl(0, 3);
    ASSERT_TRUE(HoverOn(about + QStringLiteral(".querySelector('i')")));
    ASSERT_TRUE(HoverOn(about + QStringLiteral(".querySelector('b')")));
    // The plain text between the two (its target is the element around them).
    Js(QStringLiteral("(function(e){e.orvPlain=false;e.addEventListener('mouseover',function(v){"
                      "if(!/^(I|B)$/.test(v.target.tagName))e.orvPlain=true;});})(%1)")
           .arg(about));
    const QRect italic = browser->Box(about + QStringLiteral(".querySelector('i')"));
    // Four pixels past the right side of the italic part lies the plain "out", before the bold
    // part begins.
    browser->MouseMove(QPoint(italic.right() + 4, italic.center().y()));
    ASSERT_TRUE(WaitFor(about + QStringLiteral(".orvPlain")));
    ASSERT_TRUE(HoverOn(about + QStringLiteral(".querySelector('i')")));
    // By now the pointer has crossed italic, bold, plain and italic again. The browser sends
    // mouseover at each crossing, but the item's code may have run just once.
    EXPECT_EQ(Js(QStringLiteral("window.overs")).toInt(), 1);
    EXPECT_EQ(Js(QStringLiteral("window.outs||0")).toInt(), 0);
    ASSERT_TRUE(HoverOn(ItemEl(0, 1)));
    EXPECT_TRUE(WaitFor(QStringLiteral("window.outs==1")));
    // The wait above ends at the first run. The extra time lets a second one show, if there were
    // any.
    browser->PageTime(200);
    EXPECT_EQ(Js(QStringLiteral("window.outs")).toInt(), 1);
    EXPECT_EQ(Js(QStringLiteral("window.overs")).toInt(), 1);
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(QLatin1Char('\n')).toStdString();
}

// A header or footer item before the group's items is its header, after them its footer.
TEST_F(ContentTest, HeaderFirstFooterLast) {
    QString body = MenuSite::Body(QStringLiteral("sample.js"));
    // The footer is added by the last call before the menu is built, after all the other items.
    body.replace(QStringLiteral("s0.pm.buildMenu();"),
                 QStringLiteral("it=s0.addItem(0,1,1,\"  Footer  \",n,n,\"\",\"\",n,n,n,n,n,0,0,0,0);\ns0.pm.buildMenu();"));
    Open(body);
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(Js(GroupEl(0) + QStringLiteral(".firstChild.textContent")).toString(), QStringLiteral("  Main Menu Group  "));
    EXPECT_EQ(Js(GroupEl(0) + QStringLiteral(".lastChild.textContent")).toString(), QStringLiteral("  Footer  "));
    // The footer gets its look from the same kind of arguments as a header and shows it in this
    // background.
    EXPECT_EQ(Css(GroupEl(0) + QStringLiteral(".lastChild"), QStringLiteral("backgroundColor")), QStringLiteral("rgb(0, 85, 229)"));
    // The sample's header and three items make four, and the footer is the fifth; nothing else may
    // stand among them.
    EXPECT_EQ(Js(GroupEl(0) + QStringLiteral(".children.length")).toInt(), 5);
}
