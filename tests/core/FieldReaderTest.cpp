// The field rules by which the first field of a file is read (and the older
// text projects throughout).
#include "projectfile/FieldReader.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList fields(const QByteArray& text) {
    QBuffer b;
    b.setData(text);
    b.open(QIODevice::ReadOnly);
    FieldReader r(b);
    QStringList out;
    while (!r.AtEnd()) out << r.NextField();
    return out;
}
} // namespace

TEST(FieldReaderTest, SplitsFieldsByTheRules) {
    const struct {
        QByteArray Text;
        QStringList Fields;
    } cases[] = {
        {"orv300,\"C:\\web\\\",menu.js\r\n", {"orv300", "C:\\web\\", "menu.js"}},
        {"<?xml version=\"1.0\"?>\r\n<orv400>", {"<?xml version=\"1.0\"?>", "<orv400>"}},
        {"  lead,\"a, b\"junk,c\rd\ne", {"lead", "a, b", "c", "d", "e"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"x\xB3y", {QString::fromLatin1("x\xB3y")}},
        // A text editor's UTF-8 byte-order mark: the file is UTF-8, read without it.
        {"\xEF\xBB\xBF<?xml", {"<?xml"}},
        {"\xEF\xBB\xBForv300,\"Caf\xC3\xA9, Bar\"", {"orv300", QStringLiteral("Caf\u00E9, Bar")}},
        {"a,\xEF\xBB\xBF", {"a", QString::fromLatin1("\xEF\xBB\xBF")}},
    };
    for (const auto& c : cases) EXPECT_EQ(fields(c.Text), c.Fields) << c.Text.constData();
}

// A device is read no further than its size when the reader got it: a
// device file without end gives no field, and bytes added later are not read.
TEST(FieldReaderTest, ReadsNoFurtherThanTheDevicesSize) {
    QFile zero(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    FieldReader endless(zero);
    EXPECT_TRUE(endless.AtEnd());
    EXPECT_EQ(endless.NextField(), QString());

    QBuffer growing;
    growing.open(QIODevice::ReadWrite);
    growing.write("a,bc");
    growing.seek(0);
    FieldReader r(growing);
    growing.buffer().append(QByteArray(100, 'x'));
    EXPECT_EQ(r.NextField(), QStringLiteral("a"));
    EXPECT_EQ(r.NextField(), QStringLiteral("bc"));
    EXPECT_TRUE(r.AtEnd());
}
