#pragma once
// Shortening a text, usually a path, to a width: while it is too wide, its
// middle character goes and one "..." stands where the cuts are.
#include <QFont>
#include <QString>

// The text as it fits `widthTwips` (15 twips to the pixel) in `font`; the
// shortest form when nothing more can be cut.
QString FitTextWithEllipsis(const QString& text, int widthTwips, const QFont& font);
