#pragma once
// What the rest of the program uses of the style editor: its style records
// and the selection of its style list.  The main window's style editor
// (StyleEditorFrame) implements it; until it does, StyleEditorStandIn() serves
// the style records of StyleEditorFrame::MyStylesColl() without a list.
#include <QString>

class RecordColl;

class IStyleEditor {
public:
    virtual ~IStyleEditor() = default;

    // Every group style (SubmenuObj) and item style (ItemObj) by style name.
    virtual RecordColl& MyStylesColl() = 0;
    // 1 while a group style is selected in the list, 0 while an item style is.
    virtual int SelectedType() const = 0;
    // Selects that style in the list as a click does and shows it in the grids.
    virtual void ClickListItem(const QString& styleName) = 0;
    // Selects an available entry of the list: "G" a group style, else an item style.
    virtual void ClickNextAvailableListItem(const QString& letter) = 0;
    // Removes the style from the list and from MyStylesColl without a question.
    virtual void DeleteStyleDirect(const QString& styleName) = 0;
    // Adds a list entry and a custom style of default values under that name
    // to MyStylesColl.
    virtual void AddCustomGroupStyle(const QString& styleName) = 0;
    virtual void AddCustomItemStyle(const QString& styleName) = 0;
    // Gives a style's list entry the new name (key and text); the records are
    // the caller's.
    virtual void ChangeLViewText(const QString& oldName, const QString& newName) = 0;
};

// The style editor of the program until its control exists: works on
// StyleEditorFrame::MyStylesColl(), its SelectedType, SelectedGroup and
// SelectedItem, and keeps Constants::SelectedGroupStyleName and
// SelectedItemStyleName with the selection.
IStyleEditor& StyleEditorStandIn();
