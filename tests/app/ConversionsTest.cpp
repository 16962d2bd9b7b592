/*
 * Checks conversions from text and doubles to numbers, loose equality, and the text made from
 * numbers. Expected failures run through errorOf, which turns a thrown OrvError into a number to
 * compare with ErrNo values. The tests share no state, so their order does not matter.
 */
#include "base/Conversions.h"
#include "base/OrvError.h"

#include <gtest/gtest.h>

using namespace Conv;

namespace {
// Gives 0 when f throws nothing; exceptions other than OrvError pass through to the test
// framework.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const OrvError& e) {
        return e.Number;
    }
    return 0;
}
} // namespace

TEST(Conversions, CIntRoundsHalvesToEvenAndRaises) {
    EXPECT_EQ(CInt(QStringLiteral("2.5")), 2);
    EXPECT_EQ(CInt(QStringLiteral("3.5")), 4);
    EXPECT_EQ(CInt(QStringLiteral("-2.5")), -2);
    EXPECT_EQ(CInt(QStringLiteral(" 12 ")), 12);
    // Four hex digits are taken as a signed 16-bit pattern, so FFFF is -1 instead of an overflow
    // at 65535.
    EXPECT_EQ(CInt(QStringLiteral("&HFFFF")), -1);
    // The range applies to the rounded value: 32767.4 becomes 32767 and fits.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(errorOf([] { CInt(32768.0); }), ErrNo::Overflow);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("32768")); }), ErrNo::Overflow);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("abc")); }), ErrNo::TypeMismatch);
    EXPECT_EQ(errorOf([] { CInt(QString()); }), ErrNo::TypeMismatch);
    EXPECT_EQ(CLng(QStringLiteral("1234.5")), 1234);
    EXPECT_EQ(errorOf([] { CLng(2147483648.0); }), ErrNo::Overflow);
    EXPECT_EQ(errorOf([] { CByte(256.0); }), ErrNo::Overflow);
    EXPECT_EQ(CByte(QStringLiteral("255")), 255);
}

TEST(Conversions, ValReadsTheLeadingNumber) {
    // Blanks between digits are skipped, and an exponent without digits is dropped, so "1e" gives
    // 1.
    struct Case { const char* in; double out; } cases[] = {
        {"12abc", 12}, {"  1 2 3", 123}, {"-4.5x", -4.5}, {"abc", 0}, {"", 0},
        {"1e3", 1000}, {"1e", 1}, {"&HFF", 255}, {".5", 0.5}, {"3,4", 3},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(Conversions, LooseComparisonAndText) {
    // An empty string equals 0 here, although CInt raises TypeMismatch for it.
    EXPECT_TRUE(LooseEquals(QString(), 0));
    EXPECT_TRUE(LooseEquals(QStringLiteral("255"), 255));
    EXPECT_FALSE(LooseEquals(QStringLiteral("abc"), 0));
    EXPECT_TRUE(LooseEquals(QStringLiteral("10"), QStringLiteral("10.0")));
    EXPECT_EQ(CStrSingle(15.5f), QStringLiteral("15.5"));
    EXPECT_EQ(CStrSingle(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(CStrSingle(1234.5f), QStringLiteral("1234.5"));
    // Seven significant digits remain, so 12345678 rounds to 1.234568E+07.
    EXPECT_EQ(CStrSingle(12345678.0f), QStringLiteral("1.234568E+07"));
    EXPECT_EQ(CStr(10.0), QStringLiteral("10"));
    EXPECT_EQ(CStr(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(Str(3), QStringLiteral(" 3"));
    EXPECT_EQ(Hex(-1), QStringLiteral("FFFFFFFF"));
    EXPECT_TRUE(CBool(QStringLiteral("true")));
    EXPECT_FALSE(CBool(QStringLiteral("0")));
    EXPECT_EQ(errorOf([] { CBool(QStringLiteral("yes")); }), ErrNo::TypeMismatch);
}
