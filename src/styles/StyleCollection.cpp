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
    auto group = [&](const QString& name) {
        auto style = std::make_shared<SubmenuObj>();
        style->RefObj = GroupRefObj;
        style->SetDefaultValues();
        styles.Add(style, name);
    };
    auto item = [&](const QString& name) {
        auto style = std::make_shared<ItemObj>();
        style->RefObj = ItemRefObj;
        style->SetDefaultValues();
        styles.Add(style, name);
    };
    group(QStringLiteral("Main Group Style"));
    item(QStringLiteral("Main Items Style"));
    group(QStringLiteral("Sub Groups Style"));
    item(QStringLiteral("Sub Items Style"));
    SelectedGroup = QStringLiteral("Main Group Style");
    SelectedItem = QStringLiteral("Main Items Style");
    SelectedType = 1;
}
} // namespace StyleEditorFrame
