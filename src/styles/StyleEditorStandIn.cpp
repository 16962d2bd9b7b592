/*
 * Serves the style editor's interface straight from the shared style collection, with no list
 * widget behind it. Selecting a style records its kind and name in StyleEditorFrame and repeats
 * the name in Constants, while adding and deleting work on the collection alone. One instance,
 * created on the first call of StyleEditorStandIn, serves all callers.
 */
#include "styles/IStyleEditor.h"

#include "base/Constants.h"
#include "model/ItemObj.h"
#include "model/SubmenuObj.h"
#include "styles/StyleCollection.h"

namespace {

class StandIn final : public IStyleEditor {
public:
    RecordColl& MyStylesColl() override { return StyleEditorFrame::MyStylesColl(); }
    int SelectedType() const override { return StyleEditorFrame::SelectedType; }

    // The record's class decides the kind: a SubmenuObj sets type 1, anything else type 0. An
    // unknown name returns first, since Item raises an error for it, and the selection stays as it
    // was.
    void ClickListItem(const QString& styleName) override {
        if (!MyStylesColl().Contains(styleName)) return;
        const RecordPtr style = MyStylesColl().Item(styleName);
        if (dynamic_cast<SubmenuObj*>(style.get())) {
            StyleEditorFrame::SelectedType = 1;
            StyleEditorFrame::SelectedGroup = Constants::SelectedGroupStyleName = styleName;
        } else {
            StyleEditorFrame::SelectedType = 0;
            StyleEditorFrame::SelectedItem = Constants::SelectedItemStyleName = styleName;
        }
    }

    // "G" asks for a group style, any other text for an item style. The first match in collection
    // order is selected; with no match nothing changes.
    void ClickNextAvailableListItem(const QString& letter) override {
        const bool group = letter == QLatin1String("G");
        for (const RecordColl::Entry& e : MyStylesColl()) {
            if ((dynamic_cast<SubmenuObj*>(e.Item.get()) != nullptr) == group) {
                ClickListItem(e.Key);
                return;
            }
        }
    }

    void DeleteStyleDirect(const QString& styleName) override {
        if (MyStylesColl().Contains(styleName)) MyStylesColl().Remove(styleName);
    }

    void AddCustomGroupStyle(const QString& styleName) override {
        if (MyStylesColl().Contains(styleName)) return;
        auto style = std::make_shared<SubmenuObj>();
        style->RefObj = StyleEditorFrame::GroupRefObj;
        style->SetDefaultValues();
        MyStylesColl().Add(style, styleName);
    }

    void AddCustomItemStyle(const QString& styleName) override {
        if (MyStylesColl().Contains(styleName)) return;
        auto style = std::make_shared<ItemObj>();
        style->RefObj = StyleEditorFrame::ItemRefObj;
        style->SetDefaultValues();
        MyStylesColl().Add(style, styleName);
    }

    void ChangeLViewText(const QString&, const QString&) override {}
};

} // namespace

IStyleEditor& StyleEditorStandIn() {
    static StandIn editor;
    return editor;
}
