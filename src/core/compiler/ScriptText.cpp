// The texts are joined piece by piece per record: built in one allocation each.
#define QT_USE_QSTRINGBUILDER
#include "compiler/ScriptText.h"

#include "base/Conversions.h"

#include <algorithm>

namespace ScriptText {

namespace {
// The longest escape of one character (\u2028).
constexpr qsizetype kLongestEscape = 6;

// Writes the line escape of c at p and returns the end, or null when c is
// no line terminator.
inline char16_t* putLineEscape(char16_t* p, char16_t c) {
    switch (c) {
    case 0x0D: *p++ = u'\\'; *p++ = u'r'; return p;
    case 0x0A: *p++ = u'\\'; *p++ = u'n'; return p;
    case 0x2028:
    case 0x2029:
        for (char16_t e : {u'\\', u'u', u'2', u'0', u'2'}) *p++ = e;
        *p++ = c == 0x2028 ? u'8' : u'9';
        return p;
    default: return nullptr;
    }
}

// The text's UTF-16 code units, for a loop that writes them on.
struct Units {
    const char16_t* b;
    const char16_t* e;
    const char16_t* begin() const { return b; }
    const char16_t* end() const { return e; }
};
inline Units units(QStringView text) { return {text.utf16(), text.utf16() + text.size()}; }

// True for the characters that may need an escape: the line terminators
// and the printable ASCII marks a literal or a link treats specially.
inline bool mayNeedEscape(char16_t c) {
    return c == u'\\' || c == u'"' || c == u'\'' || c == 0x0D || c == 0x0A || (c | 1) == 0x2029;
}

// Escapes the line terminators of JavaScript, which end a literal.
void appendLineEscape(QString& out, QChar c) {
    char16_t escape[kLongestEscape];
    if (const char16_t* end = putLineEscape(escape, c.unicode()))
        out.append(reinterpret_cast<const QChar*>(escape), end - escape);
    else
        out += c;
}

bool isLineTerminator(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x0D || u == 0x0A || u == 0x2028 || u == 0x2029;
}

bool isStyleNumber(QStringView value) {
    return !value.isEmpty() && value.size() <= 9 &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The string forms write through a writer of their own thread, into room kept between calls.
template <class Put>
void appendWritten(QString& out, Put put) {
    thread_local Room room;
    Writer writer(room);
    put(writer);
    const QStringView written = writer.View(0, writer.Size());
    out.append(written.data(), written.size());
}
} // namespace

void AppendEscaped(QString& out, const QString& value, QChar quote) {
    appendWritten(out, [&](Writer& w) { w.PutEscaped(value, quote.unicode()); });
}

QString EscapeLiteral(const QString& value, QChar quote) {
    // Most texts need no escape: they are returned as they are, uncopied.
    if (std::none_of(value.begin(), value.end(),
                     [quote](QChar c) { return c == u'\\' || c == quote || isLineTerminator(c); }))
        return value;
    QString out;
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
    if (value == QLatin1String("n"))
        out += u'n';
    else
        AppendSingleQuoted(out, value);
}

QString SingleQuoted(const QString& value) {
    QString out;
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
    appendWritten(out, [&](Writer& w) { w.PutCode(script); });
    return out;
}

QString LinkText(const QString& url) {
    QString out;
    appendWritten(out, [&](Writer& w) { w.PutLink(url); });
    return out;
}

QString CommentText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || (u >= 0x80 && u < 0xA0)) continue;
        out += c;
    }
    return out;
}

QString Number(float value) { return Conv::CStrSingle(value); }

QString GroupNameNumber(const QString& groupName) {
    // "gr" and one to nine ASCII digits (a final line break allowed), read
    // by hand: every group of a build asks.
    QStringView digits(groupName);
    if (digits.endsWith(u'\n')) digits.chop(1);
    if (!digits.startsWith(QLatin1StringView("gr"))) return QStringLiteral("n");
    digits = digits.sliced(2);
    if (digits.isEmpty() || digits.size() > 9) return QStringLiteral("n");
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return QStringLiteral("n");
        number = number * 10 + (c.unicode() - u'0');
    }
    return QString::number(number);
}

QString StyleNumber(const QString& value) { return isStyleNumber(value) ? value : QStringLiteral("n"); }

// ---------------------------------------------------------------- Writer


void Writer::grow(qsizetype count) {
    const qsizetype size = Size();
    qsizetype capacity = qMax<qsizetype>(room_.Capacity * 2, 512);
    while (capacity - size < count) capacity *= 2;
    auto data = std::make_unique<char16_t[]>(std::size_t(capacity));
    if (size) std::memcpy(data.get(), begin_, std::size_t(size) * sizeof(char16_t));
    room_.Data = std::move(data);
    room_.Capacity = capacity;
    begin_ = room_.Data.get();
    at_ = begin_ + size;
    end_ = begin_ + capacity;
}

void Writer::PutNumber(qint64 value) {
    char16_t digits[24];
    char16_t* p = digits + 24;
    // The magnitude as unsigned, so the most negative value has one too.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) *--p = u'-';
    Put(QStringView(p, digits + 24 - p));
}

void Writer::PutEscaped(QStringView value, char16_t quote) {
    room(value.size() * kLongestEscape);
    char16_t* p = at_;
    for (const char16_t c : units(value)) {
        if (!mayNeedEscape(c)) {
            *p++ = c;
        } else if (c == u'\\' || c == quote) {
            *p++ = u'\\';
            *p++ = c;
        } else if (char16_t* escaped = putLineEscape(p, c)) {
            p = escaped;
        } else {
            *p++ = c;
        }
    }
    at_ = p;
}

void Writer::PutCode(QStringView script) {
    room(script.size() * kLongestEscape);
    char16_t* p = at_;
    for (const char16_t c : units(script)) {
        if (c == u'"')
            *p++ = u'\'';
        else if (!mayNeedEscape(c))
            *p++ = c;
        else if (char16_t* escaped = putLineEscape(p, c))
            p = escaped;
        else
            *p++ = c;
    }
    at_ = p;
}

void Writer::PutLink(QStringView url) {
    room(url.size() * kLongestEscape);
    char16_t* p = at_;
    for (const char16_t c : units(url)) {
        if (!mayNeedEscape(c)) {
            *p++ = c;
        } else if (c == u'\\') {
            *p++ = u'/';
        } else if (c == u'"') {
            *p++ = u'\\';
            *p++ = c;
        } else if (char16_t* escaped = putLineEscape(p, c)) {
            p = escaped;
        } else {
            *p++ = c;
        }
    }
    at_ = p;
}

void Writer::PutStyleNumber(QStringView value) {
    if (isStyleNumber(value))
        Put(value);
    else
        Put(u'n');
}

} // namespace ScriptText
