/*
 * Checks how settings are read from and written to the user's store. The first test saves raw text
 * under a key, or leaves the key missing, and compares what its getter makes of it. The second
 * goes the other way: it calls the writers and looks at the text in the settings file, then reads
 * two values back through their getters. IsolatedUserState gives the tests a store of their own.
 */
#include "TestSupport.h"

#include "base/Settings.h"

#include <QSettings>
#include <functional>
#include <gtest/gtest.h>

using namespace Settings;

// Each row: the key, its stored text (nullptr: missing), the reader, the value read.
TEST(Settings, KeysReadWithTheirDefaultsAndRules) {
    // The readers return different types, so each is wrapped to give a QVariant, and the
    // comparison is made on its text. A float of 8000.5 is therefore expected as "8000.5" and a
    // bool as "true" or "false".
    struct Row { const char* key; const char* stored; std::function<QVariant()> read; const char* expected; };
    // The flags don't share one rule. HelpTips takes both "1" and "True" as true, MenuPreviewFront
    // takes "1" but not "True", and FirstOpen is true when missing yet false for "True". Numbers
    // that can't be read fall back to the default, as does 300 for ButtonText. Spliter2 rounds
    // halves to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236.
    const Row rows[] = {
        {"HelpTips", nullptr, [] { return QVariant(GetHelpTips()); }, "true"},
        {"HelpTips", "1", [] { return QVariant(GetHelpTips()); }, "true"},
        {"HelpTips", "True", [] { return QVariant(GetHelpTips()); }, "true"},
        {"HelpTips", "yes", [] { return QVariant(GetHelpTips()); }, "false"},
        {"HelpTips", "0", [] { return QVariant(GetHelpTips()); }, "false"},
        {"Use Sample Items", nullptr, [] { return QVariant(GetUseSampleItems()); }, "true"},
        {"MenuPreviewFront", nullptr, [] { return QVariant(GetMenuPreviewFront()); }, "false"},
        {"MenuPreviewFront", "True", [] { return QVariant(GetMenuPreviewFront()); }, "false"},
        {"MenuPreviewFront", "1", [] { return QVariant(GetMenuPreviewFront()); }, "true"},
        {"FirstOpen", nullptr, [] { return QVariant(GetFirstOpen()); }, "true"},
        {"FirstOpen", "True", [] { return QVariant(GetFirstOpen()); }, "false"},
        {"HelpTipsDoc", nullptr, [] { return QVariant(GetHelpTipsDoc()); }, "false"},
        {"HelpTipsDoc", "True", [] { return QVariant(GetHelpTipsDoc()); }, "true"},
        {"HelpTipsDoc", "maybe", [] { return QVariant(GetHelpTipsDoc()); }, "false"},
        {"Spliter2", nullptr, [] { return QVariant(GetSpliter2()); }, "3750"},
        {"Spliter2", "1234.5", [] { return QVariant(GetSpliter2()); }, "1234"},
        {"Spliter2", "1235.5", [] { return QVariant(GetSpliter2()); }, "1236"},
        {"Spliter2", "x", [] { return QVariant(GetSpliter2()); }, "3750"},
        {"MainHeight", nullptr, [] { return QVariant(GetMainHeight()); }, "10100"},
        {"MainHeight", "abc", [] { return QVariant(GetMainHeight()); }, "10100"},
        {"MainHeight", "", [] { return QVariant(GetMainHeight()); }, "10100"},
        {"MainHeight", "8000.5", [] { return QVariant(GetMainHeight()); }, "8000.5"},
        {"MainLeft", nullptr, [] { return QVariant(GetMainLeft()); }, "100"},
        {"SpLft", nullptr, [] { return QVariant(GetSpLft()); }, "2310"},
        {"ButtonText", nullptr, [] { return QVariant(GetButtonText()); }, "1"},
        {"ButtonText", "300", [] { return QVariant(GetButtonText()); }, "1"},
        {"ButtonText", "0", [] { return QVariant(GetButtonText()); }, "0"},
        {"BGColor", nullptr, [] { return QVariant(GetBGColor()); }, "16777215"},
        {"BGColor", "white", [] { return QVariant(GetBGColor()); }, "16777215"},
        {"AutoRefresh", nullptr, [] { return QVariant(GetAutoRefresh()); }, "1"},
        {"RTLSupport", nullptr, [] { return QVariant(GetRTLSupport()); }, "0"},
        {"CurrentEncode", nullptr, [] { return QVariant(GetCurrentEncode()); }, "_autodetect_all"},
        {"AuthorName", nullptr, [] { return QVariant(GetAuthorName()); }, ""},
        {"mru2fn", "a.orv", [] { return QVariant(GetMruFileName(2)); }, "a.orv"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " = " + (r.stored ? r.stored : "(missing)"));
        // A new state for each row keeps one row's stored text from being read by the next, which
        // matters for rows that expect the key to be missing.
        TestSupport::IsolatedUserState state;
        // A null pointer leaves the key out, while "" stores an empty text; MainHeight has a row
        // for each.
        if (r.stored) Save(QString::fromLatin1(r.key), QString::fromLatin1(r.stored));
        EXPECT_EQ(r.read().toString(), QLatin1String(r.expected));
    }
}

TEST(Settings, WritersUseEachKeysStoredForm) {
    TestSupport::IsolatedUserState state;
    SaveBool(QStringLiteral("HelpTips"), true);
    SaveBool(QStringLiteral("PreviewMenu"), false);
    SaveHelpTipsDoc(true);
    SaveSingle(QStringLiteral("MainWidth"), 12345.5f);
    SaveLong(QStringLiteral("Spliter2"), 4000);
    // What reaches the file, read by a store of its own.
    QSettings file(state.SettingsFile(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("OrvantaPRO4/Settings2"));
    EXPECT_EQ(file.value(QStringLiteral("HelpTips")).toString(), QStringLiteral("1"));
    EXPECT_EQ(file.value(QStringLiteral("PreviewMenu")).toString(), QStringLiteral("0"));
    // HelpTipsDoc has its own writer and is stored as the word "True", where SaveBool writes "1"
    // or "0".
    EXPECT_EQ(file.value(QStringLiteral("HelpTipsDoc")).toString(), QStringLiteral("True"));
    EXPECT_EQ(file.value(QStringLiteral("MainWidth")).toString(), QStringLiteral("12345.5"));
    EXPECT_EQ(file.value(QStringLiteral("Spliter2")).toString(), QStringLiteral("4000"));
    SaveHelpTipsDoc(false);
    EXPECT_FALSE(GetHelpTipsDoc());
    // 12345.5 has an exact float form, so the trip through text loses nothing.
    EXPECT_FLOAT_EQ(GetMainWidth(), 12345.5f);
}
