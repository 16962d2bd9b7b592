// The main-menu grid's 26 property rows.  The model addresses rows by their
// numbers, so the order of the table is fixed.
#include "grids/group/orvMenuGrid.h"

namespace {

// Builds the 27 entries of rows_, the table that the rest of the grid indexes by number. Entry 0
// is an empty filler, so property and grid row numbers agree from 1 to 26. Each entry's kind
// number steers RoleOf, FormatValue, ParseText and OpenRowEditor. The list rows get their choices
// afterwards, addressed by index, so they depend on the table's order. These corner names are the
// choices of the positioning row, and a name's place in the array is the number that gets stored.
const QString Corners[] = {QStringLiteral("Top-Left"),     QStringLiteral("Top-Right"),
                           QStringLiteral("Bottom-Right"), QStringLiteral("Bottom-Left"),
                           QStringLiteral("Center-Left"),  QStringLiteral("Top-Center"),
                           QStringLiteral("Center-Right"), QStringLiteral("Bottom-Center"),
                           QStringLiteral("Center-Center")};

} // namespace

// Must run before the row groups are built and the rows presented. Row numbers are also written
// out elsewhere, such as 3 in CheckPosition, 7 and 16 in ReadProperties and 23 in OpenRowEditor,
// so inserting or moving an entry means changing those too.
void orvMenuGrid::FillPropertyArray() {
    const QVariant none;
    const QString empty;
    const QVariant thousand = QVariant::fromValue<qint16>(1000);
    // Indents the names below "Advanced ..."; rows made with OwnRow carry the same four spaces in
    // their own text. OpenRowEditor trims the name before using it as a dialog title.
    const char* in = "    ";
    rows_ = {
        PropertyRow(),
        SharedRow("Header Text", 0),
        SharedRow("Header Image", 7),
        OwnRow({"Positioning", 12, none, none, 0, 0, 1040, "LE_group_positioning.html", false, true,
               "Specifies the positioning method and placement for the menu."}),
        OwnRow({"Movable", 3, none, none, 0, 0, 1020, "LE_group_movable.html", false, true,
               "Should the user be able to relocate the menu on the Web Page?"}),
        OwnRow({"Menu Drifts on Scroll", 3, none, none, 0, 0, 1030, "LE_group_menu_drifts_on_scroll.html", false, true,
               "Should the menu drift on the page when the user scrolls the page? If Yes, how?"}),
        OwnRow({"Sticky Submenus", 3, none, none, 0, 0, 2420, "LE_group_sticky_submenus.html", false, true,
               "Should submenus keep their open status when the mouse moves away from the menu area?"}),
        OwnRow({"Advanced ...", 5, empty, QStringLiteral("Advanced ..."), 0, 0, 0, "", false, false, ""}),
        SharedRow("Header Tooltip", 0, in),
        SharedRow("Footer Text", 0, in),
        SharedRow("Footer Image", 7, in),
        SharedRow("Footer Tooltip", 0, in),
        OwnRow({"    Z-Index", 1, thousand, QStringLiteral("1000"), -1000, 1000, 2330, "LE_group_Zindex.html", false, true,
               "Specifies a Z-Index value for the menu."}),
        OwnRow({"    PopUp", 13, none, none, 0, 0, 2430, "", false, true,
               "This property cannot be further modified from this section. In order to modify the <Popup> property please "
               "use the <Positioning> property and choose either \"Automatically show Main Menu on page load\" (Popup=No) "
               "or \"Manually trigger Groups as popup menus\" (Popup=Yes)."}),
        SharedRow("Javascript Command on Appear", 0, in),
        SharedRow("Javascript Command on Disappear", 0, in),
        OwnRow({"Main Menu Group Style", 4, empty, QStringLiteral("Main Menu Group Style"), 0, 0, 0, "", false, false, ""}),
        SharedRow("Type", 8),
        SharedRow("Has Header", 9),
        SharedRow("Has Footer", 10),
        SharedRow("Appears - How", 11),
        SharedRow("Opacity*", 1),
        SharedRow("Background Color", 2),
        SharedRow("Background Tile Image", 7),
        SharedRow("Border", 6),
        SharedRow("Distance Between Items", 1),
        SharedRow("Width", 1),
    };
    QVariantList corners;
    for (const QString& c : Corners) corners << c;
    // FormatValue and ParseText use a corner's index in ListTexts directly as its stored number,
    // so 2 is "Bottom-Right". No corner name may contain a comma followed by a space, because
    // ParseText splits the shown text there.
    rows_[3].ListValues = ShortValues({0, 1, 2, 3, 4, 5, 6, 7, 8});
    rows_[3].ListTexts = corners;
    rows_[4].ListValues = ShortValues({1, 0});
    rows_[4].ListTexts = Texts({"Yes", "No"});
    // Values and texts match by position, not by size: 0 stands last, beside "No - Menu remains
    // static".
    rows_[5].ListValues = ShortValues({1, 2, 3, 4, 5, 6, 0});
    rows_[5].ListTexts = Texts({"Yes - Instantly On Both Scrolls", "Yes - Instantly On Vertical Scroll Only ",
                                "Yes - Instantly On Horizontal Scroll Only", "Yes - Smoothly On Both Scrolls",
                                "Yes - Smoothly On Vertical Scroll Only ", "Yes - Smoothly On Horizontal Scroll Only",
                                "No - Menu remains static"});
    rows_[6].ListValues = ShortValues({1, 0});
    rows_[6].ListTexts = Texts({"Yes", "No"});
    // Fixed text for a row whose role is read-only; pressing its button opens no editor.
    rows_[13].Value = QStringLiteral("[In order to modify the <Popup> property please use the <Positioning> property]");
}
