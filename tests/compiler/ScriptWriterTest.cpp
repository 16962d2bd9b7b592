#include "CompilerTestSupport.h"

#include "compiler/ScriptText.h"

#include <limits>

using namespace ScriptText;

namespace {

// What a fresh writer holds after `put`.
template <class Put>
QString written(Put&& put) {
    Room room;
    Writer out(room);
    put(out);
    return out.Text();
}

} // namespace

// The statements are written through the writer and the other texts of the
// menu through the string functions, which write through one too: both
// escape alike, as each literal, link and script needs.
TEST(ScriptWriter, EachFormEscapesAsItsLiteralNeeds) {
    struct Case {
        QString value, doubleQuoted, singleQuoted, code, link;
    };
    const Case cases[] = {
        {QString(), "", "", "", ""},
        {"plain text", "plain text", "plain text", "plain text", "plain text"},
        {"say \"hi\"", "say \\\"hi\\\"", "say \"hi\"", "say 'hi'", "say \\\"hi\\\""},
        {"it's", "it's", "it\\'s", "it's", "it's"},
        {"C:\\menu\\a.html", "C:\\\\menu\\\\a.html", "C:\\\\menu\\\\a.html", "C:\\menu\\a.html", "C:/menu/a.html"},
        {"one\r\ntwo\nthree\r", "one\\r\\ntwo\\nthree\\r", "one\\r\\ntwo\\nthree\\r", "one\\r\\ntwo\\nthree\\r",
         "one\\r\\ntwo\\nthree\\r"},
        {QStringLiteral("x\u2028y\u2029z"), "x\\u2028y\\u2029z", "x\\u2028y\\u2029z", "x\\u2028y\\u2029z", "x\\u2028y\\u2029z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeLiteral(c.value, u'"'), c.doubleQuoted) << c.value;
        EXPECT_EQ(written([&](Writer& w) { w.PutEscaped(c.value, u'"'); }), c.doubleQuoted) << c.value;
        EXPECT_EQ(EscapeLiteral(c.value, u'\''), c.singleQuoted) << c.value;
        EXPECT_EQ(written([&](Writer& w) { w.PutEscaped(c.value, u'\''); }), c.singleQuoted) << c.value;
        EXPECT_EQ(ScriptCode(c.value), c.code) << c.value;
        EXPECT_EQ(written([&](Writer& w) { w.PutCode(c.value); }), c.code) << c.value;
        EXPECT_EQ(LinkText(c.value), c.link) << c.value;
        EXPECT_EQ(written([&](Writer& w) { w.PutLink(c.value); }), c.link) << c.value;
    }
    // A long run of quotes outgrows any first guess of room.
    EXPECT_EQ(EscapeLiteral(QString(300, u'"'), u'"'), QString(300, u'"').replace(u'"', QStringLiteral("\\\"")));

    // Style numbers: up to nine digits, nothing else.
    const std::pair<QString, QString> numbers[] = {
        {"0", "0"}, {"123456789", "123456789"}, {"1234567890", "n"}, {"1a", "n"}, {"-1", "n"}, {"", "n"}};
    for (const auto& [value, expected] : numbers) {
        EXPECT_EQ(StyleNumber(value), expected) << value;
        EXPECT_EQ(written([&value = value](Writer& w) { w.PutStyleNumber(value); }), expected) << value;
    }
    for (const qint64 n : {qint64(0), qint64(7), qint64(-1), qint64(32767), qint64(-32768),
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(written([&](Writer& w) { w.PutNumber(n); }), QString::number(n)) << n;
}

TEST(ScriptWriter, KeepsWhatWasWrittenWhenItsRoomGrows) {
    Room room;
    Writer out(room);
    out.Put("start,");
    QString expected = QStringLiteral("start,");
    for (int i = 0; i < 1000; ++i) {
        out.PutEscaped(u"a\"", u'"');
        out.PutSpaces(2);
        expected += QStringLiteral("a\\\"  ");
    }
    EXPECT_EQ(out.Text(), expected);
    EXPECT_EQ(out.View(0, 5), u"start");
    out.Truncate(6);
    out.Put(u'n');
    EXPECT_EQ(out.Text(), QStringLiteral("start,n"));

    // The next text in the same room starts from its beginning.
    Writer next(room);
    next.Put("it=");
    EXPECT_EQ(next.Text(), QStringLiteral("it="));
}
