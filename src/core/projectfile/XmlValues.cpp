#include "projectfile/XmlValues.h"

#include "base/Conversions.h"
#include "base/OrvError.h"

#include <QList>

#include <algorithm>
#include <charconv>

namespace XmlValues {

namespace {

pugi::xml_attribute attributeFor(pugi::xml_node el, const char* name) {
    pugi::xml_attribute a = el.attribute(name);
    return a ? a : el.append_attribute(name);
}

// Runs a conversion; false when it raises an error.
template <class V, class F>
bool convert(pugi::xml_node el, const char* name, V& out, F&& conv) {
    const pugi::xml_attribute a = el.attribute(name);
    if (!a) return false;
    try {
        out = conv(QString::fromUtf8(a.value()));
        return true;
    } catch (const OrvError&) {
        return false;
    }
}

} // namespace

bool AllowedInXml(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

QString XmlSafe(const QString& text) {
    // Nearly every text holds only characters that need no look at pairs.
    const auto plain = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE) || u == 0x09 || u == 0x0A || u == 0x0D;
    };
    if (std::all_of(text.begin(), text.end(), plain)) return text;
    const QList<uint> chars = text.toUcs4();
    if (std::all_of(chars.begin(), chars.end(), AllowedInXml)) return text;
    QString out;
    for (char32_t c : chars)
        if (AllowedInXml(c)) out += QString::fromUcs4(&c, 1);
    return out;
}

void SetText(pugi::xml_node el, const char* name, const QString& value) {
    SetText(attributeFor(el, name), name, value);
}

namespace {
// A text of printable ASCII (tabs and line ends allowed) copied into `out`,
// which holds `room` bytes; false for any other text or one too long.  Such a
// text is what XmlSafe and UTF-8 leave as it is.
bool plainAscii(const QString& value, char* out, qsizetype room) {
    const qsizetype n = value.size();
    if (n >= room) return false;
    const char16_t* in = reinterpret_cast<const char16_t*>(value.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (u >= 0x80 || (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)) return false;
        out[i] = static_cast<char>(u);
    }
    out[n] = '\0';
    return true;
}
} // namespace

void SetText(pugi::xml_attribute attribute, const char* name, const QString& value) {
    // Nearly every value is short plain ASCII: it is written from a buffer on
    // the stack, without a converted copy per attribute.
    char buffer[256];
    const bool set = plainAscii(value, buffer, sizeof buffer)
                         ? attribute.set_value(buffer, static_cast<std::size_t>(value.size()))
                         : attribute.set_value(XmlSafe(value).toUtf8().constData());
    if (!set)
        RaiseError(ErrNo::InvalidArgument, QStringLiteral("The attribute \"%1\" cannot be set.").arg(name));
}

void SetNumber(pugi::xml_node el, const char* name, qint64 value) { SetText(el, name, QString::number(value)); }

QString SingleText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
}

void SetSingle(pugi::xml_node el, const char* name, float value) { SetText(el, name, SingleText(value)); }

QString BooleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

void SetBoolean(pugi::xml_node el, const char* name, bool value) { SetText(el, name, BooleanText(value)); }

bool Has(pugi::xml_node el, const char* name) { return static_cast<bool>(el.attribute(name)); }

QString Text(pugi::xml_node el, const char* name) { return QString::fromUtf8(el.attribute(name).value()); }

bool ReadText(pugi::xml_node el, const char* name, QString& out) {
    return convert(el, name, out, [](const QString& t) { return t; });
}
bool ReadByte(pugi::xml_node el, const char* name, quint8& out) {
    return convert(el, name, out, [](const QString& t) { return Conv::CByte(t); });
}
bool ReadInteger(pugi::xml_node el, const char* name, qint16& out) {
    return convert(el, name, out, [](const QString& t) { return Conv::CInt(t); });
}
bool ReadLong(pugi::xml_node el, const char* name, qint32& out) {
    return convert(el, name, out, [](const QString& t) { return Conv::CLng(t); });
}
bool ReadSingle(pugi::xml_node el, const char* name, float& out) {
    return convert(el, name, out, [](const QString& t) { return Conv::CSng(t); });
}
bool ReadBoolean(pugi::xml_node el, const char* name, bool& out) {
    return convert(el, name, out, [](const QString& t) { return Conv::CBool(t); });
}

} // namespace XmlValues
