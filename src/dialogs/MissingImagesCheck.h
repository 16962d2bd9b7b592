#pragma once
// The missing-images notice's helpers.
#include <QString>

class QFont;

namespace ProjectFile {

// A path shortened in its middle with "..." until it fits width pixels in
// font; result keeps its text when the path cannot be shortened further.
void ShortenPathForLabel(const QString& path, int width, const QFont& font, QString& result);

} // namespace ProjectFile
