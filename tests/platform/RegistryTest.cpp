/*
 * Checks a store of keys and typed values that is kept in one JSON file. The tests give it a path
 * in a temporary directory, write through a Registry object and then judge the outcome through a
 * new object on the same path, through the raw bytes of the file, or through the first object
 * itself. A key has to be created before a value can be set in it, and what was written must
 * outlast the object that wrote it.
 */
#include "TestSupport.h"

#include "platform/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same to the caller.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(Registry, ValuesReadBackFromANewStore) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/reg.json");
    const QString key = QStringLiteral("Software\\Macromedia\\Dreamweaver 8\\Peltrix Software\\Orvanta\\Pro 4");
    {
        // The inner block ends this store before the next one opens the file, so whatever the
        // second store finds has come through the file.
        Registry reg(file);
        EXPECT_FALSE(reg.KeyExists(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Macromedia")));
        // A value needs its key.
        EXPECT_EQ(reg.SetString(Registry::HKEY_CURRENT_USER, key, QStringLiteral("Priority"), QStringLiteral("50")),
                  Registry::ERROR_FILE_NOT_FOUND);
        ASSERT_TRUE(reg.CreateKey(Registry::HKEY_CURRENT_USER, key));
        EXPECT_EQ(reg.SetString(Registry::HKEY_CURRENT_USER, key, QStringLiteral("InstallDir"),
                                QStringLiteral("file:////opt/Orvanta.exe")), Registry::ERROR_SUCCESS);
        // A negative number shows that the sign survives the file: -2 must not come back as
        // 4294967294.
        EXPECT_EQ(reg.SetDWord(Registry::HKEY_CURRENT_USER, key, QStringLiteral("Count"), -2), Registry::ERROR_SUCCESS);
        ASSERT_TRUE(reg.CreateKey(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv")));
        // An empty value name is a usable name of its own; the text is read back below with the
        // same empty name.
        reg.SetString(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QString(), QStringLiteral("Orvanta.Document"));
    }
    Registry again(file);
    // Parents were created; paths and value names ignore case.
    EXPECT_TRUE(again.KeyExists(Registry::HKEY_CURRENT_USER, QStringLiteral("software\\macromedia\\dreamweaver 8")));
    // The roots are separate trees: "Software" was created under the other root only.
    EXPECT_FALSE(again.KeyExists(Registry::HKEY_CLASSES_ROOT, QStringLiteral("Software")));
    const auto dir8 = again.GetValue(Registry::HKEY_CURRENT_USER, key.toUpper(), QStringLiteral("installdir"));
    // The optional is dereferenced next, so the test has to stop here when it is empty.
    ASSERT_TRUE(dir8.has_value());
    EXPECT_EQ(dir8->Type, Registry::REG_SZ);
    EXPECT_EQ(dir8->Text, QStringLiteral("file:////opt/Orvanta.exe"));
    const auto count = again.GetValue(Registry::HKEY_CURRENT_USER, key, QStringLiteral("Count"));
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->Type, Registry::REG_DWORD);
    EXPECT_EQ(count->Number, -2);
    EXPECT_EQ(again.GetValue(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QString())->Text,
              QStringLiteral("Orvanta.Document"));
    EXPECT_FALSE(again.GetValue(Registry::HKEY_CURRENT_USER, key, QStringLiteral("Missing")).has_value());
    // Only the direct children are listed, by their last path part and in the letter case they
    // were created with.
    EXPECT_EQ(again.SubKeys(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Macromedia")),
              QStringList{QStringLiteral("Dreamweaver 8")});
    // Deleting a key takes its sub-keys with it.
    EXPECT_EQ(again.DeleteKey(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Macromedia")), Registry::ERROR_SUCCESS);
    // A new store is opened for each check, so the deletion is seen in the file, and the parent
    // above the deleted key must remain.
    EXPECT_FALSE(Registry(file).KeyExists(Registry::HKEY_CURRENT_USER, key));
    EXPECT_TRUE(Registry(file).KeyExists(Registry::HKEY_CURRENT_USER, QStringLiteral("Software")));
}

TEST(Registry, DamagedFileReadsAsEmptyAndIsRewritten) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/reg.json");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
    // Closing flushes the buffered bytes, so the store really meets the broken text.
    f.close();
    Registry reg(file);
    EXPECT_FALSE(reg.KeyExists(Registry::HKEY_CURRENT_USER, QStringLiteral("Software")));
    ASSERT_TRUE(reg.CreateKey(Registry::HKEY_CURRENT_USER, QStringLiteral("Software")));
    EXPECT_TRUE(Registry(file).KeyExists(Registry::HKEY_CURRENT_USER, QStringLiteral("Software")));
}

TEST(Registry, AValueSetAgainAsItIsLeavesTheFileAlone) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/reg.json");
    Registry reg(file);
    ASSERT_TRUE(reg.CreateKey(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv")));
    ASSERT_EQ(reg.SetString(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QString(), QStringLiteral("A")),
              Registry::ERROR_SUCCESS);
    // The same store in other bytes: a rewrite would show.
    const QByteArray marked = "\n" + readAll(file);
    {
        // The block closes the file before the store is used again, so the marked bytes are on
        // disk by then.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(marked);
    }
    EXPECT_EQ(reg.SetString(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".ORV"), QString(), QStringLiteral("A")),
              Registry::ERROR_SUCCESS);
    EXPECT_EQ(readAll(file), marked);
    // Another value, or another type, is written.
    EXPECT_EQ(reg.SetString(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QString(), QStringLiteral("B")),
              Registry::ERROR_SUCCESS);
    EXPECT_NE(readAll(file), marked);
    EXPECT_EQ(reg.GetValue(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QString())->Text, QStringLiteral("B"));
    ASSERT_EQ(reg.SetDWord(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QStringLiteral("N"), 0), Registry::ERROR_SUCCESS);
    // The digits are the same but the type changes from number to text, so comparing the content
    // alone would wrongly leave REG_DWORD in place.
    EXPECT_EQ(reg.SetString(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QStringLiteral("N"), QStringLiteral("0")),
              Registry::ERROR_SUCCESS);
    EXPECT_EQ(reg.GetValue(Registry::HKEY_CLASSES_ROOT, QStringLiteral(".orv"), QStringLiteral("N"))->Type, Registry::REG_SZ);
}
