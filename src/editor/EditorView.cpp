/*
 * Passes editing requests on to one installed view. The pointer is not owned here, so the view has
 * to be removed with SetView(nullptr) before it is destroyed.
 */
#include "editor/EditorView.h"

#include "base/Constants.h"
#include "editor/TreeEditor.h"

namespace TreeEditor {
namespace {
EditorView* g_view = nullptr;
} // namespace

void SetView(EditorView* view) { g_view = view; }

void SelectNode(MenuTreeNode* node) {
    if (g_view) g_view->SelectNode(node);
}

void SelectNode(const QString& key) { SelectNode(tvTreeView().Find(key)); }

void SetIsDirty() {
    if (g_view) g_view->SetIsDirty();
    else Constants::IsDirty = true;
}

void CommitPropertyEdits() {
    if (g_view) g_view->CommitPropertyEdits();
}

int SelectedTab() { return g_view ? g_view->SelectedTab() : 1; }
} // namespace TreeEditor
