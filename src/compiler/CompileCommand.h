#pragma once
// Tools > Compile Menu: turns the open project into what the web site
// serves.  It asks for what is missing (Site_Root, confirmation), reminds of
// updates every 15 days, creates the output folders, has the text builder
// prepare the library folder and copy the images, writes the menu file
// (and the submenus file of a cross-frame menu) and shows the summary.
//
// Everything it writes stays inside the Site_Root folder: a menu name that is
// no plain file name, or a menu, library or images folder that would lie
// outside Site_Root, is refused before anything is written.  A menu file is
// replaced only when its new text is complete (an existing file, read-only or
// not, stays as it was until then), and every failed write is reported in
// place of the summary.
//
// The main window's Tools > Compile Menu command, its Compile button and the
// menu-position dialog call mnuToolsCompileMenu_Click.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

// What the Compile command needs of the main window.  The default host
// reaches it through MainHost() (without one, the grid edits end through the
// text builder's host) and starts the main window's update-check timer;
// tests install their own.
class CompileHost {
public:
    virtual ~CompileHost() = default;
    // Ends the cell edits of the main window's three property grids (nothing
    // without a main window).
    virtual void CommitPropertyEdits();
    // Tools > Project Properties: the grid edits committed (not in plug-in
    // mode), then the project-properties dialog, loaded afresh with an empty
    // actionToDo, shown modally.
    virtual void mnuToolsCompileProperties_Click();
    // True when no node of the menu tree is a submenu group ("S" key).
    virtual bool NoSubmenus();
    // Owner of the modal windows: the main window.
    virtual QWidget* Owner();
    // Today's date.
    virtual QDate Today();
    // Enables the main window's update-check timer (Timer2), which fires once
    // and opens the update page; a compile summary asks for it when the user
    // chose to check for updates before the compile.
    virtual void EnableUpdateCheckTimer();
};

namespace CompileCommand {

// The host in use (the default one until another is installed).
CompileHost& Host();
// Installs a host (not owned); nullptr puts the default back.
void SetHost(CompileHost* host);

// Main-window state of the update reminder: due for this compile, and the
// day of the last reminder read from "lcd".
extern bool UpdateReminderDue;
extern qint32 LastUpdateReminderDay;

// Tools > Compile Menu.
void mnuToolsCompileMenu_Click();

// Whole days since 30 December 1899.
qint32 DayNumber(const QDate& date);
// The per-user setting "lcd" as a day number; -100 when it is missing or is
// not a whole number.
qint32 ReadLastReminderDay();

// The texts of the command's questions and notes.
QString OverwriteQuestion(const QString& menuFile);
QString SiteRootQuestion(const QString& siteRoot);
QString OffsetsNoteText();

// ---- the checks and writes the add-in compiles share with the command
// Tells that nothing was compiled, and why ("Compile Menu", exclamation).
void refuse(const QString& text);
// "The menu was not compiled:" and the failures, one a line.
void reportFailures(const QStringList& failures);
// A folder of the compile below the menu folder, in its clean local form.
QString outputFolder(const QString& menuFolder, const QString& relativeURL);
// The menu, library and images folders must lie inside Site_Root; false
// (after telling the user) when one does not.
bool outputAccepted(const QString& menuFolder, const QString& libraryFolder, const QString& imagesFolder);
// Replaces a menu file with the text and a closing line break; the old file
// stays until the new one is complete.
void writeMenuFile(const QString& path, const QString& text, QStringList& failures);
// Opens the project properties on the Folders page (or the folder guess) for
// a project without Site_Root; true when the user set one and confirmed.
bool askForSiteRoot(CompileHost& host);
// "<path> already exists. Do you want to replace it?" when the menu file
// exists; true to go on.
bool replaceConfirmed(const QString& menuFile);
// The offer to create a missing Site_Root: true to go on (Yes); No opens the
// project properties.
bool siteRootReady(CompileHost& host);
// Creates the output folders; false (after reporting) when one cannot be.
bool createOutputFolders(QStringList folders);

} // namespace CompileCommand
