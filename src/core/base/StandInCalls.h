#pragma once
// The least forms of windows and controls that other parts of the program
// will replace record here each call they receive that has no effect of its
// own yet ("frmImageManager.DeleteImage", ...), so that the callers' paths can
// be followed until the real parts are in place.
#include <QString>
#include <QStringList>

namespace StandInCalls {

void Record(const QString& call);
// Every call recorded since the last Clear, oldest first.
const QStringList& Log();
void Clear();

} // namespace StandInCalls
