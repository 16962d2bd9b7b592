// Saving: the project file document, its writing through a file that
// replaces the old one only on success, and an exported copy's assets folder.
#include "projectfile/ProjectFile.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "model/MenuTree.h"
#include "model/GroupRecord.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/ProjectSettings.h"
#include "projectfile/RecordXml.h"
#include "projectfile/XmlText.h"
#include "projectfile/XmlValues.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"

#include <QDir>

namespace ProjectFile {

namespace {

using namespace APIsConstants;

// Collects pugixml's output.
class ByteWriter : public pugi::xml_writer {
public:
    QByteArray Bytes;
    void write(const void* data, size_t size) override {
        Bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

pugi::xml_node container(pugi::xml_node root, const char* name) {
    const pugi::xml_node c = root.child(name);
    if (!c) RaiseError(ErrNo::InvalidArgument, QStringLiteral("The document has no \"%1\" element.").arg(name));
    return c;
}

// An element whose record writes itself after the attributes given.
pugi::xml_node recordElement(pugi::xml_document& document, RecordObj& record,
                             std::initializer_list<std::pair<const char*, QString>> attributes) {
    pugi::xml_node el = CreateXMLElement(document, "el");
    for (const auto& [name, value] : attributes) XmlValues::SetText(el, name, value);
    XmlOf(record)->XMLString(el);
    return el;
}

GroupRecord& groupOf(const QString& key) {
    auto* group = dynamic_cast<GroupRecord*>(Constants::ElementColl.Item(key).get());
    if (!group) RaiseError(ErrNo::TypeMismatch);
    return *group;
}

// An exported copy whose file was written but whose assets folder lacks
// pictures that could not be copied: the export is not done.
class AssetsNotCopied : public OrvError {
public:
    using OrvError::OrvError;
};

// Copies every project image that is a picture into the assets folder
// beside the written file.  Each picture is tried; those that could not be
// copied are named in the error raised after the last one.
void fillAssetsFolder(const ImagesObj& images, const QString& path) {
    const QString folder = ProjectPaths::AssetsFolderOf(path);
    QDir().mkpath(ToLocalSeparators(folder));
    const QStringList failures = ProjectPaths::CopyPictures(images, folder, ProjectPaths::MissingPictures::Name);
    if (failures.isEmpty()) return;
    throw AssetsNotCopied(ErrNo::PathFileAccess,
                          QStringLiteral("The project was written to \"%1\", but these images could not be copied "
                                         "into its assets folder \"%2\":\r\n%3")
                              .arg(ToLocalSeparators(path), ToLocalSeparators(folder),
                                   failures.join(QStringLiteral("\r\n"))));
}

// ---------------------------------------------------------------- the file as text
// The project file's elements written straight as text, in the order and
// form of the document the functions below build (a theme is still built as
// a document).

// An element whose record writes itself after the attributes given.
void recordText(XmlText& out, RecordObj& record,
                std::initializer_list<std::pair<const char*, const QString&>> attributes,
                const Project& project = CurrentProject()) {
    out.Open("el");
    for (const auto& [name, value] : attributes) out.Attribute(name, value);
    XmlOf(record, project)->XMLString(out);
    out.Close();
}

void menuTreeText(XmlText& out, const MenuTreeNode& branch, const Project& project) {
    static const QString kTopParent = QStringLiteral("0"), kExpanded = QStringLiteral("1"),
                         kCollapsed = QStringLiteral("0"), kHeader = QStringLiteral("HE"),
                         kFooter = QStringLiteral("FO");
    const QList<MenuTreeNode*> nodes = branch.Branch();
    // The records are looked up together before any is written: lookups one
    // after another overlap their waits for memory, where a lookup between
    // two records' writing waits alone.
    std::vector<RecordPtr> records;
    records.reserve(static_cast<std::size_t>(nodes.size()));
    for (const MenuTreeNode* node : nodes) records.push_back(project.Records.Item(node->Key()));
    out.Open("menuel");
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const MenuTreeNode& node = *nodes[i];
        const bool first = node.Tree() && node.Tree()->First() == &node;
        const QString& parentKey = first || !node.Parent() ? kTopParent : node.Parent()->Key();
        const RecordPtr& record = records[static_cast<std::size_t>(i)];
        recordText(out, *record,
                   {{"pr", parentKey}, {"ke", node.Key()}, {"ex", node.Expanded() ? kExpanded : kCollapsed}}, project);
        if (first || node.Key().startsWith(u'S')) {
            // The node's record is its group: no second look for it by key.
            auto* group = dynamic_cast<GroupRecord*>(record.get());
            if (!group) RaiseError(ErrNo::TypeMismatch);
            recordText(out, group->HeaderItem(), {{"pr", node.Key()}, {"ke", kHeader}});
            recordText(out, group->FooterItem(), {{"pr", node.Key()}, {"ke", kFooter}});
        }
    }
    out.Close();
}

void styleText(XmlText& out, const Project& project) {
    static const QString kGroup = QStringLiteral("G"), kHeader = QStringLiteral("GH"),
                         kFooter = QStringLiteral("GF"), kItem = QStringLiteral("I");
    out.Open("styleel");
    const RecordColl& styles = project.Styles;
    for (const QString& name : StyleEditorFrame::StyleNamesInOrder(styles, project.StyleLists, StyleEditorFrame::GroupIcon)) {
        auto& group = dynamic_cast<GroupRecord&>(*styles.Item(name));
        recordText(out, group, {{"tp", kGroup}, {"nm", name}});
        recordText(out, group.HeaderItem(), {{"tp", kHeader}, {"nm", name}});
        recordText(out, group.FooterItem(), {{"tp", kFooter}, {"nm", name}});
    }
    for (const QString& name : StyleEditorFrame::StyleNamesInOrder(styles, project.StyleLists, StyleEditorFrame::ItemIcon))
        recordText(out, *styles.Item(name), {{"tp", kItem}, {"nm", name}});
    out.Close();
}

void imageText(XmlText& out, const ImagesObj& images) {
    out.Open("imgel");
    for (const ImagesObj::Entry& image : images) {
        out.Open("el");
        out.Attribute("nm", Constants::IsExportCopy ? image->Name : image->Path);
        out.Close();
    }
    out.Close();
}

// Adds the elements a text writer makes under the root's container of the
// same name, so that a document (a theme's) holds what a project file's text
// would.
template <class Write>
void appendText(pugi::xml_node root, Write&& write) {
    std::string bytes;
    XmlText out(bytes);
    write(out);
    pugi::xml_document part;
    if (!part.load_buffer(bytes.data(), bytes.size(), pugi::parse_escapes, pugi::encoding_utf8))
        RaiseError(ErrNo::InvalidArgument);
    const pugi::xml_node written = part.first_child();
    pugi::xml_node target = container(root, written.name());
    for (const pugi::xml_node el : written.children()) target.append_copy(el);
}

void writeBytes(const QByteArray& bytes, const QString& path) {
    QString error;
    // A project or a theme is no server page: it may be read beside.
    if (!ReplaceFile(ToLocalSeparators(path), bytes, &error, FileHandling::Beside::Open))
        RaiseError(ErrNo::PathFileAccess, error);
}

} // namespace

pugi::xml_node CreateXMLElement(pugi::xml_document& document, const char* name, const char* attributeName,
                                const QString& attributeValue) {
    // The element waits at the top of the document until it is moved to its place.
    pugi::xml_node el = document.append_child(name);
    if (attributeName && *attributeName) XmlValues::SetText(el, attributeName, attributeValue);
    return el;
}

pugi::xml_node CreateNodeElement(pugi::xml_document& document, const QString& parentKey, const MenuTreeNode& node) {
    RecordObj& record = *Constants::ElementColl.Item(node.Key());
    return recordElement(document, record,
                         {{"pr", parentKey},
                          {"ke", node.Key()},
                          {"ex", node.Expanded() ? QStringLiteral("1") : QStringLiteral("0")}});
}

pugi::xml_node CreateHeaderElement(pugi::xml_document& document, const QString& groupKey, const char* ke) {
    return recordElement(document, groupOf(groupKey).HeaderItem(), {{"pr", groupKey}, {"ke", QString::fromLatin1(ke)}});
}

pugi::xml_node CreateFooterElement(pugi::xml_document& document, const QString& groupKey, const char* ke) {
    return recordElement(document, groupOf(groupKey).FooterItem(), {{"pr", groupKey}, {"ke", QString::fromLatin1(ke)}});
}

void WriteMenuTreeElements(const MenuTreeNode& branch, pugi::xml_node root, pugi::xml_document&) {
    appendText(root, [&](XmlText& out) { menuTreeText(out, branch, CurrentProject()); });
}

void WriteStyleElements(pugi::xml_node root, pugi::xml_document&) {
    appendText(root, [](XmlText& out) { styleText(out, CurrentProject()); });
}

void WriteImageElements(pugi::xml_node root, pugi::xml_document&) {
    appendText(root, [](XmlText& out) { imageText(out, Constants::ProjectImages); });
}

void WriteProjectFile(const Project& project, const QString& path) {
    const MenuTreeNode* first = project.Tree.First();
    if (!first) RaiseError(ErrNo::ObjectRequired, QStringLiteral("The project has no main menu to save."));
    // The file's bytes are made in one buffer that the next save reuses: a
    // large project's text is megabytes, and fresh memory for it each time
    // costs as much as writing it.
    thread_local std::string bytes;
    bytes.clear();
    XmlText out(bytes);
    out.Raw(ProjectDeclaration);
    out.Raw("\r\n");
    out.Open("orv400");
    menuTreeText(out, *first, project);
    styleText(out, project);
    imageText(out, project.Images);
    // The few settings are made as a document and printed into the text.
    pugi::xml_document settings;
    const pugi::xml_node root = settings.append_child("orv400");
    ProjectSettings::Write(root, project);
    for (const pugi::xml_node setting : root.children()) out.Node(setting);
    out.Close();
    out.Raw("\r\n");

    writeBytes(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), path);
    if (Constants::IsExportCopy) fillAssetsFolder(project.Images, path);
}

void SaveDocument(const pugi::xml_document& document, const QString& path) {
    ByteWriter out;
    out.Bytes = QByteArray(ProjectDeclaration) + "\r\n";
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    out.Bytes += "\r\n";
    writeBytes(out.Bytes, path);
}

bool SaveFile(const QString& path) {
    const bool exporting = Constants::IsExportCopy;
    try {
        WriteProjectFile(CurrentProject(), path);
    } catch (const OrvError& e) {
        Constants::IsExportCopy = false;
        // The system's own reason (no permission, a full disk, a missing folder ...).
        if (dynamic_cast<const AssetsNotCopied*>(&e))
            ShowMessageBox(QStringLiteral("File or Folder access Error.\r\n") + e.Description, vbOKOnly | vbExclamation,
                           QStringLiteral("File or Folder access Error"));
        else if (e.Number == ErrNo::PathFileAccess)
            ShowMessageBox(QStringLiteral("File or Folder access Error.\r\nThe file \"%1\" could not be written: %2")
                               .arg(path, e.Description),
                           vbOKOnly | vbExclamation, QStringLiteral("File or Folder access Error"));
        else
            ShowMessageBox(e.Description, vbOKOnly, QString());
        return false;
    }
    Constants::IsExportCopy = false;
    // An exported copy is not the project's own file: the project keeps its state.
    if (!exporting) Constants::IsDirty = false;
    return true;
}

bool ExportFile(const QString& path) {
    Constants::IsExportCopy = true;
    return SaveFile(path);
}

} // namespace ProjectFile
