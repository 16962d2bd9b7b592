#pragma once
// What the rest of the program uses of the style editor: its style records,
// the selection of its style lists, and what it hears of the history's
// changes to them.  The main window's style editor (orvStyleEditor)
// implements it and is installed as UndoFeature::Window().StyleEditorFrame;
// StyleEditorStandIn() serves the same members straight from the style
// store and the editor's state (namespace StyleEditorFrame), for callers
// that run without a main window.
#include "editor/UndoFeature.h"

#include <QString>

class RecordColl;

class IStyleEditor : public UndoFeature::IStyleListView {
public:
    // Every group style (SubmenuObj) and item style (ItemObj) by style name.
    virtual RecordColl& MyStylesColl() = 0;
    // 1 while a group style is selected in the list, 0 while an item style is.
    int SelectedType() const override = 0;
    // Selects that style in the list as a click does and shows it in the grids.
    void ClickListItem(const QString& styleName) override = 0;
    // Selects an available entry of the list: "G" a group style, else an item style.
    void ClickNextAvailableListItem(const QString& letter) override = 0;
    // Removes the style from the list and from MyStylesColl without a question.
    virtual void DeleteStyleDirect(const QString& styleName) = 0;
    // Adds a list entry and a custom style of default values under that name
    // to MyStylesColl.
    virtual void AddCustomGroupStyle(const QString& styleName) = 0;
    virtual void AddCustomItemStyle(const QString& styleName) = 0;
    // Gives a style's list entry the new name (key and text); the records are
    // the caller's.
    virtual void ChangeLViewText(const QString& oldName, const QString& newName) = 0;

    // ---- the history's changes: the lists are shown again
    void StyleAdded(const QString& name, bool group) override;
    void StyleDeleted(const QString& name) override;
    void StyleRenamed(const QString& oldName, const QString& newName) override;
    // StyleEditorFrame::SelectedGroupStyleName or SelectedItemStyleName.
    QString SelectedStyle(bool group) const override;
};

// The style store as an IStyleEditor (the control, when placed, is told of
// every change the store makes).
IStyleEditor& StyleEditorStandIn();
