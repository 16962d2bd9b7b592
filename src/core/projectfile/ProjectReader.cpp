// Opening: the first field of the file decides whether it is a project file;
// the document is read on top of a fresh project state, and the open project
// is put back untouched when the reading stops part-way.
#include "projectfile/ProjectFile.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "grids/RecordGrid.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/FieldReader.h"
#include "projectfile/ElementReading.h"
#include "projectfile/OlderProject.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/ProjectSettings.h"
#include "projectfile/RecordXml.h"
#include "projectfile/WellFormedXml.h"
#include "projectfile/XmlValues.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"
#include "styles/StyleList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <iterator>
#include <limits>
#include <vector>

namespace ProjectFile {

namespace {

using namespace APIsConstants;

[[noreturn]] void damaged(const QString& what) { RaiseError(ErrNo::InvalidArgument, what); }

// An attribute the reading cannot do without.
QString required(pugi::xml_node el, const char* name) {
    const pugi::xml_attribute a = el.attribute(name);
    if (!a)
        damaged(QStringLiteral("An element \"%1\" has no attribute \"%2\".").arg(QString::fromUtf8(el.name()), name));
    return QString::fromUtf8(a.value());
}

pugi::xml_node requiredChild(pugi::xml_node root, const char* name) {
    const pugi::xml_node el = root.child(name);
    if (!el) damaged(QStringLiteral("The element \"%1\" is missing.").arg(name));
    return el;
}

// A setting element read before the tree: its "nm" must be a 16-bit integer.
qint16 revisionSetting(pugi::xml_node root, const char* name) {
    qint16 v = 0;
    if (!XmlValues::ReadInteger(root.child(name), "nm", v))
        damaged(QStringLiteral("The value of \"%1\" is not a number.").arg(name));
    return v;
}

// What the reading makes besides the program-wide state it fills directly.
struct Staged {
    MenuTree Tree;
    QSet<QString> MakeVisible;     // nodes read without "ex"
    QStringList UnnamedGroups;     // groups whose file gave no group name, in file order
    qint32 HighestKey = 0;
    bool OffsetsNote = false;
    qint32 StylesReplaced = 0;     // elements whose style the file's styles lack
    // The record of each node, in the order read, with what the style check
    // needs of its place in the tree, so that the check looks up neither
    // records by key nor nodes.
    struct Read {
        ItemObj* Item = nullptr;       // an item's record, or
        GroupRecord* Group = nullptr;  // a group's
        bool Main = false;             // an item of the main menu, or the main menu
    };
    std::vector<Read> Records;
};

// The model part of a new project's reset.
void resetProjectState(Project& project) {
    Project::SettingValues& settings = project.Settings;
    ProjectSettings::Reset(project);
    // The host's menu keeps its offsets in plug-in mode.
    if (!Constants::FPMode) {
        settings.OffsetX.fill(0);
        settings.OffsetY.fill(0);
        settings.RelativeCorner = 0;
        settings.MainMenuX = 0;
        settings.MainMenuY = 0;
    }
    project.Images = ImagesObj();
    project.Records.Clear();
    StyleEditorFrame::FillPermanentStyles(project.Styles, project.StyleLists);
    settings.FileRevision = 0;
}

// The images of the file: "imgel" entries, and for a file that names no
// revision the picture files of the assets folder, by name.
void readImages(pugi::xml_node root, bool exported, Project& project) {
    ImagesObj& images = project.Images;
    for (pugi::xml_node el : root.child("imgel").children("el")) {
        // A bare file name (a theme file lists its images so) lies in the assets folder.
        ProjectPaths::RegisterImage(images, ProjectPaths::ImageFileOfName(project, required(el, "nm"), exported));
    }
    if (project.Settings.FileRevision != 0) return;
    const QString folder = ProjectPaths::ProjectAssetsFolder(project);
    if (folder.isEmpty()) return;
    const QStringList files = QDir(ToLocalSeparators(folder)).entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (!IsRegularFile(folder + u'/' + name)) continue;
        const QString upper = name.toUpper();
        const bool picture = upper.endsWith(QLatin1String(".GIF")) || upper.endsWith(QLatin1String(".JPG")) ||
                             upper.endsWith(QLatin1String("JPEG")) || upper.endsWith(QLatin1String(".PNG"));
        if (picture && upper != QLatin1String("DOT.GIF")) ProjectPaths::RegisterImage(images, folder + u'/' + name);
    }
}

// Reads a group's header or footer element into its item.
void readHeadFoot(ItemObj& item, pugi::xml_node el, Project& project) {
    item.SetDefaultValues();
    item.RefObj = RecordGrid::HeaderFooter;
    ItemXml(item, project).ReadXMLFile(el);
}

// A group's element is followed by its header's and its footer's; an
// element of another key there (an item's, say, a byte of whose key made it
// a group's) is no header or footer to read.
template <class G>
std::shared_ptr<G> readGroup(pugi::xml_node el, RecordGrid grid, const std::vector<pugi::xml_node>& els,
                             std::size_t at, Project& project) {
    if (at + 2 >= els.size() || std::strcmp(els[at + 1].attribute("ke").value(), "HE") != 0 ||
        std::strcmp(els[at + 2].attribute("ke").value(), "FO") != 0)
        damaged(QStringLiteral("A group is not followed by its header and footer."));
    std::shared_ptr<G> group;
    if constexpr (std::is_same_v<G, MenuObj>) {
        group = NewMainMenu(project);
    } else {
        group = std::make_shared<G>();
        group->SetDefaultValues();
    }
    group->RefObj = grid;
    XmlOf(*group, project)->ReadXMLFile(el);
    readHeadFoot(group->HeaderItem(), els[at + 1], project);
    readHeadFoot(group->FooterItem(), els[at + 2], project);
    return group;
}

// The number of a key, after its kind letter; the usual form (plain digits)
// is read directly.
double keyNumber(const QString& ke) {
    double n = 0;
    if (Conv::PlainDigits(QStringView(ke).mid(1), n)) return n;
    return Conv::Val(ke.mid(1));
}

void readMenuTree(pugi::xml_node menuel, Staged& staged, Project& project) {
    std::vector<pugi::xml_node> els;
    for (pugi::xml_node el : menuel.children("el")) els.push_back(el);
    staged.Tree.Reserve(static_cast<qsizetype>(els.size()));
    staged.Records.reserve(els.size());
    MenuTreeNode* last = nullptr;
    for (std::size_t i = 0; i < els.size(); ++i) {
        const pugi::xml_node el = els[i];
        const QString pr = required(el, "pr");
        const QString ke = required(el, "ke");
        const QChar kind = ke.isEmpty() ? QChar() : ke.at(0);
        const char* textCode = NodeElementTextCode(ke);
        // One main menu, at the top: the only node without a parent.
        if ((pr == QLatin1String("0")) != (kind == u'M') || (kind == u'M' && staged.Tree.Count() > 0))
            damaged(QStringLiteral("The element \"%1\" is not where the menu's tree allows it.").arg(ke));

        const double number = keyNumber(ke);
        if (number >= std::numeric_limits<qint32>::max()) damaged(QStringLiteral("The key \"%1\" is too large.").arg(ke));
        staged.HighestKey = std::max(staged.HighestKey, static_cast<qint32>(std::max(0.0, number)));

        const QString image = kind == u'I' ? QStringLiteral("item") : kind == u'M' ? QStringLiteral("mainmenu")
                                                                                   : QStringLiteral("menu");
        RecordPtr record;
        GroupRecord* group = nullptr;
        ItemObj* item = nullptr;
        QString text;
        if (kind == u'I') {
            // An item is read first (its reading raises nothing), and its
            // node shows the texts the item holds, as the tree shows them
            // while the project is edited; an item without a text shows nothing.
            auto read = ReadItemElement(el, project);
            item = read.get();
            record = std::move(read);
            text = el.attribute(textCode) ? TreeEditor::ItemNodeText(*item) : XmlValues::Text(el, textCode);
        } else {
            text = XmlValues::Text(el, textCode);
        }
        MenuTreeNode* node = nullptr;
        if (pr == QLatin1String("0") || pr.isEmpty()) {
            node = pr.isEmpty() ? staged.Tree.Add(pr, TreeRelation::tvwChild, ke, text, image)
                                : staged.Tree.Add(nullptr, TreeRelation::tvwLast, ke, text, image);
        } else {
            // The file lists the nodes depth first: a node's parent is nearly
            // always the node read last or one of its few ancestors, found
            // without a lookup in the tree's table of keys.
            MenuTreeNode* parent = nullptr;
            for (MenuTreeNode* n = last; n && !parent; n = n->Parent())
                if (n->Key().size() == pr.size() &&
                    std::memcmp(n->Key().constData(), pr.constData(), static_cast<std::size_t>(pr.size()) * sizeof(QChar)) == 0)
                    parent = n;
            node = parent ? staged.Tree.Add(parent, TreeRelation::tvwChild, ke, text, image)
                          : staged.Tree.Add(pr, TreeRelation::tvwChild, ke, text, image);
        }
        last = node;
        // The main menu is open whatever its "ex" says, and when it says nothing.
        const pugi::xml_attribute ex = el.attribute("ex");
        if (!ex) staged.MakeVisible.insert(ke);
        node->SetExpanded(pr == QLatin1String("0") || (ex && std::strcmp(ex.value(), "1") == 0));

        if (kind != u'I') {
            if (kind == u'M') {
                auto menu = ReadMenuElement(els, i, project);
                group = menu.get();
                record = menu;
            } else {
                auto sub = ReadSubmenuElement(els, i, project);
                group = sub.get();
                record = sub;
            }
            i += 2;  // its header and footer
        }
        project.Records.Add(record, ke);
        staged.Records.push_back(Staged::Read{item, group, item ? pr.startsWith(u'M') : kind == u'M'});
        if (group) {
            if (group->GroupName.isEmpty()) staged.UnnamedGroups << ke;
            node->SetText(TreeEditor::GroupNodeText(*group));
        }
    }
}

void readStyles(pugi::xml_node styleel, Project& project) {
    RecordColl& styles = project.Styles;
    for (pugi::xml_node el : styleel.children("el")) {
        const QString tp = required(el, "tp");
        const QString nm = required(el, "nm");
        if (tp == QLatin1String("I") || tp == QLatin1String("G")) {
            const bool item = tp == QLatin1String("I");
            const QStringList permanent = item ? QStringList{QStringLiteral("Main Items Style"), QStringLiteral("Sub Items Style")}
                                               : QStringList{QStringLiteral("Main Group Style"), QStringLiteral("Sub Groups Style")};
            if (!permanent.contains(nm))
                item ? StyleEditorFrame::AddCustomItemStyle(styles, project.StyleLists, nm)
                     : StyleEditorFrame::AddCustomGroupStyle(styles, project.StyleLists, nm);
            XmlOf(*styles.Item(nm), project)->ReadXMLStyleFile2(el);
        } else if (tp == QLatin1String("GH") || tp == QLatin1String("GF")) {
            const RecordPtr part =
                styles.Item(nm)->GetObject(tp == QLatin1String("GH") ? QStringLiteral("HeaderItem") : QStringLiteral("FooterItem"));
            XmlOf(*part, project)->ReadXMLStyleFile2(el);
        } else {
            // A style of no kind (a byte of "G" or "I" changed) would be lost.
            damaged(QStringLiteral("The style \"%1\" is of no known kind (\"%2\").").arg(nm, tp));
        }
    }
}

// An element's style must be one of the file's styles of its kind; one that
// names none (or no style at all) takes the permanent style of its kind, so
// that no later command meets a style that does not exist.
void checkStyles(Staged& staged, const RecordColl& styles) {
    auto lookUp = [&](const QString& name, bool item) {
        if (name.isEmpty() || !styles.Contains(name)) return false;
        const RecordPtr style = styles.Item(name);
        return item ? dynamic_cast<const ItemObj*>(style.get()) != nullptr
                    : dynamic_cast<const SubmenuObj*>(style.get()) != nullptr;
    };
    // Thousands of elements name the same few styles: the answer for the
    // name asked last, by kind, is kept.
    struct Answer {
        QString Name;
        bool Known = false;
        bool Valid = false;
    };
    Answer last[2];
    auto known = [&](const QString& name, bool item) {
        Answer& a = last[item ? 1 : 0];
        if (!a.Valid || a.Name != name) a = Answer{name, lookUp(name, item), true};
        return a.Known;
    };
    auto replace = [&](QString& style, bool item, const QString& permanent) {
        if (known(style, item)) return;
        style = permanent;
        ++staged.StylesReplaced;
    };
    for (const Staged::Read& r : staged.Records) {
        if (ItemObj* item = r.Item) {
            replace(item->SelectedStyle, true,
                    r.Main ? QStringLiteral("Main Items Style") : QStringLiteral("Sub Items Style"));
        } else if (GroupRecord* group = r.Group) {
            const bool main = r.Main;
            replace(group->SelectedStyle, false,
                    main ? QStringLiteral("Main Group Style") : QStringLiteral("Sub Groups Style"));
            // A header or footer needs no style of its own; one it names must exist.
            for (ItemObj* part : {&group->HeaderItem(), &group->FooterItem()})
                if (!part->SelectedStyle.isEmpty())
                    replace(part->SelectedStyle, true,
                            main ? QStringLiteral("Main Items Style") : QStringLiteral("Sub Items Style"));
        }
    }
}

// The document's shape, as the writers make it: under the root the three
// containers, the settings and the custom colours, each once; in the
// containers empty "el" elements alone; no text between elements.  One
// damaged byte of a name or a bracket makes an element or a text that the
// reading would pass over, and with it a record (a footer's element passed
// over takes the next record for the footer), a style, an image or a
// setting: such a file is damaged, not read in part.
void checkShape(pugi::xml_node root) {
    const auto nameOf = [](pugi::xml_node n) { return QString::fromUtf8(n.name()); };
    std::vector<std::string_view> seen;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) damaged(QStringLiteral("The file holds text between its elements."));
        const std::string_view name = child.name();
        const bool container = name == "menuel" || name == "styleel" || name == "imgel";
        if (!container && !ProjectSettings::IsSettingElement(name))
            damaged(QStringLiteral("The file holds an element \"%1\" that no project file has.").arg(nameOf(child)));
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            damaged(QStringLiteral("The file holds the element \"%1\" twice.").arg(nameOf(child)));
        seen.push_back(name);
        if (!container) {
            if (child.first_child())
                damaged(QStringLiteral("The element \"%1\" holds more than its value.").arg(nameOf(child)));
            for (const pugi::xml_attribute a : child.attributes())
                if (!ProjectSettings::IsSettingAttribute(name, a.name()))
                    damaged(QStringLiteral("The element \"%1\" has an attribute \"%2\" that no project file has.")
                                .arg(nameOf(child), QString::fromUtf8(a.name())));
            continue;
        }
        for (const pugi::xml_node el : child.children()) {
            if (el.type() != pugi::node_element)
                damaged(QStringLiteral("The element \"%1\" holds text.").arg(nameOf(child)));
            if (std::strcmp(el.name(), "el") != 0)
                damaged(QStringLiteral("The element \"%1\" holds an element \"%2\" that no project file has.")
                            .arg(nameOf(child), nameOf(el)));
            if (el.first_child())
                damaged(QStringLiteral("An element of \"%1\" holds more than its attributes.").arg(nameOf(child)));
        }
    }
}

