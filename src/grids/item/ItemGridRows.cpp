// The item grid's 26 property rows and its collapsible row blocks.  The model
// addresses rows by their numbers, so the order of the table is fixed.
#include "grids/item/orvItemGrid.h"

#include <QFontDatabase>

namespace {

// Builds the row descriptions that the formatting, parsing, painting and help code reads.
// FillPropertyArray copies a local table into rows_, then adds the texts and choice lists that do
// not fit into a table line, taking the font names from a replaceable source. BuildRowGroups adds
// the collapsible blocks. Table indexes start at 0 while the blocks use grid row numbers, where
// row 0 holds the column heads, so index 9 ("Item Style") is grid row 10. Inserting or moving a
// row therefore means changing the fixed indexes and the block bounds too.
const QString n = QStringLiteral("n");
const QVariant emptyText = QString();

// The table lines are brace-initialised by position, so a new field or a changed order here must
// be followed in all 26 lines.
struct RowSpec {
    const char* Name;
    // Selects the branch in FormatPropertyValue, ParsePropertyValue and RedrawCell. Kinds 12 and
    // 13 are heading rows, whose text ParsePropertyValue ignores.
    int Kind;
    // The stored value that stands for "nothing chosen"; clearing a cell's text stores it again.
    QVariant NoneValue;
    // What the cell shows in place of NoneValue. The Image row stores "n", shows "[no image]", and
    // turns that caption back into "n" when it is parsed.
    QVariant NoneCaption;
    // 0 means that columns 1, 3 and 5 all take a value. Any other number is the single column in
    // use: Link has 5, so Initialize shades its columns 1 to 4.
    int OnlyState;
    bool IsStyle;
    // GetHelpID rounds this to an integer, and 0 makes ShowRowHelp do nothing.
    float HelpID;
    const char* ExampleFile;
    const char* Help;        // the one help text of the columns below
    std::initializer_list<int> HelpColumns;
};

const QString JsNote = QStringLiteral(
    "\r\nNote! <Javascript Command> is IGNORED when previewing your menu. Press F1 for important info.");

// The function-local static is created on the first call, so the source exists whenever a grid
// asks for it. The default looks up the font families each time it is invoked, not when it is
// stored.
orvItemGrid::FontSource& fontSource() {
    static orvItemGrid::FontSource source = [] { return QFontDatabase::families(); };
    return source;
}

} // namespace

// An empty source brings back the font database lookup, so the stored function can always be
// called. Rows already filled keep their font list until FillPropertyArray runs again.
void orvItemGrid::SetFontSource(FontSource source) {
    fontSource() = source ? std::move(source) : FontSource([] { return QFontDatabase::families(); });
}

