// The submenu group grid's 24 property rows.  The model addresses rows by
// their numbers, so the order of the table is fixed.
#include "grids/group/orvSubmenuGrid.h"

// Fills rows_ with the 24 entries of a submenu group, then gives the "Appears" rows their choices.
// Unlike the main menu's table there is no filler: entry 0 is itself a heading, so names and
// numbers differ between the two grids. The kind numbers are this grid's own as well and are read
// by its RoleOf, FormatValue, ParseText and OpenRowEditor. The choices are attached by index, so
// the table must be complete and in order first.
void orvSubmenuGrid::FillPropertyArray() {
    const QVariant none;
    const QString empty;
    const char* in = "   ";
    rows_ = {
        OwnRow({"Submenu Group Content", 3, none, none, 0, 0, 0, "", false, false, ""}),
        SharedRow("Header Text", 0),
        SharedRow("Header Image", 6),
        OwnRow({"Advanced ...", 4, empty, QStringLiteral("Advanced ..."), 0, 0, 0, "", false, false, ""}),
        SharedRow("Header Tooltip", 0, in),
        SharedRow("Footer Text", 0, in),
        SharedRow("Footer Image", 6, in),
        SharedRow("Footer Tooltip", 0, in),
        SharedRow("Javascript Command on Appear", 0, in),
        SharedRow("Javascript Command on Disappear", 0, in),
        OwnRow({"Submenu Group Style", 3, none, none, 0, 0, 0, "", false, false, ""}),
        SharedRow("Type", 7),
        SharedRow("Has Header", 8),
        SharedRow("Has Footer", 9),
        OwnRow({"Appears - When", 12, none, none, 0, 0, 1070, "LE_group_appears_when.html", true, false,
                "When does the Group appear? When passing over or when clicking on the Group's parent item?"}),
        OwnRow({"Appears - Where", 11, none, none, 0, 0, 2520, "LE_group_appears_where.html", true, false,
                "Where does the Group appear relative to its parent Group? Use \"Auto\" to let the group determine "
                "on-the-fly where to appear."}),
        SharedRow("Appears - How", 10),
        OwnRow({"Appears - Aligned with", 13, none, none, 0, 0, 2540, "LE_group_appears_aligned_with.html", true, false,
                "Specifies how the Group aligns with its parent item or group."}),
        SharedRow("Opacity*", 1),
        SharedRow("Background Color", 2),
        SharedRow("Background Tile Image", 6),
        SharedRow("Border", 5),
        SharedRow("Distance Between Items", 1),
        SharedRow("Width", 1),
    };
    // Row 14 is formatted and parsed as a list, except for the blank that stands for differing
    // values in a multiple selection.
    rows_[14].ListValues = ShortValues({0, 1});
    rows_[14].ListTexts = Texts({"On Mouse Over of parent item", "On Mouse Click of parent item"});
    // For rows 15 and 17 the position in ListTexts is the stored number, followed by a comma and
    // the offset: "1,5" is shown as "Right of/Below parent group, 5". Reordering these texts would
    // change the meaning of stored values.
    rows_[15].ListValues = ShortValues({0, 1, 2});
    rows_[15].ListTexts = Texts({"Auto", "Right of/Below parent group", "Left of/Above parent group"});
    // ParseText cuts at the first comma followed by a space, so no caption may contain that pair.
    rows_[17].ListValues = ShortValues({0, 1, 2, 3});
    rows_[17].ListTexts = Texts({"Parent item", "Top/Left edge of parent group", "Bottom/Right edge of parent group",
                                 "Centered to parent group"});
}
