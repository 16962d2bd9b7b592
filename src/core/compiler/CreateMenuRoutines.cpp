#include "compiler/CreateMenuRoutines.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "compiler/RecordScripts.h"
#include "compiler/ScriptText.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "model/CImageInfo.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"
#include "model/GalleryState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <vector>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <cstdint>

using namespace ScriptText;

namespace CreateMenuRoutines {

namespace {

const QString NL = QStringLiteral("\r\n");
const QString kN = QStringLiteral("n");
// The end of the menu file's build function.
const QString kClosing = QStringLiteral("\r\ns0.pm.buildMenu();\r\n}}");

// The record as an item, or null.  Items are most records: their exact type
// is checked before the cast that walks the class tree.
ItemObj* asItem(RecordObj* record) {
    if (record && typeid(*record) == typeid(ItemObj)) return static_cast<ItemObj*>(record);
    return dynamic_cast<ItemObj*>(record);
}

// A node's record, and the same record as an item (null for a group).
struct NodeEntry {
    RecordObj* Record = nullptr;
    ItemObj* Item = nullptr;
    // The image pass found that the item names no image.
    bool NoImage = false;
    // The first letter of the node's key (0 for an empty key), which tells
    // the kind of node: the key's text lies elsewhere in memory.
    char16_t Kind = 0;
};

char16_t kindOf(const MenuTreeNode* node) {
    const QString& key = node->Key();
    return key.isEmpty() ? char16_t(0) : key.front().unicode();
}

// Tree nodes paired with their records: open addressing on the node's
// address, so a pass finds a record in one probe of a small table.  The
// records are the collection's, which keeps them for the build (no pass adds
// or removes records); the table is emptied when the build ends.  Whether a
// record is an item is settled when it is paired, once for all the passes
// (asking it reads the record, which the pass may not need otherwise).
class NodeRecordTable {
public:
    const NodeEntry* Find(const MenuTreeNode* node) const {
        const Slot* slot = slotFor(node);
        return slot ? &slot->Entry : nullptr;
    }
    // Notes that the node's item names no image (the image pass found it).
    void NoteNoImage(const MenuTreeNode* node) {
        if (Slot* slot = const_cast<Slot*>(slotFor(node))) slot->Entry.NoImage = true;
    }
    NodeEntry Insert(const MenuTreeNode* node, RecordObj* record) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = slotOf(node);
        while (slots_[i].Node && slots_[i].Node != node) i = (i + 1) & mask();
        if (!slots_[i].Node) ++used_;
        slots_[i] = Slot{node, NodeEntry{record, asItem(record), false, kindOf(node)}};
        return slots_[i].Entry;
    }
    void Reserve(std::size_t count) {
        while ((used_ + count) * 2 > slots_.size()) grow();
    }
    void Clear() {
        slots_.clear();
        used_ = 0;
    }

private:
    struct Slot {
        const MenuTreeNode* Node = nullptr;
        NodeEntry Entry;
    };
    const Slot* slotFor(const MenuTreeNode* node) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = slotOf(node);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.Node == node) return &slot;
            if (!slot.Node) return nullptr;
        }
    }
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t slotOf(const MenuTreeNode* node) const {
        return std::size_t((reinterpret_cast<std::uintptr_t>(node) >> 4) * 0x9E3779B97F4A7C15ull) & mask();
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.Node) {
                std::size_t i = slotOf(slot.Node);
                while (slots_[i].Node) i = (i + 1) & mask();
                slots_[i] = slot;
            }
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// What one build knows, kept until the next one (the submenus file reads
// what the compile call left).
struct BuildState {
    // The project whose settings and images the build reads, and the
    // compile's records and tree, until a build chooses others.
    const Project* Built = &CurrentProject();
    const RecordColl* CompileElementColl = &CurrentProject().Records;
    const MenuTree* CompileTree = &CurrentProject().Tree;
    // The statements are the compiled menu's (else the previews', which
    // carry the node keys).
    bool Compiled = false;
    QStringList StyleTable;
    // Each style call's position in StyleTable (rebuilt when the table was emptied).
    QHash<QString, qsizetype> StyleIndex;
    QStringList ImageTable;
    QHash<QString, int> SeparatorIndex;
    QStringList SeparatorTable;
    QStringList InitCodeTable;
    // The last build's statements, whose room the next build's statements use.
    QStringList EarlierStatements;
    std::unique_ptr<CImageInfo> ImageInfoReader;
    // What the image pass learnt of each file within one build: its size, or
    // an empty text when it does not read as an image.
    QHash<QString, QString> MeasuredFiles;
    QStringList Failures;
    // Where failures go instead while one walk does the work of two passes
    // (each pass's failures are reported together, in the order of the passes).
    QStringList* FailureSink = nullptr;
    // Style calls made before, by what they are made of: items share a few
    // looks, and making a call costs more than recognising it.  A slot's
    // number stands while the style table still holds its call.
    struct KnownStyle {
        ItemScript::StyleInputs Inputs;
        QString Call;
        qsizetype Position = -1;
        QString Number;
    };
    std::array<KnownStyle, 256> KnownStyles;
    // The slot each state's call was last found in: the next item mostly
    // looks the same, and comparing with it spares the hash.
    std::array<KnownStyle*, 4> LastKnownStyles{};
    // The last group's container style call, by what it is made of.
    struct KnownContainer {
        QString BGColor;
        float BGImageNo = 0;
        QString BorderStyle;
        quint8 BorderWidth = 0;
        QString BorderColor;
        QString Call;
        qsizetype Position = -1;
        QString Number;
    };
    KnownContainer LastContainer;
    // Each tree node's record, found once by key for all the passes of one
    // call (the keyed lookup is case-blind and costs more than the rest of a
    // pass's work on a node).  Emptied when the outermost call ends, so no
    // pointer outlives the tree and records it was found in.
    NodeRecordTable NodeRecords;
    // The tree's nodes in the order they were added, and the nodes of a
    // branch in tree order, listed once for all the passes of the outermost
    // call (no pass adds or removes nodes).
    const MenuTree* ListedTree = nullptr;
    QList<MenuTreeNode*> TreeNodes;
    const MenuTreeNode* ListedBranch = nullptr;
    std::vector<MenuTreeNode*> BranchNodes;
    // The nodes' entries beside each list (a null record: not paired yet),
    // read in order without a lookup per node.
    std::vector<NodeEntry> TreeEntries, BranchEntries;
    // Whether a path names a file, asked once per path within an image pass
    // (most images recur); forgotten when the pass copies a file.
    QHash<QString, bool> ExistingFiles;
    int Resolving = 0;

    void ForgetLists() {
        NodeRecords.Clear();
        ListedTree = nullptr;
        TreeNodes.clear();
        ListedBranch = nullptr;
        BranchNodes.clear();
        TreeEntries.clear();
        BranchEntries.clear();
    }
};

BuildState& state() {
    static BuildState s;
    return s;
}

