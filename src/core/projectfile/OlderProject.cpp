#include "projectfile/OlderProject.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "model/HeaderFooterGrid.h"
#include "editor/MenuTree.h"
#include "editor/TreeEditor.h"
#include "grids/MainGrids.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/FieldReader.h"
#include "projectfile/OlderRecords.h"
#include "projectfile/ProjectSettings.h"
#include "styles/StyleCollection.h"
#include "styles/StyleList.h"

#include <QFile>
#include <QStringList>

namespace OlderProject {

namespace {

using namespace APIsConstants;
using namespace Constants;

const QString kMainGroup = QStringLiteral("Main Group Style");
const QString kSubGroups = QStringLiteral("Sub Groups Style");
const QString kMainItems = QStringLiteral("Main Items Style");
const QString kSubItems = QStringLiteral("Sub Items Style");

[[noreturn]] void damaged(const QString& what) { RaiseError(ErrNo::InvalidArgument, what); }

// A yes/no header field: a word is false when it begins with "f", a number
// is true only when it is 1 (otherwise the setting keeps its value).
void readBoolean(FieldReader& in, quint8& setting) {
    const QString v = in.Field();
    if (v.size() > 1)
        setting = v.startsWith(u'f', Qt::CaseInsensitive) ? 0 : 1;
    else if (Conv::Val(v) == 1)
        setting = 1;
}

void readHeader(FieldReader& in, const QString& tag) {
    if (tag != QLatin1String("orv110") && tag != QLatin1String("orv120")) {
        CompiledMenuFolder = in.Field();
        CompiledMenuFile = in.Field();
    }
    if (tag != QLatin1String("orv200") && tag != QLatin1String("orv300")) return;

    QString library = in.Field();
    if (library.size() > 1) {
        if (library.startsWith(QLatin1String("./"))) library.remove(0, 1);
        if (!library.startsWith(u'/')) library.prepend(u'/');
    }
    LibraryPathURL = library;
    ImagesPathURL = in.Field();
    readBoolean(in, IgnoreThirdState);
    SubmenusFrameName = in.Field();
    SubmenusFrameOffset = Conv::CLng(in.Field());
    readBoolean(in, FrontPageSupport);
    if (tag == QLatin1String("orv300")) {
        in.Field();  // the block's opening field
        QString text = in.Field();
        for (QString line = in.Field(); line != QLatin1String("[EndParams]"); line = in.Field())
            text += QStringLiteral("\r\n") + line;
        AdvancedScript = text;
    }
    if (in.Field() == QLatin1String("[LiteVersion]")) in.Field();
    GuessCompileFolders();
}

template <class G>
std::shared_ptr<G> newGroup(IGroupGrid* grid) {
    auto group = std::make_shared<G>();
    group->RefObj = grid;
    group->SetDefaultValues();
    for (ItemObj* part : {&group->HeaderItem(), &group->FooterItem()}) {
        part->SetDefaultValues();
        part->RefObj = HeaderFooterGrid::Grid();
    }
    group->FooterShow = 0;
    return group;
}

template <class R>
void readRecord(R& record, FieldReader& in, const QString& tag, const QString& folder) {
    if (tag == QLatin1String("orv110"))
        OlderRecords::ReadPropertiesFromFile11(record, in, folder);
    else if (tag == QLatin1String("orv120") || tag == QLatin1String("orv130"))
        OlderRecords::ReadPropertiesFromFile12(record, in, folder);
    else
        OlderRecords::ReadPropertiesFromFile20(record, in, folder);
}

void readRecords(FieldReader& in, const QString& tag, const QString& folder, MenuTree& tree, Reading& reading) {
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
            auto menu = newGroup<MenuObj>(TreeEditor::prctlMenu);
            readRecord(*menu, in, tag, folder);
            record = menu;
        } else if (kind == u'S') {
            auto group = newGroup<SubmenuObj>(TreeEditor::prctlSubmenu);
            readRecord(*group, in, tag, folder);
            record = group;
        } else {
            auto item = std::make_shared<ItemObj>();
            item->RefObj = TreeEditor::prctlItem;
            readRecord(*item, in, tag, folder);
            record = item;
        }
        ElementColl.Add(record, key);
    }
    if (!tree.First()) damaged(QStringLiteral("The file holds no main menu."));
}

// "file:///" URL of a local path with its dot segments resolved.
QString canon(const QString& path) { return CanonicalizeURL(path, URL_UNESCAPE); }

// The part of a canonical path below the root, with Windows separators.
QString below(const QString& canonical, const QString& root) {
    return canonical.mid(root.size()).replace(u'/', u'\\');
}

template <class T>
T& styleOf(const QString& name) {
    return dynamic_cast<T&>(*StyleEditorFrame::MyStylesColl().Item(name));
}

} // namespace