void readDocument(const pugi::xml_node root, Staged& staged, Project& project) {
    checkShape(root);

    Project::SettingValues& settings = project.Settings;
    settings.FileRevision = root.child("ve") ? revisionSetting(root, "ve") : 0;
    const bool exported = root.child("ex") && revisionSetting(root, "ex") == 1;
    readImages(root, exported, project);
    settings.AssetsFolder = required(requiredChild(root, "af"), "nm");
    readMenuTree(requiredChild(root, "menuel"), staged, project);
    readStyles(requiredChild(root, "styleel"), project);
    checkStyles(staged, project.Styles);
    ProjectSettings::Read(root, project);

    const MenuTreeNode* first = staged.Tree.First();
    const auto menu = first ? std::dynamic_pointer_cast<MenuObj>(project.Records.Item(first->Key())) : nullptr;
    if (!menu || first->Key() != QLatin1String("M0")) damaged(QStringLiteral("The file holds no main menu."));
    staged.OffsetsNote = menu->MenuElementRel == 1 && (settings.MainMenuX != 0 || settings.MainMenuY != 0) &&
                         settings.FileRevision < 622;
}

void ReadProjectFile(const QString& path, Staged& staged, Project& project) {
    const ItemObj::MeasureOnce measures;
    QByteArray bytes;
    if (QString why; !ReadRegularFile(ToLocalSeparators(path), bytes, &why)) RaiseError(ErrNo::PathFileAccess, why);
    pugi::xml_document document;
    WellFormedXml::ReadWhileChecking(
        bytes, document, [&] { readDocument(document.document_element(), staged, project); }, RaiseNotWellFormed);
}