void fail(const QString& what, const QString& why) {
    BuildState& s = state();
    (s.FailureSink ? *s.FailureSink : s.Failures) << what + QStringLiteral(": ") + why;
}

// What a step is about: a text, or a function that words it, called only
// when the step fails (most steps are per record and seldom fail).
QString describe(const QString& what) { return what; }
template <class L>
    requires std::is_invocable_r_v<QString, L>
QString describe(const L& what) {
    return what();
}

// Runs one step of a build; a failure is noted and the build goes on.
template <class W, class F>
bool step(const W& what, F&& f) {
    try {
        f();
        return true;
    } catch (const OrvError& e) {
        fail(describe(what), e.Description);
    } catch (const std::exception& e) {
        fail(describe(what), QString::fromLocal8Bit(e.what()));
    }
    return false;
}

RecordPtr recordOf(const QString& key) {
    if (!state().CompileElementColl) RaiseError(ErrNo::ObjectRequired);
    return state().CompileElementColl->Item(key);
}

// The node's record and item; a node without a record raises the keyed
// lookup's error each time it is asked for.
NodeEntry entryOf(const MenuTreeNode* node) {
    BuildState& s = state();
    if (!s.CompileElementColl) RaiseError(ErrNo::ObjectRequired);
    if (const NodeEntry* entry = s.NodeRecords.Find(node); entry && entry->Record) return *entry;
    return s.NodeRecords.Insert(node, s.CompileElementColl->Item(node->Key()).get());
}

RecordObj& recordOf(const MenuTreeNode* node) { return *entryOf(node).Record; }

// The tree's nodes in the order they were added; listed once while a call
// lasts.
const QList<MenuTreeNode*>& treeNodes(const MenuTree& tree) {
    BuildState& s = state();
    if (s.Resolving == 0 || s.ListedTree != &tree) {
        s.TreeNodes = tree.Nodes();
        s.TreeEntries.clear();
        s.ListedTree = s.Resolving == 0 ? nullptr : &tree;
    }
    return s.TreeNodes;
}

// The entry of each node of a list, as the record table has it then.
void listEntries(std::vector<NodeEntry>& entries, const MenuTreeNode* const* nodes, std::size_t count) {
    const NodeRecordTable& table = state().NodeRecords;
    entries.clear();
    entries.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const NodeEntry* entry = table.Find(nodes[k]);
        entries.push_back(entry ? *entry : NodeEntry{nullptr, nullptr, false, kindOf(nodes[k])});
    }
}

// The entries beside treeNodes(tree).
const std::vector<NodeEntry>& treeEntries(const MenuTree& tree) {
    BuildState& s = state();
    const QList<MenuTreeNode*>& nodes = treeNodes(tree);
    if (s.Resolving == 0 || s.TreeEntries.size() != std::size_t(nodes.size()))
        listEntries(s.TreeEntries, nodes.constData(), std::size_t(nodes.size()));
    return s.TreeEntries;
}

// The entry's record and item, looked up when the node was not paired yet.
NodeEntry resolved(const NodeEntry& entry, const MenuTreeNode* node) {
    return entry.Record ? entry : entryOf(node);
}

// Pairs the tree's nodes with their records ahead of the passes.  Nodes and
// records are mostly made together, in the same order: a record whose key is
// the node's at the same position is the node's, found without a keyed
// lookup.  The others are looked up when a pass asks for them.
void pairInOrder(const MenuTree& tree, const RecordColl& records) {
    BuildState& s = state();
    const QList<MenuTreeNode*>& nodes = treeNodes(tree);
    s.NodeRecords.Reserve(std::size_t(nodes.size()));
    auto entry = records.begin();
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        if (entry == records.end()) break;
        const MenuTreeNode* const node = nodes[k];
        if (entry->Key == node->Key() && entry->Item) s.NodeRecords.Insert(node, entry->Item.get());
        ++entry;
    }
    listEntries(s.TreeEntries, nodes.constData(), std::size_t(nodes.size()));
}

// Keeps the node records found within a call until the outermost one ends.
class Resolution {
public:
    Resolution() {
        if (state().Resolving++ == 0) state().ForgetLists();
    }
    ~Resolution() {
        if (--state().Resolving == 0) state().ForgetLists();
    }
    Resolution(const Resolution&) = delete;
    Resolution& operator=(const Resolution&) = delete;
};

// The record as one of the two group classes, whose members the passes read
// from their fields rather than by name; null for any other record.
GroupRecord* asGroup(RecordObj* record) {
    if (record && (typeid(*record) == typeid(SubmenuObj) || typeid(*record) == typeid(MenuObj)))
        return static_cast<GroupRecord*>(record);
    return nullptr;
}

// A child's construction statement, written into `text`; an item's script
// is made in place.
void childStatement(QString& text, const MenuTreeNode* node, qint16 at, bool compiled) {
    const NodeEntry entry = entryOf(node);
    const QString& key = node->Key();
    if (ItemObj* item = entry.Item) {
        ItemScript(*item, *state().Built, entry.NoImage).InitStringInto(text, at, compiled ? nullptr : &key);
        return;
    }
    const auto script = ScriptOf(*entry.Record, *state().Built);
    text = compiled ? script->JavascriptInitString(at) : script->JavascriptInitStringNOjs(at, key);
}

// The node and every node below it in tree order, as MenuTreeNode::Branch
// gives them, in a list sized once for the whole tree; listed once while a
// call lasts.
const std::vector<MenuTreeNode*>& branchOf(MenuTreeNode* root) {
    BuildState& s = state();
    if (s.Resolving > 0 && s.ListedBranch == root) return s.BranchNodes;
    s.ListedBranch = s.Resolving == 0 ? nullptr : root;
    s.BranchEntries.clear();
    std::vector<MenuTreeNode*>& out = s.BranchNodes;
    out.clear();
    if (root->Tree()) out.reserve(std::size_t(root->Tree()->Count()));
    std::vector<MenuTreeNode*> pending{root};
    while (!pending.empty()) {
        MenuTreeNode* node = pending.back();
        pending.pop_back();
        out.push_back(node);
        const QList<MenuTreeNode*>& children = node->ChildNodes();
        for (auto it = children.crbegin(); it != children.crend(); ++it) pending.push_back(*it);
    }
    return out;
}

// The entries beside branchOf(root).
const std::vector<NodeEntry>& branchEntries(MenuTreeNode* root) {
    BuildState& s = state();
    const std::vector<MenuTreeNode*>& nodes = branchOf(root);
    if (s.Resolving == 0 || s.BranchEntries.size() != nodes.size()) listEntries(s.BranchEntries, nodes.data(), nodes.size());
    return s.BranchEntries;
}

QString firstNodeKey() {
    const MenuTree* tree = state().CompileTree;
    return tree && tree->First() ? tree->First()->Key() : QStringLiteral("M0");
}

// Reads an override file of the program folder as text: UTF-8, or the older
// one-byte code page when it is not valid UTF-8.
bool readOverrideFile(const QString& name, QString& text) {
    QFile f(Constants::ProgramFolder() + u'/' + name);
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) RaiseError(ErrNo::PathFileAccess, f.errorString());
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return true;
}

