#pragma once
// The XML documents the program reads back (project files, themes) are
// loaded here, and refused when they are not well-formed.  The check is
// expat's, a conforming XML parser, run over the file's bytes as they are
// before pugixml builds the document: pugixml, fast as it is, lets through
// what a conforming reader stops at (an attribute given twice, anything after
// the root element, an unknown entity or a "<" in a value, a character XML
// cannot hold).  Beyond XML's rules the program refuses a document type
// declaration (no file of the program has one, and no entity is ever
// expanded) and bytes that are not UTF-8 text, whatever encoding the file
// names; a UTF-8 byte-order mark is allowed.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

#include <exception>
#include <thread>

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

// The same for a caller that reads the document while it is checked: the
// check runs on a thread of its own over the bytes, which must stay as they
// are until Why has answered, and pugixml builds the document from a copy of
// them at once.  A project's open reads its records in the time the check
// takes (expat is several times slower than pugixml), and reports the
// check's refusal before any fault the reading met.
class Loading {
public:
    Loading(const QByteArray& bytes, pugi::xml_document& document);
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
    // False when pugixml could not build the document (Why then tells why).
    bool Parsed() const { return parsed_; }
    // Waits for the check: its answer, or when it found the bytes
    // well-formed and pugixml did not take them, pugixml's reason.  Raises
    // std::bad_alloc when the memory could not hold the check.
    QString Why();

private:
    void wait();
    std::thread thread_;
    QString why_;
    QString parseFailure_;
    std::exception_ptr error_;
    bool parsed_ = false;
};

} // namespace WellFormedXml
