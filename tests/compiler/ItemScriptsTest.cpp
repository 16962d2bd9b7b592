/*
 * Checks the JavaScript text generated for single menu items: the style call of each of the three
 * states, the addItem statement in its compiled and preview forms, and a second form made of named
 * properties. The tests change fields of a default ItemObj and let the helpers build an ItemScript
 * for each call, so a later change to the item shows in the next text. Most checks look for a part
 * of the text, with neighbouring commas or quotes included to pin the argument's place. The three
 * suite names share the CompilerTest fixture, which resets the project settings around each test.
 */
#include "CompilerTestSupport.h"

#include "compiler/RecordScripts.h"
#include "model/ItemObj.h"

namespace {

QString style(const ItemObj& item, int state) {
    ItemScript s(item, CurrentProject());
    // Any state other than 1 or 2 selects the third style.
    return state == 1 ? s.ItemStyleString1() : state == 2 ? s.ItemStyleString2() : s.ItemStyleString3();
}

QString statement(const ItemObj& item, qint16 level) { return ItemScript(item, CurrentProject()).JavascriptInitString(level); }
QString preview(const ItemObj& item, qint16 level, const QString& key) {
    return ItemScript(item, CurrentProject()).JavascriptInitStringNOjs(level, key);
}

// An item with its style numbers set as the style pass leaves them.
void numbered(ItemObj& item, const char* a, const char* b, const char* c) {
    // The numbers are text, and the tests set them by hand because no style pass runs here.
    item.ItemStyleID1 = a;
    item.ItemStyleID2 = b;
    item.ItemStyleID3 = c;
}

} // namespace

using ItemStyleStrings = CompilerTest;
using ItemStatements = CompilerTest;
using ItemSecondVocabulary = CompilerTest;

TEST_F(ItemStyleStrings, DefaultItem) {
    ItemObj item;
    EXPECT_EQ(style(item, 1),
              "orvCreateCSS(1,2,1,'#000000','#FFFFFF',n,'14px sans-serif',n,'none',0,'#000000','0px 0px 0px 0',0);");
    EXPECT_EQ(style(item, 2),
              "orvCreateCSS(0,2,1,'#FFFFFF','#7A96DF',n,'14px sans-serif',n,'none',0,'#000000','0px 0px 0px 0',0);");
    // By default the third state looks just like the second.
    EXPECT_EQ(style(item, 3), style(item, 2));
}

TEST_F(ItemStyleStrings, ValuesAndTheirArguments) {
    struct Case {
        const char* what;
        std::function<void(ItemObj&)> set;
        int state;
        QString expected;  // a part of the call
    };
    // The flags of a text decoration are bold, italic and underline; underline has an argument of
    // its own, apart from the font. Padding "1,2,3,4" comes out as '2px 3px 4px 1': the first
    // value moves to the end and has no unit there. A padding without a comma counts as zeros. The
    // border "#FF0000, solid, 2" is reordered to style, width, colour. Cursor 7 gives 1 for an
    // item with a link and 0 without one. Image number 3 becomes 2.
    const Case cases[] = {
        {"bold italic", [](ItemObj& i) { i.TextDecoration1("1,1,0"); }, 1, ",'italic bold 14px sans-serif',n,"},
        {"underline", [](ItemObj& i) { i.TextDecoration2("0,0,1"); }, 2, ",'14px sans-serif','underline',"},
        {"default font", [](ItemObj& i) { i.FontFamily1 = "Default Font"; }, 1, ",'14px ',"},
        {"padding", [](ItemObj& i) { i.ItemPadding3 = "1,2,3,4"; }, 3, ",'2px 3px 4px 1',"},
        {"padding without comma", [](ItemObj& i) { i.ItemPadding1 = "5"; }, 1, ",'0px 0px 0px 0',0);"},
        {"cursor 7 with link", [](ItemObj& i) { i.URL = "a.html"; }, 2, "',1);"},
        {"cursor 7 without link", [](ItemObj&) {}, 2, "',0);"},
        {"cursor 3", [](ItemObj& i) { i.ItemCursor = 3; }, 3, "',3);"},
        {"background image 3", [](ItemObj& i) { i.setImageNo(6, 3); }, 1, "'#FFFFFF',2,'14px"},
        {"no colours", [](ItemObj& i) { i.FontColor1 = "n"; i.BGColor1 = "n"; i.BorderColor1 = "n"; }, 1,
         "(1,2,1,n,n,n,'14px sans-serif',n,'none',0,n,"},
        {"border", [](ItemObj& i) { i.Border2("#FF0000, solid, 2"); }, 2, ",'solid',2,'#FF0000',"},
        {"font breaking out", [](ItemObj& i) { i.FontFamily1 = "x');alert(1)//"; }, 1, ",'14px x\\');alert(1)//',n,"},
        {"alignment", [](ItemObj& i) { i.ItemAlignment1 = 2; }, 1, "orvCreateCSS(1,2,2,'"},
    };
    for (const auto& c : cases) {
        // A fresh item for each case keeps one case's settings out of the next.
        ItemObj item;
        c.set(item);
        EXPECT_TRUE(style(item, c.state).contains(c.expected)) << c.what << ": " << style(item, c.state).toStdString();
    }
}

