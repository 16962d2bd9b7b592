// The example projects and gallery themes that come with the program are
// project files the project reader takes as they are.
#include "../projectfile/ProjectFileTestSupport.h"

#include "model/MenuObj.h"

#include <QDirIterator>

class ExampleProjectsTest : public ProjectFileTest {};

TEST_F(ExampleProjectsTest, EveryShippedExampleAndThemeOpens) {
    QStringList files;
    for (const char* set : {"Examples", "Theme Gallery"})
        for (const QString& f : QDir(TestSupport::ProgramDir() + u'/' + QLatin1String(set))
                                    .entryList({QStringLiteral("*.orv")}, QDir::Files, QDir::Name))
            files << TestSupport::ProgramDir() + u'/' + QLatin1String(set) + u'/' + f;
    ASSERT_EQ(files.size(), 6);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // A copy: the program folder is not written.
        const QString copy = Path(QFileInfo(path).fileName());
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        // A theme's images come along from its "-assets" folder.
        const QString assets = path.chopped(4) + QStringLiteral("-assets");
        for (const QString& image : QDir(assets).entryList(QDir::Files)) {
            QDir().mkpath(copy.chopped(4) + QStringLiteral("-assets"));
            QFile::copy(assets + u'/' + image, copy.chopped(4) + QStringLiteral("-assets/") + image);
        }
        ASSERT_TRUE(Open(copy));
        EXPECT_TRUE(boxes.Requests().isEmpty());
        EXPECT_TRUE(host.Shown.isEmpty()) << host.Shown.join(u',').toStdString();
        const QStringList keys = TreeKeys();
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_EQ(keys.first(), QStringLiteral("M0"));
        EXPECT_GE(keys.filter(QRegularExpression(QStringLiteral("^I"))).size(), 5);
        EXPECT_EQ(keys.filter(QRegularExpression(QStringLiteral("^S"))).size(), 1);
        EXPECT_FALSE(Rec<MenuObj>(QStringLiteral("M0")).HeaderText().isEmpty());
        EXPECT_EQ(Constants::ProjectImages.Count(), QDir(assets).entryList(QDir::Files).size());
    }
}
