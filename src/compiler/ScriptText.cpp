// The texts are joined piece by piece per record: built in one allocation each.
#define QT_USE_QSTRINGBUILDER
#include "compiler/ScriptText.h"

#include "base/Conversions.h"

#include <QRegularExpression>

#include <algorithm>

namespace ScriptText {

namespace {
// Escapes the line terminators of JavaScript, which end a literal.
void appendLineEscape(QString& out, QChar c) {
    switch (c.unicode()) {
    case 0x0D: out += QLatin1String("\\r"); break;
    case 0x0A: out += QLatin1String("\\n"); break;
    case 0x2028: out += QLatin1String("\\u2028"); break;
    case 0x2029: out += QLatin1String("\\u2029"); break;
    default: out += c; break;
    }
}

// Must list the same characters as appendLineEscape. One listed only here would reach its default
// branch and be copied unescaped.
bool isLineTerminator(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x0D || u == 0x0A || u == 0x2028 || u == 0x2029;
}
} // namespace

void AppendEscaped(QString& out, const QString& value, QChar quote) {
    // The characters between two escapes go on in one piece.
    const QChar* run = value.constData();
    // For an empty value the start equals the end, so the loop is skipped and the last append adds
    // nothing.
    const QChar* const end = run + value.size();
    for (const QChar* p = run; p != end; ++p) {
        const QChar c = *p;
        const bool own = c == u'\\' || c == quote;
        if (!own && !isLineTerminator(c)) continue;
        // The pending run goes out before the escape, which keeps the order. With an apostrophe as
        // quote, a'b appends a, then \', and the run restarts at b.
        out.append(run, p - run);
        if (own) {
            out += u'\\';
            out += c;
        } else {
            appendLineEscape(out, c);
        }
        run = p + 1;
    }
    // The tail after the last escape, or the whole value when nothing needed one.
    out.append(run, end - run);
}

QString EscapeLiteral(const QString& value, QChar quote) {
    // Most texts need no escape: they are returned as they are, uncopied.
    if (std::none_of(value.begin(), value.end(),
                     [quote](QChar c) { return c == u'\\' || c == quote || isLineTerminator(c); }))
        return value;
    QString out;
    // Leaves room for eight added characters; a value with more escapes just makes the string
    // grow.
    out.reserve(value.size() + 8);
    AppendEscaped(out, value, quote);
    return out;
}

QString EscapeLineBreaks(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) appendLineEscape(out, c);
    return out;
}

void AppendSingleQuoted(QString& out, const QString& value) {
    out += u'\'';
    AppendEscaped(out, value, u'\'');
    out += u'\'';
}

void AppendSingleQuotedOrN(QString& out, const QString& value) {
    // The match is exact and case-sensitive: "N" or "n " becomes a quoted literal.
    if (value == QLatin1String("n"))
        out += u'n';
    else
        AppendSingleQuoted(out, value);
}

QString SingleQuoted(const QString& value) {
    QString out;
    // Two more for the quotes; escapes may still make it grow.
    out.reserve(value.size() + 2);
    AppendSingleQuoted(out, value);
    return out;
}

QString DoubleQuoted(const QString& value) { return u'"' + EscapeLiteral(value, u'"') + u'"'; }

QString SingleQuotedOrN(const QString& value) {
    QString out;
    AppendSingleQuotedOrN(out, value);
    return out;
}

QString ScriptEscape(const QString& text) { return EscapeLiteral(text, u'"'); }

QString ScriptCode(const QString& script) {
    QString out;
    out.reserve(script.size());
    for (QChar c : script) {
        // An apostrophe needs no backslash inside a double-quoted literal, so alert("a") becomes
        // alert('a').
        if (c == u'"')
            out += u'\'';
        else
            appendLineEscape(out, c);
    }
    return out;
}

QString LinkText(const QString& url) {
    QString slashed = url;
    // Has to come before the escaping, whose own backslashes would otherwise turn into slashes
    // too: a\b gives a/b.
    slashed.replace(u'\\', u'/');
    return EscapeLiteral(slashed, u'"');
}

QString CommentText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A line end left in the text would end the comment and let the rest run as script. Tabs
        // are dropped as well, and no space takes their place.
        if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || (u >= 0x80 && u < 0xA0)) continue;
        out += c;
    }
    return out;
}

QString Number(float value) { return Conv::CStrSingle(value); }

QString GroupNameNumber(const QString& groupName) {
    // Compiled once and reused by later calls. One to nine digits are accepted, so "gr" with ten
    // digits gives n, as does "gr" alone.
    static const QRegularExpression generated(QStringLiteral("^gr([0-9]{1,9})$"));
    const auto m = generated.match(groupName);
    if (!m.hasMatch()) return QStringLiteral("n");
    // Going through a number drops leading zeros: "gr007" gives 7.
    return QString::number(m.captured(1).toLongLong());
}

QString StyleNumber(const QString& value) {
    // Compares with '0' to '9' so that digits of other scripts are refused. The text is returned
    // unchanged, so "007" keeps its zeros, unlike in GroupNameNumber.
    const bool digits = !value.isEmpty() && value.size() <= 9 &&
                        std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits ? value : QStringLiteral("n");
}

} // namespace ScriptText