// Puts the staged tree into the editor's tree: its nodes move over, in the
// order they were made, each after its parent, so children keep their order
// (the staged tree is thrown away after).
void takeTree(Staged& staged, MenuTree& tree) {
    tree.Adopt(staged.Tree);
    if (staged.MakeVisible.isEmpty()) return;
    // A node read without "ex" is made visible: its ancestors open.  Each
    // ancestor is opened once, so a deep file costs no more than its nodes.
    QSet<const MenuTreeNode*> opened;
    for (MenuTreeNode* n : tree.Nodes()) {
        if (!staged.MakeVisible.contains(n->Key())) continue;
        for (MenuTreeNode* up = n->Parent(); up && !opened.contains(up); up = up->Parent()) {
            up->SetExpanded(true);
            opened.insert(up);
        }
    }
}

} // namespace

const char* NodeTextCode(const QString& ke) {
    const QChar kind = ke.isEmpty() ? QChar() : ke.at(0);
    return kind == u'I' ? "i011" : kind == u'M' ? "m01" : kind == u'S' ? "s01" : nullptr;
}

const char* NodeElementTextCode(const QString& ke) {
    // A header's or footer's element is read with its group's, right after it.
    if (ke == QLatin1String("HE") || ke == QLatin1String("FO"))
        damaged(QStringLiteral("A header or footer element does not follow its group."));
    const char* code = NodeTextCode(ke);
    if (!code) damaged(QStringLiteral("The element key \"%1\" is not a menu key.").arg(ke));
    return code;
}

