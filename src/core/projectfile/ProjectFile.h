#pragma once
// Saving and opening a project as an XML project file (".orv").
//
// The document: the declaration <?xml version="1.0"?> on its own line, then
// the root "orv400" holding "menuel" (one "el" per tree node and per header
// and footer item, in a pre-order walk of the tree), "styleel" (group styles
// with their header and footer items, then item styles), "imgel" (the
// project's images), one element per project setting with its value in
// "nm", and "sc" with the thirty custom colours.  Each record writes and
// reads its own attributes (RecordXml).  UTF-8 without a byte-order mark,
// no indentation.
//
// Saving writes with SaveFile / ExportFile / WriteProjectFile; reading
// fills the Project it is given (ReadProject).  The windows' File > Open
// (app/ProjectOpening.h) takes a read project over only when the read
// succeeded, and converts an older text project; File > Import
// (editor/ProjectImport.h) and the missing-images notice
// (dialogs/MissingImagesCheck.h) are the windows' too.

#include <QString>
#include <functional>
#include <pugixml.hpp>

class FieldReader;
class MenuTreeNode;
struct Project;

namespace ProjectFile {

// ---------------------------------------------------------------- saving
// Writes the open project to path through a file that replaces the old one
// only when the whole write succeeded (the Save commands commit the grids'
// open edits before they call it).  A
// failure is reported in a message box (a file or folder error with the
// "File or Folder access Error" box, anything else with its own text) and
// gives false; IsDirty then stays as it was.  Success clears IsDirty, except
// for an exported copy.  IsExportCopy is cleared either way.
bool SaveFile(const QString& path);
// SaveFile of an exported copy (IsExportCopy set for the write).
bool ExportFile(const QString& path);
// Builds and writes the document of that project and, for an exported copy,
// fills the assets folder beside it (recognised image files only).  Raises
// the errors of the document and of the write, and, once every picture was
// tried, an error naming those that could not be found or copied.
void WriteProjectFile(const Project& project, const QString& path);
// Writes a document as a project file does (the declaration line, the
// document without indentation, UTF-8) through a file that replaces the
// old one only when the whole write succeeded; raises error 75 otherwise.
void SaveDocument(const pugi::xml_document& document, const QString& path);

// The document's pieces, for the theme writer too.
pugi::xml_node CreateXMLElement(pugi::xml_document& document, const char* name, const char* attributeName = nullptr,
                                const QString& attributeValue = QString());
pugi::xml_node CreateNodeElement(pugi::xml_document& document, const QString& parentKey, const MenuTreeNode& node);
pugi::xml_node CreateHeaderElement(pugi::xml_document& document, const QString& groupKey, const char* ke = "HE");
pugi::xml_node CreateFooterElement(pugi::xml_document& document, const QString& groupKey, const char* ke = "FO");
void WriteMenuTreeElements(const MenuTreeNode& node, pugi::xml_node root, pugi::xml_document& document);
void WriteStyleElements(pugi::xml_node root, pugi::xml_document& document);
void WriteImageElements(pugi::xml_node root, pugi::xml_document& document);

// ---------------------------------------------------------------- reading
// What a reading learnt besides the project it filled.
struct ProjectReading {
    bool Older = false;          // an older text project, converted as it was read
    qint32 StylesReplaced = 0;   // elements whose style the file's styles lack (they took the standard one)
};
// Reads the project file (or older text project) at path into `into`: its
// tree, records, styles, images, settings, custom colours and counters are
// replaced by the file's; its history and changed flag are the caller's.
// `into` names where the project lives (the assets folder beside it); when
// it names no file, it takes path's folder and file name.  A file whose
// first field is not the project file's declaration raises "This file is
// not a valid Orvanta file."; a file that cannot be read raises its error
// (53 for a missing file); a reading that stops part-way (damaged XML, a
// broken tree) raises the fault, and `into` is then to be thrown away.  The
// browser offsets of the main menu go to the host.  Nothing of a window is
// touched: the opening (ProjectOpening.h) makes the project read the open one.
ProjectReading ReadProject(const QString& path, Project& into);
// Tells the user that the project file could not be read, and why
// ("Cannot Open File"): with projectWasOpen, the project that was open has
// not changed; with olderFileKept, nor has the older text project's file.
void ShowUnreadableProject(const QString& why, bool olderFileKept = false, bool projectWasOpen = true);
// Runs a reading of a project file: true when it ended well, otherwise
// `why` tells what stopped it, the fault it raised or the memory that
// cannot hold the project (std::bad_alloc, std::length_error), so that
// File > Open and Import tell the user as of any file they cannot read.
// The objects of the reading's own are freed by then; what it filled of
// the caller's is the caller's to free before the user is told.
bool TryReading(const std::function<void()>& reading, QString& why);
// Copies an older project's file to its backup before its conversion
// replaces it; an earlier backup is replaced only when the copy is complete.
void WriteBackup(const QString& path, const QString& backup);

// Raises the refusal of a file that is not well-formed XML, and why.
[[noreturn]] void RaiseNotWellFormed(const QString& why);

// The first field of a file by the field rules of the older text projects,
// read from the start.  A file whose first line, after white space, blank
// lines, comments, processing instructions and a document type declaration,
// ends with the project file's declaration gives the declaration: it is a
// project file, which the XML check then refuses for what stands before its
// declaration, as any other damaged project file.  ReadFirstField gives the
// empty text, having read no further, for a file whose first bytes can begin
// no project (no "<" or older project's tag after white space).
QString ReadFirstField(const QString& path);
QString FirstField(FieldReader& in);
// The first line of a project file (the first field of one, too).
inline constexpr char ProjectDeclaration[] = "<?xml version=\"1.0\"?>";

// ---------------------------------------------------------------- themes
// Writes the style editor's styles as the theme Constants::ThemeExportName (with
// ThemeExportAuthorName, ThemeExportAuthorURL and ThemeExportDescription) into the Theme
// Gallery of the user's data folder: "<name>.orv" holding a fixed sample
// menu, every style and fixed compile settings, and the project's images
// copied to "<name>-assets".  The open project is not touched.  Tells the
// user the outcome (no message in plug-in mode); true when the theme file
// was written and every picture copied.
bool WriteThemeFile();
// The Theme Gallery folder the theme writer and its dialog use.
QString ThemeGalleryFolder();
// True when a theme name holds one of \ / : * ? " < > |, which a file name
// of the gallery cannot.
bool HasForbiddenThemeCharacter(const QString& name);

} // namespace ProjectFile
