/*
 * Checks how a numeric message box style turns into buttons, an icon and a default answer, and
 * that the caller gets back the answer chosen. MessageBoxRecorder stands in for the user: an
 * answer is queued before the box is asked for, and each request is kept for inspection
 * afterwards.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(MessageBox, StyleDecidesButtonsIconAndAnswer) {
    TestSupport::MessageBoxRecorder rec;
    for (int answer : {vbYes, vbNo, vbCancel}) {
        rec.QueueAnswer(answer);
        // Style 51 is 3 + 48: the 3 selects Yes, No and Cancel, the 48 the warning icon. With
        // nothing added for a default button, the first one, Yes, is the default.
        EXPECT_EQ(ShowMessageBox(QStringLiteral("Save?"), 51, QStringLiteral("Orvanta")), answer);
    }
    ASSERT_EQ(rec.Requests().size(), 3);
    const auto& r = rec.Requests().front();
    EXPECT_EQ(r.Buttons, (QList<int>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(r.Icon, MsgIcon::Warning);
    EXPECT_EQ(r.DefaultAnswer, vbYes);
    EXPECT_EQ(r.Title, QStringLiteral("Orvanta"));

    // A help context goes with the box only when a help file does.
    ShowMessageBox(QStringLiteral("x"), 16, QStringLiteral("t"), QString(), QStringLiteral("42"));
    EXPECT_FALSE(rec.Requests().back().HasHelpContext);
    EXPECT_EQ(rec.Requests().back().Icon, MsgIcon::Critical);
    ShowMessageBox(QStringLiteral("x"), 0, QStringLiteral("t"), QStringLiteral("orvhelp.chm"), QStringLiteral("42"));
    EXPECT_TRUE(rec.Requests().back().HasHelpContext);
    EXPECT_EQ(rec.Requests().back().HelpContext, 42);
}

TEST(MessageBox, DecodesEveryButtonSet) {
    const std::pair<int, QList<int>> sets[] = {
        {0, {vbOK}}, {1, {vbOK, vbCancel}}, {2, {vbAbort, vbRetry, vbIgnore}},
        {3, {vbYes, vbNo, vbCancel}}, {4, {vbYes, vbNo}}, {5, {vbRetry, vbCancel}},
    };
    for (const auto& [style, buttons] : sets)
        EXPECT_EQ(DecodeMessageBoxStyle(QString(), style, QString()).Buttons, buttons) << style;
    // Adding 256 moves the default to the second button, which is No in the Yes/No set.
    EXPECT_EQ(DecodeMessageBoxStyle(QString(), 4 + 256, QString()).DefaultAnswer, vbNo);
    EXPECT_EQ(DecodeMessageBoxStyle(QString(), 64, QString()).Icon, MsgIcon::Information);
    EXPECT_EQ(DecodeMessageBoxStyle(QString(), 32, QString()).Icon, MsgIcon::Question);
}
