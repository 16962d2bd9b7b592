#include "base/Conversions.h"

#include "base/OrvError.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Conv {

double RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even
    // unless someone changed it; make sure.
    const int old = std::fegetround();
    // The rounding mode belongs to the whole thread, so it is changed only when needed and put
    // back right after.
    if (old != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    if (old != FE_TONEAREST) std::fesetround(old);
    return r;
}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

int digitOf(QChar c, int radix) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c.unicode() - u'0';
    else if (c.toUpper() >= u'A' && c.toUpper() <= u'F') d = c.toUpper().unicode() - u'A' + 10;
    // A digit too large for the radix counts as no digit: "8" gives -1 in octal.
    return d >= 0 && d < radix ? d : -1;
}

bool parseRadix(const QString& t, int start, int radix, double& out) {
    if (start >= t.size()) return false;
    quint64 v = 0;
    for (int i = start; i < t.size(); ++i) {
        const int d = digitOf(t[i], radix);
        if (d < 0) return false;
        v = v * static_cast<quint64>(radix) + static_cast<quint64>(d);
        // Checked after each digit, so v stays within 32 bits and the next multiplication cannot
        // overflow the 64-bit value.
        if (v > 0xFFFFFFFFull) return false;
    }
    // Up to four hex digits form a 16-bit value, more a 32-bit one; both signed.
    const int digits = t.size() - start;
    // The count includes leading zeros, so they choose the width: &HFFFF is -1, but &H0FFFF has
    // five digits and is 65535. In octal, &O177777 is -1 as well.
    const bool shortForm = (radix == 16 && digits <= 4) || (radix == 8 && v <= 0xFFFF && digits <= 6);
    if (shortForm && v <= 0xFFFF)
        out = static_cast<qint16>(static_cast<quint16>(v));
    else
        out = static_cast<qint32>(static_cast<quint32>(v));
    return true;
}

} // namespace

bool PlainDigits(QStringView text, double& out) {
    if (text.isEmpty() || text.size() > 9) return false;
    qint64 v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    out = static_cast<double>(v);
    return true;
}

bool TryParseNumber(const QString& text, double& out) {
    // A plain short run of digits, the usual case (project files are full of
    // them), is read as it stands.
    if (PlainDigits(text, out)) return true;
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (t.size() > 2 && t[0] == u'&') {
        const QChar k = t[1].toUpper();
        if (k == u'H') return parseRadix(t, 2, 16, out);
        if (k == u'O') return parseRadix(t, 2, 8, out);
    }
    QString norm;
    norm.reserve(t.size());
    int i = 0;
    if (t[i] == u'+' || t[i] == u'-') norm += t[i++];
    int intDigits = 0, fracDigits = 0;
    // Commas are skipped after the first digit without checking the grouping: "1,2,3" reads as
    // 123, while ",5" is refused.
    while (i < t.size() && (t[i].isDigit() || (t[i] == u',' && intDigits > 0))) {
        if (t[i] != u',') {
            norm += t[i];
            ++intDigits;
        }
        ++i;
    }
    if (i < t.size() && t[i] == u'.') {
        norm += u'.';
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            norm += t[i++];
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        norm += u'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) norm += t[i++];
        int expDigits = 0;
        while (i < t.size() && t[i].isDigit()) {
            norm += t[i++];
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    bool ok = false;
    const double v = norm.toDouble(&ok);
    // A value beyond the range of double, such as "1e400", is refused here and so ends as a type
    // mismatch, not an overflow.
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool IsNumeric(const QString& text) {
    double d;
    return TryParseNumber(text, d);
}

static double parseOrMismatch(const QString& text) {
    double d = 0;
    if (!TryParseNumber(text, d)) RaiseError(ErrNo::TypeMismatch);
    return d;
}

qint16 CInt(double v) {
    const double r = RoundHalfEven(v);
    // The range is tested after rounding: 32767.4 passes as 32767, 32767.5 becomes 32768 and
    // overflows. The negated form also catches NaN, for which both comparisons are false.
    if (!(r >= -32768.0 && r <= 32767.0)) RaiseError(ErrNo::Overflow);
    return static_cast<qint16>(r);
}
qint16 CInt(const QString& text) { return CInt(parseOrMismatch(text)); }

qint32 CLng(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) RaiseError(ErrNo::Overflow);
    return static_cast<qint32>(r);
}
qint32 CLng(const QString& text) { return CLng(parseOrMismatch(text)); }

quint8 CByte(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= 0.0 && r <= 255.0)) RaiseError(ErrNo::Overflow);
    return static_cast<quint8>(r);
}
quint8 CByte(const QString& text) { return CByte(parseOrMismatch(text)); }

