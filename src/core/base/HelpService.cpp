/*
 * Turns help requests into HTML pages opened through the shell, and builds https addresses on the
 * maker's web site. A help request becomes a page path from the help file's folder and the
 * command, is checked to exist, then opened. Web pages take their host from one constant, so
 * callers supply just a path or query.
 */
#include "base/HelpService.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"

#include <QFileInfo>
#include <QUrl>

namespace HelpService {

namespace {
QString makerHost() { return QUrl(Constants::MakerWebSite()).host(); }

qint32& lastHandle() {
    static qint32 h = 0;
    return h;
}
} // namespace

// Only the folder of `helpFile` counts: context 42 gives help/42.html beneath it. A command not
// handled here gives an empty string, which HtmlHelp reports as an invalid argument.
QString HelpPage(const QString& helpFile, int command, qint32 data) {
    const QString folder = GetFolderFromPath(ToLocalSeparators(helpFile)) + QStringLiteral("/help/");
    switch (command) {
    case HH_DISPLAY_TOC: return folder + QStringLiteral("index.html");
    case HH_DISPLAY_INDEX: return folder + QStringLiteral("topics.html");
    case HH_HELP_CONTEXT: return folder + QString::number(data) + QStringLiteral(".html");
    default: return QString();
    }
}

qint32 HtmlHelp(const QString& helpFile, int command, qint32 data) {
    const QString page = HelpPage(helpFile, command, data);
    if (page.isEmpty()) RaiseError(ErrNo::InvalidArgument);
    if (!QFileInfo(page).isFile())
        RaiseError(ErrNo::FileNotFound,
                   QStringLiteral("Help is not available: the help page \"%1\" was not found.")
                       .arg(QFileInfo(page).absoluteFilePath()));
    OpenWithShell(page);
    // A handle of our own: the pages open in the user's browser, not in a window of ours.
    if (++lastHandle() <= 0) lastHandle() = 1;
    return lastHandle();
}

// HelpPage drops the file name, so the default .chm name serves just to locate the help folder.
QString ProgramHelpFile() {
    if (!Constants::HelpFile.isEmpty()) return Constants::HelpFile;
    return Constants::ProgramFolder() + QStringLiteral("/orvhelp.chm");
}

QString MakerWebAddress() { return makerHost(); }

QString MakerPage(const QString& pathAndQuery) {
    QString path = pathAndQuery;
    // Without the slash, "news" would run into the host name; a query may follow the host
    // directly.
    if (!path.startsWith(u'/') && !path.startsWith(u'?')) path.prepend(u'/');
    return QStringLiteral("https://") + makerHost() + path;
}

void OpenMakerPage(const QString& pathAndQuery) {
    // Only the maker's own host, and only over https.
    const QUrl url(MakerPage(pathAndQuery), QUrl::StrictMode);
    // Strict parsing leaves a malformed address invalid, and it is then dropped without an error.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != makerHost()) return;
    OpenWithShell(url.toString(QUrl::FullyEncoded));
}

QString UpdatePagePath() {
    return QStringLiteral("/checkforupdate.php?b=") + Constants::AppRevision + QStringLiteral("&p=P");
}

} // namespace HelpService