// A library or images path as the header writes it: "./x" loses its dot.
QString headerPath(const QString& path) { return path.startsWith(QLatin1String("./")) ? path.mid(1) : path; }

void chooseSource(quint8 mode, const Project& project) {
    BuildState& s = state();
    s.Built = &project;
    switch (mode) {
    case ModeGalleryPreview:
        s.CompileElementColl = &GalleryState::GalleryElementColl;
        s.CompileTree = &GalleryState::tvTreeView();
        break;
    case ModeGroupStylePreview:
    case ModeItemStylePreview:
        s.CompileElementColl = &Constants::StylePreviewColl;
        s.CompileTree = &TreeEditor::StyleTvTreeView();
        break;
    default:
        s.CompileElementColl = &project.Records;
        s.CompileTree = &project.Tree;
        break;
    }
}

// After the build of a project that is not the open one nothing points into
// it (it may be gone before the next build).
void forgetProject(const Project& project) {
    BuildState& s = state();
    if (&project == &CurrentProject() || s.Built != &project) return;
    s.Built = &CurrentProject();
    s.CompileElementColl = &CurrentProject().Records;
    s.CompileTree = &CurrentProject().Tree;
}

QString joinedImageTable() {
    QString joined = state().ImageTable.join(u',');
    return joined.replace(u'\'', QLatin1String("&#39;"));
}

// Each line after a line break, onto the text in one growth.
void appendLines(QString& text, const QStringList& lines) {
    qsizetype size = text.size();
    for (const QString& line : lines) size += NL.size() + line.size();
    text.reserve(size);
    for (const QString& line : lines) {
        text += NL;
        text += line;
    }
}

QString imagesFolderOf(const QString& rootFolder, const QString& imagesPath) {
    return rootFolder + u'/' + imagesPath;
}

// "W,H" with two whole numbers, or an empty text.
QString cleanDims(const QString& dims) {
    static const QRegularExpression pair(QStringLiteral("^\\s*(\\d{1,9})\\s*,\\s*(\\d{1,9})\\s*$"));
    const auto m = pair.match(dims);
    if (!m.hasMatch()) return QString();
    return QString::number(m.captured(1).toLongLong()) + u',' + QString::number(m.captured(2).toLongLong());
}

// The file's size from its header, "" when it does not read as an image.
QString measuredSize(const QString& path) {
    BuildState& s = state();
    auto it = s.MeasuredFiles.constFind(path);
    if (it != s.MeasuredFiles.constEnd()) return *it;
    if (!s.ImageInfoReader) s.ImageInfoReader = std::make_unique<CImageInfo>();
    s.ImageInfoReader->ReadImageInfo(path);
    const qint32 w = s.ImageInfoReader->Width(), h = s.ImageInfoReader->Height();
    const QString size = (w > 0 && h > 0) ? QString::number(w) + u',' + QString::number(h) : QString();
    s.MeasuredFiles.insert(path, size);
    return size;
}

// FileHandling::FileExists, asked once per path within an image pass.
bool fileExists(const QString& path) {
    QHash<QString, bool>& known = state().ExistingFiles;
    const auto it = known.constFind(path);
    if (it != known.cend()) return *it;
    const bool exists = FileHandling::FileExists(path);
    known.insert(path, exists);
    return exists;
}

// Copies an image into the images folder under its file name.  A copy made
// by an earlier build stays (every build and refresh names the same images);
// a changed one replaces the old copy whole, which stays until it does.
void copyImage(const QString& path, const QString& imagesFolder, const QString& name) {
    // A FIFO or a device in place of the picture would make the copy wait or never end.
    if (!FileHandling::IsRegularFile(path)) return;
    const QString target = QDir::cleanPath(imagesFolder + u'/' + name);
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return;
    if (!QDir().mkpath(QDir::cleanPath(imagesFolder))) RaiseError(ErrNo::PathNotFound, imagesFolder);
    if (!FileHandling::CopyFileOver(path, target)) RaiseError(ErrNo::PathFileAccess, target);
}

} // namespace

void UseProjectTree(const Project& project) {
    chooseSource(ModeCompile, project);
    state().Compiled = true;
}

void ClearTables() {
    BuildState& s = state();
    s.Failures.clear();
    s.MeasuredFiles.clear();
    s.SeparatorIndex.clear();
    s.SeparatorTable.clear();
    s.ImageTable.clear();
    s.StyleTable.clear();
    s.InitCodeTable.clear();
}

// ---------------------------------------------------------------- tables

const QStringList& StyleTable() { return state().StyleTable; }
const QStringList& ImageTable() { return state().ImageTable; }
const QStringList& SeparatorTable() { return state().SeparatorTable; }
const QStringList& InitCodeTable() { return state().InitCodeTable; }