QString RequiredAttribute(pugi::xml_node el, const char* name) { return required(el, name); }

std::shared_ptr<MenuObj> NewMainMenu(Project& project) {
    const MenuObj::PositionValues values = MenuObj::ValuesOf(project.Settings);
    auto menu = std::make_shared<MenuObj>(values);
    menu->SetDefaultValues(values);
    return menu;
}

std::shared_ptr<MenuObj> ReadMenuElement(const std::vector<pugi::xml_node>& els, std::size_t at, Project& project) {
    auto menu = readGroup<MenuObj>(els.at(at), RecordGrid::Menu, els, at, project);
    menu->Movable(menu->Movable());
    return menu;
}

std::shared_ptr<SubmenuObj> ReadSubmenuElement(const std::vector<pugi::xml_node>& els, std::size_t at,
                                               Project& project) {
    return readGroup<SubmenuObj>(els.at(at), RecordGrid::Submenu, els, at, project);
}

std::shared_ptr<ItemObj> ReadItemElement(pugi::xml_node el, Project& project) {
    // A new item has its default values already.
    auto item = std::make_shared<ItemObj>();
    item->RefObj = RecordGrid::Item;
    ItemXml(*item, project).ReadXMLFile(el);
    return item;
}

void RaiseNotWellFormed(const QString& why) {
    damaged(QStringLiteral("The file is not well-formed XML (%1).").arg(why));
}

