/*
 * Turns files into links, and links back into something the shell can open. TestLink makes sure of
 * a site root when the link has no "://", lets TestTarget decide what may be opened and only then
 * calls the shell. LinkForFile and TestTarget both start from the menu folder that MenuLocationOf
 * derives from the root and the subfolder, so the two must keep agreeing on it.
 */
#include "grids/GridLinks.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmGuess.h"
#include "compiler/frmProperties.h"
#include "toolkit/ModalForms.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace GridLinks {

bool RequestSiteRoot(QWidget* owner) {
    using namespace Constants;
    if (!SiteRootFolder.isEmpty()) return true;
    // Cleared first, so that a confirmation left from an earlier showing does not count for this
    // one.
    frmProperties::PropertiesConfirmed = false;
    if (!LegacyCompileFolder.isEmpty()) {
        frmGuess guess(owner);
        guess.actionToDo = QStringLiteral("openurl");
        ModalForms::ShowModal(guess);
    } else {
        frmProperties* properties = frmProperties::Load();
        properties->actionToDo = QStringLiteral("openurl");
        properties->SelectNode(QStringLiteral("A31"));
        ModalForms::ShowModal(*properties);
    }
    return !SiteRootFolder.isEmpty() && frmProperties::PropertiesConfirmed;
}

QString LinkForFile(const QString& siteRoot, const QString& menuSubfolder, const QString& file) {
    const QString local = QDir::fromNativeSeparators(file);
    const QString menuFolder = QDir::fromNativeSeparators(CompileSettings::MenuLocationOf(siteRoot, menuSubfolder));
    if (!CompileSettings::IsInsideFolder(QFileInfo(local).absolutePath(), siteRoot))
        return QUrl::fromLocalFile(QDir::cleanPath(local)).toString();
    QString link = QDir(menuFolder).relativeFilePath(local);
    // A leading slash would make TestTarget start from the site root: "/a.html" becomes "./a.html"
    // here and "a.html" on the next line.
    if (link.startsWith(u'/')) link = u'.' + link;
    if (link.startsWith(QLatin1String("./"))) link.remove(0, 2);
    return link;
}

QString TestTarget(const QString& link, const QString& siteRoot, const QString& menuSubfolder) {
    const QString text = link.trimmed();
    if (text.isEmpty()) return QString();
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.isValid() &&
            !url.host().isEmpty())
            return text;
        return QString();
    }
    if (siteRoot.isEmpty()) return QString();
    // A page of the site: the query and the anchor are not part of the file.
    QString path = text;
    const qsizetype cut = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) path.truncate(cut);
    // A bare "#top" is empty by now, and a colon marks a drive or a scheme such as "mailto:";
    // neither names a page of the site.
    if (path.isEmpty() || path.contains(u':')) return QString();
    path.replace(u'\\', u'/');
    const QString menuFolder = QDir::fromNativeSeparators(CompileSettings::MenuLocationOf(siteRoot, menuSubfolder));
    const QFileInfo info(path.startsWith(u'/') ? QDir::fromNativeSeparators(siteRoot) + path : menuFolder + path);
    if (!info.exists() || !info.isFile() || info.isExecutable()) return QString();
    // The canonical path has symbolic links and ".." resolved, so a path that climbs out of the
    // root fails the folder comparison below.
    const QString real = info.canonicalFilePath();
    const QString root = QFileInfo(siteRoot).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !CompileSettings::IsInsideFolder(QFileInfo(real).absolutePath(), root))
        return QString();
    return real;
}

bool TestLink(const QString& link, QWidget* owner) {
    const QString text = link.trimmed();
    if (text.isEmpty()) return true;
    // Giving up the request for a root returns true, so the caller shows no notice.
    if (!text.contains(QLatin1String("://")) && !RequestSiteRoot(owner)) return true;
    const QString target = TestTarget(text, Constants::SiteRootFolder, Constants::MenuSubfolder);
    if (target.isEmpty() || APIsConstants::ShellTarget(target).isEmpty()) return false;
    APIsConstants::OpenWithShell(target);
    return true;
}

} // namespace GridLinks
