// Export New Theme on the real window and dialog, with a per-user data folder
// the user may not write: the previews built there and the export itself.
#include "PreviewPaneFixture.h"

#include "OtherUser.h"

#include "base/APIsConstants.h"
#include "styles/frmSaveStyle.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace OtherUser;

// The previews, which write their files in a folder of the user's own
// elsewhere, say nothing of it: the export's own message is the one box the
// user sees.
TEST_F(PreviewPaneTest, ExportNewThemeIntoAFolderThatMayNotBeWrittenShowsOnlyThatTheThemeWasNotCreated) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the data folder to another user";
    const QString data = Constants::UserDataFolder();
    ASSERT_TRUE(QFileInfo(data).isDir());
    w->TabStrip1->setSelectedTab(2);
    GiveFolder(data, User, UserGroup, false);
    TestSupport::MessageBoxRecorder boxes;
    auto user = std::make_unique<AsUser>();
    ASSERT_TRUE(user->Ok());
    const auto back = qScopeGuard([&] {
        user.reset();
        GiveFolder(data, 0, 0, true);
        RemoveStandIns(data);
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
