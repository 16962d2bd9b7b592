// A project file damaged in one byte, read as File > Open and File > Import
// Project read it: it is refused, or it opens whole.  A damage that the
// reader passed over could cost a record without a word (an element it did
// not know taken out of the tree, and the element after it taken for a
// group's footer).
#include "TestSupport.h"

#include "base/OrvError.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/MenuTree.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/WellFormedXml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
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

// A project saved by the program, changed as the row says and read again: a
// change that leaves the file well-formed XML opens, one that does not is
// refused as such, with the reason in a user's words and the byte.  One
// character after the root element opened (the parser's terminator took its
// place before it was looked at), a comment holding "--" opened, and an
// attribute name of nine bytes or more, or an element of more than 256
// attributes, was refused as given twice; later the reason was the parser's
// own ("Invalid token" for a byte that is no UTF-8, a "<" in a value and a
// bare "&" alike, the byte after the "&").
TEST(DamagedProject, ASavedProjectOpensExactlyWhenItStaysWellFormedXml) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.path() + QStringLiteral("/saved.orv");
    {
        Project project;
        ProjectFile::ReadProject(TestSupport::FixturePath(QStringLiteral("projects/small.orv")), project);
        ProjectFile::WriteProjectFile(project, path);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray plain = file.readAll();
    file.close();
    ASSERT_TRUE(plain.endsWith("</orv400>\r\n"));
    // A large file is checked while its records are read: the same again
    // with a long comment in the root element.
    const QByteArray comment = "<!--" + QByteArray(100000, 'c') + "-->";
    for (const QByteArray& saved : {plain, QByteArray(plain).replace("<orv400>", "<orv400>" + comment)}) {
        SCOPED_TRACE(saved.size());
        const QByteArray home = R"(i011="Home")";
        ASSERT_EQ(saved.count(home), 1);
        const auto inHome = [&](const QByteArray& text) { return QByteArray(saved).replace(home, "i011=\"" + text + "\""); };
        const auto besideHome = [&](const QByteArray& attributes) { return QByteArray(saved).replace(home, home + attributes); };
        const auto inRoot = [&](const QByteArray& markup) { return QByteArray(saved).replace("<orv400>", "<orv400>" + markup); };
        QByteArray many;
        for (int i = 1; i <= 300; ++i) many += " x" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + '"';

        // A comment before the declaration, split by a comma and a line break.
        const QByteArray byHand = "<!-- by hand,\r\nfrom menu.orv -->";
        // The byte of the value's first character, and of the root's end tag.
        const qsizetype value = saved.indexOf(home) + 6, rootEnd = saved.lastIndexOf("</orv400>");
        const struct {
            const char* Name;
            QByteArray Bytes;
            const char* Refusal;  // the reason; nullptr: the file opens
            qsizetype At = -1;    // its byte, where the row knows it
        } rows[] = {
            {"a character after the root element", saved + "x", "Text or markup after the root element"},
            {"an ampersand after the root element", saved + "&", "\"&\" that begins no reference", saved.size()},
            {"a \"<\" after the root element", saved + "<", "End of the file inside a tag", saved.size()},
            {"two characters after the root element", saved + "xy", "Text or markup after the root element"},
            {"a second root element", saved + "<orv400/>", "Text or markup after the root element"},
            {"\"--\" inside a comment", inRoot("<!-- one -- two -->"), "\"--\" inside a comment",
             saved.indexOf("<orv400>") + 17},
            {"the root element left open", saved.left(saved.size() - 11), "Root element missing or left open"},
            {"an element closed by another name", QByteArray(saved).replace("</menuel>", "</menu>"),
             "End tag that does not match its start tag"},
            {"an entity XML does not define", inHome("Home&nbsp;"), "Unknown name after \"&\""},
            {"a bare ampersand", inHome("Home & Away"), "\"&\" that begins no reference", value + 5},
            {"an ampersand before markup", inHome("Home&<"), "\"&\" that begins no reference", value + 4},
            {"a \"<\" in a value", inHome("Home<br>"), "\"<\" where no tag can begin", value + 4},
            {"a reference to a character XML cannot hold", inHome("Home&#1;"),
             "Reference to a character not allowed in XML"},
            {"a control character", inHome("Ho\x01me"), "Character not allowed in XML", value + 2},
            {"a NUL byte", inHome(QByteArray("Ho\0me", 5)), "Character not allowed in XML", value + 2},
            {"a byte that is no UTF-8", inHome("Ho\xFFme"), "Bytes that are not UTF-8 text", value + 2},
            {"an overlong UTF-8 form", inHome("Ho\xC0\xAFme"), "Bytes that are not UTF-8 text", value + 2},
            {"a UTF-8 sequence cut short", inHome("Ho\xC3me"), "Bytes that are not UTF-8 text", value + 2},
            {"a surrogate written as UTF-8", inHome("Ho\xED\xA0\x80me"), "Bytes that are not UTF-8 text", value + 2},
            {"U+FFFF", inHome("Ho\xEF\xBF\xBFme"), "Character not allowed in XML", value + 2},
            {"an attribute given twice", besideHome(R"( i011="Away")"), "Attribute given twice"},
            {"the declaration after a line break", "\r\n" + saved, "XML declaration not at the start of the file"},
            {"the declaration after a comment", byHand + saved, "XML declaration not at the start of the file",
             byHand.size()},
            {"the declaration after a processing instruction", "<?note by hand?>" + saved,
             "XML declaration not at the start of the file", 16},
            {"the declaration after an instruction on a line of its own, split by a comma",
             "<?note by hand, from menu.orv?>\r\n" + saved, "XML declaration not at the start of the file", 33},
            {"the declaration after an element", "<a/>" + saved, "Text or markup after the root element", 4},
            {"the declaration after a document type", "<!DOCTYPE orv400>\r\n" + saved, "Document type declaration", 0},
            {"a CDATA section left open", QByteArray(saved).insert(rootEnd, "<![CDATA[").left(rootEnd + 12),
             "End of the file inside a CDATA section"},
            {"a document type declaring an entity",
             QByteArray(saved).replace("\r\n<orv400>", "\r\n<!DOCTYPE orv400 [<!ENTITY e \"Home\">]>\r\n<orv400>"),
             "Document type declaration", 23},

            {"an attribute name of nine bytes", besideHome(R"( ninebytes="1")"), nullptr},
            {"an element of 300 attributes", besideHome(many), nullptr},
            {"comments", inRoot("<!-- a comment --><!---->"), nullptr},
            {"processing instructions", inRoot("<?note written by hand?>"), nullptr},
            {"character references", inHome("Caf&#233;&#x20AC;&lt;&amp;&quot;"), nullptr},
            {"a byte-order mark", "\xEF\xBB\xBF" + saved, nullptr},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.Name);
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(row.Bytes) == row.Bytes.size());
            }
            Project project;
            QString why;
            try {
                ProjectFile::ReadProject(path, project);
            } catch (const OrvError& e) {
                why = e.Description;
            }
            if (!row.Refusal) {
                EXPECT_TRUE(why.isEmpty()) << why.toStdString();
                if (!why.isEmpty()) continue;
                if (const auto item = std::dynamic_pointer_cast<ItemObj>(project.Records.Item(QStringLiteral("I1")))) {
                    EXPECT_EQ(item->ItemName1, row.Bytes.contains("Caf&") ? QStringLiteral("Caf\u00E9\u20AC<&\"")
                                                                             : QStringLiteral("Home"));
                }
                continue;
            }
            const QString prefix = QStringLiteral("The file is not well-formed XML (") + QString::fromUtf8(row.Refusal) +
                                   QStringLiteral(" at byte ");
            EXPECT_TRUE(why.startsWith(prefix)) << why.toStdString();
            if (row.At >= 0) {
                EXPECT_EQ(why, prefix + QString::number(row.At) + QStringLiteral(").")) << why.toStdString();
            }
        }
        // A CDATA section is well-formed, though no element of a project file holds text.
        EXPECT_EQ(WellFormedXml::Check(inRoot("<![CDATA[<not markup> & ]]>")), QString());
    }
}