namespace {

// Whether the file's first bytes may begin a project file: after a UTF-8
// byte-order mark, white space and empty fields, "<" (its declaration, or
// markup before it), or an older project's tag, bare or quoted.  Any other
// byte refuses the file before the rest is read: the field reader would read
// a file without a line break (one of NULs, a disk image) whole as one field.
bool mayBeginProject(QFile& file) {
    const QByteArray start = file.peek(4096);
    qsizetype at = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < start.size() && std::strchr(" \t\r\n,", start.at(at)) && start.at(at) != '\0') ++at;
    // White space beyond the look (or an empty file) is left to the field reader.
    return at == start.size() || (std::strchr("<o\"", start.at(at)) && start.at(at) != '\0');
}

} // namespace

QString ReadFirstField(const QString& path) {
    QFile file(ToLocalSeparators(path));
    if (QString why; !OpenRegularFile(file, &why))
        RaiseError(file.exists() ? ErrNo::PathFileAccess : ErrNo::FileNotFound, why);
    if (!mayBeginProject(file)) return QString();
    FieldReader in(file);
    return FirstField(in);
}

QString FirstField(FieldReader& in) {
    const auto whiteSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    const auto blank = [&](const QString& field) { return std::all_of(field.begin(), field.end(), whiteSpace); };
    const QLatin1String declaration(ProjectDeclaration);
    const QString first = in.NextField();
    QString line = first;
    const auto leading = [&](const QString& text) { return std::find_if_not(text.cbegin(), text.cend(), whiteSpace) - text.cbegin(); };
    // An XML declaration of any form: "<?xml" and white space or its end.
    const auto anyDeclaration = [&](const QString& text) {
        return text.startsWith(QLatin1String("<?xml")) && (text.size() == 5 || whiteSpace(text.at(5)) || text.at(5) == u'?');
    };
    for (;;) {
        while (blank(line) && !in.AtEnd()) line = in.NextField();
        line.remove(0, leading(line));
        // Markup a person may put before the declaration (a comment, a
        // processing instruction, a document type declaration), whose commas
        // and line breaks split it into fields: passed over, so that the XML
        // check tells what stands before the declaration, and at which byte.
        QLatin1String close;
        if (line.startsWith(QLatin1String("<!--"))) close = QLatin1String("-->");
        else if (line.startsWith(QLatin1String("<?")) && !anyDeclaration(line)) close = QLatin1String("?>");
        else if (line.startsWith(QLatin1String("<!"))) close = QLatin1String(">");
        else break;
        const qsizetype from = close.size() == 3 ? 4 : 2;
        qsizetype end = line.indexOf(close, from);
        while (end < 0 && !in.AtEnd()) {
            line += u',' + in.NextField();
            end = line.indexOf(close, from);
        }
        if (end < 0) return first;
        line = line.mid(end + close.size());
    }
    // Anything else before it on its line is the XML check's to refuse too.
    return line.endsWith(declaration) ? QString(declaration) : first;
}

