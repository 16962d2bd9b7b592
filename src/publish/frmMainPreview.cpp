// The least of the preview builder the main window's frame needs: the
// preview pages of the working folder and the reload of the panes that show
// them.  The preview subsystem replaces the page text with the compiled menu.
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "app/frmMain.h"
#include "grids/PropertyGridPane.h"
#include "publish/frmBrowserNew.h"
#include "publish/orvBrowser.h"

#include <QDir>

namespace {
// The preview pages are rewritten at every edit: no need to wait for the disk.
bool writeText(const QString& path, const QString& text) { return FileHandling::WriteScratchFile(path, text.toUtf8()); }

QString htmlEscape(const QString& s) { return s.toHtmlEscaped(); }
} // namespace

void frmMain::CommitPropertyEdits() {
    prctlItem->LeaveCell();
    prctlMenu->LeaveCell();
    prctlSubmenu->LeaveCell();
}

void frmMain::CreatePreviewFile() {
    if (!PreviewsReady) return;
    const QString folder = Constants::UserDataFolder() + QStringLiteral("/preview");
    if (!QDir().mkpath(folder)) return;
    // The pages declare a character set only when one is chosen.
    const QString meta = Constants::ProjectCharset == QLatin1String("_autodetect_all")
                             ? QString()
                             : QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">")
                                   .arg(htmlEscape(Constants::ProjectCharset));
    const QString head = QStringLiteral("<html><head>") + meta + QStringLiteral("<title>Menu Preview</title></head>");
    writeText(folder + QStringLiteral("/main.html"),
              head + QStringLiteral("<frameset rows=\"*,0\"><frame src=\"preview.html\"><frame src=\"bottom.html\">"
                                    "</frameset></html>"));
    writeText(folder + QStringLiteral("/bottom.html"), head + QStringLiteral("<body></body></html>"));
    writeText(folder + QStringLiteral("/preview.html"),
              head + QStringLiteral("<body style=\"margin:0\"><table id=\"master\" width=\"100%\" height=\"100%\">"
                                    "<tr><td></td></tr></table><script src=\"preview.js\"></script></body></html>"));
    writeText(folder + QStringLiteral("/preview.js"), QString());
    if (PreviewDocked)
        orvBrowser1->RefreshPreview();
    else
        frmBrowserNew::Instance()->RefreshPreview();
    if (L.StyleBroswer2.Visible) StyleBroswer2->RefreshPreview();
}

void frmMain::CreateStylePreviewFile() {}
