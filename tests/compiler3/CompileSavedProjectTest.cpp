// A saved project opened and compiled by the Compile command into a Site_Root
// of the test's own: the files the web site serves, and compiles that fail
// with one message and leave the files of the last good compile as they were.
#include "Compiler3Fixture.h"
#include "base/Settings.h"
#include "compiler/CompileCommand.h"
#include "compiler/LibraryExport.h"
#include "app/ProjectOpening.h"
#include "projectfile/ProjectFile.h"
#include "toolkit/ProjectFileHost.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QtEndian>

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every file below a folder with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(folder.size() + 1), readBytes(path));
    }
    return files;
}

// The library files a compile writes, read straight from the library data
// file: the seven texts without their marked sections.
QMap<QString, QByteArray> expectedLibraries() {
    QMap<QString, QByteArray> libraries;
    const QByteArray data = readBytes(LibraryExport::LibraryDataFile());
    qsizetype at = 0;
    for (int i = 0; i < 7 && at + 6 <= data.size(); ++i) {
        const auto length = qFromLittleEndian<quint16>(data.constData() + at + 4);
        QByteArray text = data.mid(at + 6, length);
        at += 6 + length;
        LibraryExport::RemoveMarkedLibrarySection(text, QStringLiteral("AA"));
        LibraryExport::RemoveMarkedLibrarySection(text, QStringLiteral("BB"));
        libraries.insert(QStringLiteral("orvdata/") + LibraryExport::LibraryFileName(i), text);
    }
    return libraries;
}

} // namespace

class CompileSavedProject : public Compiler3Test {
protected:
    void SetUp() override {
        Compiler3Test::SetUp();
        // The fixture project with its images beside it; its Site_Root is the test's folder.
        const QString fixtures = QStringLiteral(ORV_FIXTURES_DIR) + QStringLiteral("/projects");
        projects = scratch.path() + QStringLiteral("/projects");
        ASSERT_TRUE(QDir().mkpath(projects + QStringLiteral("/roundtrip-assets")));
        for (const char* image : {"/roundtrip-assets/logo.gif", "/roundtrip-assets/arrow.png"})
            ASSERT_TRUE(QFile::copy(fixtures + QLatin1String(image), projects + QLatin1String(image)));
        QByteArray xml = readBytes(fixtures + QStringLiteral("/roundtrip.orv"));
        ASSERT_TRUE(xml.contains("<ws nm=\"/srv/www/\"/>"));
        xml.replace("<ws nm=\"/srv/www/\"/>", "<ws nm=\"" + (site + u'/').toUtf8() + "\"/>");
        ASSERT_TRUE(writeBytes(projects + QStringLiteral("/roundtrip.orv"), xml));
        Settings::Save(QStringLiteral("DontShowCompileWarningDialog2"), QStringLiteral("1"));
    }

    void TearDown() override {
        ProjectFile::SetHost(nullptr);
        Compiler3Test::TearDown();
    }

    // Opens the project the way File Open does; a notice of the reader fails the test.
    bool openProject() {
        ProjectFile::SetHost(&notices);
        Constants::ProjectFolder = projects;
        Constants::ProjectFileName = QStringLiteral("roundtrip.orv");
        const bool opened = ProjectFile::OpenFile(projects, Constants::ProjectFileName);
        EXPECT_TRUE(notices.Shown.isEmpty()) << notices.Shown.join(u',').toStdString();
        return opened;
    }

    // The failure reports among the messages from the `from`th on.
    QStringList failureReports(qsizetype from) const {
        QStringList reports;
        for (const auto& r : boxes.Requests().mid(from))
            if (r.Prompt.startsWith(QStringLiteral("The menu was not compiled"))) reports << r.Prompt;
        return reports;
    }

    // Records the reader's notices instead of showing them.
    struct Notices : ProjectFileHost {
        QStringList Shown;
        int ShowModal(QDialog& form) override {
            Shown << form.windowTitle();
            return QDialog::Accepted;
        }
    } notices;
    QString projects;
};

TEST_F(CompileSavedProject, WritesTheMenuTheLibrariesAndTheImagesIntoSiteRoot) {
    ASSERT_TRUE(openProject());
    ASSERT_EQ(Constants::SiteRootFolder, site + u'/');
    CompileCommand::mnuToolsCompileMenu_Click();

    EXPECT_TRUE(boxes.Requests().isEmpty());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmCompileCompleted")});
    const QMap<QString, QByteArray> files = filesBelow(site);

    const QByteArray menu = files.value(QStringLiteral("menu.js"));
    EXPECT_TRUE(menu.startsWith("//----------DHTML Menu"));
    EXPECT_TRUE(menu.endsWith("}}\r\n"));
    EXPECT_TRUE(menu.contains("var orvMenuName='menu';"));
    EXPECT_TRUE(menu.contains("var orvLibraryPath='/orvdata';"));
    EXPECT_TRUE(menu.contains("orvCreateMenu("));
    EXPECT_TRUE(menu.contains(".addSubmenu("));
    EXPECT_TRUE(menu.contains("\"logo.gif\"") && menu.contains("\"arrow.png\"")) << menu.constData();

    const QMap<QString, QByteArray> libraries = expectedLibraries();
    ASSERT_EQ(libraries.size(), 7);
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it)
        EXPECT_EQ(files.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("orvdata/orvlib6.js")));
    EXPECT_EQ(files.value(QStringLiteral("orvdata/dot.gif")), readBytes(Constants::ProgramFolder() + QStringLiteral("/dot.gif")));
    EXPECT_EQ(files.value(QStringLiteral("orvdata/logo.gif")), readBytes(projects + QStringLiteral("/roundtrip-assets/logo.gif")));
    EXPECT_EQ(files.value(QStringLiteral("orvdata/arrow.png")), readBytes(projects + QStringLiteral("/roundtrip-assets/arrow.png")));
    // Nothing else lands in the site.
    EXPECT_EQ(files.size(), 1 + 7 + 3) << QStringList(files.keys()).join(u' ').toStdString();
}

