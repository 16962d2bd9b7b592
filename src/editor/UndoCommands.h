#pragma once
// The history's Edit > Undo and Edit > Redo commands, and the main window's
// parts that carrying a step out uses: the commands show the captions and
// the counts the history (editor/UndoFeature.h) keeps; an applied level is
// shown in the menu tree, the style editor and the style preview.
#include "editor/UndoFeature.h"

#include <functional>

class IStyleEditor;
class QAction;

namespace UndoFeature {

// The main window's parts (empty: skipped).
struct WindowParts {
    // The style editor; nullptr: StyleEditorStandIn().
    IStyleEditor* StyleEditorFrame = nullptr;
    // Rebuilds the style preview.
    std::function<void()> CreateStylePreviewFile;
    // The view-tab handler, called with the selected tab as both tabs to
    // refresh the view shown; the selected tab is TreeEditor's SelectedTabHandler.
    std::function<void(int& previousTab, int& newTab)> TabStrip1_TabClick;
};
WindowParts& Window();
// Rebuilds the style preview when the window gave a builder.
void PreviewStyles();
IStyleEditor& StyleEditor();

// Holds back the style preview builds asked for while it lives: they become
// one build, made by Release, or none when nothing asked.  Without Release
// the builder is given back unused.
class HeldStylePreview {
public:
    HeldStylePreview();
    ~HeldStylePreview();
    HeldStylePreview(const HeldStylePreview&) = delete;
    HeldStylePreview& operator=(const HeldStylePreview&) = delete;
    void Release();
    // As Release, but the build asked for is made by `build` instead.
    void Release(const std::function<void()>& build);

private:
    std::function<void()>& slot_;
    std::function<void()> build_;
    bool wanted_ = false;
    bool released_ = false;
};

// Gives the history the window's Undo and Redo commands (nullptr: commands of
// its own, captioned "Undo" and "Redo").  Triggering them runs
// mnuUndo_Click and mnuRedo_Click; the window connects nothing itself.  The
// commands take their captions as every other command does (ChangeCaption).
void SetCommands(QAction* undo, QAction* redo);
QAction* mnuUndo();
QAction* mnuRedo();
// Edit > Undo and Edit > Redo: commit the grids' edits, then PerformUndo or PerformRedo.
void mnuUndo_Click();
void mnuRedo_Click();

// Edit > Undo's body: applies undo level 1, moves it to the redo stack, makes
// the tree's selected node current, marks the project changed, rebuilds the
// style preview and refreshes the view.  Nothing while the undo stack is
// empty.  A level that does not fit the model empties both histories and
// tells the user.
void PerformUndo();
// Edit > Redo's body, the same the other way (without the view refresh).
void PerformRedo();

} // namespace UndoFeature
