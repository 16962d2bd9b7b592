#pragma once
// Typed attribute values of the project file.  Every value is text in the
// file; these helpers give each member type its one written form and its one
// reading, so that all records and settings agree:
//   strings    as they are (characters XML cannot carry are dropped);
//   integers   decimal digits with a leading "-" when negative;
//   singles    the shortest decimal text that reads back to the same value ("1000");
//   Booleans   "True" / "False"; read back from either word in any case or from a
//              number (0 false, anything else true).
// A reader returns false, and leaves its output alone, when the attribute is
// missing or its text does not convert to the type (a number out of range
// included).
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>

namespace XmlValues {

// ---------------------------------------------------------------- writing
// Sets the attribute (replacing an attribute of that name, else appending one).
void SetText(pugi::xml_node el, const char* name, const QString& value);
// Sets an attribute found or made already; name is for the error message.
void SetText(pugi::xml_attribute attribute, const char* name, const QString& value);
void SetNumber(pugi::xml_node el, const char* name, qint64 value);
void SetSingle(pugi::xml_node el, const char* name, float value);
void SetBoolean(pugi::xml_node el, const char* name, bool value);

// The written forms on their own.
QString SingleText(float value);
QString BooleanText(bool value);
// True for a character an XML 1.0 document can hold (no control character
// but tab and line ends, no surrogate, neither U+FFFE nor U+FFFF).
bool AllowedInXml(char32_t c);
// The text without the characters an XML 1.0 document cannot hold.
QString XmlSafe(const QString& text);

// ---------------------------------------------------------------- reading
// True when the element has that attribute.
bool Has(pugi::xml_node el, const char* name);
// The attribute's text, or the empty text when it is missing.
QString Text(pugi::xml_node el, const char* name);
bool ReadText(pugi::xml_node el, const char* name, QString& out);
bool ReadByte(pugi::xml_node el, const char* name, quint8& out);
bool ReadInteger(pugi::xml_node el, const char* name, qint16& out);
bool ReadLong(pugi::xml_node el, const char* name, qint32& out);
bool ReadSingle(pugi::xml_node el, const char* name, float& out);
bool ReadBoolean(pugi::xml_node el, const char* name, bool& out);

} // namespace XmlValues
