/*
 * Defines program-wide variables with their starting values and works out the folders the program
 * reads from and writes to. FindDataFile builds on UserDataFolder and ProgramFolder, so a change
 * to AppDataFolder or to the program-folder override redirects its later look-ups. The variables
 * are plain globals without a lock.
 */
#include "base/Constants.h"

#include "base/APIsConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Constants {

QString AppRevision = QStringLiteral("632");
QString AppDataFolder;
bool FPMode = false;
int ServerSideAddInPresent = 0;
int ActinicAddInPresent = 0;
qint16 TwipsPerPixelX = 15;
qint16 TwipsPerPixelY = 15;

bool IsCompiling = false;
bool ManualPreviewRefresh = false;

// project files
quint8 LegacySubmenuWhen = 0;
qint16 LegacySubmenuOffset = 0;
quint8 LegacySubmenuHow = 0;
QString ThemeExportName;
QString ThemeExportAuthorName;
QString ThemeExportAuthorURL;
QString ThemeExportDescription;
bool IsExportCopy = false;

// main window frame, start-up and preferences
int UseSampleItems = 1;
qint32 DefaultPreviewBGColor = 16777215;
quint8 DefaultAutoRefresh = 1;
QString DefaultCharset = QStringLiteral("_autodetect_all");
QString DefaultAuthorName;
QString DefaultAuthorURL;
QString DefaultProjectDescription;
QString DefaultDesignNotes;
quint8 DefaultRTL = 0;
bool ExampleOpening = false;
QString HelpFile;

namespace {
// A function-local static is built on first use, so the override can be set or read even before
// this file's globals are initialised.
QString& programFolderOverride() {
    static QString s;
    return s;
}
} // namespace

QString MakerWebSite() { return QStringLiteral("https://www.peltrix.example"); }
QString MakerSupportAddress() { return QStringLiteral("support@peltrix.example"); }

QString AppTitle() { return QStringLiteral("Orvanta PRO"); }
QString AppVersionText() { return QStringLiteral("%1.%2").arg(AppMajor).arg(AppMinor); }

QString ProgramFolder() {
    if (!programFolderOverride().isEmpty()) return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolderOverride(const QString& folder) {
    // cleanPath leaves an empty text empty, so passing one ends the override and brings back the
    // executable's folder.
    programFolderOverride() = QDir::cleanPath(folder);
}

QString UserDataFolder() {
    const QString base = AppDataFolder.isEmpty() ? GetAppDataFolder() : AppDataFolder;
    return base + u'/' + QLatin1String(MakerFolderName);
}

QString FindDataFile(const QString& relativePath) {
    const QString user = UserDataFolder() + u'/' + relativePath;
    if (QFileInfo::exists(user)) return user;
    // Returned without a check: when neither copy exists, the caller gets the path of a missing
    // file.
    return ProgramFolder() + u'/' + relativePath;
}

} // namespace Constants