namespace {
// A style position as text.  Every build gives thousands of records the same
// few numbers: the texts of the first positions are made once for the
// program's life and handed out as copies that share them without counting,
// so a record that holds its number from the last build keeps it untouched.
QString positionText(qsizetype position) {
    constexpr qsizetype kKept = 1 << 16;
    if (position < 0 || position >= kKept) return QString::number(position);
    // Never freed: records of any thread may hold the texts until the end.
    static QMutex lock;
    static auto* const texts = new std::vector<QString>;
    const QMutexLocker locked(&lock);
    if (texts->size() <= std::size_t(position)) texts->resize(std::size_t(position) + 1);
    QString& text = (*texts)[std::size_t(position)];
    if (text.isNull()) {
        const QString made = QString::number(position);
        auto* const chars = new char16_t[std::size_t(made.size())];
        std::copy(made.utf16(), made.utf16() + made.size(), chars);
        text = QString::fromRawData(reinterpret_cast<const QChar*>(chars), made.size());
    }
    return text;
}

// The style call's position in the style table, added at its end when new.
qsizetype stylePosition(const QString& styleCall) {
    QStringList& table = state().StyleTable;
    QHash<QString, qsizetype>& index = state().StyleIndex;
    if (index.size() != table.size()) {
        index.clear();
        for (qsizetype i = table.size() - 1; i >= 0; --i) index.insert(table.at(i), i);
    }
    const auto found = index.constFind(styleCall);
    if (found != index.cend()) return *found;
    index.insert(styleCall, table.size());
    table.append(styleCall);
    return table.size() - 1;
}

// GetStyleIndex of the item's style call in a state, put in `id` (left as it
// is when it holds that text already: most items share a few numbers).
void setItemStyleIndex(QString& id, const ItemObj& item, int itemState) {
    const ItemScript script(item, *state().Built);
    BuildState& s = state();
    const auto stands = [&](const BuildState::KnownStyle& known) {
        return known.Position >= 0 && known.Position < s.StyleTable.size() &&
               s.StyleTable.at(known.Position).constData() == known.Call.constData() &&
               script.HasStyleInputs(known.Inputs, itemState);
    };
    const auto take = [&](const BuildState::KnownStyle& known) {
        if (id.constData() != known.Number.constData() || id.size() != known.Number.size()) id = known.Number;
    };
    BuildState::KnownStyle*& last = s.LastKnownStyles[std::size_t(itemState) & 3];
    if (last && stands(*last)) {
        take(*last);
        return;
    }
    BuildState::KnownStyle& known = s.KnownStyles[script.StyleInputsHash(itemState) % s.KnownStyles.size()];
    last = &known;
    if (stands(known)) {
        take(known);
        return;
    }
    ItemScript::StyleInputs inputs = script.ItemStyleInputs(itemState);
    QString call = ItemScript::StyleCall(inputs);
    if (call.isEmpty()) {
        id = QString();
        return;
    }
    const qsizetype position = stylePosition(call);
    known = BuildState::KnownStyle{std::move(inputs), s.StyleTable.at(position), position, positionText(position)};
    id = known.Number;
}

void numberItemStyles(ItemObj& item, bool third) {
    setItemStyleIndex(item.ItemStyleID1, item, 1);
    setItemStyleIndex(item.ItemStyleID2, item, 2);
    if (third) setItemStyleIndex(item.ItemStyleID3, item, 3);
}

// GetStyleIndex of the group's container style call, put in its
// ContainerStyleID.  Groups share a few looks: the call made of the same
// values as the last group's is not made again.
void setContainerStyleIndex(GroupRecord& group) {
    BuildState::KnownContainer& known = state().LastContainer;
    const QStringList& table = state().StyleTable;
    if (known.Position >= 0 && known.Position < table.size() &&
        table.at(known.Position).constData() == known.Call.constData() && known.BGImageNo == group.BGImageNo() &&
        known.BorderWidth == group.BorderWidth && known.BGColor == group.BGColor &&
        known.BorderStyle == group.BorderStyle && known.BorderColor == group.BorderColor) {
        group.ContainerStyleID = known.Number;
        return;
    }
    const QString call = typeid(group) == typeid(MenuObj)
                             ? MenuScript(static_cast<const MenuObj&>(group), *state().Built).ContainerStyleString()
                             : SubmenuScript(static_cast<const SubmenuObj&>(group), *state().Built).ContainerStyleString();
    if (call.isEmpty()) {
        group.ContainerStyleID = QString();
        known = BuildState::KnownContainer{};
        return;
    }
    const qsizetype position = stylePosition(call);
    group.ContainerStyleID = positionText(position);
    known = BuildState::KnownContainer{group.BGColor,       group.BGImageNo(),    group.BorderStyle,
                                       group.BorderWidth,   group.BorderColor,    table.at(position),
                                       position,            group.ContainerStyleID};
}

// The style pass over one group: its header and footer, its container, its items.
void assignGroupStyles(MenuTreeNode* node, const NodeEntry& entry) {
    const QString& key = node->Key();
    const QList<MenuTreeNode*>& kids = node->ChildNodes();
    step([&] { return QString(QStringLiteral("Styles of ") + key); }, [&] {
        RecordObj* const group = resolved(entry, node).Record;
        GroupRecord* const fields = asGroup(group);
        if (entry.Kind == u'M' || entry.Kind == u'S') {
            bool movable = false;
            if (entry.Kind == u'M')
                movable = (typeid(*group) == typeid(MenuObj) ? static_cast<MenuObj*>(group)->Movable()
                                                             : RecordValue::ToByte(group->GetMember(QStringLiteral("Movable")))) != 0;
            for (const bool footer : {false, true}) {
                const QString p = footer ? QStringLiteral("Footer") : QStringLiteral("Header");
                const quint8 shown = fields ? (footer ? fields->FooterShow : fields->HeaderShow)
                                            : RecordValue::ToByte(group->GetMember(p + QStringLiteral("Show")));
                if (shown == 0) continue;
                const RecordPtr item = fields ? RecordPtr(footer ? fields->FooterItemPtr() : fields->HeaderItemPtr())
                                              : group->GetObject(p + QStringLiteral("Item"));
                auto* headFoot = dynamic_cast<ItemObj*>(item.get());
                // A movable main menu shows the move cursor on its header and
                // footer; the item's own cursor is back when the texts are made.
                const bool swap = movable && headFoot && headFoot->ItemCursor == 7;
                if (swap) headFoot->ItemCursor = 4;
                const auto restore = qScopeGuard([&] {
                    if (swap) headFoot->ItemCursor = 7;
                });
                step([&] { return QString(p + QStringLiteral(" styles of ") + key); }, [&] {
                    auto* it = asItem(item.get());
                    if (!it) RaiseError(ErrNo::TypeMismatch);
                    numberItemStyles(*it, true);
                });
            }
        }
        if (fields) {
            setContainerStyleIndex(*fields);
        } else {
            group->SetMember(QStringLiteral("ContainerStyleID"), GetStyleIndex(ScriptOf(*group, *state().Built)->ContainerStyleString()));
        }
    });
    const bool third = state().Built->Settings.IgnoreThirdState == 0;
    for (qsizetype k = 0; k < kids.size(); ++k) {
        MenuTreeNode* child = kids[k];
        step([&] { return QString(QStringLiteral("Styles of ") + child->Key()); }, [&] {
            ItemObj* const it = entryOf(child).Item;
            if (!it) RaiseError(ErrNo::TypeMismatch);
            numberItemStyles(*it, third);
        });
    }
}
} // namespace

QString GetStyleIndex(const QString& styleCall) {
    if (styleCall.isEmpty()) return QString();
    return positionText(stylePosition(styleCall));
}

void AssignStyleIDs(MenuTreeNode* root, bool includeSubmenus) {
    if (!root) return;
    const Resolution resolution;
    if (!includeSubmenus) {
        const NodeEntry* entry = state().NodeRecords.Find(root);
        assignGroupStyles(root, entry ? *entry : NodeEntry{nullptr, nullptr, false, kindOf(root)});
        return;
    }
    // The groups in tree order (a flat list: depth costs no stack).
    const std::vector<MenuTreeNode*>& nodes = branchOf(root);
    const std::vector<NodeEntry>& entries = branchEntries(root);
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (k == 0 || entries[k].Kind != u'I') assignGroupStyles(nodes[k], entries[k]);
}

namespace {
// True when no image slot of the group names an image: its background and
// every slot of its header and footer items hold the bare n.
bool groupNamesNoImage(const GroupRecord& group) {
    const Project& project = *state().Built;
    return group.BGImage == kN && ItemScript(group.HeaderItem(), project).NamesNoImage() &&
           ItemScript(group.FooterItem(), project).NamesNoImage();
}
} // namespace

