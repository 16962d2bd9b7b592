// The previews of a user whose data folder holds folders root's run of the
// program left there (as `sudo -E` leaves them, with the user's home): the
// Menu Preview and the style preview are written in a folder of the user's
// own and show the menu, and the user is told once where they went.
#include "PreviewPaneFixture.h"

#include "OtherUser.h"

#include "base/APIsConstants.h"
#include "publish/orvBrowserStyle.h"
#include "toolkit/orvButton.h"

#include <QScopeGuard>

#include <sys/stat.h>

using namespace OtherUser;

namespace {
// The owner of a file or folder, not followed; -1 where there is none.
long ownerOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? long(st.st_uid) : -1;
}
} // namespace

TEST_F(PreviewPaneTest, PreviewFoldersRootLeftInTheDataFolderGiveWayToOneOfTheUsersOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the data folder to another user";
    const QString data = Constants::UserDataFolder();
    ASSERT_TRUE(QFileInfo(data).isDir());
    // The user's data folder; root's run left its preview folders, emptied.
    GiveFolder(data, User, UserGroup, true);
    for (const char* folder : {"preview/orvdata", "Theme Gallery/orvdata"}) {
        QDir(data + u'/' + QLatin1String(folder)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(data + u'/' + QLatin1String(folder)));
    }
    for (const char* folder : {"preview", "Theme Gallery"}) GiveFolder(data + u'/' + QLatin1String(folder), 0, 0, true);
    const auto back = qScopeGuard([&] {
        GiveFolder(data, 0, 0, true);
        RemoveStandIns(data);
    });
    TestSupport::MessageBoxRecorder boxes;
    const PathOpen reachable(data);
    const AsUser user;
    ASSERT_TRUE(user.Ok());

    // The Menu Preview's Refresh button, clicked.
    orvButton* refresh = w->orvBrowser1->findChild<orvButton*>(QStringLiteral("btnRefresh"));
    ASSERT_TRUE(refresh && refresh->isVisible());
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    const QString page = w->orvBrowser1->LoadedPage();
    const QString folder = QFileInfo(page).absolutePath();
    EXPECT_FALSE(page.startsWith(data + u'/')) << page.toStdString();
    ASSERT_EQ(ownerOf(folder), long(User)) << folder.toStdString();
    for (const char* name : {"main.html", "preview.html", "preview.js", "orvdata/orvlib1.js", "../rrp.html"})
        EXPECT_EQ(ownerOf(folder + u'/' + QLatin1String(name)), long(User)) << name;
    ASSERT_TRUE(Built()) << "the pane shows no menu";
    EXPECT_EQ(Js(QStringLiteral("frames['main'].location.pathname")).toString(),
              QUrl::fromLocalFile(folder + QStringLiteral("/preview.html")).path());

    // The style preview, on its tab, as a start or a style edit builds it.
    w->TabStrip1->setSelectedTab(2);
    w->CreateStylePreviewFile();
    const QString stylePage = w->StyleBroswer1->LoadedPage();
    EXPECT_TRUE(stylePage.startsWith(QFileInfo(folder).absolutePath() + QStringLiteral("/Theme Gallery/")))
        << stylePage.toStdString();
    EXPECT_EQ(ownerOf(stylePage), long(User)) << stylePage.toStdString();

    // Told once, of the folder that root took.
    QStringList told;
    for (const APIsConstants::MessageBoxRequest& r : boxes.Requests()) told << r.Title + QStringLiteral(": ") + r.Prompt;
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Previews written elsewhere: \"%1/preview\" is not a folder of your own")
                                       .arg(data)))
        << told[0].toStdString();
}
