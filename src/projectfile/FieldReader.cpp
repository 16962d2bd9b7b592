/*
 * Reads fields separated by commas or line ends from a device. NextField skips leading spaces,
 * gathers quoted or bare text, then has endField consume the one separator behind it.
 */
#include "projectfile/FieldReader.h"

#include <QIODevice>

bool FieldReader::peek(char& c) const { return device_.peek(&c, 1) == 1; }

bool FieldReader::get(char& c) { return device_.getChar(&c); }

bool FieldReader::AtEnd() const { return device_.atEnd(); }

void FieldReader::endField() {
    char c = 0;
    if (!get(c)) return;
    // CR LF counts as one separator; a leftover LF would read as an extra empty field.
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
    return QString::fromLatin1(field);
}
