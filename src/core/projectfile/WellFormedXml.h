#pragma once
// The XML documents the program reads back (project files, themes) are
// loaded here, and refused when they are not well-formed.  The check is
// expat's, a conforming XML parser, run over the file's bytes as they are
// (before pugixml builds the document, or beside it from a copy of them):
// pugixml, fast as it is, lets through
// what a conforming reader stops at (an attribute given twice, anything after
// the root element, an unknown entity or a "<" in a value, a character XML
// cannot hold).  Beyond XML's rules the program refuses a document type
// declaration (no file of the program has one, and no entity is ever
// expanded) and bytes that are not UTF-8 text, whatever encoding the file
// names; a UTF-8 byte-order mark is allowed.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

#include <functional>

namespace WellFormedXml {

// Why the bytes are not a well-formed document ("The file ... at byte N."
// gives the reason and the byte), or the empty text when they are.  Raises
// std::bad_alloc when the memory cannot hold the check.
QString Check(const QByteArray& bytes);

// Checks the bytes and parses them into the document, which points into
// them: they must outlive it.  Returns Check's answer; the document is built
// only when it is empty.  Raises std::bad_alloc when the memory cannot hold
// the document.
QString Load(QByteArray& bytes, pugi::xml_document& document);

// The same for a reader that reads the document while it is checked: the
// check runs on a thread of its own over the bytes, which stay as they are,
// while pugixml builds the document from a copy of them and `read` reads it
// (expat is several times slower than pugixml: a project's open reads its
// records in the time the check takes; where the system starts no thread,
// or the bytes are few, the check comes first on the caller's).  A
// document that is not
// well-formed, or that pugixml does not take, is refused by calling
// `refuse` with the reason, which raises; that refusal comes before any
// fault the reading raised.  Raises std::bad_alloc when the memory cannot
// hold the check or the document.
void ReadWhileChecking(const QByteArray& bytes, pugi::xml_document& document, const std::function<void()>& read,
                       const std::function<void(const QString&)>& refuse);

} // namespace WellFormedXml
