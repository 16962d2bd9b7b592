/*
 * Turns an older text project into the current model, field by field from a single FieldReader.
 * ReadOlderProject checks the leading tag, fills the settings from the header, then builds the
 * tree and the record list in step under the same keys, and last derives the permanent styles from
 * the records read. The tag decides both which header fields exist and which OlderRecords reader
 * takes each record, so one field read too many or too few shifts everything after it. Faults are
 * raised as errors and nothing is rolled back here, so the caller has to pass a project it can
 * discard.
 */
#include "projectfile/OlderProject.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "model/MenuTree.h"
#include "grids/RecordGrid.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/ElementReading.h"
#include "projectfile/FieldReader.h"
#include "projectfile/OlderRecords.h"
#include "projectfile/ProjectSettings.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"
#include "styles/StyleList.h"

#include <QFile>
#include <QStringList>
#include <type_traits>

namespace OlderProject {

namespace {

using namespace APIsConstants;
using namespace Constants;

// These names are the lookup keys into project.Styles and are also stored as SelectedStyle in the
// records, so both uses have to stay the same text.
const QString kMainGroup = QStringLiteral("Main Group Style");
const QString kSubGroups = QStringLiteral("Sub Groups Style");
const QString kMainItems = QStringLiteral("Main Items Style");
const QString kSubItems = QStringLiteral("Sub Items Style");

// Being noreturn, it lets callers go on after the check without a return of their own.
[[noreturn]] void damaged(const QString& what) { RaiseError(ErrNo::InvalidArgument, what); }

// A yes/no header field: a word is false when it begins with "f", a number
// is true only when it is 1 (otherwise the setting keeps its value).
void readBoolean(FieldReader& in, quint8& setting) {
    // The length decides the branch: "False" gives 0 and "True" gives 1, while "0" or an empty
    // field leaves the setting alone. "-1" has two characters and so counts as a word, giving 1.
    const QString v = in.Field();
    if (v.size() > 1)
        setting = v.startsWith(u'f', Qt::CaseInsensitive) ? 0 : 1;
    else if (Conv::Val(v) == 1)
        setting = 1;
}

// The header grows with the format: "orv110" and "orv120" have no fields here, "orv130" has the
// compiled folder and file, and "orv200" and "orv300" have the rest as well. Each in.Field() call
// moves the reader on, so the statements must stay in file order.
void readHeader(FieldReader& in, const QString& tag, Project::SettingValues& s) {
    if (tag != QLatin1String("orv110") && tag != QLatin1String("orv120")) {
        s.CompiledMenuFolder = in.Field();
        s.CompiledMenuFile = in.Field();
    }
    if (tag != QLatin1String("orv200") && tag != QLatin1String("orv300")) return;

    // Gives the library path one leading slash: "./lib" loses its dot and "lib" gains a slash,
    // both ending as "/lib". An empty or one-character value stays as it is.
    QString library = in.Field();
    if (library.size() > 1) {
        if (library.startsWith(QLatin1String("./"))) library.remove(0, 1);
        if (!library.startsWith(u'/')) library.prepend(u'/');
    }
    s.LibraryPathURL = library;
    s.ImagesPathURL = in.Field();
    readBoolean(in, s.IgnoreThirdState);
    s.SubmenusFrameName = in.Field();
    s.SubmenusFrameOffset = Conv::CLng(in.Field());
    readBoolean(in, s.FrontPageSupport);
    if (tag == QLatin1String("orv300")) {
        in.Field();  // the block's opening field
        QString text = in.Field();
        // The script text was split over several fields; they are joined again with line breaks
        // until the end marker, which is read but not kept.
        for (QString line = in.Field(); line != QLatin1String("[EndParams]"); line = in.Field())
            text += QStringLiteral("\r\n") + line;
        s.AdvancedScript = text;
    }
    // One field is used up here whether or not it matches; the lite marker is followed by a second
    // one to drop.
    if (in.Field() == QLatin1String("[LiteVersion]")) in.Field();
    GuessCompileFolders(s);
}

// Makes an empty group ready for readRecord. The defaults must be in place first, because the
// older layouts lack many fields and whatever is not read keeps the value set here.
template <class G>
std::shared_ptr<G> newGroup(RecordGrid grid, Project& project) {
    std::shared_ptr<G> group;
    if constexpr (std::is_same_v<G, MenuObj>) {
        group = ProjectFile::NewMainMenu(project);
        group->RefObj = grid;
    } else {
        group = std::make_shared<G>();
        group->RefObj = grid;
        group->SetDefaultValues();
    }
    for (ItemObj* part : {&group->HeaderItem(), &group->FooterItem()}) {
        part->SetDefaultValues();
        part->RefObj = RecordGrid::HeaderFooter;
    }
    // None of the older layouts has footer fields, so the footer is switched off rather than left
    // to the defaults.
    group->FooterShow = 0;
    return group;
}

// The type of the record picks the overload and the tag picks the layout: "orv120" and "orv130"
// share one, and "orv200" and "orv300" fall to the last branch. An unknown tag would land there
// too, which is why IsOlderTag is checked before.
template <class R>
void readRecord(R& record, FieldReader& in, const QString& tag, const QString& folder, Project& project) {
    if (tag == QLatin1String("orv110"))
        OlderRecords::ReadPropertiesFromFile11(record, in, folder, project);
    else if (tag == QLatin1String("orv120") || tag == QLatin1String("orv130"))
        OlderRecords::ReadPropertiesFromFile12(record, in, folder, project);
    else
        OlderRecords::ReadPropertiesFromFile20(record, in, folder, project);
}

// Each record is parent key, enclosed text, own key, then the fields of its kind. The node goes
// into the tree before the record is read, so a parent has to stand in the file before its
// children.
void readRecords(FieldReader& in, const QString& tag, MenuTree& tree, Reading& reading, Project& project) {
    const QString& folder = project.Settings.ProjectFolder;
    while (!in.AtEnd()) {
        const QString parent = in.Field();
        if (parent.trimmed().isEmpty()) continue;  // blank fields between records
        const QString raw = in.Field();
        if (raw.size() < 2) damaged(QStringLiteral("A node text is too short."));
        const QString text = OlderRecords::RestoreCommas(raw.mid(1, raw.size() - 2));
        const QString key = in.Field();
        const QChar kind = key.isEmpty() ? QChar() : key.at(0);
        if (kind != u'M' && kind != u'S' && kind != u'I')
            damaged(QStringLiteral("The record key \"%1\" is not a menu key.").arg(key));
        // One main menu, first: the only node without a parent.
        if ((parent == QLatin1String("0")) != (kind == u'M') || (kind == u'M' && tree.Count() > 0))
            damaged(QStringLiteral("The record \"%1\" is not where the menu's tree allows it.").arg(key));
        // For "I12" the number is 12. The limit keeps the cast to qint32 in range and leaves room
        // for one higher number; negative values count as 0.
        const double number = Conv::Val(key.mid(1));
        if (number >= 2147483647.0) damaged(QStringLiteral("The key \"%1\" is too large.").arg(key));
        reading.HighestKey = std::max(reading.HighestKey, static_cast<qint32>(std::max(0.0, number)));

        const QString image = kind == u'I' ? QStringLiteral("item") : QStringLiteral("menu");
        if (kind == u'M') {
            tree.Add(nullptr, TreeRelation::tvwLast, key, text, image);
        } else {
            tree.Add(parent, TreeRelation::tvwChild, key, text, image);
            reading.MakeVisible.insert(key);
        }

        RecordPtr record;
        if (kind == u'M') {
            auto menu = newGroup<MenuObj>(RecordGrid::Menu, project);
            readRecord(*menu, in, tag, folder, project);
            record = menu;
        } else if (kind == u'S') {
            auto group = newGroup<SubmenuObj>(RecordGrid::Submenu, project);
            readRecord(*group, in, tag, folder, project);
            record = group;
        } else {
            auto item = std::make_shared<ItemObj>();
            item->RefObj = RecordGrid::Item;
            readRecord(*item, in, tag, folder, project);
            record = item;
        }
        // Records are added in file order, so Item(1) is the main menu; FixStylesAfterOldFile
        // relies on that position and on the keys being those of the tree.
        project.Records.Add(record, key);
    }
    if (!tree.First()) damaged(QStringLiteral("The file holds no main menu."));
}

// "file:///" URL of a local path with its dot segments resolved.
QString canon(const QString& path) { return CanonicalizeURL(path, URL_UNESCAPE); }

// The part of a canonical path below the root, with Windows separators.
QString below(const QString& canonical, const QString& root) {
    return canonical.mid(root.size()).replace(u'/', u'\\');
}

// The cast to a reference throws when the style is of another type, so a group style and an item
// style can't be mixed up unnoticed. The collection keeps owning the record.
template <class T>
T& styleOf(const RecordColl& styles, const QString& name) {
    return dynamic_cast<T&>(*styles.Item(name));
}

} // namespace

bool IsOlderTag(const QString& field) {
    static const QStringList tags = {QStringLiteral("orv110"), QStringLiteral("orv120"), QStringLiteral("orv130"),
                                     QStringLiteral("orv200"), QStringLiteral("orv300")};
    return tags.contains(field);
}

// Cuts the last four characters without looking at them, so path must end in ".orv": "menu.orv"
// becomes "menu_OldVersion.orv.bak", or "menu.orv.bak" in the other two modes.
QString BackupPath(const QString& path) {
    const QString base = path.left(std::max<qsizetype>(0, path.size() - 4));
    return base + (ExampleOpening || FPMode ? QStringLiteral(".orv.bak") : QStringLiteral("_OldVersion.orv.bak"));
}

bool ConfirmConversion(const QString& fileName) {
    // Asked only outside the example opening and plug-in mode.
    const QString backup = BackupPath(fileName);
    const QStringList lines = {
        QStringLiteral("You want to open a menu project that was saved with an old Orvanta format (v3.1 or below)."),
        QString(),
        QStringLiteral("Orvanta will now convert the old project to the new format."),
        QString(),
        QStringLiteral("The following actions will take place:"),
        QString(),
        QStringLiteral("    - The menu will be saved with the new format under its original name:"),
        QStringLiteral("      \"") + fileName + u'"',
        QString(),
        QStringLiteral("    - A backup of the old menu format will be created under the following name:"),
        QStringLiteral("      \"") + backup + u'"',
        QString(),
        QStringLiteral("Do you want to proceed to the project conversion?"),
    };
    // Only asks; no file is touched here, and every answer but OK counts as a refusal.
    const int answer = ShowMessageBox(lines.join(QStringLiteral("\r\n")), vbOKCancel | vbExclamation,
                                  QStringLiteral("Old file version detected"));
    return answer == vbOK;
}

// The steps depend on each other: the tag selects the layouts, the header guess may fill in the
// paths that are normalised next, and the styles need the complete record list.
void ReadOlderProject(const QString& path, Project& project, MenuTree& tree, Reading& reading) {
    QFile file(ToLocalSeparators(path));
    if (QString why; !FileHandling::OpenRegularFile(file, &why))
        RaiseError(file.exists() ? ErrNo::PathFileAccess : ErrNo::FileNotFound, why);
    FieldReader in(file);
    const QString tag = in.Field();
    if (!IsOlderTag(tag)) damaged(QStringLiteral("The file is not an older project file."));
    Project::SettingValues& s = project.Settings;
    readHeader(in, tag, s);
    // The paths in the form the project file reader gives them, so that the
    // converted project saves the same after a reopen (the compile reads both
    // forms as the same folder).
    s.LibraryPathURL = ProjectSettings::NormalizePathURL(s.LibraryPathURL);
    s.ImagesPathURL = ProjectSettings::NormalizePathURL(s.ImagesPathURL);
    readRecords(in, tag, tree, reading, project);
    file.close();
    FixStylesAfterOldFile(tree, project);
}

// Works on the raw header paths, before they are normalised. With folder "C:\site\menus", file
// "main.js", library "/lib" and images "../img", the shared root is "C:\site\", and the subfolders
// are "menus" for the menu, "menus\lib" for the library and "img" for the images.
void GuessCompileFolders(Project::SettingValues& s) {
    QString g = s.CompiledMenuFolder;
    s.LegacyCompileFolder = g;
    if (g.isEmpty()) return;
    if (!g.endsWith(u'\\') && !g.endsWith(u'/')) g += u'\\';
    s.LegacyCompileFolder = g;
    // Drops a three-character ending, so "main.js" gives "main"; a shorter file name gives an
    // empty text.
    s.CompiledMenuName = s.CompiledMenuFile.left(std::max<qsizetype>(0, s.CompiledMenuFile.size() - 3));
    if (s.ImagesPathURL.isEmpty())
        s.ImagesPathURL = QStringLiteral("orvData-") + s.CompiledMenuName;
    else if (s.LibraryPathURL.startsWith(u'/'))
        s.LibraryPathURL.remove(0, 1);
    // Also catches a library of just "/", which the removal above has emptied.
    if (s.LibraryPathURL.isEmpty()) s.LibraryPathURL = QStringLiteral("orvData-") + s.CompiledMenuName;

    const QString folder = canon(g);
    const QString library = canon(g + s.LibraryPathURL);
    const QString images = canon(g + s.ImagesPathURL);
    using OlderRecords::GetCommonPrefix;
    // The root is what all three paths begin with; the menu folder takes part in both inner
    // comparisons.
    const QString root = GetCommonPrefix(GetCommonPrefix(folder, library), GetCommonPrefix(folder, images));
    s.LibrariesSubfolder = below(library, root);
    s.ImagesSubfolder = below(images, root);
    s.MenuSubfolder = below(canon(s.CompiledMenuFolder), root);
    QString site = root;
    site.remove(QStringLiteral("file:///"));
    site.replace(QStringLiteral("file://"), QStringLiteral("//"));
    s.LegacyCompileFolder = site.replace(u'/', u'\\');
}

// Works in two passes: the styles are first copied from sample records, then every other record is
// compared with the finished styles. Comparing earlier would mark records as customised against
// values that are replaced later.
void FixStylesAfterOldFile(const MenuTree& tree, Project& project) {
    RecordColl& records = project.Records;
    auto& mainGroup = styleOf<SubmenuObj>(project.Styles, kMainGroup);
    auto& subGroups = styleOf<SubmenuObj>(project.Styles, kSubGroups);
    auto& mainItems = styleOf<ItemObj>(project.Styles, kMainItems);
    auto& subItems = styleOf<ItemObj>(project.Styles, kSubItems);

    // The styles' images are measured in the project's own list.
    const ImagesObj& images = project.Images;
    auto& first = dynamic_cast<MenuObj&>(*records.Item(1));
    mainGroup.CopyStyleValuesFromMenuObject(first, images);
    first.SelectedStyle = kMainGroup;
    // A fallback for a menu without submenus; the first group found further down overwrites it.
    // The sub item style gets the same treatment from the second record.
    subGroups.CopyStyleValuesFromMenuObject(first, images);
    // A menu without items has no item to take the item styles from.
    if (records.Count() >= 2) {
        if (auto* second = dynamic_cast<ItemObj*>(records.Item(2).get())) {
            mainItems.CopyStyleValuesFromObject(*second, images);
            subItems.CopyStyleValuesFromObject(*second, images);
            second->SelectedStyle = kMainItems;
        }
    }
    // Leaves out the first two nodes, since the main menu and the first item got their styles
    // above.
    const QList<MenuTreeNode*> nodes = tree.Nodes().mid(2);
    // An item belongs to a submenu when its parent's key begins with "S"; items directly under the
    // main menu take the main item style.
    auto inGroup = [](const MenuTreeNode* n) { return n->Parent() && n->Parent()->Key().startsWith(u'S'); };
    for (const MenuTreeNode* n : nodes) {
        if (n->Key().startsWith(u'S')) {
            subGroups.CopyStyleValuesFromObject(*records.Item(n->Key()), images);
            break;
        }
    }
    for (const MenuTreeNode* n : nodes) {
        if (n->Key().startsWith(u'I') && inGroup(n)) {
            subItems.CopyStyleValuesFromObject(*records.Item(n->Key()), images);
            break;
        }
    }
    for (const MenuTreeNode* n : nodes) {
        RecordPtr record = records.Item(n->Key());
        if (n->Key().startsWith(u'S')) {
            dynamic_cast<SubmenuObj&>(*record).SelectedStyle = kSubGroups;
            record->FixEnabledProperties(subGroups);
        } else if (n->Key().startsWith(u'I')) {
            const bool sub = inGroup(n);
            dynamic_cast<ItemObj&>(*record).SelectedStyle = sub ? kSubItems : kMainItems;
            record->FixEnabledProperties(sub ? static_cast<RecordObj&>(subItems) : mainItems);
        }
    }
}

} // namespace OlderProject