// A file whose first bytes can begin no project (a file of NULs, a disk
// image) is refused at once, not read whole as one field first: a sparse
// file of 60 GB, which takes no disk, comes back within the wait, read on a
// thread of its own that is left behind should it not.
TEST(DamagedProject, AFileThatCanBeginNoProjectIsRefusedBeforeItIsRead) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const struct {
        const char* Name;
        QByteArray Start;
    } rows[] = {
        {"NULs", QByteArray()},
        {"NULs after a byte-order mark, white space and a comma", "\xEF\xBB\xBF \t\r\n,\r\n"},
        {"text", "just some text "},
    };
    constexpr qint64 size = qint64(60) << 30;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = scratch.filePath(QString::fromLatin1(row.Name) + QStringLiteral(".orv"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(row.Start) == row.Start.size());
            if (!f.resize(size)) GTEST_SKIP() << "no sparse file of 60 GB here";
        }
        auto refusal = std::make_shared<std::promise<QString>>();
        std::future<QString> answer = refusal->get_future();
        std::thread([path, refusal] {
            Project project;
            try {
                ProjectFile::ReadProject(path, project);
                refusal->set_value(QStringLiteral("opened"));
            } catch (const OrvError& e) {
                refusal->set_value(e.Description);
            } catch (const std::exception& e) {
                refusal->set_value(QString::fromLocal8Bit(e.what()));
            }
        }).detach();
        ASSERT_EQ(answer.wait_for(std::chrono::milliseconds(TestSupport::kWaitCeilingMs)), std::future_status::ready)
            << "still reading";
        EXPECT_EQ(answer.get(), QStringLiteral("This file is not a valid Orvanta file."));
    }
}
