// After a project is opened, and at a manual preview refresh: an older
// project's assets folder is recreated beside its project file, and the
// project's image files that no longer exist are listed.
#include "projectfile/ProjectFile.h"
#include "dialogs/MissingImagesCheck.h"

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

// Copies the project's images from the old assets folder into the new one
// and tells the user; each file that cannot be copied is passed over.
void relocateAssets(const QString& oldFolder, const QString& newFolder) {
    for (const ImagesObj::Entry& image : Constants::ProjectImages)
        ProjectPaths::CopyPicture(oldFolder + u'/' + GetFileNameFromPath(image->Name), newFolder, image->Name);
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
}

void checkImagesAndShowMissing(QString& projectPath) {
    if (Constants::ExampleOpening || Constants::FPMode) return;
    if (!projectPath.isEmpty()) {
        SkipOnError([&] {
            const QString newFolder = ProjectPaths::AssetsFolderOf(projectPath);
            const QString oldFolder = Constants::AssetsFolder;
            if (oldFolder.isEmpty() || oldFolder.compare(newFolder, Qt::CaseInsensitive) == 0) return;
            if (!FolderExists(newFolder)) {
                QDir().mkpath(ToLocalSeparators(newFolder));
                if (FolderExists(oldFolder)) relocateAssets(oldFolder, newFolder);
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
