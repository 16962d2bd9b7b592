#pragma once
// Value conversions with the rules the program's stored texts were written
// under: halves round to the even neighbour, 16- and 32-bit overflow raise
// error 6, a text that is not a number raises error 13, Val reads a leading
// number and ignores the rest, and a blank text compares equal to 0.
#include <QString>
#include <QtGlobal>

namespace Conv {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);

// Strict parse of a numeric text: blanks around it, a sign, digits with
// optional thousands commas, a decimal point, an exponent (E or D), or &H/&O
// forms.  False for anything else, the empty text included.
bool TryParseNumber(const QString& text, double& out);
// A run of one to nine plain digits, read as it stands; false for any other form.
bool PlainDigits(QStringView text, double& out);
bool IsNumeric(const QString& text);

qint16 CInt(double v);
qint16 CInt(const QString& text);
qint32 CLng(double v);
qint32 CLng(const QString& text);
quint8 CByte(double v);
quint8 CByte(const QString& text);
float CSng(double v);
float CSng(const QString& text);
double CDbl(const QString& text);
// "True"/"False" in any case, or a number (non-zero is true).
bool CBool(const QString& text);

// Reads the leading number of a text: blanks anywhere are skipped, reading
// stops at the first character that cannot continue the number; 0 when none.
double Val(const QString& text);

// Text of a number the way the program writes it: whole numbers without a
// fraction, doubles to 15 significant digits, singles to 7; "1E+20" style for
// large and tiny values.
QString CStr(double v);
QString CStr(int v);
QString CStr(qint64 v);
QString CStrSingle(float v);
inline QString CStr(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
// Like CStr, with a leading blank for a number that is not negative.
QString Str(double v);
// Upper-case hexadecimal of a 32-bit value (negative values as their two's complement).
QString Hex(qint64 v);

// Loose equality of a stored text and a number: the empty text counts as 0,
// a numeric text by its value; any other text is unequal.
bool LooseEquals(const QString& text, double number);
// Loose equality of two texts: numeric texts compare by value, otherwise as texts.
bool LooseEquals(const QString& a, const QString& b);

} // namespace Conv
