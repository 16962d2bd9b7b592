/*
 * Checks how filter texts become Qt name filters and how a dialog's answer comes back to its
 * caller. A handler shared by all CommonDialog objects replaces the real dialog: it receives the
 * dialog and its mode, and its answer fills FileName and FileTitle. An empty answer means Cancel,
 * which raises an error or just clears FileName, depending on CancelError. The handler refers to
 * the test's local variables, so it must be removed before they go.
 */
#include "TestSupport.h"

#include "base/OrvError.h"
#include "platform/CommonDialog.h"

#include <gtest/gtest.h>

TEST(CommonDialog, FiltersBecomeNameFilters) {
    // Description and pattern alternate between the bars. Semicolons become blanks, and a
    // description without a pattern gets it appended.
    const std::pair<const char*, QStringList> rows[] = {
        {"Orvanta Files (*.orv)|*.orv", {"Orvanta Files (*.orv)"}},
        {"Image Files (*.gif; *.jpg)|*.gif; *.jpg", {"Image Files (*.gif *.jpg)"}},
        {"HTML Files (*.html)|*.html|HTM Files (*.htm)|*.htm", {"HTML Files (*.html)", "HTM Files (*.htm)"}},
        {"Javascript files|*.js", {"Javascript files (*.js)"}},
        {"", {}},
    };
    for (const auto& [filter, expected] : rows)
        EXPECT_EQ(CommonDialog::NameFilters(QString::fromLatin1(filter)), expected) << filter;
}

TEST(CommonDialog, AnswerFillsFileNameAndCancelRaisesWhenAsked) {
    CommonDialog::Mode seenMode = CommonDialog::Mode::Open;
    QString seenTitle;
    std::optional<QString> answer = QStringLiteral("/site/menus/main.orv");
    CommonDialog::SetHandler([&](const CommonDialog& d, CommonDialog::Mode m) {
        seenMode = m;
        seenTitle = d.DialogTitle;
        return answer;
    });
    CommonDialog dlg;
    dlg.DialogTitle = QStringLiteral("Save Menu As");
    dlg.Flags = CommonDialog::cdlOFNHideReadOnly;
    dlg.CancelError = true;
    dlg.ShowSave();
    EXPECT_EQ(seenMode, CommonDialog::Mode::Save);
    EXPECT_EQ(seenTitle, QStringLiteral("Save Menu As"));
    EXPECT_EQ(dlg.FileName, QStringLiteral("/site/menus/main.orv"));
    EXPECT_EQ(dlg.FileTitle, QStringLiteral("main.orv"));

    // The handler holds answer by reference, so emptying it turns the same handler into a Cancel.
    answer.reset();
    try {
        dlg.ShowOpen();
        ADD_FAILURE() << "Cancel raised nothing";
    } catch (const OrvError& e) {
        EXPECT_EQ(e.Number, CommonDialog::cdlCancel);
    }
    dlg.CancelError = false;
    dlg.FileName = QStringLiteral("/site/old.orv");
    EXPECT_NO_THROW(dlg.ShowOpen());
    EXPECT_TRUE(dlg.FileName.isEmpty());
    CommonDialog::SetHandler({});
}
