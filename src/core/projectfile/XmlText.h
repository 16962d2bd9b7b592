#pragma once
// The text of an XML document written straight into bytes, element by
// element, exactly as pugixml saves the same document with format_raw
// (empty elements closed by "/>", attribute values escaped the same way).
// A project file holds half a million attributes: building a document of
// them only to print it costs several times the writing itself.
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

class XmlText {
public:
    // Writes at the end of `bytes`, which the caller keeps (and may reuse).
    explicit XmlText(std::string& bytes) : out_(bytes) {}
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    // Bytes as they are, outside any element (the declaration, line ends).
    void Raw(std::string_view bytes) { out_.append(bytes); }
    // Starts a child of the open element (or a top element); names are plain ASCII.
    void Open(const char* name);
    // Adds an attribute to the element just opened, before any child of it.
    // The value loses the characters XML cannot hold, as XmlValues writes it.
    void Attribute(const char* name, const QString& value);
    // A value already in UTF-8 without characters XML cannot hold.
    void Attribute(const char* name, std::string_view utf8);
    void Number(const char* name, qint64 value);
    // Ends the element opened last.
    void Close();
    // A whole element of a document, as pugixml prints it.
    void Node(pugi::xml_node node);

private:
    // Ends a start tag that is still open, before its first child.
    void endStartTag();
    void escaped(std::string_view utf8);

    std::string& out_;
    std::vector<const char*> open_;
    bool startTagOpen_ = false;
};
