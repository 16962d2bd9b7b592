#pragma once
// Sequential field reading of the older text project files, one field at a
// time from a device:
//   - fields are separated by commas and by line ends (CR LF, CR or LF); an
//     empty line gives one empty field;
//   - blanks before a field are skipped;
//   - a field that begins with a double quote runs to the next double quote,
//     which is dropped with the opening one; the rest up to the next comma
//     or line end is skipped;
//   - any other field runs to the next comma or line end.
// Bytes are taken as characters of the Western code page (Windows-1252), the
// code page the older files were written in; a file that begins with a UTF-8
// byte-order mark (as a text editor may save it) is UTF-8 text, read without
// the mark.
//
// The reader stops at the size the device had when it was handed over, so a
// file that grows, or a device without end, is never read further; a
// sequential device (a pipe, a device file) gives no field at all.
#include <QString>

class QIODevice;

class FieldReader {
public:
    explicit FieldReader(QIODevice& device);

    // True when no field is left.
    bool AtEnd() const;
    // The next field; the empty text at the end.
    QString NextField();
    // The next field; raises InputPastEndOfFile when no field is left.
    QString Field();

    static constexpr int InputPastEndOfFile = 62;

    // Bytes of the Western code page as text.
    static QString FromWindows1252(const QByteArray& bytes);

private:
    bool peek(char& c) const;
    bool get(char& c);
    // Consumes the separator after a field: a comma, or a line end.
    void endField();

    QIODevice& device_;
    qint64 end_;
    bool utf8_ = false;
};
