#include "editor/UndoCommands.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/IStyleEditor.h"
#include "editor/MenuEditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace UndoFeature {

namespace {

// The commands, shown as the history tells.
class Commands final : public IHistoryView {
public:
    QPointer<QAction> undo;
    QPointer<QAction> redo;
    QMetaObject::Connection undoClick;
    QMetaObject::Connection redoClick;

    Commands() { SetHistoryView(this); }
    // The history outlives the commands at the program's end.
    ~Commands() override {
        if (HistoryView() == this) SetHistoryView(nullptr);
    }

    void CaptionChanged(bool isRedo, const QString& caption) override {
        ChangeCaption(isRedo ? mnuRedo() : mnuUndo(), caption);
    }
    void CountsChanged(bool undoEnabled, bool redoEnabled) override {
        mnuUndo()->setEnabled(undoEnabled);
        mnuRedo()->setEnabled(redoEnabled);
    }
};

Commands& commands() {
    static Commands c;
    return c;
}

// The commands hear the history from the library's start on.
[[maybe_unused]] const bool kWatching = (commands(), true);

// A command the history makes for itself when the window gave none.
QAction* ownCommand(const QString& caption, void (*click)(), QMetaObject::Connection& connection) {
    auto* action = new QAction(caption, QCoreApplication::instance());
    connection = QObject::connect(action, &QAction::triggered, [click] { click(); });
    return action;
}

// A level that does not fit the model cannot be used, nor can any level
// behind it: the history is emptied and the user told.
void levelDoesNotFit(bool undo) {
    ResetUndoRedo();
    APIsConstants::ShowMessageBox(
        undo ? QStringLiteral("The last change cannot be undone, because the menu no longer matches the undo "
                              "history.\n\nThe menu has not been changed. The undo and redo history has been "
                              "cleared.")
             : QStringLiteral("The last change cannot be redone, because the menu no longer matches the redo "
                              "history.\n\nThe menu has not been changed. The undo and redo history has been "
                              "cleared."),
        APIsConstants::vbExclamation, Constants::AppTitle());
}

// After an apply: the tree's selected node becomes current (or, when the
// tree has none, the current node again or the main menu), and the project
// is marked changed.
void afterApply() {
    MenuTree& tree = TreeEditor::tvTreeView();
    MenuTreeNode* node = tree.SelectedItem();
    if (!node) node = tree.Find(Constants::CurrentNode);
    if (!node) node = tree.First();
    TreeEditor::SelectNode(node);
    TreeEditor::SetIsDirty();
    PreviewStyles();
}

} // namespace

WindowParts& Window() {
    static WindowParts parts;
    return parts;
}

void PreviewStyles() {
    if (Window().CreateStylePreviewFile) Window().CreateStylePreviewFile();
}

IStyleEditor& StyleEditor() {
    IStyleEditor* editor = Window().StyleEditorFrame;
    return editor ? *editor : StyleEditorStandIn();
}

HeldStylePreview::HeldStylePreview() : slot_(Window().CreateStylePreviewFile), build_(std::exchange(slot_, {})) {
    if (build_) slot_ = [this] { wanted_ = true; };
}

HeldStylePreview::~HeldStylePreview() {
    if (!released_) slot_ = build_;
}

void HeldStylePreview::Release() { Release(build_); }

void HeldStylePreview::Release(const std::function<void()>& build) {
    if (released_) return;
    released_ = true;
    slot_ = build_;
    if (wanted_ && build_ && build) build();
}

// ================================================================ the commands
void SetCommands(QAction* undo, QAction* redo) {
    Commands& c = commands();
    QObject::disconnect(c.undoClick);
    QObject::disconnect(c.redoClick);
    c.undo = undo;
    c.redo = redo;
    if (undo) c.undoClick = QObject::connect(undo, &QAction::triggered, [] { mnuUndo_Click(); });
    if (redo) c.redoClick = QObject::connect(redo, &QAction::triggered, [] { mnuRedo_Click(); });
    UpdateUndoRedoMenus();
}

QAction* mnuUndo() {
    Commands& c = commands();
    if (!c.undo) c.undo = ownCommand(QStringLiteral("Undo"), &mnuUndo_Click, c.undoClick);
    return c.undo;
}

QAction* mnuRedo() {
    Commands& c = commands();
    if (!c.redo) c.redo = ownCommand(QStringLiteral("Redo"), &mnuRedo_Click, c.redoClick);
    return c.redo;
}

void mnuUndo_Click() {
    TreeEditor::CommitPropertyEdits();
    PerformUndo();
}

void mnuRedo_Click() {
    TreeEditor::CommitPropertyEdits();
    PerformRedo();
}

// ================================================================ undo and redo
void PerformUndo() {
    UndoState& s = State();
    if (s.UndoCount == 0) return;
    if (!ApplyUndoLevel(s.Undo[1].Kind, StyleEditor())) return levelDoesNotFit(true);
    PushRedoStep();
    afterApply();
    if (Window().TabStrip1_TabClick) {
        int tab = TreeEditor::Editor().SelectedTab();
        int previous = tab;
        Window().TabStrip1_TabClick(previous, tab);
    }
}

void PerformRedo() {
    UndoState& s = State();
    if (s.RedoCount == 0) return;
    if (!ApplyRedoLevel(s.Redo[1].Kind, StyleEditor())) return levelDoesNotFit(false);
    PushUndoStep(true);
    afterApply();
}

} // namespace UndoFeature