TEST_F(CompileSavedProject, AFailedCompileLeavesTheLastGoodFilesAndSaysWhy) {
    ASSERT_TRUE(openProject());
    CompileCommand::mnuToolsCompileMenu_Click();
    ASSERT_EQ(shown, QStringList{QStringLiteral("frmCompileCompleted")});
    ASSERT_TRUE(writeBytes(site + QStringLiteral("/blocked"), "a file where a folder would go"));
    const QMap<QString, QByteArray> good = filesBelow(site);
    ASSERT_TRUE(good.contains(QStringLiteral("menu.js")));

    // Each case fails for any user, root included: a folder below a file
    // cannot be made, and a damaged image cannot be listed.
    const struct {
        const char* what;
        std::function<void()> arrange;
        QString named;
    } cases[] = {
        {"library folder", [] { Constants::LibrariesSubfolder = QStringLiteral("blocked/lib"); },
         site + QStringLiteral("/blocked/lib")},
        {"images folder", [] { Constants::ImagesSubfolder = QStringLiteral("blocked/img"); },
         site + QStringLiteral("/blocked/img")},
        {"menu folder", [] { Constants::MenuSubfolder = QStringLiteral("blocked"); }, site + QStringLiteral("/blocked")},
        {"damaged image", [this] { ASSERT_TRUE(writeBytes(projects + QStringLiteral("/roundtrip-assets/logo.gif"), "no image")); },
         projects + QStringLiteral("/roundtrip-assets/logo.gif")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(openProject());
        c.arrange();
        CompileSettings::DerivePathURLs();
        shown.clear();
        const qsizetype before = boxes.Requests().size();
        boxes.QueueAnswer(vbYes);  // replace the existing menu file, when asked
        CompileCommand::mnuToolsCompileMenu_Click();

        const QStringList reports = failureReports(before);
        ASSERT_EQ(reports.size(), 1) << boxes.Requests().last().Prompt.toStdString();
        EXPECT_TRUE(reports[0].contains(c.named)) << reports[0].toStdString();
        EXPECT_EQ(boxes.Requests().last().Title, QStringLiteral("Compile Menu"));
        EXPECT_LE(boxes.Requests().size() - before, 2);  // at most the replace question and the report
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(filesBelow(site) == good);
    }
}

// Folder names read from a project file pass the same check as the Project
// Properties: a compile refuses one that holds a line break, a separator
// character or a quote, says why, and creates nothing.
TEST_F(CompileSavedProject, RefusesFolderNamesFromTheFileThatThePropertiesWouldRefuse) {
    const QByteArray original = readBytes(projects + QStringLiteral("/roundtrip.orv"));
    const struct {
        QByteArray from, to;
        QString what;
    } cases[] = {
        {"<mp nm=\"\"/>", "<mp nm=\"sub&#13;&#10;folder\"/>", "menu subfolder"},
        {"<mp nm=\"\"/>", "<mp nm=\"sub\xE2\x80\xA8" "folder\"/>", "menu subfolder"},
        {"<lp nm=\"/orvdata\"/>", "<lp nm=\"/orv'data\"/>", "library path"},
        {"<ip nm=\"/orvdata\"/>", "<ip nm=\"/orv&quot;data\"/>", "images path"},
    };
    for (const auto& c : cases) {
        QByteArray xml = original;
        ASSERT_TRUE(xml.contains(c.from)) << c.from.constData();
        xml.replace(c.from, c.to);
        ASSERT_TRUE(writeBytes(projects + QStringLiteral("/roundtrip.orv"), xml));
        ASSERT_TRUE(openProject());
        const qsizetype before = boxes.Requests().size();
        CompileCommand::mnuToolsCompileMenu_Click();
        ASSERT_EQ(boxes.Requests().size(), before + 1) << c.to.constData();
        EXPECT_TRUE(boxes.Requests().last().Prompt.startsWith(QStringLiteral("The ") + c.what))
            << boxes.Requests().last().Prompt.toStdString();
        EXPECT_TRUE(filesBelow(site).isEmpty()) << c.to.constData();
        EXPECT_EQ(QDir(site).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList()) << c.to.constData();
    }
}
