/*
 * Supplies the group grid's row names, converts row numbers between the two menu grids, and
 * answers questions about the style grids through two replaceable functions, with a fallback while
 * they are unset.
 */
#include "editor/GridEvents.h"

#include "base/APIsConstants.h"
#include "grids/group/IGroupGrid.h"
#include "editor/StyleEditorState.h"


namespace GridEvents {

// A row's number is its place in the list, counted from 0, so "Type" gets "11". Inserting or
// moving a name renumbers the rows after it.
QList<QPair<QString, QString>> GroupRowNames() {
    static const char* const names[] = {
        "XXX",  // Submenu Group Content
        "Header Text",
        "Header Image",
        "XXX",  // Advanced ...
        "    Header Tooltip",
        "    Footer Text",
        "    Footer Image",
        "    Footer Tooltip",
        "    Javascript Command on Appear",
        "    Javascript Command on Disappear",
        "Submenu Group Style",
        "Type",
        "Has Header",
        "Has Footer",
        "Appears - When",
        "Appears - Where",
        "Appears - How",
        "Appears - Aligned with",
        "Opacity*",
        "Background Color",
        "Background Tile Image",
        "Border",
        "Distance Between Items",
        "Width",
    };
    QList<QPair<QString, QString>> out;
    int row = 0;
    for (const char* name : names) out.append({QString::number(row++), QLatin1String(name)});
    return out;
}

// The same map as the menu tree's icon indexes.
qint16 MapMenuRowToGroupRow(qint16 menuRow) { return APIsConstants::MapItemIconIndex(menuRow); }

qint16 MapGroupRowToMenuRow(qint16 groupRow) { return APIsConstants::UnmapItemIconIndex(groupRow); }

std::function<qint16(bool group)> StyleGridCurrentRow;
std::function<bool()> StyleFocusOnItem;

// The function is tested first because calling an empty std::function throws.
qint16 StyleCurrentRow(bool group) { return StyleGridCurrentRow ? StyleGridCurrentRow(group) : qint16(-1); }

bool FocusOnItem() { return StyleFocusOnItem ? StyleFocusOnItem() : StyleEditorFrame::SelectedType == 0; }

} // namespace GridEvents