TEST_F(ItemStatements, DefaultItemAndPreviewForm) {
    ItemObj item;
    numbered(item, "4", "7", "7");
    // The default margin of 2,2 becomes two spaces on each side of the text. The second and third
    // texts equal the first, so n stands for them.
    EXPECT_EQ(statement(item, 3), "it=s3.addItem(4,7,7,\"  Item  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0);");
    // The preview form has four more arguments at its end, the last being the key of the item.
    EXPECT_EQ(preview(item, 3, "I5"),
              "it=s3.addItem(4,7,7,\"  Item  \",n,n,\"\",\"\",n,n,n,n,n,0,0,2,0,\"n\",\"n\",\"n\",\"I5\");");
}

TEST_F(ItemStatements, TextsAndStates) {
    ItemObj item;
    numbered(item, "0", "1", "2");
    item.ItemName2 = "Over";
    item.ItemName3 = "Down";
    EXPECT_TRUE(statement(item, 0).startsWith("it=s0.addItem(0,1,2,\"  Item  \",\"  Over  \",\"  Down  \","));
    // Without the third state its style number becomes n and its text an empty string, though
    // "Down" is still set.
    Constants::IgnoreThirdState = 1;
    EXPECT_TRUE(statement(item, 0).startsWith("it=s0.addItem(0,1,n,\"  Item  \",\"  Over  \",\"\","));
    Constants::IgnoreThirdState = 0;

    ItemObj br;
    numbered(br, "0", "0", "0");
    br.ItemName1 = "A<br>B";
    // The margin is applied to each line of the text: one space before and three after, on both
    // sides of the <br>.
    br.ItemMargin1 = "1,3";
    EXPECT_TRUE(statement(br, 0).contains("(0,0,0,\" A   <br> B   \","));
    // An empty text without margins still comes out as one space, not as an empty string.
    br.ItemName1 = "";
    br.ItemMargin1 = "0,0";
    EXPECT_TRUE(statement(br, 0).contains("(0,0,0,\" \","));
    // Image only: the state shows no text.
    br.DisplayNameAsTitle2 = 0;
    // Only the second state loses its text. The third keeps its two spaces on each side, since
    // ItemMargin1 belongs to the first state alone.
    EXPECT_TRUE(statement(br, 0).contains("(0,0,0,\" \",\"\",\"  Item  \","));
    // An empty or unusable style number keeps its place as n.
    br.ItemStyleID2 = "";
    // Text that is not a number is dropped whole, so nothing of it reaches the statement.
    br.ItemStyleID3 = "1);alert(1";
    EXPECT_TRUE(statement(br, 0).startsWith("it=s0.addItem(0,n,n,"));
}