void CollectMenuImages(MenuTreeNode* root, const QString& imagesFolder, bool includeSubmenus) {
    if (!root) return;
    const Resolution resolution;
    BuildState& s = state();
    s.ExistingFiles.clear();
    // The nodes in tree order (a flat list: depth costs no stack); without
    // the submenus, the main menu's items are still taken.
    std::vector<MenuTreeNode*> listed;
    std::vector<NodeEntry> listedEntries;
    const std::vector<MenuTreeNode*>* nodes = &listed;
    const std::vector<NodeEntry>* entries = &listedEntries;
    if (includeSubmenus) {
        nodes = &branchOf(root);
        entries = &branchEntries(root);
    } else {
        listed.push_back(root);
        if (root->Key() == firstNodeKey()) listed.insert(listed.end(), root->ChildNodes().begin(), root->ChildNodes().end());
        listEntries(listedEntries, listed.data(), listed.size());
    }
    for (std::size_t k = 0; k < nodes->size(); ++k) {
        MenuTreeNode* const node = (*nodes)[k];
        const QString& key = node->Key();
        NodeEntry entry;
        if (!step([&] { return QString(QStringLiteral("Images of ") + key); }, [&] { entry = resolved((*entries)[k], node); }))
            continue;
        RecordObj* const record = entry.Record;
        ItemObj* const item = entry.Item;
        const bool opensSubmenu = node->Children() > 0;
        // Most items and groups show no image: each slot's number is 0 (in a
        // gallery the slots are read from the theme's folder, so those take
        // the long way).
        if (!GalleryState::isGallery) {
            if (item && ItemScript(*item, *s.Built).NamesNoImage()) {
                item->ClearImageNumbers();
                s.NodeRecords.NoteNoImage(node);
                continue;
            }
            if (GroupRecord* group = item ? nullptr : asGroup(record); group && groupNamesNoImage(*group)) {
                // The group's slots are its background and its header's and
                // footer's slots but their submenu images.
                group->setImageNo(1, 0);
                for (ItemObj* part : {&group->HeaderItem(), &group->FooterItem()})
                    for (qint16 i = 0; i < 18; ++i)
                        if (i < 3 || i > 5) part->ItemObj::setImageNo(i, 0);
                continue;
            }
        }

        // Slots past the last answer "nomoreimages"; the bound only guards a
        // record that would never say so.
        for (qint16 i = 0; i < 1000; ++i) {
            qint16 number = 0;
            QString path;
            step([&] { return QString(QStringLiteral("Image %1 of %2").arg(i).arg(key)); }, [&] {
                path = record->getImage(i, s.Built->Images);
                if (path == kN || path == QLatin1String("nomoreimages")) return;
                if (!fileExists(path)) return;
                const QString name = FileHandling::GetFileNameFromPath(path);
                if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return;
                // Only files that read as images are listed and copied.
                const QString fileSize = measuredSize(path);
                if (fileSize.isEmpty()) RaiseError(ErrNo::InvalidArgument, QStringLiteral("not an image: ") + path);
                QString size = cleanDims(record->getImageDims(i));
                if (size.isEmpty()) size = fileSize;
                const QString entry = DoubleQuoted(name) + u',' + size;
                QStringList& table = state().ImageTable;
                const qsizetype at = table.indexOf(entry);
                if (at >= 0) {
                    number = qint16(at + 1);
                } else {
                    table.append(entry);
                    number = qint16(table.size());
                    // The copy changes the folder: files are asked about again.
                    s.ExistingFiles.clear();
                    step([&] { return QString(QStringLiteral("Copy of ") + path); }, [&] { copyImage(path, imagesFolder, name); });
                }
            });
            if (item && !opensSubmenu && i >= 3 && i <= 5) {
                // An item without a submenu shows its arrow only when asked "Always".
                const QString value = item->HasSubmenuImageNew(i - 2);
                if (value.indexOf(QLatin1String(", Always")) <= 0) number = 0;
            }
            step([&] { return QString(QStringLiteral("Image %1 of %2").arg(i).arg(key)); }, [&] { record->setImageNo(i, number); });
            if (path == QLatin1String("nomoreimages")) break;
        }

    }
}

void CollectSeparators(const MenuTree& tree) {
    BuildState& s = state();
    const Resolution resolution;
    const QString none = QStringLiteral("\"0\",\"\",\"\",\"\"");
    s.SeparatorIndex.insert(none, 0);
    s.SeparatorTable.append(none);
    const QList<MenuTreeNode*>& nodes = treeNodes(tree);
    const std::vector<NodeEntry>& entries = treeEntries(tree);
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        MenuTreeNode* const node = nodes[k];
        if (entries[std::size_t(k)].Kind != u'I') continue;
        step([&] { return QString(QStringLiteral("Separator of ") + node->Key()); }, [&] {
            ItemObj* const item = resolved(entries[std::size_t(k)], node).Item;
            if (!item) RaiseError(ErrNo::TypeMismatch);
            item->SepNo = 0;
            if (item->Separator() == QLatin1String("No")) return;
            const QString descriptor = DoubleQuoted(QString::number(item->SepWidth)) + u',' +
                                       DoubleQuoted(item->SepColor) + u',' + DoubleQuoted(item->SepShadowColor) +
                                       u',' + DoubleQuoted(QString::number(item->SepMargin));
            if (!s.SeparatorIndex.contains(descriptor)) {
                s.SeparatorIndex.insert(descriptor, int(s.SeparatorTable.size()));
                s.SeparatorTable.append(descriptor);
            }
            item->SepNo = qint16(s.SeparatorIndex.value(descriptor));
        });
    }
}

