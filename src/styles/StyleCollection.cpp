#include "styles/StyleCollection.h"

namespace StyleEditorFrame {
RecordColl& MyStylesColl() {
    static RecordColl styles;
    return styles;
}
} // namespace StyleEditorFrame