TEST_F(ItemStatements, StatusLinkTargetAndScripts) {
    struct Case {
        const char* what;
        std::function<void(ItemObj&)> set;
        QString compiled;  // part of the compiled statement
        QString inPreview; // part of the preview statement
    };
    // %link% is replaced in either letter case, by nothing if there is no link. A named frame is
    // left out of the preview, while _blank and _top become "new" and "top" in both forms. A
    // target with window features turns into a window.open script in the place of
    // JavascriptCommand3, and link and target become n. The item's own scripts are missing from
    // the preview. In links a backslash becomes a slash. "Auto" in any case, or a size that is no
    // number, gives 0.
    const Case cases[] = {
        {"status with link", [](ItemObj& i) { i.StatusBarText = "Go to %link%"; i.URL = "page.html"; },
         ",\"\",\"Go to page.html\",n,n,n,\"page.html\",n,0,0,", ",\"Go to page.html\",n,n,n,\"page.html\",n,"},
        {"status without link", [](ItemObj& i) { i.StatusBarText = "Go to %LINK%"; }, ",\"Go to \",n,n,n,n,n,",
         ",\"Go to \",n,n,n,n,n,"},
        {"frame target", [](ItemObj& i) { i.URL = "a.html"; i.TargetFrame = "main"; }, "\"a.html\",\"main\",0,0",
         "\"a.html\",n,0,0"},
        {"new window", [](ItemObj& i) { i.URL = "a.html"; i.TargetFrame = "_blank"; }, "\"a.html\",\"new\",",
         "\"a.html\",\"new\","},
        {"top", [](ItemObj& i) { i.URL = "a.html"; i.TargetFrame = "_top"; }, "\"a.html\",\"top\",", "\"a.html\",\"top\","},
        {"window with features", [](ItemObj& i) { i.URL = "a.html"; i.TargetFrame = "_blank toolbar=no"; },
         "n,n,\"window.open('a.html','test','toolbar=no');\",n,n,0,0",
         "n,n,\"window.open('a.html','test','toolbar=no')\",n,n,0,0"},
        {"scripts", [](ItemObj& i) { i.JavascriptCommand1 = "alert(\"hi\")"; i.JavascriptCommand3 = "a()\nb()"; },
         "\"alert('hi')\",n,\"a()\\nb()\",n,n,", "\"\",n,n,n,n,n,0,0"},
        {"link with backslash and quote", [](ItemObj& i) { i.URL = "a\\b\".html"; }, "\"a/b\\\".html\",n,",
         "\"a/b\\\".html\",n,"},
        {"size", [](ItemObj& i) { i.minWidthHeight = "120, auto"; }, "n,n,120,0,2,0);", "n,n,120,0,2,0,"},
        {"size that is no number", [](ItemObj& i) { i.minWidthHeight = "1);alert(1,Auto"; }, "n,n,0,0,2,0);",
         "n,n,0,0,2,0,"},
    };
    for (const auto& c : cases) {
        ItemObj item;
        // Both forms are built from the same item, so a case shows where they differ.
        numbered(item, "0", "0", "0");
        c.set(item);
        EXPECT_TRUE(statement(item, 1).contains(c.compiled)) << c.what << ": " << statement(item, 1).toStdString();
        EXPECT_TRUE(preview(item, 1, "I1").contains(c.inPreview))
            << c.what << ": " << preview(item, 1, "I1").toStdString();
    }
}

TEST_F(ItemStatements, TextsAreEscapedForTheirLiterals) {
    ItemObj item;
    numbered(item, "0", "0", "0");
    item.ItemName1 = "Say \"hi\" \\o/";
    item.ItemMargin1 = "0,0";
    // A raw line break would end the string literal, so it must come out as an escape. U+2028 is
    // treated likewise, as older JavaScript engines also take it for a line end.
    item.ItemTooltip = "line1\r\nline2\u2028";
    // The apostrophe stays as it is because the literal is in double quotes.
    item.StatusBarText = "What's New";
    const QString s = statement(item, 0);
    EXPECT_TRUE(s.contains("(0,0,0,\"Say \\\"hi\\\" \\\\o/\",")) << s.toStdString();
    EXPECT_TRUE(s.contains(",\"line1\\r\\nline2\\u2028\",\"What's New\",")) << s.toStdString();
}

// Statements remember what the last few margins and sizes came to: more
// different ones than are kept, met in turn, still each make their own.
TEST_F(ItemStatements, ManyMarginsAndSizesInTurn) {
    // A margin with an unreadable part counts as none at all: "x,1" adds no space although its 1
    // is readable. A negative part only counts as 0, so "-4,1" still gives one space after the
    // text. Sizes are read part by part: "x,1" gives 0,1. A size without a comma, such as "1",
    // gives 0,0.
    const struct {
        const char* margin;
        const char* text;
        const char* size;
        const char* sizeArguments;
    } cases[] = {{"1,3", "\" A   \",", "120,Auto", "n,n,120,0,2,0);"}, {"0,0", "\"A\",", "10,20", "n,n,10,20,2,0);"},
                 {"2,0", "\"  A\",", "Auto,5", "n,n,0,5,2,0);"},      {"x,1", "\"A\",", "x,1", "n,n,0,1,2,0);"},
                 {"0,2", "\"A  \",", "7,8", "n,n,7,8,2,0);"},         {"-4,1", "\"A \",", "1", "n,n,0,0,2,0);"}};
    // The second round meets all six values again, after the others have passed through.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            ItemObj item;
            numbered(item, "0", "0", "0");
            item.ItemName1 = "A";
            item.ItemMargin1 = c.margin;
            item.minWidthHeight = c.size;
            const QString s = statement(item, 0);
            EXPECT_TRUE(s.contains(QStringLiteral("(0,0,0,") + c.text)) << c.margin << ": " << s.toStdString();
            EXPECT_TRUE(s.endsWith(c.sizeArguments)) << c.size << ": " << s.toStdString();
        }
}

