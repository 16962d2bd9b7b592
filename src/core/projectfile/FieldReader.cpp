/*
 * Cuts the device's bytes into fields in one forward pass. NextField looks ahead with peek and
 * consumes with get, both of which stop at end_, then leaves the separator to endField. Bytes are
 * collected raw and decoded once the field is complete, so a multi-byte UTF-8 character is not
 * split. Field is the strict form for callers that must have a value.
 */
#include "projectfile/FieldReader.h"

#include "base/OrvError.h"

#include <QIODevice>

#include <cstring>

// A sequential device gets end_ 0, so peek and get fail at once. The mark is peeked at, not read,
// so a file without it still starts at its first byte.
FieldReader::FieldReader(QIODevice& device) : device_(device), end_(device.isSequential() ? 0 : device.size()) {
    static constexpr char mark[] = "\xEF\xBB\xBF";
    char first[3];
    if (device_.pos() == 0 && end_ >= 3 && device_.peek(first, 3) == 3 && std::memcmp(first, mark, 3) == 0) {
        device_.skip(3);
        utf8_ = true;
    }
}

bool FieldReader::peek(char& c) const { return device_.pos() < end_ && device_.peek(&c, 1) == 1; }

bool FieldReader::get(char& c) { return device_.pos() < end_ && device_.getChar(&c); }

bool FieldReader::AtEnd() const { return device_.pos() >= end_ || device_.atEnd(); }

void FieldReader::endField() {
    char c = 0;
    if (!get(c)) return;
    // peek overwrites c with the following byte: CR LF goes as one separator, while a lone CR
    // leaves the next byte for the next field.
    if (c == '\r' && peek(c) && c == '\n') get(c);
}

QString FieldReader::NextField() {
    QByteArray field;
    char c = 0;
    while (peek(c) && c == ' ') get(c);
    if (peek(c) && c == '"') {
        get(c);
        while (get(c) && c != '"') field += c;
        // Anything after the closing quote belongs to no field.
        while (peek(c) && c != ',' && c != '\r' && c != '\n') get(c);
    } else {
        while (peek(c) && c != ',' && c != '\r' && c != '\n') {
            get(c);
            field += c;
        }
    }
    endField();
    return utf8_ ? QString::fromUtf8(field) : FromWindows1252(field);
}

QString FieldReader::Field() {
    if (AtEnd()) RaiseError(InputPastEndOfFile, QStringLiteral("Input past end of file"));
    return NextField();
}

QString FieldReader::FromWindows1252(const QByteArray& bytes) {
    // 0x80 to 0x9F differ from Latin-1; the five unassigned codes stay as they are.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // char may be signed; unconverted, byte 0x80 would be negative and miss the table. Here
        // 0x80 gives high[0], U+20AC, while 0xE9 stays U+00E9.
        const auto u = static_cast<unsigned char>(b);
        out += QChar(u >= 0x80 && u < 0xA0 ? high[u - 0x80] : char16_t(u));
    }
    return out;
}
