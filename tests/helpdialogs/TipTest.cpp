/*
 * Checks that a tip file is read into a list of tips, that a tip is drawn from it at random, and
 * how the tip dialog shows the result. The TipFile cases work on the reader alone, with files in a
 * temporary folder or a list filled by hand. The dialog cases first put the program folder or the
 * settings in place and then build frmTip, because its label and check box are already filled when
 * the constructor returns.
 */
#include "HelpDialogsFixture.h"

#include "app/TipFile.h"
#include "app/frmTip.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// CR LF counts as one break, so "one\r\ntwo\r\n" gives two tips with no empty one between them. A
// break ends a tip instead of starting another: "\r\n" gives one empty tip, an empty file none.
// The byte E9 becomes U+00E9, which a UTF-8 reader would not give for that single byte.
TEST(TipFile, LinesBecomeTipsOneBytePerCharacter) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList tips;
    };
    const Case cases[] = {
        {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF and CR lines", "one\ntwo\rthree", {"one", "two", "three"}},
        {"empty lines are tips", "one\n\ntwo\n", {"one", "", "two"}},
        {"one line without a break", "only", {"only"}},
        {"empty file", "", {}},
        {"a final break adds no tip", "\r\n", {""}},
        {"one byte per character", "caf\xE9", {QStringLiteral("caf\u00E9")}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.path() + QStringLiteral("/TIPOFDAY.TXT");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        TipFile tips;
        EXPECT_TRUE(tips.ReadTipFile(path));
        EXPECT_EQ(tips.TipList, c.tips);
    }
    // An empty path and a missing file both return false and leave the list empty.
    TipFile tips;
    EXPECT_FALSE(tips.ReadTipFile(QString()));
    EXPECT_FALSE(tips.ReadTipFile(dir.path() + QStringLiteral("/missing.txt")));
    EXPECT_TRUE(tips.TipList.isEmpty());
}

TEST(TipFile, EveryTipCanBeDrawn) {
    TipFile tips;
    tips.TipList = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QSet<qint32> drawn;
    for (int i = 0; i < 300; ++i) {
        // The index is one-based: 1 to 3 for three tips, and 0 while none is drawn. With even
        // draws, 300 rounds miss one of the three with a chance of about 3 x (2/3)^300, too small
        // to matter.
        ASSERT_TRUE(tips.PickRandomTip());
        ASSERT_GE(tips.CurrentTipIndex, 1);
        ASSERT_LE(tips.CurrentTipIndex, 3);
        drawn.insert(tips.CurrentTipIndex);
    }
    EXPECT_EQ(drawn.size(), 3);
    TipFile none;
    EXPECT_FALSE(none.PickRandomTip());
    EXPECT_EQ(none.CurrentTipIndex, 0);
}

TEST_F(HelpDialogsTest, WithoutATipFileTheTipDialogExplainsAndNextTipChangesNothing) {
    UseOwnProgramFolder();
    frmTip tip(main.get());
    const QString expected = QStringLiteral(
        "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT using NotePad with "
        "1 tip per line. Then place it in the same directory as the application. ");
    EXPECT_EQ(tip.lblTipText->text(), expected);
    tip.cmdNextTip->click();
    EXPECT_EQ(tip.lblTipText->text(), expected);
}

TEST_F(HelpDialogsTest, OneTipIsAlwaysShownAndAnEmptyFileShowsNone) {
    const QString folder = UseOwnProgramFolder();
    WriteFile(folder + QStringLiteral("/TIPOFDAY.TXT"), "The only tip.\r\n");
    frmTip tip(main.get());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tip.lblTipText->text(), QStringLiteral("The only tip."));
        tip.cmdNextTip->click();
    }
    // The second dialog is built after the file is emptied, so it reads the new content.
    WriteFile(folder + QStringLiteral("/TIPOFDAY.TXT"), "");
    frmTip empty(main.get());
    EXPECT_TRUE(empty.lblTipText->text().isEmpty());
}

TEST_F(HelpDialogsTest, TheProgramsTipFileHasUsefulTips) {
    frmTip tip(main.get());
    EXPECT_GE(tip.Tips.TipList.size(), 20);
    for (const QString& t : tip.Tips.TipList) EXPECT_GT(t.size(), 20) << t.toStdString();
    EXPECT_TRUE(tip.Tips.TipList.contains(tip.lblTipText->text()));
}

TEST_F(HelpDialogsTest, TheStartupBoxFollowsTheSettingAndWritesOnlyWhenChanged) {
    // A text that is neither "1" nor "True" clears the box and is left as it is.
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("False"));
    // The menu item starts unchecked, so that the check seen after the click comes from the
    // dialog.
    main->mnuToolsShowTipOnStartup->setChecked(false);
    {
        frmTip tip(main.get());
        EXPECT_FALSE(tip.chkLoadTipsAtStartup->isChecked());
        EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("False"));
        tip.chkLoadTipsAtStartup->click();
        EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
        EXPECT_TRUE(main->mnuToolsShowTipOnStartup->isChecked());
    }
    for (const char* value : {"1", "True"}) {
        Settings::Save(QStringLiteral("Show Tips at Startup"), QLatin1String(value));
        frmTip tip(main.get());
        EXPECT_TRUE(tip.chkLoadTipsAtStartup->isChecked()) << value;
    }
    Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    frmTip tip(main.get());
    EXPECT_FALSE(tip.chkLoadTipsAtStartup->isChecked());
    tip.cmdOK->click();
    EXPECT_EQ(tip.result(), QDialog::Accepted);
}
