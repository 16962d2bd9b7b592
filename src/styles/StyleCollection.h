#pragma once
// The project's style records keyed by style name: item styles are ItemObj
// records, group styles SubmenuObj records.  The style editor owns this
// collection; until its control exists the collection lives here and is
// reached as StyleEditorFrame::MyStylesColl().
#include "model/RecordColl.h"

namespace StyleEditorFrame {
// Item(name) raises error 5 for a name that is not in the collection.
RecordColl& MyStylesColl();
} // namespace StyleEditorFrame