namespace {
// The node's entry as the record table has it, or just its kind.
NodeEntry entryOrKind(const MenuTreeNode* node) {
    const NodeEntry* entry = state().NodeRecords.Find(node);
    return entry ? *entry : NodeEntry{nullptr, nullptr, false, kindOf(node)};
}

// True when the statement walk from the root reaches the groups in the order
// the style pass numbers them, so that one walk can number each group's
// styles on reaching it and make the statements that read them.  The style
// pass takes each group of the branch (a node of a kind other than item)
// with its items; the statement walk enters each item's first child.  They
// agree on a tree of groups and items, unless a header or footer item is
// shared: a movable main menu numbers its own with another cursor.
bool stylesFollowStatements(MenuTreeNode* root, bool includeSubmenus) {
    std::vector<MenuTreeNode*> styled{root};
    if (includeSubmenus) {
        const std::vector<MenuTreeNode*>& nodes = branchOf(root);
        const std::vector<NodeEntry>& entries = branchEntries(root);
        styled.clear();
        for (std::size_t k = 0; k < nodes.size(); ++k)
            if (k == 0 || entries[k].Kind != u'I') styled.push_back(nodes[k]);
    }
    // The groups in the order the statement walk enters them.
    std::size_t entered = 0;
    std::vector<std::pair<MenuTreeNode*, qsizetype>> frames{{root, 0}};
    ++entered;
    while (!frames.empty()) {
        auto& [node, next] = frames.back();
        const QList<MenuTreeNode*>& children = node->ChildNodes();
        if (next == children.size()) {
            frames.pop_back();
            continue;
        }
        MenuTreeNode* const child = children[next++];
        if (!includeSubmenus || child->Children() == 0) continue;
        MenuTreeNode* const group = child->Child();
        if (entered >= styled.size() || styled[entered] != group) return false;
        ++entered;
        frames.emplace_back(group, 0);
    }
    if (entered != styled.size()) return false;
    std::vector<const ItemObj*> parts;
    for (MenuTreeNode* node : styled) {
        const NodeEntry entry = entryOrKind(node);
        const GroupRecord* group = asGroup(entry.Record);
        if (!group) return false;
        if (group->HeaderShow != 0) parts.push_back(&group->HeaderItem());
        if (group->FooterShow != 0) parts.push_back(&group->FooterItem());
    }
    std::sort(parts.begin(), parts.end());
    return std::adjacent_find(parts.begin(), parts.end()) == parts.end();
}

// The statement pass; with numberStyles, each group's styles are numbered
// (as the style pass does) when the walk reaches the group.
void appendInitStrings(MenuTreeNode* root, qint16& level, bool includeSubmenus, bool numberStyles,
                       QStringList* styleFailures = nullptr, QStringList* statementFailures = nullptr) {
    if (!root) return;
    const Resolution resolution;
    BuildState& s = state();
    const bool compiled = s.Compiled;
    // A group's statement, then each item's with the item's submenu right
    // after it, then the group's footer: kept as frames on an explicit stack,
    // so depth costs no stack.
    struct Frame {
        MenuTreeNode* Node;
        RecordObj* Group;
        qint16 Level;
        qsizetype Next = 0;
    };
    std::vector<Frame> frames;
    auto enter = [&](MenuTreeNode* node, qint16 at) {
        if (numberStyles) {
            s.FailureSink = styleFailures;
            assignGroupStyles(node, entryOrKind(node));
            s.FailureSink = statementFailures;
        }
        Frame frame{node, nullptr, at};
        step([&] { return QString(QStringLiteral("Statement of ") + node->Key()); }, [&] {
            frame.Group = &recordOf(node);
            const auto script = ScriptOf(*frame.Group, *s.Built);
            QString key = node->Key();
            if (at == 0 && key != firstNodeKey())
                s.InitCodeTable.append(script->JavascriptInitStringMimicMenu(at));
            else
                s.InitCodeTable.append(compiled ? script->JavascriptInitString(at)
                                                : script->JavascriptInitStringNOjs(at, key));
        });
        frames.push_back(std::move(frame));
    };
    enter(root, level);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const QList<MenuTreeNode*>& children = frame.Node->ChildNodes();
        if (frame.Next < children.size()) {
            MenuTreeNode* child = children[frame.Next++];
            qint16 at = frame.Level;
            step([&] { return QString(QStringLiteral("Statement of ") + child->Key()); }, [&] {
                // The text of the last build's statement at this place lends its room.
                QString text;
                if (s.InitCodeTable.size() < s.EarlierStatements.size())
                    text.swap(s.EarlierStatements[s.InitCodeTable.size()]);
                childStatement(text, child, at, compiled);
                s.InitCodeTable.append(std::move(text));
            });
            if (includeSubmenus && child->Children() > 0) enter(child->Child(), qint16(at + 1));
            continue;
        }
        RecordObj* const group = frame.Group;
        qint16 at = frame.Level;
        const QString key = frame.Node->Key();
        frames.pop_back();
        if (group)
            step([&] { return QString(QStringLiteral("Footer of ") + key); }, [&] {
                if (!FooterAppears(*group)) return;
                if (const GroupRecord* fields = asGroup(group))
                    s.InitCodeTable.append(ItemScript(fields->FooterItem(), *s.Built).JavascriptInitString(at));
                else
                    s.InitCodeTable.append(
                        ScriptOf(*group->GetObject(QStringLiteral("FooterItem")), *s.Built)->JavascriptInitString(at));
            });
    }
}
} // namespace

void AppendInitStrings(MenuTreeNode* root, qint16& level, bool includeSubmenus) {
    appendInitStrings(root, level, includeSubmenus, false);
}

QString GetUseTrsValue(const MenuTree& tree) {
    const Resolution resolution;
    const QList<MenuTreeNode*>& nodes = treeNodes(tree);
    const std::vector<NodeEntry>& entries = treeEntries(tree);
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        MenuTreeNode* const node = nodes[k];
        if (entries[std::size_t(k)].Kind == u'I') continue;
        bool transparent = false;
        step([&] { return QString(QStringLiteral("Effect of ") + node->Key()); }, [&] {
            RecordObj& record = *resolved(entries[std::size_t(k)], node).Record;
            const GroupRecord* fields = asGroup(&record);
            const QString how = fields ? fields->AppearsHow()
                                       : RecordValue::ToText(record.GetMember(QStringLiteral("AppearsHow")));
            const qsizetype comma = how.indexOf(u',');
            transparent = Conv::CInt(comma < 0 ? how : how.left(comma)) > 2;
        });
        if (transparent) return QStringLiteral("1");
    }
    return QStringLiteral("0");
}

// ---------------------------------------------------------------- header

QString GetOffsetString(quint8 row) {
    static const char* const names[] = {"orvIEOffset",    "orvNS6Offset", "orvNS4Offset", "orvOperaOffset",
                                        "orvIEMacOffset", "orvSafOffset", "orvKonOffset"};
    if (row > 6) RaiseError(ErrNo::SubscriptOutOfRange);
    return QString::fromLatin1(names[row]);
}

