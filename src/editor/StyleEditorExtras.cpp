/*
 * Checks style names, and shows a chosen style by filling its property grid and then copying its
 * values onto the sample elements in Constants::StylePreviewColl. Group values go to M0, item
 * values to I1, I2 and I3, and absent samples are skipped. The style's grid has to be registered
 * with RecordGridBinding first, or no style values are copied.
 */
#include "editor/StyleEditorExtras.h"

#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "editor/StyleEditorState.h"
#include "styles/StyleList.h"

namespace StyleEditorFrame {

// Case counts: "Blue" and "blue" are different names.
bool CheckExistingStyles(const QString& name) {
    return GetGroupColl().contains(name, Qt::CaseSensitive) || GetItemColl().contains(name, Qt::CaseSensitive);
}

void CopyMyStylesToStyleElement(const QString& name, const QString& kind) {
    RecordColl& sample = Constants::StylePreviewColl;
    if (!MyStylesColl().Contains(name)) return;
    const RecordPtr style = MyStylesColl().Item(name);
    const auto has = [&](const char* key) { return sample.Contains(QLatin1String(key)); };
    // Every kind other than "I" is handled as a group style.
    if (kind != QLatin1String("I")) {
        if (has("M0")) {
            if (auto* menu = dynamic_cast<MenuObj*>(sample.Item(QStringLiteral("M0")).get()))
                menu->HeaderText(StyleEditorFrame::SelectedGroupStyleName);
        }
        auto* group = dynamic_cast<SubmenuObj*>(style.get());
        // Put raises an error when the grid is missing, so the grid is checked first.
        if (!group || !RecordGridBinding::GridOf(*group)) return;
        RecordGridBinding::Put(*group);
        if (has("M0")) group->CopyStyleValuesToObject(*sample.Item(QStringLiteral("M0")));
        return;
    }
    auto* item = dynamic_cast<ItemObj*>(style.get());
    if (!item || !RecordGridBinding::GridOf(*item)) return;
    RecordGridBinding::Put(*item);
    for (const char* key : {"I1", "I2", "I3"}) {
        if (!has(key)) continue;
        auto& target = static_cast<ItemObj&>(*sample.Item(QLatin1String(key)));
        item->CopyStyleValuesToObject(target);
        if (QLatin1String(key) == QLatin1String("I2")) {
            // Only I2 is changed, and only after the copy, which would overwrite it; the style
            // keeps its own setting. "a.gif, When Submenu Exists" becomes "a.gif, Always", while
            // "n" stays.
            for (int s = 1; s <= 3; ++s) {
                QString arrow = target.HasSubmenuImageNew(s);
                if (arrow == QLatin1String("n")) continue;
                target.SetHasSubmenuImageNew(s, arrow.replace(QStringLiteral(", When Submenu Exists"), QStringLiteral(", Always")));
            }
        }
        target.ItemName1 = target.ItemName2 = target.ItemName3 = name;
    }
    if (!has("M0")) return;
    // The sample group shows no header, footer, background, border or effect
    // while an item style is shown.
    SubmenuObj plain;
    // The defaults go in first, since set later they would undo the values below.
    plain.SetDefaultValues();
    plain.HeaderShow = 0;
    plain.FooterShow = 0;
    plain.DistanceBetweenItems = 0;
    plain.BGColor = QStringLiteral("n");
    plain.MenuBorder(QStringLiteral("none"));
    plain.AppearsHow(QStringLiteral("0,0"));
    plain.CopyStyleValuesToObject(*sample.Item(QStringLiteral("M0")));
}

} // namespace StyleEditorFrame
