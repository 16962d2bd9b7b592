#pragma once
// The XML documents the program reads back (project files, themes) are
// loaded here, and refused when they are not well-formed, as a conforming XML
// reader refuses them.  pugixml, fast as it is, lets through what such a
// reader stops at: an attribute given twice (the first value was taken),
// anything after the root element (a second project appended to the file
// vanished), an entity it does not know or a "<" in a value (kept as they
// were), a character XML cannot hold (a control character, written or as a
// reference), and bytes that are not UTF-8 text.  A document type
// declaration is refused too: no file of the program has one, and its
// entities are never expanded.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace WellFormedXml {

// Parses bytes (UTF-8, a byte-order mark allowed) into the document, which
// points into them: they must outlive it.  Returns why the bytes are not a
// well-formed document ("The file ... at byte N."), or the empty text when
// they are; raises std::bad_alloc when the memory cannot hold the document.
QString Load(QByteArray& bytes, pugi::xml_document& document);

} // namespace WellFormedXml