TEST_F(ItemStatements, ImageArguments) {
    ItemObj item;
    numbered(item, "0", "0", "0");
    // A background image alone makes no image entries.
    item.BGImage1("tile.gif, Between BG Fixed Images");
    // The background image belongs to the style call, so the statement stays a plain addItem. The
    // opening bracket in the check matters, since addItemWithImages also begins with addItem.
    item.setImageNo(6, 1);
    EXPECT_TRUE(statement(item, 0).startsWith("it=s0.addItem("));

    item.HasSubmenuImageNew1("arrow.gif, Always");
    item.setImageNo(3, 2);   // submenu arrow, normal state
    item.setImageNo(10, 3);  // style image, mouse over
    // Each number is written one lower: the mouse-over style image 3 becomes the 2 in "n,2,n", and
    // the arrow's 2 becomes the 1 in "1,n,n" after "3,3,3". The other states keep n.
    EXPECT_EQ(statement(item, 0),
              "it=s0.addItemWithImages(0,0,0,\"  Item  \",n,n,\"\",n,2,n,3,3,3,1,n,n,\"\",n,n,n,n,n,0,0,2,"
              "n,n,n,n,n,n,1,0,0,0);");
}

TEST_F(ItemSecondVocabulary, StyleDifferences) {
    ItemObj a, b;
    a.StyleID = 3;
    b.StyleID = 1;
    // The style IDs only name the two styles, 3 being made as a copy of 1, and do not count as a
    // difference.
    EXPECT_EQ(ItemScript(a, CurrentProject()).ItemStyleDiffString(b), "its3=CopyItemStyle(its1,\"menu_itemstyle3\");");
    EXPECT_EQ(ItemScript(a, CurrentProject()).ItemStyleDiffCount(b), 0);

    a.ItemCursor = 3;
    EXPECT_EQ(ItemScript(a, CurrentProject()).ItemStyleDiffString(b),
              "its3=CopyItemStyle(its1,\"menu_itemstyle3\");\r\nits3.cursor=\"help\";");
    EXPECT_EQ(ItemScript(a, CurrentProject()).ItemStyleDiffCount(b), 1);

    a.TextDecoration2("1,1,1");
    a.FontColor1 = "n";
    a.minWidthHeight = "100,Auto";
    // The properties come in a fixed order, not in the order they were set. Their suffix counts
    // states from 0, so TextDecoration2 becomes textdecor1. The Auto height adds no line, and the
    // count of 4 again leaves out the copy line.
    EXPECT_EQ(ItemScript(a, CurrentProject()).ItemStyleDiffString(b),
              "its3=CopyItemStyle(its1,\"menu_itemstyle3\");\r\nits3.textdecor1=\"BIU\";\r\nits3.color0=\"n\";"
              "\r\nits3.cursor=\"help\";\r\nits3.minwidth=100;");
    EXPECT_EQ(ItemScript(a, CurrentProject()).ItemStyleDiffCount(b), 4);
}

TEST_F(ItemSecondVocabulary, WholeStyleAndDescriptor) {
    ItemObj item;
    EXPECT_EQ(ItemScript(item, CurrentProject()).ItemStyleStringDyn(),
              "textfont0=sans-serif;textfont1=sans-serif;textfont2=sans-serif;textsize0=14px;textsize1=14px;"
              "textsize2=14px;color0=#000000;color1=#FFFFFF;color2=#FFFFFF;bgcolor0=#FFFFFF;bgcolor1=#7A96DF;"
              "bgcolor2=#7A96DF;align0=center;align1=center;align2=center;margin0=2,2;margin1=2,2;margin2=2,2");
    // The three texts are equal, so text0 alone is written. The margin adds no spaces here, unlike
    // in addItem.
    EXPECT_EQ(ItemScript(item, CurrentProject()).DynamicJS(), ".newItem(\"style=menu_itemstyle0;text0=Item\");");
    item.ItemName1 = item.ItemName2 = item.ItemName3 = "a\"b\\c";
    item.URL = "x.html";
    item.TargetFrame = "_blank";
    item.StatusBarText = "Go";
    // Quote and backslash are escaped for the literal around the whole descriptor, and _blank
    // becomes "new" as in the addItem statement.
    EXPECT_EQ(ItemScript(item, CurrentProject()).DynamicJS(),
              ".newItem(\"style=menu_itemstyle0;text0=a\\\"b\\\\c;url=x.html;status=Go;targetframe=new\");");
}