// Replaces all rows, so running it again also drops the values and the customised flags they hold.
void orvItemGrid::FillPropertyArray() {
    // An unset variant, unlike emptyText, which holds a string. Rows with this NoneValue go back
    // to unset when their text is cleared.
    const QVariant none;  // not set
    const RowSpec specs[RowCount] = {
        {"Text", 0, emptyText, emptyText, 0, false, 1320, "LE_item_text.html",
         "Sets the name of the Item. Text can be combined with HTML tags.", {1, 3, 5}},
        {"Image", 15, n, QStringLiteral("[no image]"), 0, false, 1340, "LE_item_image.html",
         "Shows an image on the Item.", {1, 3, 5}},
        {"Link", 9, n, emptyText, 5, false, 1490, "LE_item_link.html",
         "Specifies the link (absolute URL or relative page) that opens when clicking on the Item. Press F1 for "
         "important info.",
         {5}},
        {"Advanced...", 13, emptyText, emptyText, 0, false, 0, "", "", {}},
        {"    Link Target", 11, n, emptyText, 5, false, 1500, "LE_item_link_target.html",
         "Specifies the frame or window where the <Link> opens.", {5}},
        {"    Status Bar Text", 0, emptyText, emptyText, 3, false, 1480, "LE_item_sbtext.html",
         "Specifies the text appearing on the Status Bar when the mouse passes over the item.\r\n%Link% shows the "
         "contents of the <Link> property.",
         {3}},
        {"    Tooltip", 0, emptyText, emptyText, 3, false, 2550, "LE_item_tooltip.html",
         "Specifies the text to be displayed as a tooltip when the user pauses the mouse pointer over the Item.", {3}},
        {"    Has Separator", 18, none, none, 1, false, 3170, "LE_item_has_seperator.html",
         "Specifies whether a separator bar exists between the Item and its following items.", {1}},
        {"    Javascript Command", 0, n, emptyText, 0, false, 2310, "LE_item_javascript_command.html", "", {}},
        {"Item Style", 12, emptyText, emptyText, 0, false, 0, "", "", {}},
        {"Content Alignment", 7, none, none, 0, true, 1950, "LE_item_content_alignment.html",
         "Specifies how the Content (both Text and Image) is aligned within the Item.", {1, 3, 5}},
        {"Text Font", 6, none, none, 0, true, 1360, "LE_item_text_font.html", "Specifies the font of the Item's text.",
         {1, 3, 5}},
        {"Text Size", 2, emptyText, emptyText, 0, true, 1370, "LE_item_text_size.html",
         "Sets the font size of the Item's text.", {1, 3, 5}},
        {"Text Decoration", 10, emptyText, emptyText, 0, true, 1380, "LE_item_text_decoration.html",
         "Specifies whether the Item's text is shown Bold, Italic or Underlined.", {1, 3, 5}},
        {"Text Color", 3, n, QStringLiteral("#000000"), 0, true, 1410, "LE_item_text_color.html",
         "Sets the color of the Item's text.", {1, 3, 5}},
        {"Content Padding", 17, none, none, 0, true, 2570, "LE_item_content_padding.html",
         "Specifies a number of pixels to be added between the Item's content (text and/or image) and the Item's "
         "edges.",
         {1, 3, 5}},
        {"Text Margin", 16, none, none, 0, true, 2900, "LE_item_text_margin.html",
         "Specifies a number of spaces to be added just before and after the Item's text. This creates an indirect "
         "\"horizontal padding\" between the text and the Item's vertical edges or image.",
         {1, 3, 5}},
        {"Border", 14, none, none, 0, true, 1430, "LE_item_border.html", "Specifies the style of the Item's border.",
         {1, 3, 5}},
        {"Background Color", 4, n, QStringLiteral("(None)"), 0, true, 1460, "LE_item_BG_color.html",
         "Fills the Item's background with a color. If left blank, the background of the Item's Group is shown "
         "instead.",
         {1, 3, 5}},
        {"Background Tile Image", 15, n, QStringLiteral("[No image: show Background Color]"), 0, true, 1470,
         "LE_item_BG_tile_image.html",
         "Shows a TILING image on the Item's background. If left blank, the <Background Color> is shown instead.",
         {1, 3, 5}},
        {"Background Image 1", 15, n, QStringLiteral("[No image]"), 0, true, 3180, "LE_item_BG_image_1.html",
         "Shows a FIXED image on the Item's background; LEFT-aligned relative to <Background Tile Image> or "
         "<Background Image 2>.",
         {1, 3, 5}},
        {"Background Image 2", 15, n, QStringLiteral("[No image]"), 0, true, 3190, "LE_item_BG_image_2.html",
         "Shows a FIXED image on the Item's background; RIGHT-aligned relative to <Background Tile Image> or "
         "<Background Image 1>.",
         {1, 3, 5}},
        {"Background Area Size", 8, emptyText, emptyText, 1, true, 2920, "LE_item_BG_areasize.html",
         "Sets a minimum width or height for the Item's background area, excluding border size.", {1}},
        {"Foreground Image", 15, n, QStringLiteral("[no image]"), 0, true, 3200, "LE_item_FG_image.html",
         "Shows an image on the Foreground area of the Item. <Foreground Image> is not shown if the <Image> content "
         "property is also used.",
         {1, 3, 5}},
        {"\"Has Submenu\" Image", 15, n, QStringLiteral("[no image]"), 0, true, 1420,
         "LE_item_has_submenu_image.html",
         "Adds an image to emphasize the existence of a submenu linked to the item.", {1, 3, 5}},
        {"Cursor", 5, none, none, 3, true, 2560, "LE_item_cursor.html",
         "Specifies a different cursor to be shown when the mouse passes over the Item. Auto displays a \"hand\" "
         "cursor when the <Link> property is filled. Netscape displays all non-\"browser default\" cursors as "
         "\"hand\".",
         {3}},
    };
    for (int i = 0; i < RowCount; ++i) {
        const RowSpec& s = specs[i];
        PropertyRow& r = rows_[std::size_t(i)];
        // Starts from a fresh row so that nothing of an earlier filling stays in fields the table
        // does not name.
        r = PropertyRow();
        r.Name = QString::fromUtf8(s.Name);
        r.Kind = s.Kind;
        r.NoneValue = s.NoneValue;
        r.NoneCaption = s.NoneCaption;
        r.OnlyState = s.OnlyState;
        r.IsStyle = s.IsStyle;
        r.HelpID = s.HelpID;
        r.ExampleFile = QString::fromUtf8(s.ExampleFile);
        // Help is indexed by grid column, so the text goes to some of 1, 3 and 5 and the entries
        // for the gap columns 2 and 4 stay empty.
        for (int col : s.HelpColumns) r.Help[std::size_t(col)] = QString::fromUtf8(s.Help);
    }
    // Javascript Command needs a different text for leaving, moving over and clicking, so its
    // table line has no help and the three are set here.
    PropertyRow& js = rows_[8];
    js.Help[1] = QStringLiteral("Specifies the Javascript code to be executed when the mouse leaves the Item, eg: "
                                "alert ('Hello!');") + JsNote;
    js.Help[3] = QStringLiteral("Specifies the Javascript code to be executed when moving the mouse over the Item, "
                                "eg: alert ('Hello!');") + JsNote;
    js.Help[5] = QStringLiteral("Specifies the Javascript code to be executed when clicking on the Item, eg: alert "
                                "('Hello!');") + JsNote;

    // ListValues and ListTexts are matched by index and must keep the same length and order: a
    // stored 1 is found at index 1 and shows "Center".
    rows_[10].ListValues = {0, 1, 2};
    rows_[10].ListTexts = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};

    QVariantList fonts;
    for (const char* f : {"(Default Font)", "Arial, Helvetica, sans-serif", "Courier New, Courier, mono",
                          "Geneva, Arial, Helvetica, sans-serif", "Georgia, Times New Roman, Times, serif",
                          "Times New Roman, Times, serif", "Verdana, Arial, Helvetica, sans-serif", "serif",
                          "sans-serif", "cursive", "fantasy", "monospace"})
        fonts << QString::fromLatin1(f);
    // The first pair of parentheses gets the stored function, the second calls it. Values and
    // texts are the same list, so a font is stored by its name.
    for (const QString& f : fontSource()()) fonts << f;
    rows_[11].ListValues = fonts;
    rows_[11].ListTexts = fonts;

    // The last entry doubles as the fallback in FormatPropertyValue, so reordering this list also
    // changes what an unknown cursor value turns into.
    rows_[25].ListValues = {7, 0, 1, 2, 3, 4, 5, 6};
    rows_[25].ListTexts = {QStringLiteral("Auto"), QStringLiteral("browser default (arrow)"), QStringLiteral("hand"),
                           QStringLiteral("crosshair"), QStringLiteral("help"), QStringLiteral("move"),
                           QStringLiteral("text"), QStringLiteral("wait")};
}