float CSng(double v) {
    // Infinities and NaN pass through unchanged; only a finite value too large for a float raises
    // the error.
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) RaiseError(ErrNo::Overflow);
    return static_cast<float>(v);
}
float CSng(const QString& text) { return CSng(parseOrMismatch(text)); }

double CDbl(const QString& text) { return parseOrMismatch(text); }

bool CBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return parseOrMismatch(t) != 0.0;
}

double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    // Blanks go before the scan, so "1 2 3" reads as 123.
    for (QChar c : text)
        if (!isBlank(c)) s += c;
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar k = s[1].toUpper();
        const int radix = k == u'H' ? 16 : (k == u'O' ? 8 : 0);
        if (radix) {
            int j = 2;
            while (j < s.size() && digitOf(s[j], radix) >= 0) ++j;
            double out = 0;
            // Cut at the first unfit character, "&H1Fz" gives 31. A bare "&H" or a value above 32
            // bits gives 0.
            return parseRadix(s.left(j), 2, radix, out) ? out : 0.0;
        }
    }
    int i = 0;
    QString norm;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) norm += s[i++];
    int digits = 0;
    while (i < s.size() && s[i].isDigit()) {
        norm += s[i++];
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        norm += s[i++];
        while (i < s.size() && s[i].isDigit()) {
            norm += s[i++];
            ++digits;
        }
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) e += s[j++];
        int ed = 0;
        while (j < s.size() && s[j].isDigit()) {
            e += s[j++];
            ++ed;
        }
        // An exponent without digits is dropped and the number before it kept: "3 em" gives 3,
        // where TryParseNumber would refuse the text.
        if (ed) norm += e;
    }
    bool ok = false;
    const double v = norm.toDouble(&ok);
    return ok ? v : 0.0;
}

namespace {

QString formatSignificant(double v, int digits) {
    // Handled first so that negative zero does not come out as "-0".
    if (v == 0.0) return QStringLiteral("0");
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    // %G drops trailing zeros and turns to an exponent below 0.0001 or once the whole part needs
    // more than the given digits: with 15 digits, 1e14 is written in full and 1e15 as "1E+15".
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(u'E');
    if (e >= 0) {
        // "1.5E+07" / "1E-06": sign kept, leading zeros of the exponent dropped.
        QString mant = s.left(e);
        const QChar sign = s[e + 1];
        QString exp = s.mid(e + 2);
        while (exp.size() > 2 && exp.startsWith(u'0')) exp.remove(0, 1);
        s = mant + u'E' + sign + exp;
    }
    return s;
}

} // namespace

QString CStr(double v) { return formatSignificant(v, 15); }
QString CStr(int v) { return QString::number(v); }
QString CStr(qint64 v) { return QString::number(v); }
// Seven digits hide the error of widening: 0.1f is about 0.100000001 as a double, yet gives "0.1".
QString CStrSingle(float v) { return formatSignificant(static_cast<double>(v), 7); }

QString Str(double v) {
    const QString s = CStr(v);
    return v < 0 ? s : QStringLiteral(" ") + s;
}

QString Hex(qint64 v) {
    // Narrowing to 32 bits first makes -1 "FFFFFFFF" instead of sixteen digits; other values keep
    // all 64 bits.
    const quint64 u = v < 0 ? static_cast<quint64>(static_cast<quint32>(static_cast<qint32>(v)))
                            : static_cast<quint64>(v);
    return QString::number(u, 16).toUpper();
}

bool LooseEquals(const QString& text, double number) {
    if (text.isEmpty()) return number == 0.0;
    double d = 0;
    return TryParseNumber(text, d) && d == number;
}

bool LooseEquals(const QString& a, const QString& b) {
    double x = 0, y = 0;
    // Both texts must be numeric to compare by value: "1,000" equals "1000", but the empty text is
    // not numeric and so differs from "0" here, unlike in the overload that takes a number.
    if (TryParseNumber(a, x) && TryParseNumber(b, y)) return x == y;
    return a == b;
}

} // namespace Conv
