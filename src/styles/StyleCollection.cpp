/*
 * Keeps the style records and the style list's selection state in one place, and rebuilds both
 * around the four permanent styles on request.
 */
#include "styles/StyleCollection.h"

#include "model/ItemObj.h"
#include "model/SubmenuObj.h"

namespace StyleEditorFrame {
RecordColl& MyStylesColl() {
    static RecordColl styles;
    return styles;
}

int SelectedType = 1;
QString SelectedGroup;
QString SelectedItem;
IGroupGrid* GroupRefObj = nullptr;
IItemGrid* ItemRefObj = nullptr;

void AddPermanentStyles() {
    RecordColl& styles = MyStylesColl();
    styles.Clear();
    auto add = [&](auto style, auto* grid, const QString& name) {
        // The grid pointers are read at the time of the call, so a record made while GroupRefObj
        // or ItemRefObj is nullptr keeps nullptr until its RefObj is set again.
        style->RefObj = grid;
        style->SetDefaultValues();
        styles.Add(style, name);
    };
    add(std::make_shared<SubmenuObj>(), GroupRefObj, QStringLiteral("Main Group Style"));
    add(std::make_shared<ItemObj>(), ItemRefObj, QStringLiteral("Main Items Style"));
    add(std::make_shared<SubmenuObj>(), GroupRefObj, QStringLiteral("Sub Groups Style"));
    add(std::make_shared<ItemObj>(), ItemRefObj, QStringLiteral("Sub Items Style"));
    SelectedGroup = QStringLiteral("Main Group Style");
    SelectedItem = QStringLiteral("Main Items Style");
    SelectedType = 1;
}
} // namespace StyleEditorFrame
