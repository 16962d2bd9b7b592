// A saved project opened and compiled by the Compile command into a Site_Root
// of the test's own: the files the web site serves, and compiles that fail
// or are stopped and leave each file of the last good compile or the new one.
#include "Compiler3Fixture.h"
#include "StoppedWrites.h"
#include "base/FileHandling.h"
#include "base/Settings.h"
#include "compiler/CompileCommand.h"
#include "compiler/DynamicMenus.h"
#include "compiler/LibraryExport.h"
#include "app/ProjectOpening.h"
#include "projectfile/ProjectFile.h"
#include "toolkit/ProjectFileHost.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QtEndian>

#include <sys/wait.h>
#include <unistd.h>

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

// ---------------------------------------------------------------- a compile stopped between its writes

namespace {

using SiteState = StoppedWrites::State;
using StoppedWrites::ExpectOldOrNew;

// Puts the folder back as the state describes it, and nothing else.
void restoreSite(const QString& folder, const SiteState& state) {
    ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
    for (auto it = state.cbegin(); it != state.cend(); ++it) {
        const QString path = folder + u'/' + it.key();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(writeBytes(path, it->Bytes));
        ASSERT_TRUE(QFile::setPermissions(path, it->Mode));
    }
}

} // namespace

// A compile stopped at any moment (killed) leaves each file of the site as the
// compile before left it or as this one makes it: none missing, none cut
// short.  The site was compiled once before, by an older build (other library
// files), and the project's picture and menu have changed since.  Each
// compile runs in a child process that ends on the spot, with no clean-up,
// when its Nth file is about to be put in place, for each N in turn; a second
// child has that write fail instead, which the compile reports, leaving
// nothing beside the files.
TEST_F(CompileSavedProject, ACompileStoppedBetweenItsWritesLeavesEachFileOldOrNew) {
    const QString picture = projects + QStringLiteral("/roundtrip-assets/logo.gif");
    const QString project = projects + QStringLiteral("/roundtrip.orv");
    const QByteArray firstPicture = readBytes(picture), firstProject = readBytes(project);
    // A GIF of another size: the menu file names its size too.
    const QByteArray changedPicture = QByteArray("GIF89a") + QByteArray::fromHex("3c001e00000000") +
                                      QByteArray::fromHex("2c000000000100010000020144003b");
    ASSERT_TRUE(firstProject.contains("&lt;b&gt;Home&lt;"));

    const struct {
        const char* what;
        std::function<void()> compile;
    } compiles[] = {
        {"Compile", [] { CompileCommand::mnuToolsCompileMenu_Click(); }},
        {"server-side add-in", [] {
             qint16 content = 0;
             DynamicMenus::CompileServerSideMenu(content);
         }},
        {"Actinic add-in", [] { DynamicMenus::CompileActinicMenu(); }},
    };
    using namespace StoppedWrites;
    constexpr int Unreported = 43;
    for (const auto& c : compiles) {
        SCOPED_TRACE(c.what);
        restoreSite(site, {});
        ASSERT_TRUE(writeBytes(picture, firstPicture) && QFile::setPermissions(picture, QFile::permissions(project)));
        ASSERT_TRUE(writeBytes(project, firstProject));
        ASSERT_TRUE(openProject());
        const qsizetype asked = boxes.Requests().size();
        c.compile();
        ASSERT_EQ(boxes.Requests().size(), asked) << boxes.Requests().last().Prompt.toStdString();
        // The older build's library files.
        SiteState before = StoppedWrites::StateOf(site);
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString name = QFileInfo(it.key()).fileName();
            if (name == QLatin1String("dot.gif")) it->Bytes = "GIF89a older";
            if (name.startsWith(QLatin1String("orv")) && name.endsWith(QLatin1String(".js")))
                it->Bytes.prepend("// older build\r\n");
        }

        // The changed project, opened as the children will compile it.
        ASSERT_TRUE(writeBytes(picture, changedPicture));
        ASSERT_TRUE(QFile::setPermissions(picture, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QByteArray changedProject = firstProject;
        ASSERT_TRUE(writeBytes(project, changedProject.replace("&lt;b&gt;Home&lt;", "&lt;b&gt;Start&lt;")));
        ASSERT_TRUE(openProject());
        boxes.QueueAnswer(vbYes);
        const qsizetype questionsBefore = boxes.Requests().size();

        // Runs the compile on the older site in a child; the paths it wrote, in order, and how it ended.
        const auto run = [&](Mode mode, int at, int& status) {
            restoreSite(site, before);
            QStringList written = RunChild(mode, at, [&] {
                c.compile();
                // Whole: nothing but the replace question; Fail: whether the failure was reported.
                const qsizetype told = boxes.Requests().size() - questionsBefore;
                return mode == Whole ? (told <= 1 ? 0 : 1) : (told >= 2 ? 0 : Unreported);
            }, status);
            for (QString& path : written) path = path.mid(site.size() + 1);
            return written;
        };

        int status = 0;
        const QStringList writes = run(Whole, 0, status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the whole compile failed: " << status;
        const SiteState after = StoppedWrites::StateOf(site);
        ASSERT_EQ(after.keys(), before.keys());
        // Every file but the unchanged picture is written once, the changed
        // picture with its source's permissions, as a copy has them.
        QStringList changed;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (it->Bytes != before[it.key()].Bytes) changed << it.key();
        EXPECT_EQ(changed.size(), after.size() - 1) << changed.join(u' ').toStdString();
        QStringList sorted = writes;
        sorted.sort();
        EXPECT_EQ(sorted, changed);
        const QString logo = QStringList(after.keys()).filter(QStringLiteral("logo.gif")).value(0);
        ASSERT_FALSE(logo.isEmpty());
        EXPECT_EQ(after[logo].Bytes, changedPicture);
        EXPECT_EQ(after[logo].Mode, QFile::permissions(picture));
        EXPECT_TRUE(writes.contains(logo));

        for (int at = 1; at <= writes.size(); ++at) {
            SCOPED_TRACE(QStringLiteral("write %1 of %2: %3").arg(at).arg(writes.size()).arg(writes[at - 1]).toStdString());
            run(Stop, at, status);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Stopped) << status;
            ExpectOldOrNew(StoppedWrites::StateOf(site), before, after, writes[at - 1]);
            run(Fail, at, status);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            const SiteState failed = StoppedWrites::StateOf(site);
            ExpectOldOrNew(failed, before, after, QString());
            // A failure goes unreported only where a later write put the same file in place after all.
            if (WEXITSTATUS(status) == Unreported) {
                EXPECT_TRUE(failed == after) << "a failed write left an old file without a word";
            } else {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }
        }
    }
    ASSERT_TRUE(writeBytes(picture, firstPicture));
}
