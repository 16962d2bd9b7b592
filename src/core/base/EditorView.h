#pragma once
// The editing window as the document's operations reach it.  The history,
// after it has applied a level, makes a node current and marks the project
// changed; it ends the grids' open edit before it reads a record; the style
// store asks which view is in front.  The windows install their editor here
// when they load; without one (the document alone) a node is made current
// by nobody, the changed flag is set directly, there is no edit to end and
// the menu tree is the view in front.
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
// Marks the project changed.
void SetIsDirty();
// Makes the grids leave the cell being edited.
void CommitPropertyEdits();
// The view tab in front.
int SelectedTab();
} // namespace TreeEditor
