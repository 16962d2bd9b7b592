#include "publish/BodyTag.h"

#include <array>

namespace HtmlPage {

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// One past the '>' that ends a tag whose name ends at `from`: a quoted
// attribute value may hold '>'.  -1 when the page ends first.
qsizetype tagEnd(const QString& t, qsizetype from) {
    for (qsizetype i = from; i < t.size();) {
        const QChar c = t.at(i);
        if (c == u'>') return i + 1;
        ++i;
        if (c != u'=') continue;
        while (i < t.size() && isSpace(t.at(i))) ++i;
        if (i < t.size() && (t.at(i) == u'"' || t.at(i) == u'\'')) {
            const qsizetype close = t.indexOf(t.at(i), i + 1);
            if (close < 0) return -1;
            i = close + 1;
        }
    }
    return -1;
}

// Elements whose content is text up to their own end tag.
constexpr std::array<const char*, 9> kTextElements = {"script", "style",   "title",    "textarea", "xmp",
                                                      "iframe", "noembed", "noframes", "noscript"};

bool holdsText(const QString& name) {
    for (const char* e : kTextElements)
        if (name == QLatin1String(e)) return true;
    return false;
}

// The '<' of the end tag of the text element `name` at or after `from`, -1 when none.
qsizetype textEnd(const QString& t, const QString& name, qsizetype from) {
    const QString closing = QStringLiteral("</") + name;
    for (qsizetype at = t.indexOf(closing, from, Qt::CaseInsensitive); at >= 0;
         at = t.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + closing.size();
        if (after >= t.size() || isSpace(t.at(after)) || t.at(after) == u'/' || t.at(after) == u'>') return at;
    }
    return -1;
}

} // namespace

BodyTag FindBodyTag(const QString& t) {
    const qsizetype n = t.size();
    for (qsizetype i = t.indexOf(u'<'); i >= 0 && i + 1 < n; i = t.indexOf(u'<', i)) {
        const QChar next = t.at(i + 1);
        if (QStringView(t).mid(i).startsWith(QLatin1String("<!--"))) {
            // "<!-->" and "<!--->" are whole comments.
            if (QStringView(t).mid(i + 4).startsWith(u'>')) {
                i += 5;
                continue;
            }
            if (QStringView(t).mid(i + 4).startsWith(QLatin1String("->"))) {
                i += 6;
                continue;
            }
            const qsizetype end = t.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0) return {};
            i = end + 3;
        } else if (next == u'!' || next == u'?') {
            const qsizetype end = t.indexOf(u'>', i + 2);
            if (end < 0) return {};
            i = end + 1;
        } else if (next == u'/' && i + 2 < n && isLetter(t.at(i + 2))) {
            const qsizetype end = tagEnd(t, i + 2);
            if (end < 0) return {};
            i = end;
        } else if (isLetter(next)) {
            qsizetype j = i + 1;
            while (j < n && !isSpace(t.at(j)) && t.at(j) != u'/' && t.at(j) != u'>') ++j;
            const QString name = t.mid(i + 1, j - i - 1).toLower();
            const qsizetype end = tagEnd(t, j);
            if (name == QLatin1String("body")) return {i, end};
            if (end < 0) return {};
            i = end;
            if (holdsText(name)) {
                i = textEnd(t, name, end);
                if (i < 0) return {};
            }
        } else {
            ++i;
        }
    }
    return {};
}

} // namespace HtmlPage