QString GenerateMenuHeader(const Project& project, const QString& menuName, const QString& libraryPath,
                           const QString& imagesPath) {
    using namespace Constants;
    const Project::SettingValues& settings = project.Settings;
    QStringList lines;
    lines << QStringLiteral("//----------DHTML Menu Created using ") + AppTitle() + QStringLiteral(" ver ") +
                 QString::number(AppMajor) + u'.' + QString::number(AppMinor) + QStringLiteral("-#") + AppRevision +
                 QStringLiteral("---------------");
    if (!settings.ProjectFileName.isEmpty())
        lines << QStringLiteral("//") + CommentText(settings.ProjectFolder + u'/' + settings.ProjectFileName);
    if (!settings.AdvancedScript.isEmpty()) lines << settings.AdvancedScript;
    for (quint8 row = 0; row <= 6; ++row) {
        const QString name = GetOffsetString(row);
        const qint16 x = settings.OffsetX[row], y = settings.OffsetY[row];
        if (x != 0) lines << name + QStringLiteral("X=") + QString::number(x) + u';';
        if (y != 0) lines << name + QStringLiteral("Y=") + QString::number(y) + u';';
    }
    if (settings.ProjectRTL == 1) lines << QStringLiteral("orvRTLSupport=1;");

    float zIndex = 1000;
    quint8 elementRel = 0;
    step(QStringLiteral("Main menu of the header"), [&] {
        const RecordPtr main = recordOf(firstNodeKey());
        elementRel = RecordValue::ToByte(main->GetMember(QStringLiteral("MenuElementRel")));
        zIndex = RecordValue::ToSingle(main->GetMember(QStringLiteral("ZIndex")));
    });
    if (settings.RelativeCorner != 0 && elementRel == 1)
        lines << QStringLiteral("orvRelativeCorner=") + QString::number(settings.RelativeCorner) + u';';
    lines << QStringLiteral("var orvMenuName=") + SingleQuoted(menuName) + u';';
    lines << QStringLiteral("var orvLibraryBuild=") + QString::number(AppRevision.toInt()) + u';';
    lines << QStringLiteral("var orvLibraryPath=") + SingleQuoted(headerPath(libraryPath)) + u';';
    lines << QStringLiteral("var orvImagesPath=") + SingleQuoted(headerPath(imagesPath)) + u';';
    QString support;
    if (!readOverrideFile(QStringLiteral("auc"), support))
        support = QStringLiteral(
            "var orvSupported=(navigator.appName + navigator.appVersion.substring(0,1)==\"Netscape5\" || document.all || "
            "document.layers || navigator.userAgent.indexOf('Opera')>-1 || "
            "navigator.userAgent.indexOf('Konqueror')>-1)?1:0;");
    lines << support;
    // A page need not declare orvAltUrl.
    lines << QStringLiteral(
        "if (typeof orvAltUrl!='undefined' && orvAltUrl!='' && !orvSupported) window.location.replace(orvAltUrl);");
    lines << QStringLiteral("if (orvSupported){");
    QString scriptNo;
    if (!readOverrideFile(QStringLiteral("bsc"), scriptNo))
        scriptNo = QStringLiteral(
            "var nua=navigator.userAgent,scriptNo=(nua.indexOf('Safari')>-1)?7:(nua.indexOf('Gecko')>-1)?2:((document."
            "layers)?3:((nua.indexOf('Opera')>-1)?4:((nua.indexOf('Mac')>-1)?5:1)));");
    lines << scriptNo;
    lines << QStringLiteral("var mpi=document.location,xt=\"\";");
    lines << QStringLiteral("var mpa=mpi.protocol+\"//\"+mpi.host;");
    lines << QStringLiteral("var mpi=mpi.protocol+\"//\"+mpi.host+mpi.pathname;");
    lines << QStringLiteral("if(scriptNo==1){oBC=document.all.tags(\"BASE\");if(oBC && oBC.length) mpi=oBC[0].href;}");
    lines << QStringLiteral("while (mpi.search(/\\\\/)>-1) mpi=mpi.replace(\"\\\\\",\"/\");");
    lines << QStringLiteral("mpi=mpi.substring(0,mpi.lastIndexOf(\"/\")+1);");
    lines << QStringLiteral("var e=document.getElementsByTagName(\"SCRIPT\");");
    // The menu file's address without its query ("menu.js?v=2") or fragment.
    lines << QStringLiteral(
        "for (var i=0;i<e.length;i++){var orvSrc=(e[i].src||\"\").replace(/[?#].*$/,\"\");if (orvSrc){if "
        "(orvSrc.indexOf(orvMenuName+\".js\")!=-1){xt=orvSrc.split(\"/\");if (xt[xt.length-1]==orvMenuName+\".js\"){"
        "xt=orvSrc.substring(0,orvSrc.length-orvMenuName.length-3);if (orvSrc.indexOf(\"://\")!=-1){mpi=xt;}else{if("
        "xt.substring(0,1)==\"/\")mpi=mpa+xt; else mpi+=xt;}}}}}");
    lines << QStringLiteral("while (mpi.search(/\\/\\.\\//)>-1) {mpi=mpi.replace(\"/./\",\"/\");}");
    lines << QStringLiteral("var orvMenuPath=mpi.substring(0,mpi.length-1);");
    lines << QStringLiteral("while (orvMenuPath.search(\"'\")>-1) {orvMenuPath=orvMenuPath.replace(\"'\",\"&#39;\");}");
    lines << QStringLiteral(
        "var orvLib=orvMenuPath+orvLibraryPath+\"/orvlib\"+scriptNo+\".js\",orvCs=document.currentScript;");
    // A deferred, asynchronous or late script cannot write into the page: it
    // loads the library with a script element and builds the menu itself once
    // the library is there (a call of the page's before then waits for it).
    // The menu's settings are kept as this file leaves them, since another
    // menu file may set its own before the library arrives.  Its script
    // element is an XHTML one: in a page served as XML (not as XHTML) a
    // plain createElement makes an element of no namespace, which never runs.
    lines << QStringLiteral(
        "if (document.readyState==\"loading\" && !(orvCs && (orvCs.defer || orvCs.async))) "
        "document.write(\"<SCRIPT SRC='\"+orvLib+\"'><\\/SCRIPT>\");");
    lines << QStringLiteral(
        "else (function(b){var r=0,v={},k,s=document.createElementNS?document.createElementNS("
        "\"http://www.w3.org/1999/xhtml\",\"script\"):document.createElement(\"script\");"
        "if(window.Promise)Promise.resolve().then(function(){for(k in window)if(/^orv/.test(k)&&!/^orv(m|Reg|Mc|LibNo)$/"
        ".test(k)&&typeof window[k]!=\"function\")v[k]=window[k];});"
        "var f=orvBuildMenu=function(){if(r==1){r=2;for(k in v)window[k]=v[k];b();}};"
        "s.onload=function(){r=1;f();};s.src=orvLib.replace(/&#39;/g,\"'\");"
        "(document.head||document.documentElement).appendChild(s);})(orvBuildMenu);");
    lines << QStringLiteral("var n=null;");
    lines << QStringLiteral("orvzindex=") + (zIndex < 2 ? QStringLiteral("2") : ScriptText::Number(zIndex)) + u';';
    lines << QStringLiteral("}");
    return lines.join(NL) + NL;
}

// ---------------------------------------------------------------- the menu file

