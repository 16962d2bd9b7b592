#pragma once
// The text builder: turns a menu tree and its records into the text of one
// compiled menu file (header and loader, separator, style and image tables,
// one construction statement per object), for the Compile command and for
// every preview, and the cross-frame submenus file.
//
// The text is one QString whose lines are joined with CR LF, without a final
// line break; the caller writes it as UTF-8, once.  The builder never stops on
// a failing step: the step is skipped, the build goes on, and the failure is
// handed back to a caller that asks for it (the Compile command reports them,
// the previews stay silent).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class MenuTree;
class MenuTreeNode;
struct Project;

namespace CreateMenuRoutines {

// Build modes.  There is no mode 3.
enum BuildMode : quint8 {
    ModeCompile = 0,           // Compile command, host-editor Generate
    ModePreview = 1,           // the menu preview
    ModeGalleryPreview = 2,    // the theme gallery's preview
    ModeGroupStylePreview = 4, // style preview of a group style
    ModeItemStylePreview = 5   // style preview of an item style
};

// The whole text of a menu file.
//   rootFolder: the local folder the menu file goes to (CompiledMenuFolder
//     when compiling, the preview or Theme Gallery folder otherwise);
//   libraryPath, imagesPath: the URL paths of the library and images folders
//     relative to the menu file's folder ("/orvdata");
//   menuName: the menu file's name without ".js";
//   includeSubmenus: false builds only the main menu and its items (the main
//     file of a cross-frame menu);
//   twoLibraryFiles: the previews refresh only the first two library files.
// `failures`, when given, receives a line for every step that failed.  A
// library data file of another build stops the build: the text is empty
// (and only then), and the caller tells the user.  The records are built as
// they are: a window ends the edits it holds before it asks for a build.
// The compile and the menu preview build that project's tree and records;
// the gallery and style previews build their own sample menus.  Every mode
// reads the project's settings (per-browser offsets included) and images.
QString GenerateMenuCode(const Project& project, quint8 mode, QString& rootFolder, const QString& libraryPath,
                         const QString& imagesPath, const QString& menuName, bool includeSubmenus,
                         bool twoLibraryFiles, QStringList* failures = nullptr);

// The whole text of the cross-frame submenus file, from the tables the
// compile call of GenerateMenuCode just left; empty when no item of the main
// menu opens a submenu.  submenusName is the menu name followed by "_sub".
QString GenerateSubmenusCode(const Project& project, QString& rootFolder, const QString& submenusName,
                             const QString& libraryPath, const QString& imagesPath, QStringList* failures = nullptr);

// A menu file's bytes: the text in UTF-8 and a closing line break.
QByteArray MenuFileBytes(const QString& text);

// ---------------------------------------------------------------- the builder's pieces
// They work on the project, tree and records chosen by the last
// GenerateMenuCode, GenerateSubmenusCode or UseProjectTree call.

// Points the pieces below at the project's tree, records, settings and
// images, as a compile call of GenerateMenuCode does for its project (an
// add-in builds its menu from these pieces; its compile builds only the
// header itself).
void UseProjectTree(const Project& project);
// Empties the separator, image, style and statement tables, as a build does
// before it fills them.
void ClearTables();

// The first lines of every menu file, ending with a line break: the
// project's settings (per-browser offsets included) and the main menu of the
// tree chosen last.
QString GenerateMenuHeader(const Project& project, const QString& menuName, const QString& libraryPath,
                           const QString& imagesPath);
// The fixed script name of a per-browser offset row (0 to 6): "orvIEOffset",
// "orvNS6Offset", "orvNS4Offset", "orvOperaOffset", "orvIEMacOffset",
// "orvSafOffset", "orvKonOffset".  Another row raises SubscriptOutOfRange.
QString GetOffsetString(quint8 row);
// "1" when a group of the tree appears with an effect above 2 (transparency), else "0".
QString GetUseTrsValue(const MenuTree& tree);
// The style pass over a group and its items (and, with the flag, its submenus).
void AssignStyleIDs(MenuTreeNode* node, bool includeSubmenus);
// A style call's position in the style table as text ("" for an empty call).
QString GetStyleIndex(const QString& styleCall);
// The image pass: numbers every image of a group, its items and (with the
// flag) its submenus, and copies each new image into the images folder.
void CollectMenuImages(MenuTreeNode* node, const QString& imagesFolder, bool includeSubmenus);
// The separator table of the whole tree, in the order the nodes were added.
void CollectSeparators(const MenuTree& tree);
// The statement pass over a group, its items, its submenus and its footer.
void AppendInitStrings(MenuTreeNode* node, qint16& level, bool includeSubmenus);

// Readers of the tables of the last build (for callers that reuse them).
const QStringList& StyleTable();
const QStringList& ImageTable();
const QStringList& SeparatorTable();
const QStringList& InitCodeTable();

// Prepares the library folder (rootFolder + "/" + libraryPath): old library
// files out, "dot.gif" in (into dotGifFolder), the library files written from
// the library data file (only the first two with twoLibraryFiles).  Returns
// false when the library data file is damaged and the build must stop (the
// caller tells the user); failed writes go to `failures`.
bool PrepareLibraryFolder(QString& rootFolder, QString& libraryPath, QString& dotGifFolder, bool& twoLibraryFiles,
                          QStringList& failures);

} // namespace CreateMenuRoutines
