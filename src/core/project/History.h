#pragma once
// The edit history a project keeps: its undo and redo levels and their
// counts (editor/UndoFeature.h records, applies and explains them).
#include "model/MenuTree.h"
#include "model/RecordColl.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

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

// Who shows the history's Undo and Redo commands: told each time a command
// takes a new caption or the commands are enabled by the counts.
class IHistoryView {
public:
    virtual ~IHistoryView() = default;
    virtual void CaptionChanged(bool redo, const QString& caption) = 0;
    virtual void CountsChanged(bool undoEnabled, bool redoEnabled) = 0;
};

// The whole history.
struct UndoState {
    std::array<UndoLevel, MaxLevels + 1> Undo;  // [1] newest; [0] unused
    std::array<UndoLevel, MaxLevels + 1> Redo;
    quint8 UndoCount = 0;
    quint8 RedoCount = 0;
    // The captions of the Undo and Redo commands.
    QString UndoCaption = QStringLiteral("Undo");
    QString RedoCaption = QStringLiteral("Redo");
};

} // namespace UndoFeature
