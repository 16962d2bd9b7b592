/*
 * Builds an HTML page from the menu tree in memory and then writes it out in one go.
 * ExportStructure reads the style sheet, takes the class attributes from it, fills a byte array
 * through Page and hands that to FileReplacement. Inside Page, Items and Submenus call each other
 * down the tree, as levels of items and of submenu groups alternate, and the options decide which
 * of the two writes lines. LinkForPage fits an item's link to the page's folder, and HtmlText
 * escapes the result. The class attributes must be set in the Page before the walk starts, since
 * both levels splice them into their tags.
 */
#include "publish/sitemaps/HtmlSiteMap.h"

#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/RegularFile.h"
#include "model/MenuTree.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace HtmlSiteMap {

namespace {

const QString UnnamedItem = QStringLiteral("[Unnamed Item]");
const QString UnnamedSubmenu = QStringLiteral("[Unnamed Submenu]");

bool hasScheme(const QString& link) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    return scheme.match(link).hasMatch();
}

// One page being written: every piece is a line of its own.
class Page {
public:
    Page(const Options& options, const RecordColl& records, const QString& menuFolder, const QString& pageFolder,
         QByteArray& bytes)
        : o_(options), records_(records), menuFolder_(menuFolder), pageFolder_(pageFolder), bytes_(bytes) {}

    // Ready-made attribute text with its leading space (" class='Item'"), or empty when the sheet
    // lacks the class, so it can follow the tag name directly.
    QString ItemClass, SubmenuClass;

    void Line(const QString& text) {
        bytes_ += text.toUtf8();
        bytes_ += "\r\n";
    }

    // Takes a group node and recurses through Submenus. With SubmenusOnly it writes no list tags
    // of its own, because Submenus already opens a list for each level and a second one would
    // indent twice.
    void Items(const MenuTreeNode* group) {
        const bool lists = o_.Export != ExportWhat::SubmenusOnly;
        if (lists) Line(QStringLiteral("<ul>"));
        for (const MenuTreeNode* item : group->ChildNodes()) {
            ItemLines(item);
            // The walk goes down even when ItemLines wrote nothing, so submenus stay in the page
            // when items are left out.
            if (item->Children() > 0) Submenus(item);
        }
        if (lists) Line(QStringLiteral("</ul>"));
    }

private:
    // The submenu groups below an item (an item has at most one).
    void Submenus(const MenuTreeNode* item) {
        // With ItemsOnly neither header nor list is written here; the nesting then comes from the
        // <ul> that Items writes for the group.
        const bool headers = o_.Export != ExportWhat::ItemsOnly;
        if (headers) Line(QStringLiteral("<ul><nobr><font") + SubmenuClass + u'>');
        const QList<MenuTreeNode*>& groups = item->ChildNodes();
        for (const MenuTreeNode* group : groups) {
            if (headers) {
                const auto record = std::dynamic_pointer_cast<GroupRecord>(records_.Item(group->Key()));
                // A record that is no GroupRecord gives an empty header, which ends as the
                // placeholder just like a header of blanks.
                const QString header = record ? record->HeaderText() : QString();
                Line((header.trimmed().isEmpty() ? UnnamedSubmenu : HtmlText(header)) +
                     QStringLiteral("</font></nobr>"));
            }
            if (group->Children() == 0) {
                if (group != groups.last()) Line(QStringLiteral("<br>"));
            } else {
                Items(group);
            }
        }
        if (headers) Line(QStringLiteral("</ul>"));
    }

    // Writes the lines of one item without a closing </li>, which HTML allows to be left out. A
    // node whose record is no ItemObj gives no lines.
    void ItemLines(const MenuTreeNode* node) {
        if (o_.Export == ExportWhat::SubmenusOnly) return;
        const auto item = std::dynamic_pointer_cast<ItemObj>(records_.Item(node->Key()));
        if (!item) return;
        // The URL "n" marks an item without a link.
        const bool hasLink = item->URL != QLatin1String("n");
        // Escaping comes after the rewriting: an apostrophe becomes "&#39;", and LinkForPage would
        // take that "#" for the start of a fragment.
        const QString link = hasLink ? HtmlText(LinkForPage(item->URL, menuFolder_, pageFolder_)) : QString();
        const QString open = QStringLiteral("<li") + ItemClass + QStringLiteral(" type='disc'><nobr>");
        if (o_.Links != LinksInfo::LinksOnly) {
            Line(open);
            const QString text = o_.NormalStateOnly ? item->ItemName1 : node->Text();
            const QString shown = text.trimmed().isEmpty() ? UnnamedItem : HtmlText(text);
            if (o_.Links == LinksInfo::ItemsAsLinks && hasLink) {
                Line(QStringLiteral("<a href='") + link + QStringLiteral("'>"));
                Line(shown + QStringLiteral("</a>"));
            } else {
                Line(shown);
            }
        }
        const bool both = o_.Links == LinksInfo::ItemsAndLinks;
        // ItemsAndLinks adds the link in brackets behind the text already written, while LinksOnly
        // has no text and must open the <li> itself. The link is shown as its own caption.
        if ((o_.Links == LinksInfo::LinksOnly || both) && hasLink) {
            if (!both) Line(open);
            Line(QStringLiteral("&nbsp;"));
            if (both) Line(QStringLiteral("("));
            Line(QStringLiteral("<a href='") + link + QStringLiteral("'>") + link + QStringLiteral("</a>"));
            if (both) Line(QStringLiteral(")"));
        }
        // With LinksOnly an item without a link has opened nothing, so there is no <nobr> to
        // close.
        if (o_.Links != LinksInfo::LinksOnly || hasLink) Line(QStringLiteral("</nobr>"));
    }

