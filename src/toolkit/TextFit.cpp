/*
 * Shortens a text by repeated cuts at its middle, measuring again after each one.
 */
#include "toolkit/TextFit.h"

#include <QFontMetrics>

QString FitTextWithEllipsis(const QString& text, int widthTwips, const QFont& font) {
    constexpr int twipsPerPixel = 15;
    const QFontMetrics fm(font);
    QString t = text;
    while (fm.horizontalAdvance(t) * twipsPerPixel > widthTwips) {
        QString bare = t;
        bare.remove(QStringLiteral("..."));
        // Nothing left to cut: the shortest form is the answer.
        if (bare.size() <= 1) return t;
        // "abcdef" gives m = 3 and "ab...def"; the next round works on "abdef", with m = 2, and
        // gives "a...def".
        const qsizetype m = bare.size() / 2;
        t = bare.left(m - 1) + QStringLiteral("...") + bare.mid(m);
    }
    return t;
}