QString GenerateMenuCode(const Project& project, quint8 mode, QString& rootFolder, const QString& libraryPath,
                         const QString& imagesPath, const QString& menuName, bool includeSubmenus,
                         bool twoLibraryFiles, QStringList* failures) {
    const Project::SettingValues& settings = project.Settings;
    BuildState& s = state();
    s.Failures.clear();
    s.MeasuredFiles.clear();
    const auto report = qScopeGuard([&] {
        if (failures) *failures = s.Failures;
        forgetProject(project);
    });
    chooseSource(mode, project);
    s.Compiled = Constants::IsCompiling;
    // The passes below find each node's record once.
    const Resolution resolution;
    if (s.CompileTree && s.CompileElementColl) pairInOrder(*s.CompileTree, *s.CompileElementColl);

    bool goOn = true;
    step(QStringLiteral("Library folder"), [&] {
        QString library = libraryPath, dotGifFolder = libraryPath;
        bool two = twoLibraryFiles;
        goOn = PrepareLibraryFolder(rootFolder, library, dotGifFolder, two, s.Failures);
    });
    if (!goOn) return QString();

    QString S;
    step(QStringLiteral("Header"), [&] { S = GenerateMenuHeader(project, menuName, libraryPath, imagesPath); });
    S += NL + QStringLiteral("var orvSubmenusFrame=") +
         SingleQuoted(mode == ModeCompile ? settings.SubmenusFrameName : QString()) + u';';
    S += NL + QStringLiteral("var orvSubmenusFrameOffset;");
    S += NL + QStringLiteral("var orvOptimize=") + QString::number(settings.IgnoreThirdState) + u';';
    if (settings.ComboFix) S += NL + QStringLiteral("var orvComboFix=1;");
    S += NL + QStringLiteral("var orvUseTrs=") + GetUseTrsValue(*s.CompileTree) + u';';
    if (settings.FrontPageSupport) S += NL + QStringLiteral("document.write('</table>');");

    s.SeparatorIndex.clear();
    s.SeparatorTable.clear();
    CollectSeparators(*s.CompileTree);
    S += NL + QStringLiteral("var orvSepr=[") + s.SeparatorTable.join(u',') + QStringLiteral("];");

    if (mode != ModeCompile) {
        QString folder = settings.CompiledMenuFolder;
        folder.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        folder.replace(u'\'', QLatin1String("&#39;"));
        folder = EscapeLineBreaks(folder);
        S += NL + QStringLiteral("var orvprp='") + (folder.isEmpty() ? QStringLiteral(" ") : folder) + QStringLiteral("';");
    }
    S += NL + QStringLiteral("function orvBuildMenu(){");
    S += NL + QStringLiteral("if (orvSupported){");

    s.ImageTable.clear();
    CollectMenuImages(s.CompileTree->First(), imagesFolderOf(rootFolder, imagesPath), includeSubmenus);
    if (!s.ImageTable.isEmpty()) S += NL + QStringLiteral("orvImagesColl=[") + joinedImageTable() + QStringLiteral("];");

    s.StyleTable.clear();
    s.EarlierStatements.swap(s.InitCodeTable);
    s.InitCodeTable.clear();
    MenuTreeNode* const first = s.CompileTree->First();
    qint16 level = 0;
    if (first && stylesFollowStatements(first, includeSubmenus)) {
        // One walk numbers each group's styles and makes its statements while
        // its records are at hand.
        QStringList styleFailures, statementFailures;
        const auto restore = qScopeGuard([&] {
            s.FailureSink = nullptr;
            s.Failures << styleFailures << statementFailures;
        });
        s.FailureSink = &statementFailures;
        appendInitStrings(first, level, includeSubmenus, true, &styleFailures, &statementFailures);
    } else {
        AssignStyleIDs(first, includeSubmenus);
        AppendInitStrings(first, level, includeSubmenus);
    }
    appendLines(S, s.StyleTable);
    if (mode == ModeItemStylePreview) {
        // The item-style preview shows the sample menu and its second item only.
        for (qsizetype i = 0; i < s.InitCodeTable.size() && i <= 2; ++i)
            if (i != 1) appendLines(S, {s.InitCodeTable.at(i)});
    } else {
        // Room for the statements and the closing lines in one growth.
        qsizetype size = S.size() + kClosing.size();
        for (const QString& line : s.InitCodeTable) size += NL.size() + line.size();
        S.reserve(size);
        appendLines(S, s.InitCodeTable);
    }
    S += kClosing;
    return S;
}

QByteArray MenuFileBytes(const QString& text) {
    // The encoder leaves room past the text's bytes: the line break goes on
    // without another copy of the whole file.
    QByteArray bytes = text.toUtf8();
    bytes += "\r\n";
    return bytes;
}

// ---------------------------------------------------------------- the submenus file

QString GenerateSubmenusCode(const Project& project, QString& rootFolder, const QString& submenusName,
                             const QString& libraryPath, const QString& imagesPath, QStringList* failures) {
    const Project::SettingValues& settings = project.Settings;
    BuildState& s = state();
    s.Failures.clear();
    s.MeasuredFiles.clear();
    const auto report = qScopeGuard([&] {
        if (failures) *failures = s.Failures;
        forgetProject(project);
    });
    s.Built = &project;
    s.CompileElementColl = &project.Records;
    s.CompileTree = &project.Tree;
    s.Compiled = Constants::IsCompiling;
    const Resolution resolution;
    MenuTreeNode* main = s.CompileTree->First();
    if (!main) return QString();

    QString B, V;
    bool headerShown = false;
    step(QStringLiteral("Header of the main menu"), [&] { headerShown = HeaderAppears(recordOf(main)); });
    const QList<MenuTreeNode*> items = main->ChildNodes();
    for (qsizetype i = 0; i < items.size(); ++i) {
        MenuTreeNode* item = items.at(i);
        if (item->Children() == 0) continue;
        MenuTreeNode* group = item->Child();
        const QString name = submenusName + u'_' + QString::number(i + 1 + (headerShown ? 1 : 0));
        V += QStringLiteral("orv") + name + u',';
        B += NL + QStringLiteral("orvMenuName=") + SingleQuoted(name) + u';';
        s.ImageTable.clear();
        CollectMenuImages(group, imagesFolderOf(rootFolder, imagesPath), true);
        if (!s.ImageTable.isEmpty()) B += NL + QStringLiteral("orvImagesColl=[") + joinedImageTable() + QStringLiteral("];");
        s.StyleTable.clear();
        AssignStyleIDs(group, true);
        appendLines(B, s.StyleTable);
        s.InitCodeTable.clear();
        qint16 level = 0;
        AppendInitStrings(group, level, true);
        for (qsizetype e = 0; e < s.InitCodeTable.size(); ++e) {
            B += NL + s.InitCodeTable.at(e);
            if (e == 0) B += NL + QStringLiteral("orv") + name + QStringLiteral("=s0;");
        }
        B += NL + QStringLiteral("s0.pm.buildMenu();");
    }
    if (B.isEmpty()) return QString();

    QString S;
    step(QStringLiteral("Header"), [&] { S = GenerateMenuHeader(project, submenusName, libraryPath, imagesPath); });
    S += NL + QStringLiteral("var orvSubmenusFrame='';");
    S += NL + QStringLiteral("var orvSubmenusFrameOffset=") + QString::number(settings.SubmenusFrameOffset) + u';';
    S += NL + QStringLiteral("var orvOptimize=") + QString::number(settings.IgnoreThirdState) + u';';
    if (settings.ComboFix) S += NL + QStringLiteral("var orvComboFix=1");
    S += NL + QStringLiteral("var orvUseTrs=") + GetUseTrsValue(*s.CompileTree) + u';';
    S += NL + QStringLiteral("var orvSepr=[") + s.SeparatorTable.join(u',') + QStringLiteral("];");
    V.chop(1);
    S += NL + QStringLiteral("var ") + V + u';';
    S += NL + QStringLiteral("function orvBuildMenu(){if(orvSupported){") + B + QStringLiteral("}}");
    if (settings.FrontPageSupport) S += NL + QStringLiteral("if (document.layers) document.write('</table>');");
    return S;
}

} // namespace CreateMenuRoutines
