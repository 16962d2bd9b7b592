#pragma once
// How values enter the compiled menu's script text.  A value that is not code
// goes into a string literal escaped for exactly that literal: the backslash,
// the literal's own quote and the line terminators (CR, LF, U+2028, U+2029),
// nothing else, so ordinary ASCII texts are written as they are.  Scripts the
// user wrote are code: they keep their backslashes, only their line breaks are
// escaped so that they stay inside their literal.
#include <QString>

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

} // namespace ScriptText
