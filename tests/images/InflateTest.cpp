#include "PngTestSupport.h"
#include "TestSupport.h"

#include "base/OrvError.h"
#include "images/LoadPNG.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace PngTest;

namespace {
// Inflates a zlib stream the way the reader does: the 2-byte header dropped.
QByteArray inflateZlib(const QByteArray& stream, qint64 expected, int* status = nullptr) {
    LoadPNG png;
    QByteArray buffer = stream.mid(2);
    const int s = png.Inflate(buffer, expected);
    if (status) *status = s;
    return buffer;
}

QByteArray inflateRaw(QByteArray deflate, qint64 expected, int* status = nullptr) {
    LoadPNG png;
    const int s = png.Inflate(deflate, expected);
    if (status) *status = s;
    return deflate;
}

QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray out(n, '\0');
    for (char& c : out) c = char(rng.bounded(256));
    return out;
}

// Words from a small vocabulary with long repeats: short and far back references.
QByteArray repetitiveBytes(int n, quint32 seed) {
    QRandomGenerator rng(seed);
    const QByteArray words[] = {"menu ", "item ", "group ", QByteArray(4, '\0'), QByteArray(30, 'a'), "<a href=\"#\">"};
    QByteArray out;
    while (out.size() < n) {
        if (out.size() > 40000 && rng.bounded(4) == 0) out += out.mid(rng.bounded(out.size() - 40000), 300);
        else out += words[rng.bounded(6)];
    }
    return out.left(n);
}
} // namespace

TEST(Inflate, EqualsZlibOnEveryLevelAndStrategy) {
    const QByteArray samples[] = {randomBytes(20000, 1), repetitiveBytes(90000, 2)};
    for (const QByteArray& data : samples)
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_RLE})
            for (int level = 0; level <= 9; ++level) {
                int status = 99;
                EXPECT_EQ(inflateZlib(Zlib(data, level, strategy), data.size(), &status), data)
                    << "level " << level << " strategy " << strategy << " size " << data.size();
                EXPECT_EQ(status, 0);
            }
}

TEST(Inflate, HandMadeBlocks) {
    {   // A stored block whose NLEN is wrong still decodes; the status says so.
        BitWriter w;
        w.BlockHeader(true, 0);
        w.Bytes(QByteArray("\x05\x00\x34\x12hello", 9));
        int status = 0;
        EXPECT_EQ(inflateRaw(w.Finish(), 5, &status), QByteArray("hello"));
        EXPECT_EQ(status, -2);
    }
    {   // Distance 1, length 258 repeats the last byte.
        BitWriter w;
        w.BlockHeader(true, 1);
        w.Literal('x');
        w.Literal(285);
        w.FixedDistance(0);
        w.Literal(256);
        EXPECT_EQ(inflateRaw(w.Finish(), 259), QByteArray(259, 'x'));
    }
    {   // A dynamic block with a single one-bit distance code, then a fixed
        // block, which must use the fixed distance code again.
        BitWriter w;
        w.BlockHeader(false, 2);
        w.DynamicHeader({1});
        w.Literal('a');
        w.Literal('b');
        w.Literal(257); // length 3
        w.Code(0, 1);   // distance 1
        w.Literal(256);
        w.BlockHeader(true, 1);
        w.Literal('c');
        w.Literal(257);
        w.FixedDistance(1); // distance 2
        w.Literal(256);
        EXPECT_EQ(inflateRaw(w.Finish(), 9), QByteArray("abbbbcbcb"));
    }
    {   // Distance codes 30 and 31 reach back 32769 and 49153 bytes and more.
        QByteArray data(49200, '\0');
        for (int i = 0; i < data.size(); ++i) data[i] = char(i % 251);
        BitWriter w;
        w.BlockHeader(false, 0);
        w.Bytes(QByteArray("\x30\xC0\xCF\x3F", 4) + data);
        w.BlockHeader(true, 1);
        w.Literal(257);
        w.FixedDistance(30);
        w.Bits(0, 14); // 32769
        w.Literal(257);
        w.FixedDistance(31);
        w.Bits(5, 14); // 49158
        w.Literal(256);
        QByteArray expected = data;
        for (int distance : {32769, 49158})
            for (int k = 0; k < 3; ++k) expected += expected[expected.size() - distance];
        EXPECT_EQ(inflateRaw(w.Finish(), expected.size()), expected);
    }
}

TEST(Inflate, FaultsAndLimits) {
    for (int symbol : {286, 287}) {
        BitWriter w;
        w.BlockHeader(true, 1);
        w.Literal('x');
        w.Literal(symbol);
        w.FixedDistance(0);
        w.Literal(256);
        EXPECT_THROW(inflateRaw(w.Finish(), 100), OrvError) << symbol;
    }
    {   // An over-subscribed code: the message, then a decoding fault.
        TestSupport::MessageBoxRecorder boxes;
        EXPECT_THROW(inflateRaw(OverSubscribedBlock() + QByteArray(64, '\0'), 100), OrvError);
        ASSERT_EQ(boxes.Requests().size(), 1);
        EXPECT_EQ(boxes.Requests()[0].Prompt, QStringLiteral("Error in tree creation (Static)"));
        EXPECT_EQ(boxes.Requests()[0].Buttons, QList<int>{vbOK});
        EXPECT_EQ(boxes.Requests()[0].Icon, MsgIcon::None);
        EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Orvanta PRO"));
    }
    // More than the expected size + 100: a copy reaching the end cuts the
    // output, a literal that does not fit is a fault.
    EXPECT_EQ(inflateZlib(Zlib(QByteArray(5000, 'a')), 100), QByteArray(200, 'a'));
    BitWriter literals;
    literals.BlockHeader(true, 1);
    for (int i = 0; i < 300; ++i) literals.Literal(i % 256);
    literals.Literal(256);
    EXPECT_THROW(inflateRaw(literals.Finish(), 100), OrvError);
}

TEST(Inflate, EveryCutStreamEnds) {
    // Cut anywhere, a stream ends in a fault or in the bytes decoded so far,
    // never in a loop or in more output than its bound.
    const QByteArray data = repetitiveBytes(3000, 4) + randomBytes(500, 5);
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        const QByteArray stream = Zlib(data, 6, strategy).mid(2);
        for (int n = 0; n < stream.size() - 4; ++n) {
            try {
                const QByteArray out = inflateRaw(stream.left(n), data.size());
                EXPECT_TRUE(data.startsWith(out)) << n;
            } catch (const OrvError&) {
            }
        }
    }
}
