#include "publish/frontpage/BorderSnippet.h"

#include "publish/linking/PageLinking.h"

namespace PlugInFP {

namespace {
const QString BorderPage = QStringLiteral("_borders/bottom.htm");
const QString CrLf = QStringLiteral("\r\n");

// The text without the earlier linking script: from the "<script " nearest
// before an anchor orvMenuName="menu" through the next
// "orvBuildMenu();</script>".  An anchor counts only when it lies in that
// script's own text and the run holds script elements alone, as the program
// writes them: the page's own text that names the menu (a comment, a script
// of its own) is never taken for the block, and nothing around it goes.
QString removeLinkingScript(const QString& h) {
    const QString anchor = QStringLiteral("orvMenuName=\"menu\"");
    const QString closing = QStringLiteral("orvBuildMenu();</script>");
    for (qsizetype at = h.indexOf(anchor); at >= 0; at = h.indexOf(anchor, at + 1)) {
        const qsizetype lt = h.lastIndexOf(u'<', at);
        if (lt < 0 || !QStringView(h).mid(lt).startsWith(u"<script ", Qt::CaseInsensitive)) continue;
        const qsizetype close = h.indexOf(closing, at, Qt::CaseInsensitive);
        if (close < 0) break;
        const qsizetype end = close + closing.size();
        bool scriptsOnly = true;
        for (qsizetype t = h.indexOf(u'<', lt + 1); scriptsOnly && t >= 0 && t < end; t = h.indexOf(u'<', t + 1)) {
            const QStringView tag = QStringView(h).mid(t);
            scriptsOnly = tag.startsWith(u"<script", Qt::CaseInsensitive) || tag.startsWith(u"</script", Qt::CaseInsensitive);
        }
        if (scriptsOnly) return h.left(lt) + h.mid(end);
    }
    return h;
}
} // namespace

QString BuildBorderSnippet(const QString& menuFile) {
    // The border page lies in "_borders", one folder below the menu file.
    PageLinker linker;
    linker.MenuDestination = QStringLiteral("/web/") + menuFile;
    const QString code = linker.BuildLinkingCode(QStringLiteral("/web/_borders/bottom.htm"));
    return linker.StartMarker() + code + linker.EndMarker() + CrLf;
}

QString BorderBodyWithBlock(const QString& body, const QString& block) {
    QString h = body;
    h = RemoveMarkedSection(h, QStringLiteral("<!-- ******** BEGIN ORVANTA CODE FOR menu"), QStringLiteral(">"), 1);
    h = RemoveMarkedSection(h, QStringLiteral("<!-- ******** END ORVANTA CODE FOR menu"), QStringLiteral(">"), 1);
    h = RemoveMarkedSection(h, QStringLiteral("<span id='xorvMenuPathImg-menu'"), QStringLiteral("orvBuildMenu();</script>"), 1);
    h = RemoveMarkedSection(h, QStringLiteral("<span id=\"xorvMenuPathImg-menu\""), QStringLiteral("orvBuildMenu();</script>"), 1);
    h = removeLinkingScript(h);
    while (h.size() >= 2 && (h.back() == u' ' || h.back() == u'\r' || h.back() == u'\n')) h.chop(1);
    // Blanks only: the line breaks and tabs inside stay as the user left them.
    qsizetype from = 0, to = h.size();
    while (from < to && h[from] == u' ') ++from;
    while (to > from && h[to - 1] == u' ') --to;
    return h.mid(from, to - from) + CrLf + CrLf + block;
}

void PutBlockIntoBorder(HostWeb::Web& web, const QString& block) {
    using namespace HostWeb;
    // The host's open copy is written and closed before the page changes.
    if (const FilePtr file = web.RootFolder()->FileNamed(BorderPage); file && file->IsOpen()) {
        if (const WebWindowPtr window = web.ActiveWebWindow()) {
            if (const PageWindowPtr open = window->PageWindowFor(BorderPage)) {
                open->Save(true);
                open->Close(false);
            }
        }
    }
    const PageWindowPtr page = web.OpenPage(BorderPage, 0);
    QString theme;
    int themeSettings = 0;
    QString body;
    bool changed = false;
    try {
        const QString name = page->ThemeProperty(ThemeNameProperty);
        if (name != QLatin1String("none")) {
            theme = name;
            themeSettings = page->ThemeProperty(ThemeSettingsProperty).toInt();
            page->ApplyTheme(QStringLiteral("none"), 0);
            page->Save(true);
        }
        page->SetViewMode(1);
        body = page->BodyHtml();
        changed = true;
        page->SetBodyHtml(BorderBodyWithBlock(body, block));
        page->Save(true);
        if (!theme.isEmpty()) {
            page->ApplyTheme(theme, themeSettings);
            page->Save(true);
        }
        page->Close(false);
    } catch (...) {
        // The page goes back to its text and theme as they were; the error is
        // reported by the caller.
        try {
            if (changed) page->SetBodyHtml(body);
            if (!theme.isEmpty()) page->ApplyTheme(theme, themeSettings);
            if (changed || !theme.isEmpty()) page->Save(true);
            page->Close(false);
        } catch (...) {
        }
        throw;
    }
}

} // namespace PlugInFP
