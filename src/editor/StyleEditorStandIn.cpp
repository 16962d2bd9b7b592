/*
 * Ties the IStyleEditor interface to the shared state in StyleEditorFrame. Notices of an added,
 * deleted or renamed style go on to the placed control, while StoreEditor forwards its operations
 * and holds no data of its own.
 */
#include "editor/IStyleEditor.h"

#include "base/Constants.h"
#include "editor/StyleEditorState.h"

// The name and kind are dropped here: the control is only told to show its lists again.
void IStyleEditor::StyleAdded(const QString& /*name*/, bool /*group*/) { StyleEditorFrame::ListsChanged(); }
void IStyleEditor::StyleDeleted(const QString& /*name*/) { StyleEditorFrame::ListsChanged(); }
void IStyleEditor::StyleRenamed(const QString& /*oldName*/, const QString& /*newName*/) {
    StyleEditorFrame::ListsChanged();
    // ListsChanged tests for a control itself; this direct call on the view needs its own test.
    if (StyleEditorFrame::View()) StyleEditorFrame::View()->UpdateStyleTitles();
}
// Gives the style of that kind selected last, even while a style of the other kind is the current
// selection.
QString IStyleEditor::SelectedStyle(bool group) const {
    return group ? StyleEditorFrame::SelectedGroupStyleName : StyleEditorFrame::SelectedItemStyleName;
}

namespace {

// The style store reached as an IStyleEditor: the control's members work
// on it, so the program behaves the same with or without the control.
class StoreEditor final : public IStyleEditor {
public:
    RecordColl& MyStylesColl() override { return StyleEditorFrame::MyStylesColl(); }
    int SelectedType() const override { return StyleEditorFrame::SelectedType; }
    void ClickListItem(const QString& styleName) override { StyleEditorFrame::ClickListItem(styleName); }
    void ClickNextAvailableListItem(const QString& letter) override {
        StyleEditorFrame::ClickNextAvailableListItem(letter);
    }
    void DeleteStyleDirect(const QString& styleName) override { StyleEditorFrame::DeleteStyleDirect(styleName); }
    void AddCustomGroupStyle(const QString& styleName) override { StyleEditorFrame::AddCustomGroupStyle(styleName); }
    void AddCustomItemStyle(const QString& styleName) override { StyleEditorFrame::AddCustomItemStyle(styleName); }
    void ChangeLViewText(const QString& oldName, const QString& newName) override {
        StyleEditorFrame::ChangeLViewText(oldName, newName);
    }
};

} // namespace

IStyleEditor& StyleEditorStandIn() {
    // Built on the first call and shared by every caller.
    static StoreEditor editor;
    return editor;
}
