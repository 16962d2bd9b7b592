// The packed library data file in the program folder.
#include "TestSupport.h"

#include "base/Constants.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(LibraryDataFile, SevenRecordsStampedWithTheBuildNumber) {
    QFile f(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    int pos = 0, records = 0;
    while (pos < d.size()) {
        ASSERT_LE(pos + 6, d.size());
        EXPECT_EQ(static_cast<unsigned char>(d[pos]), 0x7D);
        EXPECT_EQ(static_cast<unsigned char>(d[pos + 1]), 0x7A);
        EXPECT_EQ(static_cast<unsigned char>(d[pos + 2]), 0x04);
        EXPECT_EQ(static_cast<unsigned char>(d[pos + 3]), 0x00);
        const int len = static_cast<unsigned char>(d[pos + 4]) | (static_cast<unsigned char>(d[pos + 5]) << 8);
        pos += 6 + len;
        ++records;
    }
    EXPECT_EQ(pos, d.size());
    EXPECT_EQ(records, 7);
    EXPECT_EQ(Constants::BuildNumber, 293501);
}

#include <QProcess>
#include <QTemporaryDir>

namespace {
QString WriteText(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}
} // namespace

// The packer refuses texts that a record cannot hold, so a bad library fails the build.
TEST(LibraryDataFile, PackerRefusesTextsARecordCannotHold) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) { return WriteText(dir, name, bytes); };
    const QString packer = TestSupport::ProgramDir() + QStringLiteral("/tools/orvpack");
    auto pack = [&](const QString& text) {
        return QProcess::execute(packer, {dir.filePath(QStringLiteral("out.dat")), QStringLiteral("293501"), text});
    };
    EXPECT_EQ(pack(write(QStringLiteral("ok.js"), QByteArray(65535, 'a'))), 0);
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("out.dat"))).size(), 65535 + 6);
    EXPECT_EQ(pack(write(QStringLiteral("long.js"), QByteArray(65536, 'a'))), 1);
    EXPECT_EQ(pack(write(QStringLiteral("latin1.js"), QByteArray("var s='\xC3\xA9';"))), 0);  // é fits one byte
    EXPECT_EQ(pack(write(QStringLiteral("wide.js"), QByteArray("var s='\xE2\x82\xAC';"))), 1); // € does not
}

// The core a library file includes comes without its comment lines, blank
// lines and indentation (every visitor downloads it), and code that holds
// "//" or spaces in a string stays whole.
TEST(LibraryDataFile, PackerLeavesTheIncludedCoresCommentsOut) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) { WriteText(dir, name, bytes); };
    write(QStringLiteral("core.js"), "// a comment\n  // an indented one\n\nvar u='http://x'; // kept with its line\n\t\nf();\n \t g(' a');\n");
    write(QStringLiteral("lib.js"), "// the file's own comment\nvar orvLibNo=1;\n//@include core.js\n");
    const QString out = dir.filePath(QStringLiteral("out.dat"));
    ASSERT_EQ(QProcess::execute(TestSupport::ProgramDir() + QStringLiteral("/tools/orvpack"),
                                {out, QStringLiteral("293501"), dir.filePath(QStringLiteral("lib.js"))}),
              0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().mid(6), QByteArray("// the file's own comment\nvar orvLibNo=1;\nvar u='http://x'; // kept with its line\nf();\ng(' a');\n"));
}

// Each record of the shipped library keeps room below what a record holds,
// and holds none of the source's comment lines.
TEST(LibraryDataFile, ShippedRecordsAreSmallAndWithoutCommentLines) {
    QFile f(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    for (int pos = 0; pos + 6 <= d.size();) {
        const int len = static_cast<unsigned char>(d[pos + 4]) | (static_cast<unsigned char>(d[pos + 5]) << 8);
        const QByteArray text = d.mid(pos + 6, len);
        EXPECT_LE(len, 44000) << "record at " << pos;
        if (text.contains("orvCreateMenu")) {
            for (const QByteArray& line : text.split('\n').mid(1)) EXPECT_FALSE(line.trimmed().startsWith("//")) << line.constData();
        }
        pos += 6 + len;
    }
}
