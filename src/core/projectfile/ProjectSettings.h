#pragma once
// The project settings and custom colours a project file keeps: their
// elements in the document, their reading with the reset values that stay
// when an element is missing or does not convert, and a copy of all of them
// that an open keeps while it reads.
#include <QString>
#include <QtGlobal>
#include <array>
#include <string_view>
#include <pugixml.hpp>

struct Project;

namespace ProjectSettings {

// Appends the setting elements "ve" to "di" and "sc" to the root, in
// document order, from that project (the open one without it).
void Write(pugi::xml_node root);
void Write(pugi::xml_node root, const Project& project);
// Gives every setting read below its reset value; empties the custom colours
// (of that project, the open one without it).
void Reset();
void Reset(Project& project);
// The compile settings of a new project alone: folders, names, library and
// images locations, the frame and the script; the project information stays.
void ResetCompileSettings();
void ResetCompileSettings(Project& project);
// Reads the settings table ("cp" ... "di") and the custom colours from the
// root into that project (the open one without it); never fails.
void Read(pugi::xml_node root);
void Read(pugi::xml_node root, Project& project);

// True for the name of an element Write makes ("ve" ... "di", "sc").
bool IsSettingElement(std::string_view name);
// True for an attribute such an element has: "nm", or for "sc" a colour slot
// "c1" to "c30".
bool IsSettingAttribute(std::string_view element, std::string_view attribute);

// Everything Reset and Read change, kept aside and put back.
struct Saved {
    std::array<QString, 19> Texts;
    std::array<quint8, 5> Bytes{};
    std::array<qint32, 2> Longs{};
    std::array<qint16, 2> Integers{};
    std::array<qint32, 31> CustomColors{};
};
Saved Current();
void Restore(const Saved& saved);

// The library and images path rule: empty gives "/orvdata", a leading "./"
// loses its dot, and a path gets a leading "/".
QString NormalizePathURL(const QString& value);
// Every line feed that follows no carriage return becomes CR LF.
QString ToCrLf(const QString& text);

} // namespace ProjectSettings
