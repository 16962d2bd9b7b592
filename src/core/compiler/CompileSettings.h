#pragma once
// The project and compile settings (program-wide variables of Constants):
// the values a new project starts with, and the rules by which the settings
// are derived from what the project-properties dialog holds.
//
// Site_Root (SiteRootFolder) is the local folder of the web site; the menu
// file goes into its subfolder MenuSubfolder, the library files into
// LibrariesSubfolder and the images into ImagesSubfolder.  LibraryPathURL
// and ImagesPathURL are the library and images folders as the menu file's
// folder sees them, in URL form ("/orvdata", "/../orvdata").
#include "project/Project.h"

#include <QString>
#include <QtGlobal>

namespace CompileSettings {

// File New: every setting at its new-project value (with the custom colours
// emptied), the preferences of the settings store copied (author name, URL,
// description and notes, preview colour, automatic refresh, character set,
// right-to-left support); the guessed Site_Root and IsDirty cleared.
// FrontPageSupport keeps its value.
void ResetProjectSettings();

// A local path with its "." and ".." segments resolved, without "file://".
QString Normalise(const QString& path);

// The library or images path in URL form for the site root S, the menu
// subfolder M and the library or images subfolder F:
//   M not empty: the path from the menu folder to S/F, "./" losing its dot and
//     "/" put in front (only when the path is longer than one character);
//   M empty, F not empty: the path from S to S/F, the same way;
//   both empty: "/".
// With S "/site/": F "orvdata" gives "/orvdata"; M "menus" and F "orvdata"
// give "/../orvdata"; M "menus" and F "menus/lib" give "/lib".
QString DerivePathURL(const QString& siteRoot, const QString& menuSubfolder, const QString& subfolder);

// LibraryPathURL and ImagesPathURL derived from the current settings.
void DerivePathURLs();

// The compiled menu's name from the dialog: the custom text as typed when
// the custom choice is made and the text holds a character other than a
// blank; "menu" otherwise.
QString CompiledMenuNameFrom(bool custom, const QString& text);

// The cross-frame offset: the offset text as a whole number when a frame
// name is given and the text is a number that fits; 0 otherwise.
qint32 FrameOffsetFrom(const QString& frameName, const QString& offsetText);

// The folder of the compiled menu: Site_Root joined with the menu subfolder,
// normalised, without a trailing separator.  Empty when it cannot be formed.
QString CompiledMenuFolderOf(const QString& siteRoot, const QString& menuSubfolder);

// Where a compile writes the menu: the menu file's name (the menu's name and
// ".js") and its folder (CompiledMenuFolderOf the site root and the menu
// subfolder).
struct CompileTarget {
    QString MenuFile;
    QString MenuFolder;
};
// The target of a compile with the project's settings.  The compile works
// with it and leaves the project alone while it builds.
CompileTarget CompileTargetOf(const Project::SettingValues& settings);
// Notes a compile's target in the project as its last (CompiledMenuFile and
// CompiledMenuFolder): the project file keeps it, the page-linking window
// offers that file, and the previews' links lead into that folder.  The
// compile does so once its menu file is written.
void RecordCompileTarget(Project::SettingValues& settings, const CompileTarget& target);

// The URL paths as the Compile command hands them to the text builder: an
// empty path is "/", the bare "orvdata" is "/orvdata".
QString CompilePathOf(const QString& pathURL);

// True when the name can name the menu file and the menu in scripts and
// pages: not blank, no path separator, no quote, no character a file name on
// any system refuses (: * ? < > |), no control character, and not "." or "..".
bool IsPlainNameStem(const QString& name);
// Why a folder path (a compiled subfolder, or a library or images path) cannot
// be written into the compiled scripts and the file system: a control
// character or line separator, or one of : * ? " ' < > |.  Empty when it can.
QString FolderNameFault(const QString& path);

// The folder of the compiled menu as the user chose it: Site_Root, the menu
// subfolder below it, and a closing separator (whether or not Site_Root was
// stored with one).
QString MenuLocationOf(const QString& siteRoot, const QString& menuSubfolder);

// True when `folder` is `root` or lies below it (both normalised, absolute).
bool IsInsideFolder(const QString& folder, const QString& root);

} // namespace CompileSettings