// Copies the old file to its backup; an earlier backup is replaced only when
// the copy is complete.
void WriteBackup(const QString& path, const QString& backup) {
    QByteArray bytes;
    if (QString why; !ReadRegularFile(ToLocalSeparators(path), bytes, &why)) RaiseError(ErrNo::PathFileAccess, why);
    if (QString why; !FileReplacement::Replace(ToLocalSeparators(backup), bytes, &why))
        RaiseError(ErrNo::PathFileAccess,
                   QStringLiteral("The backup copy \"%1\" could not be written (%2).").arg(backup, why));
}

ProjectReading ReadProject(const QString& path, Project& into) {
    const QString first = ReadFirstField(path);
    ProjectReading result;
    result.Older = OlderProject::IsOlderTag(first);
    if (!result.Older && first != QLatin1String(ProjectDeclaration))
        RaiseError(ErrNo::InvalidArgument, QStringLiteral("This file is not a valid Orvanta file."));

    if (into.Settings.ProjectFileName.isEmpty()) {
        const QFileInfo file(path);
        into.Settings.ProjectFolder = file.path();
        into.Settings.ProjectFileName = file.fileName();
    }
    resetProjectState(into);
    Staged staged;
    if (result.Older) {
        OlderProject::Reading older;
        OlderProject::ReadOlderProject(path, into, staged.Tree, older);
        staged.MakeVisible = older.MakeVisible;
        staged.HighestKey = older.HighestKey;
        // Older files name no groups: they are named now, as a project
        // file's unnamed groups are, so the first save already holds the names.
        for (const MenuTreeNode* n : staged.Tree.Nodes())
            if (const auto group = std::dynamic_pointer_cast<GroupRecord>(into.Records.Item(n->Key()));
                group && group->GroupName.isEmpty())
                staged.UnnamedGroups << n->Key();
    } else {
        ReadProjectFile(path, staged, into);
    }

    takeTree(staged, into.Tree);
    into.Settings.ShowOffsetsNote = staged.OffsetsNote;
    into.GroupNameCounter = 0;
    for (const QString& key : staged.UnnamedGroups) {
        auto& group = dynamic_cast<GroupRecord&>(*into.Records.Item(key));
        group.GroupName = TreeEditor::GetUniqueGroupName(into.Tree, into.Records, into.GroupNameCounter);
        into.Tree.Item(key)->SetText(TreeEditor::GroupNodeText(group));
    }
    into.NextKeyNumber = staged.HighestKey + 1;
    result.StylesReplaced = staged.StylesReplaced;
    return result;
}

} // namespace ProjectFile
