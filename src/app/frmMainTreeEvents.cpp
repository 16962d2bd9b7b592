// The menu tree as an editing surface: a node's label edited in place is an
// undoable edit of the item texts or the group's header text, F2 and a
// second click start editing, Delete deletes, a right click (or Shift+F10,
// the Menu key) opens the popup of the current node's kind, and collapsing
// keeps the grids in step.
#include "app/frmMain.h"
#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "editor/MenuEditor.h"
#include "editor/TreeViewAdapter.h"
#include "editor/UndoFeature.h"
#include "model/RecordColl.h"
#include "model/RecordObj.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int kKeyF2 = 113;
constexpr int kKeyDelete = 46;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kCtrl = 2;
// LastClickedKey when no node counts as clicked.
const QString kNoNode = QStringLiteral("X");
} // namespace

void frmMain::tvTreeView_BeforeLabelEdit(bool& /*cancel*/) {}

void frmMain::tvTreeView_AfterLabelEdit(bool& cancel, QString& newString) {
    namespace U = UndoFeature;
    const QString key = Constants::CurrentNode;
    MenuTreeNode* node = TreeEditor::CurrentNode();
    if (!node) return;
    const RecordPtr element = Constants::ElementColl.Item(key);
    const bool item = key.startsWith(u'I');
    // The label shown joins an item's differing state texts: handed back as
    // it stands, it names no new text and must not overwrite the states.
    const bool unchanged = newString == node->Text();
    const QString groupName = item ? QString() : element->GetMember(QStringLiteral("GroupName")).toString();

    // A group's label carries " {name}": typed back unchanged it is dropped;
    // braces holding anything else stay part of the header text.  Only a
    // label that holds a "{" is cut, so "gr4x" on group gr4 stays whole.
    if (!item && !newString.isEmpty() && newString.contains(u'{')) {
        const QString last = newString.split(u'{').constLast();
        if (last.size() > 1) {
            const QString name = last.left(last.size() - 1);
            const qsizetype keep = newString.size() - name.size() - 2;
            if (name == groupName && keep >= 0) {
                newString = newString.left(keep);
                if (newString.endsWith(u' ')) newString.chop(1);
            }
        }
    }

    U::OpenStep(U::Kind::ElementValue,
                item ? QStringLiteral("Undo Group <Item Text> Value") : QStringLiteral("Undo Group <Header Text> Value"));
    U::SaveObjectForUndo(key);
    // An unchanged label is still one step, as every finished label edit is,
    // and changes nothing.
    if (!unchanged && item) {
        for (const char* member : {"ItemName1", "ItemName2", "ItemName3"})
            element->SetMember(QLatin1String(member), newString);
        RecordGridBinding::Put(*element);
        node->SetText(newString);
    } else if (!unchanged) {
        element->SetMember(QStringLiteral("HeaderText"), newString);
        RecordGridBinding::Put(*element);
        node->SetText(newString + QStringLiteral(" {") + groupName + u'}');
    }
    U::SaveObjectForRedo(key);
    SetIsDirty();
    cancel = true;
}

void frmMain::tvTreeView_Collapse(MenuTreeNode* /*node*/) {
    SizeScrollBars();
    TreeEditor::SelectNode(TreeEditor::tvTreeView().SelectedItem());
}

void frmMain::tvTreeView_Expand(MenuTreeNode* /*node*/) { SizeScrollBars(); }

void frmMain::tvTreeView_KeyUp(int keyCode, int /*shift*/) {
    const QString key = Constants::CurrentNode;
    if (keyCode == kKeyF2) {
        TreeAdapter->StartLabelEdit();
    } else if (keyCode == kKeyDelete) {
        if (key.startsWith(u'I')) {
            if (mnuItemDeleteItem->isEnabled()) mnuItemDeleteItem_Click();
        } else if (key.startsWith(u'S')) {
            mnuSubmenuDeleteSubmenu_Click();
        }
    }
}

void frmMain::tvTreeView_MouseDown(int /*button*/, int /*shift*/, int x, int y) {
    if (!TreeAdapter->HitTest(x, y)) return;
    // The current node gives up the highlight SelectNode gave it.
    if (MenuTreeNode* current = TreeEditor::CurrentNode()) TreeEditor::Detail::SetWindowColours(current);
}

namespace {
// The popup of the current node's kind: the main menu's, a group's or an item's.
QMenu* currentNodePopup(QMenu* mainMenu, QMenu* group, QMenu* item) {
    const QString key = Constants::CurrentNode;
    if (key.startsWith(u'M')) return mainMenu;
    if (key.startsWith(u'S')) return group;
    if (key.startsWith(u'I')) return item;
    return nullptr;
}
} // namespace

void frmMain::tvTreeView_MouseUp(int button, int shift, int x, int y) {
    MenuTreeNode* hit = TreeAdapter->HitTest(x, y);
    if (!hit || Constants::FPMode) return;
    if (button == kRightButton && shift != kCtrl) {
        HideGroupActionMenus();
        ShowPopupMenu(currentNodePopup(mnuMenuPopup, mnuSubmenuPopup, mnuItemPopup));
    } else if (button == kLeftButton) {
        // A click on the expand arrow, the icon or beside the text is not a
        // click on the label: it never starts editing, and the next click on
        // the label counts as the first.
        if (!TreeAdapter->OnLabel(x, y)) {
            TreeEditor::LastClickedKey = kNoNode;
        } else if (hit->Key() == TreeEditor::LastClickedKey) {
            TreeAdapter->StartLabelEdit();
            TreeEditor::LastClickedKey = kNoNode;
        } else {
            TreeEditor::LastClickedKey = hit->Key();
        }
    }
}

void frmMain::tvTreeView_ContextMenuKey(const QPoint& at) {
    if (Constants::FPMode || !TreeEditor::CurrentNode()) return;
    HideGroupActionMenus();
    ShowPopupMenu(currentNodePopup(mnuMenuPopup, mnuSubmenuPopup, mnuItemPopup), at);
}

void frmMain::tvTreeView_DblClick() { TreeEditor::LastClickedKey = kNoNode; }
