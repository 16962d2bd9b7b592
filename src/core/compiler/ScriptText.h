#pragma once
// How values enter the compiled menu's script text.  A value that is not code
// goes into a string literal escaped for exactly that literal: the backslash,
// the literal's own quote and the line terminators (CR, LF, U+2028, U+2029),
// nothing else, so ordinary ASCII texts are written as they are.  Scripts the
// user wrote are code: they keep their backslashes, only their line breaks are
// escaped so that they stay inside their literal.
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstring>
#include <memory>

namespace ScriptText {

// The value escaped for a literal delimited by `quote` (without the quotes).
QString EscapeLiteral(const QString& value, QChar quote);
// Only the line terminators escaped (for a value whose quotes and
// backslashes were already dealt with).
QString EscapeLineBreaks(const QString& value);
// The value as a complete single-quoted or double-quoted literal.
QString SingleQuoted(const QString& value);
QString DoubleQuoted(const QString& value);
// The value single-quoted, or the bare n (the script's null) for "n".
QString SingleQuotedOrN(const QString& value);
// The appending forms: the escaped literal goes straight onto the end of
// `out`, so that a long statement is built without a temporary per value.
void AppendEscaped(QString& out, const QString& value, QChar quote);
void AppendSingleQuoted(QString& out, const QString& value);
void AppendSingleQuotedOrN(QString& out, const QString& value);

// A text shown by the menu (item text, tool tip, status): backslashes doubled,
// a backslash before each double quote, line terminators escaped.
QString ScriptEscape(const QString& text);
// A user script inside a double-quoted literal: each double quote becomes an
// apostrophe, line terminators are escaped, backslashes stay.
QString ScriptCode(const QString& script);
// A link inside a double-quoted literal: backslashes become '/', then the
// literal's escapes.
QString LinkText(const QString& url);
// Text for a "//" comment line: control characters and line separators removed.
QString CommentText(const QString& text);

// A single-precision number as its shortest decimal text (100, 12.5, -4).
QString Number(float value);

// The number that follows "gr" in a generated group name ("gr12" gives "12"),
// or the bare n for any other name.
QString GroupNameNumber(const QString& groupName);

// A style number as the style pass stored it (decimal digits), or the bare n
// for anything else, an empty number included.
QString StyleNumber(const QString& value);

// Room for texts written one after another: kept from one text to the next,
// so a build that writes thousands of statements grows it a few times only.
struct Room {
    std::unique_ptr<char16_t[]> Data;
    qsizetype Capacity = 0;
};

// Writes a text through a cursor into a room, from its start: each value
// goes on in place, escaped as it is copied, without a temporary string or a
// call into the string class per piece.  The forms match the functions
// above: PutEscaped is AppendEscaped, PutCode is ScriptCode, PutLink is
// LinkText, PutStyleNumber is StyleNumber.
class Writer {
public:
    explicit Writer(Room& room) : room_(room), begin_(room.Data.get()), at_(begin_), end_(begin_ + room.Capacity) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    qsizetype Size() const { return at_ - begin_; }
    QStringView View(qsizetype from, qsizetype to) const { return QStringView(begin_ + from, to - from); }
    // Drops what was written past `size`.
    void Truncate(qsizetype size) { at_ = begin_ + size; }
    // What was written, as a string of its own size.
    QString Text() const { return QString(reinterpret_cast<const QChar*>(begin_), Size()); }

    void Put(char16_t c) {
        room(1);
        *at_++ = c;
    }
    // An ASCII literal.
    template <std::size_t N>
    void Put(const char (&ascii)[N]) {
        room(N - 1);
        for (std::size_t i = 0; i + 1 < N; ++i) *at_++ = char16_t(ascii[i]);
    }
    void Put(QStringView text) {
        room(text.size());
        if (text.size()) std::memcpy(at_, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
        at_ += text.size();
    }
    void PutSpaces(qsizetype count) {
        room(count);
        for (qsizetype i = 0; i < count; ++i) *at_++ = u' ';
    }
    // A whole number in decimal, as QString::number writes it.
    void PutNumber(qint64 value);
    void PutEscaped(QStringView value, char16_t quote);
    void PutCode(QStringView script);
    void PutLink(QStringView url);
    void PutStyleNumber(QStringView value);

private:
    void room(qsizetype count) {
        if (end_ - at_ < count) grow(count);
    }
    void grow(qsizetype count);

    Room& room_;
    char16_t* begin_;
    char16_t* at_;
    char16_t* end_;
};

} // namespace ScriptText
