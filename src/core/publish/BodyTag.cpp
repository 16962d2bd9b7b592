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

// Whether an end tag's or a start tag's name ends at `at`.
bool nameEndsAt(const QString& t, qsizetype at) {
    return at < t.size() && (isSpace(t.at(at)) || t.at(at) == u'/' || t.at(at) == u'>');
}

// The '<' of the end tag of the text element `name` at or after `from`, -1 when none.
qsizetype textEnd(const QString& t, const QString& name, qsizetype from) {
    const QString closing = QStringLiteral("</") + name;
    for (qsizetype at = t.indexOf(closing, from, Qt::CaseInsensitive); at >= 0;
         at = t.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
        if (nameEndsAt(t, at + closing.size())) return at;
    }
    return -1;
}

// The '<' of the end tag of a script whose text begins at `from`, -1 when
// none.  Comment marks in a script are script text, except that an old
// page's script hidden in "<!--" may write a whole script element of its own
// (document.write("<script ...></script>")): the browser takes such an inner
// "</script" for the inner script's end, not for this one's, until a "-->"
// closes the hidden run.  One pass, each character looked at once.
qsizetype scriptEnd(const QString& t, qsizetype from) {
    enum class In { Text, Hidden, InnerScript } in = In::Text;
    qsizetype hiddenFrom = 0;   // the first '-' of the "<!--" that hid the run
    auto at = [&](qsizetype i, QLatin1String s) { return QStringView(t).mid(i).startsWith(s, Qt::CaseInsensitive); };
    for (qsizetype i = from; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'>') {
            if (in != In::Text && i - 2 >= hiddenFrom && t.at(i - 1) == u'-' && t.at(i - 2) == u'-') in = In::Text;
        } else if (c != u'<') {
            continue;
        } else if (at(i, QLatin1String("</script")) && nameEndsAt(t, i + 8)) {
            if (in != In::InnerScript) return i;
            in = In::Hidden;
            i += 7;
        } else if (in == In::Text && at(i, QLatin1String("<!--"))) {
            in = In::Hidden;
            hiddenFrom = i + 2;
            i += 3;
        } else if (in == In::Hidden && at(i, QLatin1String("<script")) && nameEndsAt(t, i + 7)) {
            in = In::InnerScript;
            i += 6;
        }
    }
    return -1;
}

} // namespace

BodyTag FindBodyTag(const QString& t) {
    const qsizetype n = t.size();
    // A page that ends inside a comment, a tag or a text run has no place at its end either.
    BodyTag inside;
    inside.EndsInside = true;
    // Templates open: their content, nested templates included, is no part
    // of the page's body, and a BODY tag there is ignored by the browser.
    qsizetype templates = 0;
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
            if (end < 0) return inside;
            i = end + 3;
        } else if (next == u'!' || next == u'?') {
            const qsizetype end = t.indexOf(u'>', i + 2);
            if (end < 0) return inside;
            i = end + 1;
        } else if (next == u'/' && i + 2 < n && isLetter(t.at(i + 2))) {
            qsizetype j = i + 2;
            while (j < n && !nameEndsAt(t, j)) ++j;
            if (templates > 0 && QStringView(t).mid(i + 2, j - i - 2).compare(QLatin1String("template"),
                                                                              Qt::CaseInsensitive) == 0)
                --templates;
            const qsizetype end = tagEnd(t, j);
            if (end < 0) return inside;
            i = end;
        } else if (isLetter(next)) {
            qsizetype j = i + 1;
            while (j < n && !nameEndsAt(t, j)) ++j;
            const QString name = t.mid(i + 1, j - i - 1).toLower();
            const qsizetype end = tagEnd(t, j);
            if (name == QLatin1String("body") && templates == 0) return {i, end};
            if (end < 0) return inside;
            i = end;
            if (name == QLatin1String("template")) ++templates;
            if (name == QLatin1String("script")) i = scriptEnd(t, end);
            else if (holdsText(name)) i = textEnd(t, name, end);
            if (i < 0) return inside;
        } else {
            ++i;
        }
    }
    if (templates > 0) return inside;
    return {};
}

} // namespace HtmlPage
