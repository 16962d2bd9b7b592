#pragma once
// The style store a record takes a style's values from when a row or a
// picked value names a style: the open project's, which the style editor
// knows as StyleEditorFrame::MyStylesColl().  Declared here for the records;
// project/Project.cpp, which owns the store, defines it.
class RecordColl;

RecordColl& OpenStyleStore();
