#include "CommandsTestSupport.h"
#include "Waits.h"

#include "images/frmImageManager.h"
#include "platform/Registry.h"
#include "toolkit/orvTabStrip.h"

#include <QListWidget>
#include <QTest>

namespace {
const QString Base = QStringLiteral("SOFTWARE\\Peltrix Software\\Tessorel");
} // namespace

class TessorelTest : public CommandsTest {
protected:
    Registry registry;  // the user's own store
    QString buttons;    // the gallery's button folder: a name no shell would pass through whole

    void SetUp() override {
        CommandsTest::SetUp();
        buttons = Path(QStringLiteral("TSL Buttons; $(touch x) 'q\""));
        QDir().mkpath(buttons);
    }
    void TearDown() override {
        frmImageManager::Unload();
        CommandsTest::TearDown();
    }

    // A version key with a fake program that writes what it was started with.
    QString Install(const QString& edition, const QString& version) {
        const QString folder = Path(QStringLiteral("install ") + version);
        QDir().mkpath(folder);
        const QString program = folder + QStringLiteral("/PeltrixTessorel.exe");
        WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$PWD\" > \"$0.out\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        registry.CreateKey(Registry::HKEY_LOCAL_MACHINE, edition + u'\\' + version);
        registry.SetString(Registry::HKEY_LOCAL_MACHINE, edition + u'\\' + version, QStringLiteral("InstallDir"),
                           QStringLiteral("  ") + folder + QStringLiteral("  "));
        return program + QStringLiteral(".out");
    }
    // The image manager on screen with the TSL Buttons gallery, that image selected.
    void SelectGalleryImage(const QString& fileName) {
        frmImageManager* manager = frmImageManager::Instance();
        manager->show();
        ASSERT_TRUE(TestSupport::WaitExposed(manager));
        manager->TabImgNew->setSelectedTab(4);
        QListWidget* list = manager->SelectedGalleryList();
        ASSERT_EQ(list, manager->lvGallery[2]);
        list->clear();
        auto* item = new QListWidgetItem(fileName, list);
        item->setData(frmImageManager::KeyRole, buttons + u'/' + fileName);
        list->setCurrentItem(item);
        modalForms.clear();  // the gallery's please-wait window
    }
    // What the started program wrote, once it has written its last line.
    static QStringList WaitForRun(const QString& out) {
        TestSupport::WaitUntil([&] { return QFileInfo::exists(out) && Bytes(out).endsWith('\n'); }, QStringLiteral("the started program's output"));
        return QString::fromLocal8Bit(Bytes(out)).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(TessorelTest, TheNewestVersionStartsOnTheButtonsProjectAsItsOneArgument) {
    const QString old = Install(Base, QStringLiteral("3.5"));
    const QString newest = Install(Base, QStringLiteral("4.0"));
    // A mouse-over picture without a project of its own opens its button's project.
    WriteFile(buttons + QStringLiteral("/b.tsx"), "project");
    SelectGalleryImage(QStringLiteral("b_mouseover.gif"));
    w->mnuEdiTSL_Click();
    const QStringList run = WaitForRun(newest);
    ASSERT_EQ(run.size(), 3);
    EXPECT_EQ(run[0], QStringLiteral("1"));
    EXPECT_EQ(run[1], buttons + QStringLiteral("/b.tsx"));
    EXPECT_EQ(QFileInfo(run[2]).canonicalFilePath(), QFileInfo(newest).canonicalPath());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(newest).path() + QStringLiteral("/x")));
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(TessorelTest, AButtonWithoutAProjectIsReported) {
    const QString out = Install(Base, QStringLiteral("4.0"));
    SelectGalleryImage(QStringLiteral("c.gif"));
    w->mnuEdiTSL_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Peltrix Tessorel project (.tsx) not found"));
    EXPECT_EQ(boxes.Requests()[0].Prompt,
              QStringLiteral("A Peltrix Tessorel project (.tsx) for the selected button\r\nis not present at the TSL "
                             "Buttons folder.\r\n\r\nThe selected button cannot be edited with Peltrix Tessorel."));
    EXPECT_EQ(boxes.Requests()[0].Style, 16);
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(TessorelTest, OnlyAnExistingProgramIsStartedAndOnlyWhileTheGalleryIsOnScreen) {
    const QString out = Install(Base, QStringLiteral("4.0"));
    WriteFile(buttons + QStringLiteral("/d.tsx"), "project");
    // The image manager is not loaded: nothing happens.
    w->mnuEdiTSL_Click();
    // The program file is not executable: nothing is started, nothing reported.
    const QString program = QFileInfo(out).path() + QStringLiteral("/PeltrixTessorel.exe");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);
    SelectGalleryImage(QStringLiteral("d.gif"));
    w->mnuEdiTSL_Click();
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(boxes.Requests().isEmpty());
    // On the project tab there is no gallery list.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    frmImageManager::Instance()->TabImgNew->setSelectedTab(1);
    w->mnuEdiTSL_Click();
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(TessorelTest, WithoutAVersionKeyTheUserIsToldWhatToInstall) {
    // The standard edition without any version from 1.0 to 9.9.
    registry.CreateKey(Registry::HKEY_LOCAL_MACHINE, Base + QStringLiteral("\\10.0"));
    SelectGalleryImage(QStringLiteral("b.gif"));
    w->mnuEdiTSL_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("Old version of Peltrix Tessorel found"));
    EXPECT_EQ(boxes.Requests()[0].Style, 16);
    EXPECT_TRUE(boxes.Requests()[0].Prompt.endsWith(QStringLiteral("latest version.\r\n\r\nThank you.")));
    EXPECT_TRUE(modalForms.isEmpty());

    // Neither edition: the notice about getting the program.
    registry.DeleteKey(Registry::HKEY_LOCAL_MACHINE, Base);
    w->mnuEdiTSL_Click();
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmTSL")});
    EXPECT_EQ(boxes.Requests().size(), 1);
}
