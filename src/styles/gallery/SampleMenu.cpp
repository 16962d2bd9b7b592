/*
 * Keeps a small fixed menu that shows what a theme looks like, and turns it into a local web page.
 * BuildSampleMenu fills the gallery's own record collection and tree, StyleSampleMenu copies the
 * styles of the theme last read into those records, and WriteThemePreview generates the page and
 * its script from them. They must run in that order, since the later steps find the records by the
 * keys the first one gave them.
 */
#include "styles/gallery/SampleMenu.h"

#include "base/Constants.h"
#include "project/Project.h"
#include "base/FileHandling.h"
#include "base/PreviewFolders.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/frmCorrupted.h"
#include "editor/MenuEditor.h"
#include "model/MenuTree.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "model/GalleryState.h"
#include "styles/gallery/ThemeFiles.h"

#include <QDir>
#include <QScopedValueRollback>

namespace ThemeGallery {

namespace {

struct SampleNode {
    const char* Key;
    const char* Parent;
    const char* Text;
};
// The first letter of a key picks the record type in BuildSampleMenu. A parent stands before its
// children, and the sub group hangs below the item I2. StyleSampleMenu names these keys one by
// one, so a change here must be made there too.
const SampleNode kSample[] = {{"M0", nullptr, "Main Group"}, {"I1", "M0", "Home"},      {"I2", "M0", "Company"},
                              {"I3", "M0", "About"},         {"S4", "I2", "Sub Group"}, {"I5", "S4", "Products"},
                              {"I6", "S4", "Downloads"},     {"I7", "S4", "Register"}};

// Dereferences without a test: the key must be one of kSample, and BuildSampleMenu must have run.
RecordObj& sample(const char* key) { return *GalleryState::GalleryElementColl.Item(QLatin1String(key)); }

} // namespace

void BuildSampleMenu() {
    const KeepMenuPosition position;
    RecordColl& records = GalleryState::GalleryElementColl;
    MenuTree& tree = GalleryState::tvTreeView();
    // Both are emptied first, so that a second opening does not meet the keys of the first.
    records.Clear();
    tree.Clear();
    for (const SampleNode& n : kSample) {
        const QString key = QLatin1String(n.Key);
        const QString text = QLatin1String(n.Text);
        RecordPtr record;
        if (key == QLatin1String("M0")) {
            auto menu = std::make_shared<MenuObj>();
            menu->SetDefaultValues();
            menu->HeaderText(text);
            record = menu;
        } else if (key.startsWith(u'S')) {
            auto group = std::make_shared<SubmenuObj>();
            group->SetDefaultValues();
            group->HeaderText(text);
            record = group;
        } else {
            auto item = std::make_shared<ItemObj>();
            item->SetDefaultValues();
            item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
            // The only item with a child, the sub group S4.
            if (key == QLatin1String("I2")) item->HasSubmenu = 1;
            record = item;
        }
        // The tree and the collection use the same key, which ties a node to its record. The top
        // node has no parent and passes an empty string.
        tree.Add(n.Parent ? QLatin1String(n.Parent) : QString(), TreeRelation::tvwChild, key, text);
        records.Add(record, key);
    }
}

void StyleSampleMenu() {
    ThemeRecordSet& t = ThemeRecords();
    // Measuring the theme's images looks in the theme's own folder.
    const QScopedValueRollback gallery(GalleryState::isGallery, true);
    const KeepMenuPosition position;
    // Only the source of the main group's styles depends on v3; the other levels are copied alike.
    if (GalleryState::v3)
        sample("M0").CopyStyleValuesFromObject(*t.ThemeMainGroup);
    else
        sample("M0").CopyStyleValuesFromObject(*t.ThemeMainGroupStyle);
    for (const char* key : {"I1", "I2", "I3"}) sample(key).CopyStyleValuesFromObject(*t.ThemeMainItemsStyle);
    sample("S4").CopyStyleValuesFromObject(*t.ThemeSubGroupsStyle);
    for (const char* key : {"I5", "I6", "I7"}) sample(key).CopyStyleValuesFromObject(*t.ThemeSubItemsStyle);
    // The items without a submenu, so I2 is left out. This follows the copies so that these values
    // are the ones that stand, for each of the three numbered images.
    for (const char* key : {"I1", "I3", "I5", "I6", "I7"}) {
        auto& item = static_cast<ItemObj&>(sample(key));
        for (int s = 1; s <= 3; ++s) item.SetHasSubmenuImageNew(s, QStringLiteral("n"));
    }
}

QString PreviewFolder() {
    const QString folder = PreviewFolders::Choose();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Theme Gallery");
}

QByteArray ThemePreviewPage(bool dark) {
    // The null entry marks the body tag, which depends on dark. The last script looks every 200 ms
    // whether stylepreview2.js has defined orvm, and opens the submenu 200 ms after it has.
    const char* const lines[] = {
        "<HTML>",
        nullptr,
        "<table width='100%'  border='0' cellspacing='0' cellpadding='0'><tr>",
        "<td>&nbsp;</td>",
        "<td align='right'></td></tr></table>",
        "<script>var orvAltUrl='';</script>",
        "<script charset='UTF-8' src='./stylepreview2.js' language='JavaScript1.2' type='text/javascript'></script>",
        "<script>orvBuildMenu();</script>",
        "<script>function test() {if (typeof(orvm)!='undefined') setTimeout('orvm[0].cn[1].show(1);',200); else "
        "setTimeout('test();',200);} setTimeout('test()',200);</script>",
        "</BODY>",
        "</HTML>"};
    QByteArray page;
    for (const char* line : lines) {
        if (line)
            page += line;
        else
            page += QByteArray("<BODY class='BodySt' bgcolor='#") + (dark ? "000000" : "FFFFFF") +
                    "' leftmargin='0' topmargin='0' marginwidth='0' marginheight='0'>";
        page += "\r\n";
    }
    return page;
}

QString WriteThemePreview(bool dark) {
    const QString folder = PreviewFolder();
    // An empty result tells refreshPreview to leave the browser where it is.
    if (folder.isEmpty()) return {};
    PreviewFolders::Writes writes;
    const QString page = folder + QStringLiteral("/stylepreview2.html");
    writes.File(page, ThemePreviewPage(dark));
    // A separate variable for the generator, so that folder stays unchanged for the lines below.
    QString root = folder;
    const QScopedValueRollback gallery(GalleryState::isGallery, true);
    const KeepMenuPosition position;
    // Edits still pending are committed before code is generated; an error there does not stop the
    // preview.
    SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
    QStringList failures;
    const QString script = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeGalleryPreview, root,
                                                                QStringLiteral("/orvdata"), QStringLiteral("/orvdata"),
                                                                QStringLiteral("stylepreview2"), true, true, &failures);
    writes.Failed(failures, folder);
    if (script.isEmpty()) ShowDamagedNotice();
    // Written even when the script is empty, so that the previous theme's script is not left to be
    // shown under this one.
    writes.File(folder + QStringLiteral("/stylepreview2.js"), (script + QStringLiteral("\r\n")).toUtf8());
    writes.Tell();
    return page;
}

} // namespace ThemeGallery
