#pragma once
// The editing window as the windows' commands reach it: making a node
// current, marking the project changed, ending the grids' open edit and
// telling which view is in front.  The main window installs its editor here
// when it loads; without one (a window tested alone) a node is made current
// by nobody, the changed flag is set directly, there is no edit to end and
// the menu tree is the view in front.
#include <QString>

class MenuTreeNode;

class EditorView {
public:
    virtual ~EditorView() = default;
    virtual void SelectNode(MenuTreeNode* node) = 0;
    virtual void SetIsDirty() = 0;
    virtual void CommitPropertyEdits() = 0;
    // 1 the menu tree, another value the style editor.
    virtual int SelectedTab() const = 0;
};

namespace TreeEditor {
// Installs (or, with nullptr, removes) the windows' editor.
void SetView(EditorView* view);
// Makes node current in the installed editor.
void SelectNode(MenuTreeNode* node);
// The node of that key made current (nullptr when the tree has no such node:
// the grids' edit is only committed).
void SelectNode(const QString& key);
// Marks the project changed.
void SetIsDirty();
// Makes the grids leave the cell being edited.
void CommitPropertyEdits();
// The view tab in front.
int SelectedTab();
} // namespace TreeEditor
