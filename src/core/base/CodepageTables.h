#pragma once
// The table of web character sets the program offers: a description, the web
// name written into pages, in a fixed order, "_autodetect_all" among them.
// It takes the place of the operating system's MIME database.
#include <QList>
#include <QString>

namespace APIsConstants {

struct CodepageEntry {
    QString WebName;      // "BodyCharset"
    QString Description;  // "Description"
};

const QList<CodepageEntry>& BuiltInCodepages();

} // namespace APIsConstants
