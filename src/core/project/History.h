#pragma once
// The edit history a project keeps: its undo and redo levels and their
// counts (editor/UndoFeature.h records, applies and explains them).
#include "model/MenuTree.h"
#include "model/RecordColl.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>

class IStyleEditor;

namespace UndoFeature {

constexpr int MaxLevels = 10;

struct UndoLevel {
    UndoLevel();
    // Makes the level empty: a new empty collection, an empty tree, kind 0,
    // no relation, relative key or style name.  The caption is kept.
    void Clear();

    std::shared_ptr<RecordColl> Objects;  // never null
    quint8 Kind = 0;
    QString Caption;
    qint32 Relation = 0;
    QString RelativeKey;
    QString StyleName;                    // the new name of a renamed style
    std::unique_ptr<MenuTree> Tree;       // never null
};

// The whole history and the parts of the main window it uses.
struct UndoState {
    std::array<UndoLevel, MaxLevels + 1> Undo;  // [1] newest; [0] unused
    std::array<UndoLevel, MaxLevels + 1> Redo;
    quint8 UndoCount = 0;
    quint8 RedoCount = 0;

    // ---- the main window's parts (empty: skipped)
    // The style editor; nullptr: StyleEditorStandIn().
    IStyleEditor* StyleEditorFrame = nullptr;
    // Rebuilds the style preview.
    std::function<void()> CreateStylePreviewFile;
    // The view-tab handler, called with the selected tab as both tabs to
    // refresh the view shown; the selected tab is TreeEditor's SelectedTabHandler.
    std::function<void(int& previousTab, int& newTab)> TabStrip1_TabClick;
};

} // namespace UndoFeature
