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

// The packer refuses texts that a record cannot hold, so a bad library fails the build.
TEST(LibraryDataFile, PackerRefusesTextsARecordCannotHold) {
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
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
