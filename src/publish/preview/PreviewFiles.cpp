/*
 * Builds the HTML of the preview pages as lists of lines, turns such lists into bytes and clears
 * the menu preview's folder. The menu and style pages share a head and a body tag, then declare
 * orvAltUrl, load their script and call orvBuildMenu, in that order. The builders only return text
 * and touch no files; writing the result is the caller's part, under the names that the frameset
 * and script tags refer to. DeleteMenuPreviewFiles works on the disk and shares no state with the
 * builders.
 */
#include "publish/preview/PreviewFiles.h"

#include "base/APIsConstants.h"
#include "toolkit/WindowHelpers.h"

#include <QDir>
#include <QFile>

namespace PreviewFiles {

// The name goes into the tag as it is. The empty result tells pageHead to leave the line out, so
// no blank line takes its place.
QString CharsetLine(const QString& charset) {
    if (charset == QLatin1String("_autodetect_all")) return QString();
    return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset +
           QStringLiteral("\">");
}

namespace {
// The character-set line and the style block.
QStringList pageHead(const PageSettings& s) {
    QStringList lines;
    const QString charset = CharsetLine(s.Charset);
    if (!charset.isEmpty()) lines << charset;
    // The class name BodySt must match the one bodyLine writes, or the scrollbar colours reach no
    // element.
    lines << QStringLiteral("<STYLE>") << QStringLiteral(".BodySt {") << QStringLiteral("scrollbar-face-color: #B1BACB;")
          << QStringLiteral("scrollbar-shadow-color: #B1BACB;") << QStringLiteral("scrollbar-highlight-color: #FFFFFF;")
          << QStringLiteral("scrollbar-3dlight-color: #B1BACB;")
          << QStringLiteral("scrollbar-darkshadow-color: #48546B;")
          << QStringLiteral("scrollbar-track-color: #B1BACB;") << QStringLiteral("scrollbar-arrow-color: #48546B;")
          << QStringLiteral("}") << QStringLiteral("</STYLE>");
    return lines;
}

QString bodyLine(const QString& tag, qint32 color) {
    return u'<' + tag + QStringLiteral(" class='BodySt' bgcolor='") + APIsConstants::ColorToHtml(color) +
           QStringLiteral("' leftmargin='0' topmargin='0' marginwidth='0' marginheight='0'>");
}

// The tip banner's text in the program's font, so that it reads as the
// panes around it do at any scale (a page's CSS pixels scale with the window).
QString tipFont(const PageSettings& s) {
    // Returns only the opening span; the caller has to close it after the text.
    QString style = QStringLiteral("color:#E3ECFF;");
    QString family = s.TipFontFamily;
    // These characters could end the quoted name, the declaration or the style attribute early. A
    // family of My'Font with 12 pixels gives font-family:'MyFont',sans-serif; and font-size:12px;.
    // A name left empty by this gives sans-serif alone.
    family.remove(u'\'').remove(u'"').remove(u'<').remove(u'>').remove(u';');
    style += QStringLiteral("font-family:") + (family.isEmpty() ? QString() : u'\'' + family + QStringLiteral("',")) +
             QStringLiteral("sans-serif;");
    if (s.TipFontPixels > 0) style += QStringLiteral("font-size:%1px;").arg(s.TipFontPixels);
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
}

// Leaves its row open: each page adds two cells and then closes the row and the table.
const QString FullWidthTable = QStringLiteral("<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr>");
} // namespace

QStringList MenuPreviewPage(const PageSettings& s) {
    QStringList lines = pageHead(s);
    lines << QStringLiteral("<HTML>") << bodyLine(QStringLiteral("body"), s.BackColor);
    // The table lies over the page without moving its content. Its first row and first column take
    // all the spare room, which pushes the tip into the lower right corner.
    if (s.AutoRefresh)
        lines << QStringLiteral("<table id='master' width='100%' height='100%' style='position:absolute;' border=0 "
                                "cellspacing='0' cellpadding='0'><tr height='100%'><td height='100%'></td><td></td></tr>")
              << QStringLiteral("<tr><td width='100%'></td><td><div style=\"border:1px solid #000000;border-bottom: "
                                "0px;padding:2px;background-color:#9AA6BB\">")
              << tipFont(s) + QStringLiteral("<nobr>Tip: Uncheck Automatic Refresh for faster menu editing</nobr></span></div></td></tr>")
              << QStringLiteral("</table>");
    lines << FullWidthTable << QStringLiteral("<td>&nbsp;</td>") << QStringLiteral("<td>&nbsp;</td></tr></table>")
          << QStringLiteral("<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr><td "
                            "align='center'></td></tr></table>");
    // The large empty table makes the page overflow the pane, so that there is something to
    // scroll.
    if (s.ScrollTable) lines << QStringLiteral("<table width='2000' height='2000'><tr><td>&nbsp;</td></tr></table>");
    // Scripts run in page order, so the variable and preview.js are in place before orvBuildMenu
    // is called.
    lines << QStringLiteral("<script>var orvAltUrl='';</script>")
          << QStringLiteral("<script charset='UTF-8' src='./preview.js' language='JavaScript1.2' "
                            "type='text/javascript'></script>")
          << QStringLiteral("<script>orvBuildMenu();</script>");
    // Comes after orvBuildMenu because submenus can open only once the menu is built. An empty
    // script adds no line.
    if (!s.OpenSubmenus.isEmpty()) {
        const QString script = APIsConstants::BuildSubmenuOpenScript(s.OpenSubmenus, s.SkipFirstOpenSubmenu);
        if (!script.isEmpty()) lines << script;
    }
    lines << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines;
}

// Uses only Charset and BackColor; the other settings have no effect on this page.
QStringList StylePreviewPage(const PageSettings& s) {
    QStringList lines = pageHead(s);
    // Returning false keeps the browser's own context menu from opening on the page.
    lines << QStringLiteral("<script>document.oncontextmenu=function(){return false;};</script>")
          << QStringLiteral("<HTML>") << bodyLine(QStringLiteral("BODY"), s.BackColor) << FullWidthTable
          << QStringLiteral("<td>&nbsp;</td>") << QStringLiteral("<td>&nbsp;</td></tr></table>")
          << QStringLiteral("<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr><td>&nbsp;</td></tr>"
                            "</table>")
          << QStringLiteral("<script>var orvAltUrl='';</script>")
          << QStringLiteral("<script charset='UTF-8' src='./stylepreview.js' language='JavaScript1.2' "
                            "type='text/javascript'></script>")
          << QStringLiteral("<script>orvBuildMenu();</script>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines;
}

QStringList FramesetPage() {
    // The second row is 1 pixel high and the main frame takes the rest. Both sources are relative,
    // so the pages must lie in the frameset's folder.
    return {QStringLiteral("<frameset rows=\"*,1\" framespacing=0 border=0 frameborder=0>"),
            QStringLiteral("<frame name=\"main\" scrolling=yes noresize src=\"preview.html\">"),
            QStringLiteral("<frame name=\"orv123footer\" scrolling=no noresize target=\"main\" src=\"bottom.html\">"),
            QStringLiteral("</frameset>")};
}

QStringList BottomPage() { return {QStringLiteral(" ")}; }

QByteArray PageBytes(const QStringList& lines) {
    QByteArray bytes;
    // Characters outside Latin-1 are lost here, so lines must keep to that set. The last line gets
    // its CR LF too: "a" and an empty line give 5 bytes, and an empty list gives none.
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

void DeleteMenuPreviewFiles(const QString& previewFolder) {
    // Without a working folder the patterns would name the file system's root.
    if (previewFolder.isEmpty()) return;
    QDir scripts(previewFolder + QStringLiteral("/preview/orvdata"));
    for (const QString& name : scripts.entryList({QStringLiteral("*.js")}, QDir::Files)) scripts.remove(name);
    QDir pages(previewFolder + QStringLiteral("/preview"));
    // Takes files of every name and type, hidden ones included, so nothing that must last may be
    // kept in this folder. Subfolders stay, and a missing folder gives an empty list.
    for (const QString& name : pages.entryList(QDir::Files | QDir::Hidden)) pages.remove(name);
}

} // namespace PreviewFiles
