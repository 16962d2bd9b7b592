/*
 * Appends call texts to one process-wide list, without a lock.
 */
#include "base/StandInCalls.h"

namespace StandInCalls {

namespace {
QStringList& calls() {
    static QStringList list;
    return list;
}
} // namespace

void Record(const QString& call) { calls().append(call); }

// A live reference, not a snapshot: a later Clear empties it too.
const QStringList& Log() { return calls(); }

void Clear() { calls().clear(); }

} // namespace StandInCalls
