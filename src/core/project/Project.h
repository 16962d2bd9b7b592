#pragma once
// The open project: the one object that owns what a project file holds and
// what editing it keeps beside it.  There is one current project; the names
// the rest of the program knows it by (TreeEditor::tvTreeView(),
// StyleEditorFrame::MyStylesColl(), UndoFeature::State()) are references into
// it.  New project state belongs here.
#include "editor/MenuTree.h"
#include "editor/UndoFeature.h"
#include "model/RecordColl.h"

struct Project {
    // The menu tree: its first node is the main menu "M0".
    MenuTree Tree;
    // The style store, keyed by style name (letter case ignored).
    RecordColl Styles;
    // The edit history.
    UndoFeature::UndoState History;
};

// The open project.
Project& CurrentProject();