bool IsOlderTag(const QString& field) {
    static const QStringList tags = {QStringLiteral("orv110"), QStringLiteral("orv120"), QStringLiteral("orv130"),
                                     QStringLiteral("orv200"), QStringLiteral("orv300")};
    return tags.contains(field);
}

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
    MsgBoxResult = ShowMessageBox(lines.join(QStringLiteral("\r\n")), vbOKCancel | vbExclamation,
                                  QStringLiteral("Old file version detected"));
    return MsgBoxResult == vbOK;
}

void ReadOlderProject(const QString& path, const QString& projectFolder, MenuTree& tree, Reading& reading) {
    QFile file(ToLocalSeparators(path));
    if (QString why; !FileHandling::OpenRegularFile(file, &why))
        RaiseError(file.exists() ? ErrNo::PathFileAccess : ErrNo::FileNotFound, why);
    FieldReader in(file);
    const QString tag = in.Field();
    if (!IsOlderTag(tag)) damaged(QStringLiteral("The file is not an older project file."));
    readHeader(in, tag);
    // The paths in the form the project file reader gives them, so that the
    // converted project saves the same after a reopen (the compile reads both
    // forms as the same folder).
    LibraryPathURL = ProjectSettings::NormalizePathURL(LibraryPathURL);
    ImagesPathURL = ProjectSettings::NormalizePathURL(ImagesPathURL);
    readRecords(in, tag, projectFolder, tree, reading);
    file.close();
    FixStylesAfterOldFile(tree);
}

void GuessCompileFolders() {
    QString g = CompiledMenuFolder;
    LegacyCompileFolder = g;
    if (g.isEmpty()) return;
    if (!g.endsWith(u'\\') && !g.endsWith(u'/')) g += u'\\';
    LegacyCompileFolder = g;
    CompiledMenuName = CompiledMenuFile.left(std::max<qsizetype>(0, CompiledMenuFile.size() - 3));
    if (ImagesPathURL.isEmpty())
        ImagesPathURL = QStringLiteral("orvData-") + CompiledMenuName;
    else if (LibraryPathURL.startsWith(u'/'))
        LibraryPathURL.remove(0, 1);
    if (LibraryPathURL.isEmpty()) LibraryPathURL = QStringLiteral("orvData-") + CompiledMenuName;

    const QString folder = canon(g);
    const QString library = canon(g + LibraryPathURL);
    const QString images = canon(g + ImagesPathURL);
    using OlderRecords::GetCommonPrefix;
    const QString root = GetCommonPrefix(GetCommonPrefix(folder, library), GetCommonPrefix(folder, images));
    LibrariesSubfolder = below(library, root);
    ImagesSubfolder = below(images, root);
    MenuSubfolder = below(canon(CompiledMenuFolder), root);
    QString site = root;
    site.remove(QStringLiteral("file:///"));
    site.replace(QStringLiteral("file://"), QStringLiteral("//"));
    LegacyCompileFolder = site.replace(u'/', u'\\');
}

void FixStylesAfterOldFile(const MenuTree& tree) {
    auto& mainGroup = styleOf<SubmenuObj>(kMainGroup);
    auto& subGroups = styleOf<SubmenuObj>(kSubGroups);
    auto& mainItems = styleOf<ItemObj>(kMainItems);
    auto& subItems = styleOf<ItemObj>(kSubItems);

    auto& first = dynamic_cast<MenuObj&>(*ElementColl.Item(1));
    mainGroup.CopyStyleValuesFromMenuObject(first);
    first.SelectedStyle = kMainGroup;
    subGroups.CopyStyleValuesFromMenuObject(first);
    // A menu without items has no item to take the item styles from.
    if (ElementColl.Count() >= 2) {
        if (auto* second = dynamic_cast<ItemObj*>(ElementColl.Item(2).get())) {
            mainItems.CopyStyleValuesFromObject(*second);
            subItems.CopyStyleValuesFromObject(*second);
            second->SelectedStyle = kMainItems;
        }
    }
    const QList<MenuTreeNode*> nodes = tree.Nodes().mid(2);
    auto inGroup = [](const MenuTreeNode* n) { return n->Parent() && n->Parent()->Key().startsWith(u'S'); };
    for (const MenuTreeNode* n : nodes) {
        if (n->Key().startsWith(u'S')) {
            subGroups.CopyStyleValuesFromObject(*ElementColl.Item(n->Key()));
            break;
        }
    }
    for (const MenuTreeNode* n : nodes) {
        if (n->Key().startsWith(u'I') && inGroup(n)) {
            subItems.CopyStyleValuesFromObject(*ElementColl.Item(n->Key()));
            break;
        }
    }
    for (const MenuTreeNode* n : nodes) {
        RecordPtr record = ElementColl.Item(n->Key());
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
