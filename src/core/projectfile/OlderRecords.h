#pragma once
// The records of the older text projects (versions 1.1 to 3.1): one record
// per tree node, read field by field after its frame (parent key, node text,
// node key), each reader taking the fields of its version and turning them
// into today's properties of the record.  Versions 1.1, 1.2 and 1.3 have
// records of a fixed length; 2.0 and 3.0 records end with a marker
// ("[orvEM]", "[orvES]", "[orvEI]") after optional trailing fields.
//
// The readers raise the error of the first field that does not convert
// (13, 6), of a text field too short to lose its enclosing characters (5),
// and of the end of the file inside a record (62); the fields read until
// then stay in the record.  Image paths beginning with "*" are taken from
// the project folder; each image is entered into the project's image list
// (ProjectPaths::RegisterImage rules; not while the Theme Gallery reads a
// theme) and the property keeps its file name.
#include <QString>
#include <QtGlobal>

class FieldReader;
class ItemObj;
class MenuObj;
class SubmenuObj;
struct Project;

namespace OlderRecords {

// The version's record reader: 11 for "orv110", 12 for "orv120" and "orv130",
// 20 for "orv200" and "orv300".
void ReadPropertiesFromFile11(MenuObj& menu, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile12(MenuObj& menu, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile20(MenuObj& menu, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile11(SubmenuObj& group, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile12(SubmenuObj& group, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile20(SubmenuObj& group, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile11(ItemObj& item, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile12(ItemObj& item, FieldReader& in, const QString& projectFolder, Project& project);
void ReadPropertiesFromFile20(ItemObj& item, FieldReader& in, const QString& projectFolder, Project& project);

// Brings an item's image values from the older form to today's: the arrow,
// item and background images are registered and shortened to their file
// names (an item image keeps its placement), and each arrow image becomes
// "<file>, When Submenu Exists".  While the Theme Gallery loads a theme only
// the arrow values are rebuilt and nothing is registered.
// The images go into that project's list (the open project's without one).
void FixOlderVersionImages(ItemObj& item);
void FixOlderVersionImages(ItemObj& item, Project& project);

// ---- shared conversions
// Character 179 stands for a comma in the older files' texts.
QString RestoreCommas(QString value);
// A value beginning with "*" is the project folder followed by the rest.
QString ProjectFolderMarker(const QString& value, const QString& projectFolder);
// ", Above Text", ", Right of Text", ", Below Text", ", Left of Text" for 0 to
// 3, the empty text for any other code.
QString PlacementTail(int code);
// "xx-small" ... "xx-large" for the older size numbers; "medium" otherwise.
QString FontSizeName(const QString& number);
// The border value of a style, width and colour (which it adjusts).
QString BorderValue(QString& style, quint8& width, QString& colour);
// "Vertical", "Horizontal" or "MenuBar" with " (with Uniform Items)" where the
// uniform flags ask for it; the empty text for another type.
QString MenuTypeName(int type, int uniformWidths, int uniformHeights);
// The longest common leading part of two texts (exact case).
QString GetCommonPrefix(const QString& a, const QString& b);

} // namespace OlderRecords
