// A project file damaged in one byte, read as File > Open and File > Import
// Project read it: it is refused, or it opens whole.  A damage that the
// reader passed over could cost a record without a word (an element it did
// not know taken out of the tree, and the element after it taken for a
// group's footer).
#include "TestSupport.h"

#include "base/OrvError.h"
#include "model/ImagesObj.h"
#include "model/MenuTree.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// What a reading made of a file, as far as a damage could lose it.
struct Opened {
    QStringList Nodes;    // the tree's keys, in the tree's order
    QStringList Records;  // the records' keys
    int Styles = 0;
    int Images = 0;
};

bool open(const QString& path, Opened& out) {
    Project project;
    try {
        ProjectFile::ReadProject(path, project);
    } catch (const OrvError&) {
        return false;
    }
    out = Opened();
    for (const MenuTreeNode* n : project.Tree.Nodes()) out.Nodes << n->Key();
    out.Records = project.Records.Keys();
    out.Records.sort();
    out.Styles = project.Styles.Count();
    out.Images = project.Images.Count();
    return true;
}

// For each byte of a well-formed file: the name of the attribute whose value
// holds it, or nothing for a byte of the markup (names, quotes, brackets) or
// of the text between elements.
std::vector<QByteArray> valueOwners(const QByteArray& file) {
    std::vector<QByteArray> owner(std::size_t(file.size()));
    bool inTag = false, inValue = false;
    QByteArray name, last;
    for (qsizetype i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (inValue) {
            if (c == '"') inValue = false;
            else owner[std::size_t(i)] = last;
        } else if (!inTag) {
            inTag = c == '<';
        } else if (c == '>') {
            inTag = false;
        } else if (c == '"') {
            inValue = true;
            last = name;
        } else if (c == ' ') {
            name.clear();
        } else if (c != '=') {
            name += c;
        }
    }
    return owner;
}

} // namespace

// Every byte of a small project (eight records: a main menu with four items,
// a group below the last with two items, a group style, an item style and
// two images) is changed in turn to a few other bytes, and taken out: each
// file is refused or opens with every record, node, style and image of the
// original.  A change inside an attribute's value is a change of that value:
// a key may then be another, a style or an image be named otherwise.
TEST(DamagedProject, EveryOneByteChangeOfASmallProjectIsRefusedOrOpensWhole) {
    QFile fixture(TestSupport::FixturePath(QStringLiteral("projects/small.orv")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.path() + QStringLiteral("/small.orv");
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };

    ASSERT_TRUE(write(original));
    Opened whole;
    ASSERT_TRUE(open(path, whole));
    ASSERT_EQ(whole.Nodes, (QStringList{"M0", "I1", "I2", "I3", "I4", "S5", "I6", "I7"}));
    ASSERT_EQ(whole.Styles, 6);
    ASSERT_EQ(whole.Images, 2);

    const std::vector<QByteArray> owners = valueOwners(original);
    QStringList lost;
    int refused = 0, opened = 0;
    for (qsizetype at = 0; at < original.size(); ++at) {
        const char was = original[at];
        const QByteArray& owner = owners[std::size_t(at)];
        // In the value of a record's own attribute (a text, a colour) only a
        // change that ends the value or opens an element is more than a change
        // of it; a key, a parent key, a style's kind or name changes into
        // another kind or number too.
        const bool key = owner == "pr" || owner == "ke" || owner == "tp" || owner == "nm";
        const bool recordValue = !owner.isEmpty() && !key;
        std::vector<QByteArray> changes;
        const QByteArray into = recordValue ? QByteArray("\"<")
                                            : QByteArray(1, char(was ^ 1)) + "x\"< " + (key ? "SI5" : "");
        for (const char to : into)
            if (to != was) changes.push_back(QByteArray(original).replace(at, 1, QByteArray(1, to)));
        if (!recordValue) changes.push_back(QByteArray(original).remove(at, 1));
        for (const QByteArray& damaged : changes) {
            ASSERT_TRUE(write(damaged));
            Opened got;
            if (!open(path, got)) {
                ++refused;
                continue;
            }
            ++opened;
            const bool sameNodes = owner == "ke" ? got.Nodes.size() == whole.Nodes.size() : got.Nodes == whole.Nodes;
            const bool sameRecords =
                owner == "ke" ? got.Records.size() == whole.Records.size() : got.Records == whole.Records;
            const bool sameStyles = got.Styles == whole.Styles || (owner == "nm" && got.Styles == whole.Styles - 1);
            // A changed attribute name may name one more image, never one less.
            const bool sameImages = got.Images >= whole.Images || !owner.isEmpty();
            if (sameNodes && sameRecords && sameStyles && sameImages) continue;
            lost << QStringLiteral("byte %1 (in \"%2\") as \"%3\": nodes %4, styles %5, images %6")
                        .arg(at)
                        .arg(QString::fromLatin1(original.mid(std::max<qsizetype>(0, at - 12), 24)))
                        .arg(damaged.size() < original.size() ? QStringLiteral("removed")
                                                              : QString::fromLatin1(damaged.mid(at, 1)))
                        .arg(got.Nodes.join(u' '))
                        .arg(got.Styles)
                        .arg(got.Images);
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " damaged files opened without all they hold:\n"
                                << lost.mid(0, 40).join(u'\n').toStdString();
    // Both ways were taken: a change of a text, say, still opens.
    EXPECT_GT(refused, 0);
    EXPECT_GT(opened, 0);
}