    // The options, records and bytes are held by reference and must outlive the Page; the two
    // folders are copies.
    const Options& o_;
    const RecordColl& records_;
    QString menuFolder_, pageFolder_;
    QByteArray& bytes_;
};

// A plain text search in the sheet, already in capitals, so the selector must be passed in
// capitals as well: ".item" in the sheet is found as ".ITEM".
QString classAttribute(const QString& sheetUpper, const char* selector, const char* name) {
    return sheetUpper.contains(QLatin1String(selector)) ? QStringLiteral(" class='%1'").arg(QLatin1String(name))
                                                        : QString();
}

} // namespace

QString HtmlText(const QString& text) {
    QString out = text.toHtmlEscaped();
    // The attributes of this page stand in single quotes, which toHtmlEscaped leaves alone. It
    // must run second, or the "&" of "&#39;" would be escaped again.
    out.replace(u'\'', QLatin1String("&#39;"));
    return out;
}

// For a menu in "/site/menu", a page in "/site" and the link "../a.html?x=1", the path part
// resolves to "/site/a.html" and comes back relative to the page as "a.html?x=1".
QString LinkForPage(const QString& link, const QString& menuFolder, const QString& pageFolder) {
    if (menuFolder.isEmpty() || pageFolder.isEmpty() || link.isEmpty() || hasScheme(link)) return link;
    if (QStringLiteral("/\\#?").contains(link.front())) return link;
    const QString menu = QDir::cleanPath(ToLocalSeparators(menuFolder));
    const QString page = QDir::cleanPath(ToLocalSeparators(pageFolder));
    if (menu == page) return link;
    // The path ends at the first "?" or "#", whichever comes earlier. The rest is kept out of
    // cleanPath, which would fold dots and slashes inside a query, and is put back unchanged at
    // the end.
    qsizetype cut = link.size();
    for (const QChar c : {u'?', u'#'}) {
        const qsizetype at = link.indexOf(c);
        if (at >= 0 && at < cut) cut = at;
    }
    const QString path = ToLocalSeparators(link.left(cut));
    if (path.isEmpty()) return link;
    const QString target = QDir::cleanPath(menu + u'/' + path);
    // GetRelativeURL is given a file in the page's folder, not the folder itself; the name "page"
    // serves just for that and does not reach the result.
    QString relative = GetRelativeURL(page + QStringLiteral("/page"), target);
    if (relative.startsWith(QLatin1String("./"))) relative.remove(0, 2);
    // cleanPath drops a closing slash, so "docs/" would otherwise come out as "docs".
    if (path.endsWith(u'/') && !relative.endsWith(u'/')) relative += u'/';
    return relative + link.mid(cut);
}

QString ExportStructure(const QString& filePath, const QString& styleSheetPath, bool linkSheet,
                        const Options& options, const MenuTree& tree, const RecordColl& records,
                        const QString& menuFolder) {
    if (styleSheetPath.isEmpty()) return QString();
    // The sheet first: a sheet that cannot be read must not cost the old page.
    QByteArray sheetBytes;
    if (!ReadRegularFile(ToLocalSeparators(styleSheetPath), sheetBytes))
        return QStringLiteral("The style sheet cannot be read:\r\n") + styleSheetPath;
    const QString sheet = QString::fromUtf8(sheetBytes);
    // The capitals serve the selector search alone; the sheet goes into the page in its own letter
    // case.
    const QString upper = sheet.toUpper();

    const MenuTreeNode* root = tree.Nodes().isEmpty() ? nullptr : tree.Nodes().first();
    if (!root) return QStringLiteral("The menu has no main menu to list.");
    const auto main = std::dynamic_pointer_cast<GroupRecord>(records.Item(root->Key()));

    const QString target = ToLocalSeparators(filePath);
    QByteArray bytes;
    // The page's folder is made absolute, since LinkForPage compares it with the menu's folder and
    // builds paths from it.
    Page page(options, records, menuFolder, QFileInfo(target).absolutePath(), bytes);
    page.ItemClass = classAttribute(upper, ".ITEM", "Item");
    page.SubmenuClass = classAttribute(upper, ".SUBMENU", "Submenu");

    page.Line(QStringLiteral("<html>"));
    page.Line(QStringLiteral("<head>"));
    // The page is UTF-8 and says so, or a browser would guess another code page.
    page.Line(QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"));
    page.Line(QStringLiteral("<title>Tree Structure</title>"));
    if (linkSheet) {
        page.Line(QStringLiteral("<Link rel='stylesheet' href='") + HtmlText(styleSheetPath) + QStringLiteral("'>"));
    } else {
        page.Line(QStringLiteral("<style type=\"text/css\">"));
        page.Line(sheet);
        page.Line(QStringLiteral("</style>"));
    }
    page.Line(QStringLiteral("</head>"));
    page.Line(QStringLiteral("<body") + classAttribute(upper, ".BODYST", "BodySt") + u'>');
    page.Line(QStringLiteral("<ul>"));
    // Unlike a submenu, a main menu without a header text gets no placeholder and leaves the
    // element empty.
    page.Line(QStringLiteral("<nobr><font") + classAttribute(upper, ".MAINMENU", "MainMenu") + u'>' +
              HtmlText(main ? main->HeaderText() : QString()) + QStringLiteral("</font></nobr>"));
    if (root->Children() > 0) page.Items(root);
    page.Line(QStringLiteral("</ul>"));
    page.Line(QStringLiteral("</body>"));
    page.Line(QStringLiteral("</html>"));
    // A site map is no server page: it may be read beside.
    FileReplacement::Options written;
    written.OpenBeside = true;
    if (QString error; !FileReplacement::Replace(target, bytes, &error, written))
        return QStringLiteral("The file cannot be written:\r\n") + filePath + QStringLiteral("\r\n") + error;
    return QString();
}

} // namespace HtmlSiteMap
