// After a project is opened, and at a manual preview refresh: an older
// project's assets folder is recreated beside its project file, and the
// project's image files that no longer exist are listed.
#include "projectfile/ProjectFile.h"
#include "dialogs/MissingImagesCheck.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/RegularFile.h"
#include "dialogs/frmMissingImages.h"
#include "dialogs/frmWrongPAF.h"
#include "editor/TreeEditor.h"
#include "model/GroupRecord.h"
#include "model/ImagesObj.h"
#include "projectfile/ProjectPaths.h"
#include "toolkit/ProjectFileHost.h"
#include "editor/MenuEditor.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QRandomGenerator>

namespace ProjectFile {

void ShortenPathForLabel(const QString& path, int width, const QFont& font, QString& result) {
    const QFontMetrics metrics(font);
    QString p = path;
    for (;;) {
        if (metrics.horizontalAdvance(p) <= width) {
            result = p;
            return;
        }
        p.remove(QStringLiteral("..."));
        const qsizetype n = p.size() / 2;
        if (n < 1) return;
        // Drops the middle character and keeps one "..." in its place.
        p = p.left(n - 1) + QStringLiteral("...") + p.mid(n);
    }
}

namespace {

using namespace APIsConstants;

// A new folder beside `folder`, hidden, to be filled before it takes that
// folder's name; the empty text when none could be made.
QString stagingFolderFor(const QString& folder) {
    const QFileInfo target(folder);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString staging = QStringLiteral("%1/.%2-%3")
                                    .arg(target.absolutePath(), target.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (QDir().mkdir(staging)) return staging;
    }
    return QString();
}

// Copies the project's images from the old assets folder into the new one
// and tells the user.  The pictures go into a folder that becomes the new
// one only when all of them are there: a copy cut short leaves no new
// folder behind, which would keep the next opening from copying them.
// False, with the user told why, when not all could be copied; the new
// folder is then not made.
bool relocateAssets(const QString& oldFolder, const QString& newFolder) {
    const QString staging = stagingFolderFor(newFolder);
    QStringList failures;
    if (staging.isEmpty())
        failures << QStringLiteral("no folder could be made beside \"%1\"").arg(newFolder);
    else
        failures = ProjectPaths::CopyPictures(Constants::ProjectImages, staging,
                                                 ProjectPaths::MissingPictures::PassOver, oldFolder);
    if (failures.isEmpty() && !QDir().rename(staging, newFolder))
        failures << QStringLiteral("the folder \"%1\" could not be made").arg(newFolder);
    if (!failures.isEmpty()) {
        if (!staging.isEmpty()) QDir(staging).removeRecursively();
        ShowMessageBox(QStringLiteral("The project's images could not be copied from its earlier assets folder "
                                      "\"%1\" into the folder beside the project file, \"%2\":\r\n%3\r\n\r\n"
                                      "Nothing was copied: the images stay in the earlier folder.")
                           .arg(oldFolder, newFolder, failures.join(QStringLiteral("\r\n"))),
                       vbOKOnly | vbExclamation, QStringLiteral("File or Folder access Error"));
        return false;
    }
    frmWrongPAF notice;
    notice.Folder1 = oldFolder;
    notice.Folder2 = newFolder;
    for (auto [link, folder] : {std::pair{notice.Link2, newFolder}, std::pair{notice.Link1, oldFolder}}) {
        QString caption = link->text();
        ShortenPathForLabel(folder, link->width(), notice.font(), caption);
        link->setText(caption);
        link->setToolTip(folder);
    }
    Host().ShowModal(notice);
    TreeEditor::SetIsDirty();
    return true;
}

void checkImagesAndShowMissing(QString& projectPath) {
    if (Constants::ExampleOpening || Constants::FPMode) return;
    if (!projectPath.isEmpty()) {
        SkipOnError([&] {
            const QString newFolder = ProjectPaths::AssetsFolderOf(projectPath);
            const QString oldFolder = Constants::AssetsFolder;
            if (oldFolder.isEmpty() || oldFolder.compare(newFolder, Qt::CaseInsensitive) == 0) return;
            if (!FolderExists(newFolder)) {
                // The project keeps its earlier folder while its images are not all in the new one.
                if (FolderExists(oldFolder) && !relocateAssets(oldFolder, newFolder)) return;
                QDir().mkpath(ToLocalSeparators(newFolder));
            }
            Constants::AssetsFolder = newFolder;
        });
    }
    Constants::MissingImages.clear();
    for (const ImagesObj::Entry& image : Constants::ProjectImages)
        if (!FileHandling::IsRegularFile(image->Path)) Constants::MissingImages << image->Path;
    if (!Constants::MissingImages.isEmpty()) {
        frmMissingImages notice;
        Host().ShowModal(notice);
    }
}

// The missing images are listed in a notice over the main window.
[[maybe_unused]] const bool checkInstalled = (SetMissingImagesCheck(&checkImagesAndShowMissing), true);
} // namespace

} // namespace ProjectFile
