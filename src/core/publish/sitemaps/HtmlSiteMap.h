#pragma once
// The generic site map: an HTML page that lists the menu tree as nested
// bulleted lists (the main menu's header, the items, the submenus' headers)
// with the look of one site-map style sheet, copied into the page or linked
// from it.  No window: the "Create Site Map" dialog hands its options in.
//
// The page is UTF-8, one written piece a line, each line ended by CR LF.
// Texts of the menu are escaped for HTML.  An item's relative link is
// relative to the compiled menu's folder; the page rewrites it for its own
// folder, so the links work wherever the page is saved.
#include <QString>

class MenuTree;
class RecordColl;

namespace HtmlSiteMap {

// "Export:" of the dialog.
enum class ExportWhat { All, ItemsOnly, SubmenusOnly };
// "Links Info:" of the dialog.
enum class LinksInfo { ItemsOnly, LinksOnly, ItemsAndLinks, ItemsAsLinks };

struct Options {
    ExportWhat Export = ExportWhat::All;
    LinksInfo Links = LinksInfo::ItemsOnly;
    bool NormalStateOnly = false;  // "View only Normal state of Items"
};

// The link as a page in `pageFolder` must write it to reach what the menu in
// `menuFolder` reaches: a relative link is taken from the menu's folder and
// made relative to the page's.  A link with a scheme, a site-rooted ("/x"),
// fragment or query link, an empty link, an unknown folder or a page beside
// the menu keeps the link as stored.
QString LinkForPage(const QString& link, const QString& menuFolder, const QString& pageFolder);

// Writes the site map of `tree` (its first node the main menu "M0") and of
// the records of its nodes to `filePath`.  With `linkSheet` the page links to
// the style sheet by its path unchanged, else the sheet's text is copied into
// it; either way the sheet decides the class attributes.  Relative links are
// taken from `menuFolder` (empty: written as stored).
//
// The sheet is read before anything is written, and the page is written to a
// temporary file that replaces the target only when complete: a failure
// leaves the old file as it was.  Returns the empty text on success, else
// what went wrong, for the user.  An empty sheet path writes nothing and is
// no failure.
QString ExportStructure(const QString& filePath, const QString& styleSheetPath, bool linkSheet,
                        const Options& options, const MenuTree& tree, const RecordColl& records,
                        const QString& menuFolder);

// Text for HTML content or a quoted attribute value (both quote kinds).
QString HtmlText(const QString& text);

} // namespace HtmlSiteMap
