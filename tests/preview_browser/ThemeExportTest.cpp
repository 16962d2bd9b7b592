// Export New Theme on the real window and dialog, with a per-user data folder
// the user may not write: the previews built there and the export itself.
#include "PreviewPaneFixture.h"

#include "base/APIsConstants.h"
#include "styles/frmSaveStyle.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t User = 65534;  // a user without root's rights
constexpr gid_t UserGroup = 65534;

// The folder and all it holds given to `owner`, its write bits as `writable` says.
void GiveFolder(const QString& folder, uid_t owner, gid_t group, bool writable) {
    QStringList paths{folder};
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        paths << it.next();
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
        (void)!::chown(name.constData(), owner, group);
        ::chmod(name.constData(), writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)));
    }
}
} // namespace

// The previews that cannot write their files into the folder say nothing of
// it: the export's own message is the one box the user sees.
TEST_F(PreviewPaneTest, ExportNewThemeIntoAFolderThatMayNotBeWrittenShowsOnlyThatTheThemeWasNotCreated) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the data folder to another user";
    const QString data = Constants::UserDataFolder();
    ASSERT_TRUE(QFileInfo(data).isDir());
    w->TabStrip1->setSelectedTab(2);
    GiveFolder(data, User, UserGroup, false);
    TestSupport::MessageBoxRecorder boxes;
    ASSERT_EQ(::seteuid(User), 0);
    const auto back = qScopeGuard([&] {
        (void)!::seteuid(0);
        GiveFolder(data, 0, 0, true);
    });

    // The previews as a start builds them.
    w->CreatePreviewFile();
    w->CreateStylePreviewFile();

    // Theme > Export New Theme..., a name typed, OK clicked in the dialog itself.
    ModalForms::SetHandler({});
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<frmSaveStyle*>(QApplication::activeModalWidget());
        if (!dialog || answered || !dialog->isVisible()) return;
        answered = true;
        QTest::keyClicks(dialog->txtStyleName, QStringLiteral("Harbour"));
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    poll.start(20);
    QMenuBar* bar = w->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w->mnuStyle->menuAction()).center());
    ASSERT_TRUE(TestSupport::WaitExposed(w->mnuStyle));
    const QRect item = w->mnuStyle->actionGeometry(w->mnuStyleSaveStyle);
    ASSERT_FALSE(item.isEmpty());
    QTest::mouseClick(w->mnuStyle, Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return answered && !QApplication::activeModalWidget(); },
                                       QStringLiteral("the export dialog answered and closed")));
    poll.stop();

    QStringList titles;
    for (const APIsConstants::MessageBoxRequest& r : boxes.Requests()) titles << r.Title;
    ASSERT_EQ(titles, QStringList{QStringLiteral("Theme not created")}) << titles.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes.Requests()[0].Prompt.startsWith(QStringLiteral("The theme could not be added to the Theme Gallery")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/Theme Gallery/Harbour.orv")));
}
