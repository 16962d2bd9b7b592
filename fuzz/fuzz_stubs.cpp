// What the PNG reader needs of the rest of the program, for the fuzz entry point,
// which is built from the reader's own sources only.
#include "base/APIsConstants.h"
#include "base/Constants.h"

namespace APIsConstants {
int ShowMessageBox(const QString&, int, const QString&, const QString&, const QString&) { return vbOK; }
} // namespace APIsConstants

namespace Constants {
QString AppTitle() { return QStringLiteral("Orvanta PRO"); }
qint16 TwipsPerPixelX = 15;
qint16 TwipsPerPixelY = 15;
} // namespace Constants