void orvItemGrid::BuildRowGroups() {
    // The bounds are inclusive grid rows. ToggleRowGroup also uses the id as the grid row of the
    // heading, so 4 must stay the row of "Advanced..." and 10 the row of "Item Style".
    auto make = [this](int id, int start, int end, int parent) {
        auto g = std::make_shared<GroupObj>();
        g->GroupId = id;
        g->RowStart = start;
        g->RowEnd = end;
        g->ParentGroupId = parent;
        rowGroups_[id] = g;
        return g;
    };
    auto content = make(1, 1, 9, 0);
    make(10, 11, 24, 0);
    // The nested block lies inside rows 1 to 9 of its parent, which lets ToggleRowGroup keep rows
    // 5 to 9 closed while it reopens the rest.
    content->ChildGroups[4] = make(4, 5, 9, 1);
}

// Gives null for an unknown id. The pointer is borrowed from rowGroups_ and must not be deleted or
// kept across another BuildRowGroups.
const orvItemGrid::GroupObj* orvItemGrid::RowGroup(int groupId) const {
    const auto it = rowGroups_.find(groupId);
    return it == rowGroups_.end() ? nullptr : it->second.get();
}

QList<QPair<QString, QString>> orvItemGrid::getPropertyArrayName() const {
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < RowCount; ++i) {
        const QString& name = rows_[std::size_t(i)].Name;
        // The "Advanced..." heading is returned as "XXX" rather than left out, so each list
        // position still equals its row index.
        out.append({QString::number(i), name == QLatin1String("Advanced...") ? QStringLiteral("XXX") : name});
    }
    return out;
}
