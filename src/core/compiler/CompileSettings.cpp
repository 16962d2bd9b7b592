/*
 * Works out project and compile settings: new-project values, URL paths, the menu's name and
 * folder, and checks on names and folders. ResetProjectSettings and DerivePathURLs change the
 * program-wide variables of Constants; the other functions work from their arguments. For a
 * compile, CompileTargetOf builds the file name and folder from the project's settings, and
 * RecordCompileTarget later stores that result. The path functions share Normalise, so that "."
 * and ".." are resolved before folders are compared.
 */
#include "compiler/CompileSettings.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/Settings.h"
#include "projectfile/ProjectSettings.h"

#include <QDir>

#include <algorithm>

namespace CompileSettings {

void ResetProjectSettings() {
    using namespace Constants;
    // Read before the reset and put back after it, so that a new project keeps the current choice.
    const quint8 frontPage = FrontPageSupport;
    ProjectSettings::Reset();
    FrontPageSupport = frontPage;
    AuthorName = Settings::GetAuthorName();
    AuthorURL = Settings::GetAuthorURL();
    ProjectDescription = Settings::GetAuthorDescr();
    DesignNotes = Settings::GetAuthorNotes();
    PreviewBGColor = Settings::GetBGColor();
    AutoRefresh = Settings::GetAutoRefresh() != 0 ? 1 : 0;
    ProjectCharset = Settings::GetCurrentEncode();
    ProjectRTL = Settings::GetRTLSupport() != 0 ? 1 : 0;
    IsDirty = false;
}

QString Normalise(const QString& path) {
    QString p = FileHandling::CanonicalizeURL(path, FileHandling::URL_FILE_USE_PATHURL);
    p.remove(QStringLiteral("file://"));
    return p;
}

QString DerivePathURL(const QString& siteRoot, const QString& menuSubfolder, const QString& subfolder) {
    // A Site_Root chosen in the dialog ends in a separator; one read from a
    // file may not, and the subfolders must still land below it.
    const QString root = FileHandling::AddBackslash(siteRoot);
    if (!menuSubfolder.isEmpty()) {
        // "1.1" serves as a file name inside the menu folder, so the relative path starts from
        // that folder and not from its parent. With an empty subfolder the target is the site root
        // itself.
        const QString from = Normalise(root + menuSubfolder + QStringLiteral("/1.1"));
        const QString to = Normalise(root + subfolder);
        const QString r = FileHandling::GetRelativeURL(from, to);
        return r.size() > 1 ? ProjectSettings::NormalizePathURL(r) : r;
    }
    if (!subfolder.isEmpty())
        return ProjectSettings::NormalizePathURL(FileHandling::GetRelativeURL(root, Normalise(root + subfolder)));
    return QStringLiteral("/");
}

void DerivePathURLs() {
    using namespace Constants;
    LibraryPathURL = DerivePathURL(SiteRootFolder, MenuSubfolder, LibrariesSubfolder);
    ImagesPathURL = DerivePathURL(SiteRootFolder, MenuSubfolder, ImagesSubfolder);
}

QString CompiledMenuNameFrom(bool custom, const QString& text) {
    // Only the space counts as blank here: a lone tab passes as a name, and IsPlainNameStem is
    // what turns it down.
    const bool named = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c != u' '; });
    if (custom && named) return text;
    return QStringLiteral("menu");
}

qint32 FrameOffsetFrom(const QString& frameName, const QString& offsetText) {
    if (frameName.isEmpty() || !Conv::IsNumeric(offsetText)) return 0;
    // Text can be numeric and still too large for the result, such as "3000000000"; the conversion
    // then throws and the offset becomes 0.
    try {
        return Conv::CLng(offsetText);
    } catch (const OrvError&) {
        return 0;
    }
}

QString CompiledMenuFolderOf(const QString& siteRoot, const QString& menuSubfolder) {
    // Without a site root there is no folder, so a menu subfolder alone is not taken for one.
    if (siteRoot.isEmpty()) return QString();
    const QString joined = menuSubfolder.isEmpty() ? siteRoot : FileHandling::AddBackslash(siteRoot) + menuSubfolder;
    return FileHandling::CanonicalFolderPath(joined);
}

CompileTarget CompileTargetOf(const Project::SettingValues& settings) {
    return CompileTarget{settings.CompiledMenuName + QStringLiteral(".js"),
                         CompiledMenuFolderOf(settings.SiteRootFolder, settings.MenuSubfolder)};
}

void RecordCompileTarget(Project::SettingValues& settings, const CompileTarget& target) {
    settings.CompiledMenuFile = target.MenuFile;
    settings.CompiledMenuFolder = target.MenuFolder;
}

QString CompilePathOf(const QString& pathURL) {
    if (pathURL.isEmpty()) return QStringLiteral("/");
    // The whole text must match, case included; any other path, such as "/../orvdata", passes
    // unchanged.
    if (pathURL == QLatin1String("orvdata")) return QStringLiteral("/orvdata");
    return pathURL;
}

bool IsPlainNameStem(const QString& name) {
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        // The line and paragraph separators have Unicode categories of their own, so the control
        // test alone would let them through.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
        if (QStringLiteral("/\\:*?\"'<>|").contains(c)) return false;
    }
    return true;
}

// Slashes and backslashes pass here, unlike in IsPlainNameStem, because a path may have several
// segments. An empty path has no fault either.
QString FolderNameFault(const QString& path) {
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("it holds a control character or a line break");
        if (QStringLiteral(":*?\"'<>|").contains(c))
            return QStringLiteral("it holds one of the characters : * ? \" ' < > |");
    }
    return QString();
}

QString MenuLocationOf(const QString& siteRoot, const QString& menuSubfolder) {
    return FileHandling::AddBackslash(FileHandling::AddBackslash(siteRoot) + menuSubfolder);
}

bool IsInsideFolder(const QString& folder, const QString& root) {
    // Cleaning drops trailing separators and leftover dot segments, so the plain text comparisons
    // below see both folders in one form.
    const QString f = QDir::cleanPath(FileHandling::ToLocalSeparators(Normalise(folder)));
    const QString r = QDir::cleanPath(FileHandling::ToLocalSeparators(Normalise(root)));
    if (!QDir::isAbsolutePath(f) || !QDir::isAbsolutePath(r)) return false;
    // The root "/" needs its own case: adding a separator to it would give "//", which no cleaned
    // path below it starts with.
    if (f == r || r == QLatin1String("/")) return true;
    // The added separator keeps "/site2" from counting as inside "/site".
    return f.startsWith(r + u'/');
}

} // namespace CompileSettings
