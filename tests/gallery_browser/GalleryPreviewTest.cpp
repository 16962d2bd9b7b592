// The Theme Gallery's preview in a real browser engine: the sample menu
// shows and its sub group opens by itself.
#include "../gallery/GalleryFixture.h"

#include "styles/gallery/SampleMenu.h"
#include "OtherUser.h"
#include "Waits.h"

#include <QCheckBox>
#include <QListWidget>
#include <QScopeGuard>

#include <sys/stat.h>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace ThemeGallery;

namespace {
QVariant evaluate(QWebEnginePage* page, const QString& script) {
    QVariant value;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& v) {
        value = v;
        done = true;
    });
    if (!TestSupport::WaitUntil([&] { return done; }, QStringLiteral("the page's answer to ") + script)) return {};
    return value;
}

// True when an element with exactly that text is laid out and not hidden.
QString shown(const QString& text) {
    return QStringLiteral(
               "(function(){var all=document.getElementsByTagName('*');"
               "for(var i=0;i<all.length;i++){var e=all[i];if(e.children.length||e.textContent.trim()!='%1')continue;"
               "var r=e.getBoundingClientRect();if(r.width<=0||r.height<=0)continue;"
               "for(var p=e;p&&p.nodeType==1;p=p.parentNode){var s=getComputedStyle(p);"
               "if(s.visibility=='hidden'||s.display=='none')break;if(p==document.body)return true;}}"
               "return false;})()")
        .arg(text);
}
} // namespace

TEST_F(GalleryTest, ThePreviewShowsTheSampleMenuWithItsSubGroupOpen) {
    CopyFixture("themes/ozs200.ozs", UserGallery() + "/Sample.ozs");
    OpenGallery(true, false, [&](GalleryWindow& g) {
        g.resize(900, 700);
        ASSERT_EQ(g.lstStyles->currentItem()->text(), "Sample (v3)");
        QWebEnginePage* page = g.Browser->View()->page();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return evaluate(page, shown("Home")).toBool(); }, QStringLiteral("the main group")))
            << "the main group did not show";
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return evaluate(page, shown("Products")).toBool(); }, QStringLiteral("the sub group")))
            << "the sub group did not open";
        EXPECT_EQ(page->url().toLocalFile(), PreviewFolder() + "/stylepreview2.html");
        if (!qEnvironmentVariableIsEmpty("ORV_GALLERY_SHOT")) {
            QTest::qWait(500);
            g.grab().save(qEnvironmentVariable("ORV_GALLERY_SHOT"));
        }
    });
}

// Once root has run the program with the user's home, the gallery folder in
// the user's data folder is root's: the window writes its preview in a
// folder of the user's own, shows the sample menu, and tells once where.
TEST_F(GalleryTest, AGalleryFolderRootLeftInTheDataFolderGivesWayToOneOfTheUsersOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the data folder to another user";
    using namespace OtherUser;
    CopyFixture("themes/ozs200.ozs", UserGallery() + "/Sample.ozs");
    const QString data = Constants::UserDataFolder();
    GiveFolder(data, User, UserGroup, true);
    GiveFolder(UserGallery(), 0, 0, true);
    const auto back = qScopeGuard([&] {
        GiveFolder(data, 0, 0, true);
        RemoveStandIns(data);
    });
    // The browser engine started by root's process, as the user's own run
    // would have it started before the window opens.
    {
        QWebEngineView engine;
        bool loaded = false;
        QObject::connect(&engine, &QWebEngineView::loadFinished, [&] { loaded = true; });
        engine.load(QUrl(QStringLiteral("about:blank")));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return loaded; }, QStringLiteral("the browser engine's start")));
    }
    const PathOpen reachable(data);
    // The program folder, as installed, open to every user.
    ASSERT_EQ(::chmod(QFile::encodeName(program.path()).constData(), 0755), 0);
    const AsUser user;
    ASSERT_TRUE(user.Ok());
    OpenGallery(true, false, [&](GalleryWindow& g) {
        g.resize(900, 700);
        ASSERT_EQ(g.lstStyles->currentItem()->text(), "Sample (v3)");
        QWebEnginePage* page = g.Browser->View()->page();
        // Dark, clicked: the preview written again.
        QTest::mouseClick(g.chkDark, Qt::LeftButton, {}, QPoint(6, g.chkDark->height() / 2));
        ASSERT_TRUE(g.chkDark->isChecked());
        const QString shownPage = g.Browser->LastPath();
        const QString folder = QFileInfo(shownPage).absolutePath();
        EXPECT_FALSE(shownPage.startsWith(data + u'/')) << shownPage.toStdString();
        ASSERT_EQ(QFileInfo(folder).ownerId(), User) << folder.toStdString();
        for (const char* name : {"stylepreview2.html", "stylepreview2.js", "orvdata/orvlib1.js"})
            EXPECT_EQ(QFileInfo(folder + u'/' + QLatin1String(name)).ownerId(), User) << name;
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] {
                return page->url().toLocalFile() == shownPage && evaluate(page, shown("Home")).toBool() &&
                       evaluate(page, QStringLiteral("document.body.bgColor")).toString() == "#000000";
            },
            QStringLiteral("the sample menu on a dark page")))
            << "the sample menu did not show";
    });
    QStringList told;
    for (const auto& r : boxes->Requests()) told << r.Title + QStringLiteral(": ") + r.Prompt;
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(told[0].startsWith(
        QStringLiteral("Previews written elsewhere: \"%1\" is not a folder of your own").arg(UserGallery())))
        << told[0].toStdString();
}
