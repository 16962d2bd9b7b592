#pragma once
// How each menu record keeps itself in a project file: the attributes of one
// "el" element.  One class per record kind reads and writes the record, the
// way the records' own members were called by name; XmlOf gives the one of
// any record.
//
//   XMLString           writes the record's short-code attributes (into a
//                       document's element, or an element written as text);
//   ReadXMLFile         reads them all back into a record reset to its defaults;
//   ReadXMLStyleFile    reads the style part only (group and item styles);
//   ReadXMLStyleFile2   ReadXMLStyleFile, then registers the style's images;
//   ASPXMLString        writes the same values under long, readable names;
//   ASPXMLStyleString   the long names of the style part only.
//
// Writers raise their errors to the caller; ReadXMLFile never fails (a
// missing attribute or one that does not convert leaves its member as it
// was).  A member a record kind lacks raises error 438.
#include "projectfile/XmlRows.h"

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class RecordObj;
class XmlText;
class ItemObj;
class SubmenuObj;
class MenuObj;
struct Project;

class RecordXml {
public:
    virtual ~RecordXml() = default;

    virtual void XMLString(pugi::xml_node el) const = 0;
    virtual void XMLString(XmlText& el) const = 0;
    virtual void ReadXMLFile(pugi::xml_node el) = 0;
    virtual void ReadXMLStyleFile(pugi::xml_node el);
    virtual void ReadXMLStyleFile2(pugi::xml_node el);
    virtual void ASPXMLString(pugi::xml_node el) const = 0;
    virtual void ASPXMLStyleString(pugi::xml_node el) const;
};

// The reader and writer of a record of any kind; error 438 for a record of
// no known kind.  A reading enters what it finds besides the record (the
// images it names, the main menu's position) into the open project.
std::unique_ptr<RecordXml> XmlOf(RecordObj& record);
// The same, for a record of that project: a reading enters the images and
// the main menu's position into it.
std::unique_ptr<RecordXml> XmlOf(RecordObj& record, Project& project);
// The writer of a record of that project (a main menu writes the project's
// position of the main menu); a main menu's reading through it raises error 438.
std::unique_ptr<RecordXml> XmlOf(RecordObj& record, const Project& project);

// ---------------------------------------------------------------- items
// Items, header and footer items, item styles.  The customised flags and
// "ss" are written unless the record is bound to an item-style grid (a grid
// that is the style editor's and not the header-and-footer window's).  A
// ReadXMLStyleFile step before "i221" that finds its attribute missing or
// unconvertible ends the reading with error 13.
class ItemXml : public RecordXml {
public:
    // Its images go to the open project's image list, or to the project's.
    explicit ItemXml(ItemObj& item);
    ItemXml(ItemObj& item, Project& project) : r(item), project_(project) {}

    void XMLString(pugi::xml_node el) const override;
    void XMLString(XmlText& el) const override;
    void ReadXMLFile(pugi::xml_node el) override;
    void ReadXMLStyleFile(pugi::xml_node el) override;
    void ReadXMLStyleFile2(pugi::xml_node el) override;
    void ASPXMLString(pugi::xml_node el) const override;
    void ASPXMLStyleString(pugi::xml_node el) const override;

    // Enters the record's 18 image files into the project's image list.
    void AddImagesToProject() const;

private:
    void AddImageToProject(const QString& fileValue) const;
    ItemObj& r;
    Project& project_;
};

// ---------------------------------------------------------------- groups
// Submenu groups and group styles.  The flags and "ss" are written unless
// the record is bound to the style editor's group grid.
class SubmenuXml : public RecordXml {
public:
    // Its background image goes to the open project's image list, or to the project's.
    explicit SubmenuXml(SubmenuObj& group);
    SubmenuXml(SubmenuObj& group, Project& project) : r(group), project_(project) {}

    void XMLString(pugi::xml_node el) const override;
    void XMLString(XmlText& el) const override;
    void ReadXMLFile(pugi::xml_node el) override;
    void ReadXMLStyleFile(pugi::xml_node el) override;
    void ReadXMLStyleFile2(pugi::xml_node el) override;
    void ASPXMLString(pugi::xml_node el) const override;
    void ASPXMLStyleString(pugi::xml_node el) const override;

private:
    SubmenuObj& r;
    Project& project_;
};

// ---------------------------------------------------------------- the main menu
// Besides the record: the project's position values (RelativeCorner,
// MainMenuX, MainMenuY), its per-browser offsets and its background image.
// Made on a const project it only writes: a reading raises error 438.
class MenuXml : public RecordXml {
public:
    explicit MenuXml(MenuObj& menu);
    MenuXml(MenuObj& menu, Project& project) : r(menu), project_(project), target_(&project) {}
    MenuXml(MenuObj& menu, const Project& project) : r(menu), project_(project) {}

    void XMLString(pugi::xml_node el) const override;
    void XMLString(XmlText& el) const override;
    void ReadXMLFile(pugi::xml_node el) override;
    void ASPXMLString(pugi::xml_node el) const override;

private:
    MenuObj& r;
    const Project& project_;
    Project* target_ = nullptr;
};
