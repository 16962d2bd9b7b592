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

// The statements are written through the writer; the other texts of the
// menu go through the string functions.  Both must escape alike.
TEST(ScriptWriter, EachFormWritesWhatItsStringFunctionReturns) {
    const QString values[] = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("plain text"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("it's"),
        QStringLiteral("C:\\menu\\a.html"),
        QStringLiteral("one\r\ntwo\nthree\r"),
        QStringLiteral("x\u2028y\u2029z"),
        QStringLiteral("\\\"'\r\n\u2028\u2029"),
        QString(300, u'"'),
        // Style numbers: up to nine digits, nothing else.
        QStringLiteral("0"),
        QStringLiteral("123456789"),
        QStringLiteral("1234567890"),
        QStringLiteral("1a"),
        QStringLiteral("-1"),
    };
    for (const QString& v : values) {
        EXPECT_EQ(written([&](Writer& w) { w.PutEscaped(v, u'"'); }), EscapeLiteral(v, u'"')) << v;
        EXPECT_EQ(written([&](Writer& w) { w.PutEscaped(v, u'\''); }), EscapeLiteral(v, u'\'')) << v;
        EXPECT_EQ(written([&](Writer& w) { w.PutCode(v); }), ScriptCode(v)) << v;
        EXPECT_EQ(written([&](Writer& w) { w.PutLink(v); }), LinkText(v)) << v;
        EXPECT_EQ(written([&](Writer& w) { w.PutStyleNumber(v); }), StyleNumber(v)) << v;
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
