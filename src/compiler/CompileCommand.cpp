/*
 * The compile command turns the current project into menu script files below the Site Root folder.
 * It runs as a chain of gates: property edits are committed, names and folders checked, the user
 * asked about replacing files and creating folders, and a refusal at any gate ends the command.
 * Only then is the code generated, completely in memory, and written. Problems during generation
 * and writing gather in one list, which decides whether the next step runs and whether the user
 * sees failures or the summary. Dialogs and settings of the main window are reached through a
 * CompileHost, which can be replaced.
 */
#include "compiler/CompileCommand.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "project/Project.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "toolkit/HelpTopics.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"
#include "base/OrvError.h"
#include "base/Settings.h"
#include "base/WriteRecovery.h"
#include "compiler/frmCheckForUpdates.h"
#include "compiler/frmCompileMenuWarning.h"
#include "compiler/frmGuess.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmCompileCompletedCF.h"
#include "compiler/frmCorrupted.h"
#include "compiler/frmProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

// ---------------------------------------------------------------- the default host

void CompileHost::CommitPropertyEdits() {
    if (MainHost()) MainHost()->CommitPropertyEdits();
}

void CompileHost::mnuToolsCompileProperties_Click() {
    // In FPMode the pending edits are left alone.
    if (!Constants::FPMode) CommitPropertyEdits();
    frmProperties::Unload();
    frmProperties* properties = frmProperties::Instance();
    // askForSiteRoot sets "compile" on this same form, so the action is emptied here to open it as
    // a plain properties dialog.
    properties->actionToDo.clear();
    ModalForms::ShowModal(*properties);
}

bool CompileHost::NoSubmenus() { return MainWindowHost::NoSubmenus(); }

QWidget* CompileHost::Owner() { return MainWindowParent(); }

QDate CompileHost::Today() { return QDate::currentDate(); }

void CompileHost::EnableUpdateCheckTimer() { HelpCommands::Timer2()->start(); }

