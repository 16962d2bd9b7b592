/*
 * Holds the shared pick state, which starts out with nothing held and no row picked.
 */
#include "editor/PickedValues.h"

namespace PickedValues {
quint8 CopiedElementKind = 0;
bool ItemCopied = false;
bool GroupCopied = false;
bool ValuePicked = false;
qint32 CopiedItemSource = 0;
qint32 CopiedGroupSource = 0;
quint8 PickedRow = 0;
bool PickedRowIsStyle = false;
} // namespace PickedValues
