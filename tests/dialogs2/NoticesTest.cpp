// The notices after opening a project: the missing images, cut to the
// list's width, and the moved assets folder's links.
#include "Dialogs2Support.h"

#include "dialogs/frmMissingImages.h"
#include "dialogs/frmWrongPAF.h"
#include "toolkit/TextFit.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QUrl>

// The notice fills its list while it is constructed. The shared list is emptied straight
// afterwards, so the two rows found below must be the notice's own.
TEST(MissingImagesNotice, ListsEveryPathInOrderCutToTheList) {
    const QString longPath = QStringLiteral("/home/someone/sites/") + QString(80, u'x') + QStringLiteral("/b.png");
    Constants::MissingImages = {QStringLiteral("/site/images/a.gif"), longPath};
    frmMissingImages notice;
    Constants::MissingImages.clear();
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Missing Images"));
    ASSERT_EQ(notice.List1->count(), 2);
    EXPECT_EQ(notice.List1->item(0)->text(), QStringLiteral("/site/images/a.gif"));
    const QString cut = notice.List1->item(1)->text();
    // The limit is 5775 less 400, which is 5375. The last check multiplies pixels by 15 to compare
    // in the same unit, so the cut text may be at most 358 pixels wide.
    EXPECT_EQ(cut, FitTextWithEllipsis(longPath, 5775 - 400, notice.font()));
    EXPECT_TRUE(cut.contains(QStringLiteral("...")));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("b.png")));
    EXPECT_LE(QFontMetrics(notice.font()).horizontalAdvance(cut) * 15, 5775 - 400);
}

// A text within the limit comes back unchanged. One that is too wide loses characters from its
// middle, so both its first and last letters survive around a single run of dots.
TEST(TextFit, CutsTheMiddleUntilItFits) {
    const QFont font;
    EXPECT_EQ(FitTextWithEllipsis(QStringLiteral("short"), 100000, font), QStringLiteral("short"));
    const QString t = FitTextWithEllipsis(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 1500, font);
    EXPECT_EQ(t.count(QStringLiteral("...")), 1);
    EXPECT_TRUE(t.startsWith(u'a'));
    EXPECT_TRUE(t.endsWith(u'z'));
}

TEST(WrongAssetsFolderNotice, EachLinkOpensItsFolderWhileItExists) {
    QTemporaryDir dir;
    // This path is only named and never created, while the other folder is made on disk. That
    // difference decides which link may open something.
    const QString old = dir.filePath(QStringLiteral("old-assets"));
    const QString fresh = dir.filePath(QStringLiteral("menu-assets"));
    QDir().mkpath(fresh);
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& u) { opened.append(u); });
    frmWrongPAF notice;
    notice.Folder1 = old;  // gone
    notice.Folder2 = fresh;
    emit notice.Link1->Clicked();
    // A link to a folder that no longer exists does nothing, so the single entry counted later can
    // only come from the second link.
    EXPECT_TRUE(opened.isEmpty());
    emit notice.Link2->Clicked();
    APIsConstants::SetShellOpenHandler({});
    ASSERT_EQ(opened.size(), 1);
    // Both sides are cleaned first, so a trailing slash or a doubled separator makes no
    // difference.
    EXPECT_EQ(QDir::cleanPath(opened[0].toLocalFile()), QDir::cleanPath(fresh));
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Project Assets Folder not located where expected"));
}