namespace CompileCommand {

bool UpdateReminderDue = false;
qint32 LastUpdateReminderDay = -100;

namespace {

CompileHost*& installedHost() {
    // Null means that no host is installed and Host() uses its own default one.
    static CompileHost* h = nullptr;
    return h;
}

const QString Title = QStringLiteral("Compile Menu");
const QString CrLf = QStringLiteral("\r\n");
// This marks "no day stored"; it must stay equal to the initial LastUpdateReminderDay and to the
// default text in ReadLastReminderDay.
constexpr qint32 NoReminderYet = -100;
constexpr qint32 ReminderInterval = 15;

// A setting that reads as true: "True" in any case or a non-zero number;
// missing or anything else is false.
bool settingIsTrue(const QString& key) {
    const QString text = Settings::Get(key);
    if (text.isEmpty()) return false;
    // Unreadable text makes CBool throw. Taken as false, a damaged setting leads to the compile
    // notice being shown rather than to a stopped compile.
    try {
        return Conv::CBool(text);
    } catch (const OrvError&) {
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------- shared with the add-in compiles

void refuse(const QString& text) {
    APIsConstants::ShowMessageBox(text + CrLf + CrLf + QStringLiteral("Nothing was compiled."),
                                  APIsConstants::vbOKOnly | APIsConstants::vbExclamation, Title);
}

void reportFailures(const QStringList& failures) {
    APIsConstants::ShowMessageBox(QStringLiteral("The menu was not compiled:") + CrLf + CrLf + failures.join(CrLf),
                                  APIsConstants::vbOKOnly | APIsConstants::vbCritical, Title);
}

static QString quoted(const QString& path) { return u'\'' + path + u'\''; }

// A folder of the compile below the menu folder, in its clean local form.
QString outputFolder(const QString& menuFolder, const QString& relativeURL) {
    // Cleaning resolves "..", so the later check against Site_Root sees the true place:
    // "/site/menus" with "../lib" becomes "/site/lib".
    return QDir::cleanPath(FileHandling::ToLocalSeparators(menuFolder + u'/' + relativeURL));
}

// Checks the menu, library and images folders before anything is written:
// each must lie inside Site_Root.  False (after telling the user) when one
// is refused.
bool outputAccepted(const QString& menuFolder, const QString& libraryFolder, const QString& imagesFolder) {
    using namespace Constants;
    // The root comes from the same function as the menu folder, with an empty subfolder, so that
    // the two paths can be compared in the same form.
    const QString root = CompileSettings::CompiledMenuFolderOf(SiteRootFolder, QString());
    // A relative path would depend on the program's current folder, so it is refused before the
    // inside check.
    if (menuFolder.isEmpty() || !QDir::isAbsolutePath(FileHandling::ToLocalSeparators(menuFolder)) ||
        !QDir::isAbsolutePath(FileHandling::ToLocalSeparators(root))) {
        refuse(QStringLiteral("The folder of the compiled menu cannot be formed from the Site Root folder") + CrLf +
               quoted(SiteRootFolder) + CrLf + QStringLiteral("and the menu subfolder") + CrLf +
               quoted(MenuSubfolder) + u'.' + CrLf + QStringLiteral("The Site Root folder must be a full path."));
        return false;
    }
    const struct {
        const char* what;
        QString folder;
    } folders[] = {{"menu", menuFolder}, {"library", libraryFolder}, {"images", imagesFolder}};
    // The first folder found outside ends the check, so the user gets one message at a time.
    for (const auto& f : folders) {
        if (CompileSettings::IsInsideFolder(f.folder, root)) continue;
        refuse(QStringLiteral("The ") + QLatin1String(f.what) + QStringLiteral(" folder") + CrLf + quoted(f.folder) +
               CrLf + QStringLiteral("lies outside the Site Root folder") + CrLf + quoted(root) + u'.' + CrLf +
               QStringLiteral("Please correct the compiled subfolders in the Project Properties."));
        return false;
    }
    return true;
}

// Replaces a menu file with the text and a closing line break, in UTF-8.  The
// old file stays as it was until the new one is complete; a read-only one is
// made writable first (and keeps its state when the write fails).
void writeMenuFile(const QString& path, const QString& text, QStringList& failures) {
    const QFileInfo existing(path);
    // Links are left out because changing permissions through a link would alter the file it
    // points to.
    const bool unlock = existing.exists() && !existing.isSymLink() && existing.isFile() && !existing.isWritable();
    // The old permissions are read before the unlock, as they are needed to undo it when the write
    // fails.
    const QFile::Permissions before = existing.exists() ? existing.permissions() : QFile::Permissions();
    if (unlock) QFile::setPermissions(path, before | QFile::WriteOwner);

    const QByteArray bytes = CreateMenuRoutines::MenuFileBytes(text);
    QString error;
    if (FileHandling::ReplaceFile(path, bytes, &error, FileHandling::Beside::Open)) return;
    // The failure goes into the caller's list and not to the screen, so the user is told once,
    // after the compile has ended.
    failures << path + QStringLiteral(": ") + error;
    if (unlock) QFile::setPermissions(path, before);
}

// The Site_Root folder and the confirmation, when the project has none yet.
bool askForSiteRoot(CompileHost& host) {
    using namespace Constants;
    // The confirmation is shared by the forms and may remain from an earlier compile, so it is
    // cleared before asking.
    frmProperties::CompileConfirmed = false;
    // A project with a LegacyCompileFolder gets the frmGuess dialog; without one, the properties
    // open at the node for this setting.
    if (LegacyCompileFolder.isEmpty()) {
        frmProperties::Unload();
        frmProperties* properties = frmProperties::Instance();
        properties->actionToDo = QStringLiteral("compile");
        properties->SelectNode(QStringLiteral("A31"));
        properties->Shape1->show();
        ModalForms::ShowModal(*properties);
    } else {
        frmGuess guess(host.Owner());
        guess.actionToDo = QStringLiteral("compile");
        ModalForms::ShowModal(guess);
    }
    // Both are required: entering a folder but leaving without confirming still stops the compile.
    return !SiteRootFolder.isEmpty() && frmProperties::CompileConfirmed;
}

bool replaceConfirmed(const QString& menuFile) {
    using namespace APIsConstants;
    // Yes keeps the old file until the new one is written.
    if (!FileHandling::FileExists(menuFile)) return true;
    // The second button, No, is the default, so pressing Enter at once keeps the existing file.
    const int answer =
        ShowMessageBox(OverwriteQuestion(menuFile), vbYesNo | vbExclamation | vbDefaultButton2, Title);
    return answer == vbYes;
}

bool siteRootReady(CompileHost& host) {
    using namespace APIsConstants;
    const QString& root = Constants::SiteRootFolder;
    if (FileHandling::FolderExists(root)) return true;
    const int answer = ShowMessageBox(SiteRootQuestion(root), vbYesNoCancel | vbExclamation | vbDefaultButton2,
                                             QStringLiteral("Site Root folder does not exist"));
    // No opens the properties and then also ends this compile, as only Yes returns true. Yes
    // creates nothing here: createOutputFolders makes the root along with the folders inside it.
    if (answer == vbNo) host.mnuToolsCompileProperties_Click();
    return answer == vbYes;
}

bool createOutputFolders(QStringList folders) {
    QStringList failures;
    // The library and images may share a folder; without this, one failure would be listed twice.
    folders.removeDuplicates();
    for (const QString& folder : folders) {
        // The system's reason, as a file's write tells it.
        QString why;
        // A failed creation is accepted when the folder is there anyway. The loop goes on after a
        // failure, so the message names every folder that could not be made.
        if (!FileHandling::CreateFolderPath(folder, why) && !FileHandling::FolderExists(folder))
            failures << folder + QStringLiteral(": the folder could not be created") +
                            (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    }
    if (failures.isEmpty()) return true;
    reportFailures(failures);
    return false;
}

namespace {

// "lcd" holds the day of the last reminder: the first compile only stores
// today, a compile 15 days or more after it stores today and is due.
void scheduleReminder(CompileHost& host) {
    // With day 45000 stored, a compile on day 45014 does nothing, while one on 45015 stores 45015
    // and is due. A clock set back gives a negative difference and no reminder.
    const qint32 today = DayNumber(host.Today());
    if (LastUpdateReminderDay == NoReminderYet) {
        Settings::Save(QStringLiteral("lcd"), QString::number(today));
    } else if (qint64(today) - LastUpdateReminderDay >= ReminderInterval) {
        Settings::Save(QStringLiteral("lcd"), QString::number(today));
        UpdateReminderDue = true;
    }
}

void showSummary(bool crossFrame) {
    if (crossFrame) {
        // Unload comes before Instance so the summary does not open with what an earlier compile
        // left in it.
        frmCompileCompletedCF::Unload();
        ModalForms::ShowModal(*frmCompileCompletedCF::Instance());
        return;
    }
    frmCompileCompleted::Unload();
    frmCompileCompleted* summary = frmCompileCompleted::Instance();
    // The same form has flags for other kinds of menu; both are cleared for a plain compile.
    summary->isDynMenu = false;
    summary->isActMenu = false;
    ModalForms::ShowModal(*summary);
}

} // namespace

CompileHost& Host() {
    static CompileHost fallback;
    return installedHost() ? *installedHost() : fallback;
}

// Only the pointer is kept, so the host must live as long as it is installed; a null pointer
// brings the default host back.
void SetHost(CompileHost* host) { installedHost() = host; }

// Days are counted from 30 December 1899, so 1 January 1900 is 2 and 1 January 2000 is 36526.
qint32 DayNumber(const QDate& date) { return qint32(QDate(1899, 12, 30).daysTo(date)); }

qint32 ReadLastReminderDay() {
    // The pattern admits an optional sign and up to ten digits, so "12.5" and "abc" count as no
    // reminder yet. "9999999999" passes it but does not fit 32 bits, and the conversion's ok flag
    // catches that.
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?\\d{1,10}\\s*$"));
    const QString text = Settings::Get(QStringLiteral("lcd"), QStringLiteral("-100"));
    if (!whole.match(text).hasMatch()) return NoReminderYet;
    bool ok = false;
    const qint32 day = text.trimmed().toInt(&ok);
    return ok ? day : NoReminderYet;
}

QString OverwriteQuestion(const QString& menuFile) {
    return menuFile + QStringLiteral(" already exists.\rDo you want to replace it?");
}

QString SiteRootQuestion(const QString& siteRoot) {
    return QStringLiteral("The following folder you specified as a Site Root folder does not exist.") + CrLf +
           quoted(siteRoot) + CrLf + CrLf + QStringLiteral("Would you like Orvanta to create this folder for you?") +
           CrLf + CrLf +
           QStringLiteral("If you select \"No\", the compile process will stop so that you specify an existing "
                          "folder.");
}

QString OffsetsNoteText() {
    return QStringLiteral("Note that prior to Orvanta v4.1 the following code was used for positioning:") + CrLf +
           CrLf +
           QStringLiteral("  <style type=\"text/css\">.orvAnchor {position:relative;z-index:0;left:Xpx;top:Ypx}"
                          "</style>       ") +
           CrLf + QStringLiteral("  <span id='orvAnchor-menu' class='orvAnchor'>&nbsp;</span>") + CrLf + CrLf +
           QStringLiteral("It is ok to continue using the above code on your pages as it already contains ") + CrLf +
           QStringLiteral("the required id parameter for positioning.") + CrLf + CrLf +
           QStringLiteral("In case you were using OFFSETS on version 4.0 prior to v4.1, please") + CrLf +
           QStringLiteral("bear in mind that these OFFSETS are now passed into the menu.js file") + CrLf +
           QStringLiteral("instead of the above positioning code. Therefore, in order for your OFFSETS") + CrLf +
           QStringLiteral("not to be *double-counted*, please make sure that you remove the following") + CrLf +
           QStringLiteral("code from your html pages:") + CrLf + CrLf +
           QStringLiteral("  <style type=\"text/css\">.orvAnchor {position:relative;z-index:0; left:Xpx; top:Ypx }"
                          "</style>");
}

void mnuToolsCompileMenu_Click() {
    using namespace Constants;
    using namespace APIsConstants;
    CompileHost& host = Host();

    // A value still being edited must reach the project first, or the compile would use the old
    // one.
    host.CommitPropertyEdits();
    // Both flags outlive a compile, so they are reset here; otherwise an earlier reminder would
    // show again.
    UpdateReminderDue = false;
    frmCheckForUpdates::UpdateCheckRequested = false;
    LastUpdateReminderDay = ReadLastReminderDay();

    if (!settingIsTrue(QStringLiteral("DontShowCompileWarningDialog2"))) {
        frmCompileMenuWarning notice(host.Owner());
        ModalForms::ShowModal(notice);
    }

    // The reminder is scheduled only when the project already had a root; a compile that has to
    // ask for it leaves the stored day alone.
    if (SiteRootFolder.isEmpty()) {
        if (!askForSiteRoot(host)) return;
    } else {
        scheduleReminder(host);
    }

    // Names and folders from the project file decide what is written where:
    // they are checked before anything is.
    if (!CompileSettings::IsPlainNameStem(CompiledMenuName)) {
        refuse(QStringLiteral("The compiled menu name \"") + CompiledMenuName +
               QStringLiteral("\" cannot be used as a file name.") + CrLf +
               QStringLiteral("Please choose another name in the Project Properties."));
        return;
    }
    // Pointers to the settings keep the table to names and places. An empty fault text means the
    // value is usable, and the first fault ends the compile.
    const std::pair<const char*, const QString*> folderSettings[] = {
        {"menu subfolder", &MenuSubfolder}, {"library path", &LibraryPathURL}, {"images path", &ImagesPathURL}};
    for (const auto& [what, value] : folderSettings) {
        const QString fault = CompileSettings::FolderNameFault(*value);
        if (fault.isEmpty()) continue;
        refuse(QStringLiteral("The ") + QLatin1String(what) + QStringLiteral(" \"") + *value +
               QStringLiteral("\" cannot be used: ") + fault + u'.' + CrLf +
               QStringLiteral("Please correct the compiled subfolders in the Project Properties."));
        return;
    }
    Project& project = CurrentProject();
    // Target, menu name and paths are taken once, right after the checks, and used to the end. The
    // edits committed again further down therefore cannot move the output to a place that was not
    // checked.
    const CompileSettings::CompileTarget target = CompileSettings::CompileTargetOf(project.Settings);
    const QString menuName = CompiledMenuName;
    const QString libraryPath = CompileSettings::CompilePathOf(LibraryPathURL);
    const QString imagesPath = CompileSettings::CompilePathOf(ImagesPathURL);
    const QString libraryFolder = outputFolder(target.MenuFolder, libraryPath);
    const QString imagesFolder = outputFolder(target.MenuFolder, imagesPath);
    if (!outputAccepted(target.MenuFolder, libraryFolder, imagesFolder)) return;
    const QString menuFile = target.MenuFolder + u'/' + target.MenuFile;
    const QString submenusFile = target.MenuFolder + u'/' + menuName + QStringLiteral("_sub.js");

    if (!replaceConfirmed(menuFile)) return;

    if (UpdateReminderDue) {
        frmCheckForUpdates reminder;
        ModalForms::ShowModal(reminder);
    }
    host.CommitPropertyEdits();

    // The order matters: creating the folders first would make a missing root without asking the
    // user.
    if (!siteRootReady(host)) return;
    if (!createOutputFolders({target.MenuFolder, libraryFolder, imagesFolder})) return;
    QStringList failures;

    if (ShowOffsetsNote)
        ShowMessageBox(OffsetsNoteText(), vbOKOnly | vbExclamation | vbMsgBoxHelpButton,
                       QStringLiteral("Note about OFFSETS"), ProgramFolder() + QStringLiteral("/orvhelp.chm"),
                       QStringLiteral("1040"));

    // Submenus get a file of their own only when a frame is named for them and the host does not
    // rule submenus out. A menu named "menu" then also yields "menu_sub.js".
    const bool crossFrame = !SubmenusFrameName.isEmpty() && !host.NoSubmenus();
    IsCompiling = true;
    {
        // The guard lowers the flag on every way out of this block, the early return included. The
        // block ends before the failure message and the summary, so neither opens while
        // IsCompiling is set.
        const auto done = qScopeGuard([] { IsCompiling = false; });
        // The compile's files (the library's, then the menu's) take one
        // record in turn; none is held while a notice waits for the user.
        std::optional<WriteRecovery::Reuse> oneRecord;
        oneRecord.emplace();
        QString folder = target.MenuFolder;
        const QString text = CreateMenuRoutines::GenerateMenuCode(project, CreateMenuRoutines::ModeCompile, folder,
                                                                  libraryPath, imagesPath, menuName, !crossFrame, false,
                                                                  &failures);
        // An empty text: the library data file belongs to another build.
        if (text.isEmpty()) {
            // The record is given up before the notice, which waits for the user. With no failures
            // listed, the notice is the whole message and the command ends; otherwise the list is
            // reported below and the writes are skipped.
            oneRecord.reset();
            ShowDamagedNotice();
            if (failures.isEmpty()) return;
        }
        QString submenusText;
        // The submenus are generated before either file is written, so an error in generating them
        // leaves both existing files untouched.
        if (crossFrame && failures.isEmpty()) {
            QStringList more;
            submenusText = CreateMenuRoutines::GenerateSubmenusCode(project, folder, menuName + QStringLiteral("_sub"),
                                                                    libraryPath, imagesPath, &more);
            failures += more;
        }
        if (failures.isEmpty()) writeMenuFile(menuFile, text, failures);
        // The second file is tried only after the first was written, because a failed write has
        // added to the list.
        if (failures.isEmpty() && crossFrame) writeMenuFile(submenusFile, submenusText, failures);
    }
    if (!failures.isEmpty()) {
        reportFailures(failures);
        return;
    }
    // The target is recorded only after a complete compile; a failed one leaves the project's
    // earlier record in place.
    CompileSettings::RecordCompileTarget(project.Settings, target);
    showSummary(crossFrame);
}

} // namespace CompileCommand
