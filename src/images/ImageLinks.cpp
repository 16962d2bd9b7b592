// The link count of the project list and the replacement of every link to
// one image.  Both walk the same image members: tree items, tree groups with
// their header and footer items, item styles and group styles.  A group style
// is walked as a tree group, so that an image it uses is counted (and not
// removed as unlinked) and a removed image leaves no link behind in it.
#include "images/frmImageManager.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "model/GroupRecord.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "styles/StyleCollection.h"
#include "styles/StyleList.h"

#include <QTreeWidgetItem>

namespace {

using Parser = QString (*)(const QString&);
QString Whole(const QString& value) { return value; }

// The header or footer item of a group record (tree group or group style).
RecordObj& PartOf(RecordObj& group, bool footer) {
    auto& g = dynamic_cast<GroupRecord&>(group);
    return footer ? static_cast<RecordObj&>(g.FooterItem()) : static_cast<RecordObj&>(g.HeaderItem());
}

struct Member {
    const char* Name;
    Parser Parse;
};

// An item's members in the state order 1, 2, 3 of each family.
const std::initializer_list<Member> ItemImages = {
    {"ItemImageNew1", APIsConstants::GetItemImageName},
    {"ItemImageNew2", APIsConstants::GetItemImageName},
    {"ItemImageNew3", APIsConstants::GetItemImageName}};
const std::initializer_list<Member> StyleMembers = {
    {"StyleImageNew1", APIsConstants::GetItemImageName},
    {"StyleImageNew2", APIsConstants::GetItemImageName},
    {"StyleImageNew3", APIsConstants::GetItemImageName},
    {"HasSubmenuImageNew1", APIsConstants::GetSubmenuImageName},
    {"HasSubmenuImageNew2", APIsConstants::GetSubmenuImageName},
    {"HasSubmenuImageNew3", APIsConstants::GetSubmenuImageName},
    {"BGImage1", APIsConstants::GetBackgroundImageName},
    {"BGImage2", APIsConstants::GetBackgroundImageName},
    {"BGImage3", APIsConstants::GetBackgroundImageName},
    {"LeftImage1", APIsConstants::GetImageFileName},
    {"LeftImage2", APIsConstants::GetImageFileName},
    {"LeftImage3", APIsConstants::GetImageFileName},
    {"RightImage1", APIsConstants::GetImageFileName},
    {"RightImage2", APIsConstants::GetImageFileName},
    {"RightImage3", APIsConstants::GetImageFileName}};

// Visits one image member of a record: the record, the member and its parser.
using Visit = std::function<void(RecordObj& record, const QString& member, Parser parse)>;
// Runs after the members of a tree item or an item style were visited.
using AfterItem = std::function<void(RecordObj& item, bool isStyle)>;

void WalkItem(RecordObj& item, bool isStyle, const Visit& visit) {
    if (!isStyle)
        for (const Member& m : ItemImages) visit(item, QString::fromLatin1(m.Name), m.Parse);
    for (const Member& m : StyleMembers) visit(item, QString::fromLatin1(m.Name), m.Parse);
}

void WalkGroup(RecordObj& group, const Visit& visit) {
    visit(group, QStringLiteral("HeaderImage"), APIsConstants::GetItemImageName);
    visit(group, QStringLiteral("FooterImage"), APIsConstants::GetItemImageName);
    visit(group, QStringLiteral("BGImage"), Whole);
    for (bool footer : {false, true}) {
        RecordObj& part = PartOf(group, footer);
        for (const Member& m : StyleMembers) visit(part, QString::fromLatin1(m.Name), m.Parse);
    }
}

// The walk: tree nodes by position ("I" items, "M" and "S" groups, others
// passed over), then the item styles, then the group styles.
void WalkImageMembers(const Visit& visit, const AfterItem& afterItem) {
    MenuTree& tree = TreeEditor::tvTreeView();
    const int count = tree.Count();
    for (int i = 1; i <= count; ++i) {
        const QString key = tree.Item(i)->Key();
        const QChar kind = key.isEmpty() ? QChar() : key.at(0);
        if (kind == u'I') {
            RecordPtr item = Constants::ElementColl.Item(key);
            WalkItem(*item, false, visit);
            if (afterItem) afterItem(*item, false);
        } else if (kind == u'M' || kind == u'S') {
            WalkGroup(*Constants::ElementColl.Item(key), visit);
        }
    }
    for (const QString& name : StyleEditorFrame::GetItemColl()) {
        RecordPtr style = StyleEditorFrame::MyStylesColl().Item(name);
        WalkItem(*style, true, visit);
        if (afterItem) afterItem(*style, true);
    }
    for (const QString& name : StyleEditorFrame::GetGroupColl())
        WalkGroup(*StyleEditorFrame::MyStylesColl().Item(name), visit);
}

QString Text(const RecordObj& record, const QString& member) { return record.GetMember(member).toString(); }

// The number before a marker ("12 Not Found!" gives 12 for " Not Found!"),
// read the way a leading number is read; -1 when the marker does not follow one.
int CountBefore(const QString& links, const QString& marker) {
    const qsizetype p = links.indexOf(marker);
    if (p < 1) return -1;
    bool ok = false;
    const int n = links.left(p).trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

void frmImageManager::ReplaceImageLinks(const QString& imageName) {
    WalkImageMembers(
        [&](RecordObj& record, const QString& member, Parser parse) {
            if (parse(Text(record, member)) != imageName) return;
            record.SetMember(member, QStringLiteral("n"));
            // A header or footer image is shown by the item's own images.
            const bool header = member == QLatin1String("HeaderImage");
            if (header || member == QLatin1String("FooterImage")) {
                RecordObj& part = PartOf(record, !header);
                for (const Member& m : ItemImages) part.SetMember(QString::fromLatin1(m.Name), QStringLiteral("n"));
            }
        },
        {});
}

void frmImageManager::CountImageLinks() {
    WalkImageMembers([&](RecordObj& record, const QString& member,
                         Parser parse) { AddImageLink(parse(Text(record, member))); },
                     [](RecordObj& item, bool isStyle) {
                         // Writing the values back makes the record measure
                         // its images again from the current files.
                         static const char* const ItemWriteBack[] = {
                             "RightImage1", "RightImage2", "RightImage3", "LeftImage1", "LeftImage2", "LeftImage3",
                             "ItemImageNew1", "ItemImageNew2", "ItemImageNew3"};
                         if (!isStyle)
                             for (const char* name : ItemWriteBack)
                                 item.SetMember(QString::fromLatin1(name), item.GetMember(QString::fromLatin1(name)));
                         for (const char* name : {"BGImage1", "BGImage2", "BGImage3"})
                             item.SetMember(QString::fromLatin1(name), item.GetMember(QString::fromLatin1(name)));
                     });
}

void frmImageManager::AddImageLink(const QString& name) {
    if (name.isEmpty() || name == QLatin1String("n")) return;
    QTreeWidgetItem* row = Row(name);
    if (!row) {
        SetImageDetails(name, name, QStringLiteral("notfound"), QStringLiteral("1 Not Found!"));
        return;
    }
    const QString links = row->text(colLinks);
    const ImagesObj::Entry image = Constants::ProjectImages.item(name);
    if (image && image->Name == name && FileHandling::FileExists(image->Path)) {
        int n = CountBefore(links, QStringLiteral("(not linked)"));
        if (n < 0) {
            bool ok = false;
            n = links.trimmed().toInt(&ok);
            if (!ok) n = -1;
        }
        if (n >= 0) row->setText(colLinks, QString::number(n + 1));
        SetRowIcon(row, image->Path);
    } else {
        const int n = CountBefore(links, QStringLiteral("Not Found!"));
        row->setText(colLinks, QString::number(n < 0 ? 1 : n + 1) + QStringLiteral(" Not Found!"));
        SetRowIcon(row, QStringLiteral("notfound"));
    }
}
