/*
 * Drives the program's own editor, project-file and compiler code without a user, so that menus of
 * a chosen size can be made, saved, reopened and turned into text. The work goes through global
 * state, so one project is open at a time. A Session comes first, since it redirects settings and
 * user data to its scratch folder and answers message boxes. Generate or Open then fills the
 * project, both by way of Reset, and Save, CompileText and PreviewText use whatever is open at
 * that moment.
 */
#include "BenchProject.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "compiler/CreateMenuRoutines.h"
#include "project/Project.h"
#include "editor/MenuEditor.h"
#include "editor/RecordGridBinding.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "app/ProjectOpening.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectPaths.h"
#include "editor/StyleEditorState.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace BenchProject {

// The paths set here lie inside dir_, which is deleted with the session, so the session must
// outlive the work done under it.
Session::Session() {
    Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
    Settings::SetSettingsFile(dir_.path() + QStringLiteral("/settings.ini"));
    APIsConstants::SetAppDataFolderOverride(dir_.path() + QStringLiteral("/appdata"));
    // Read only after the override is in place, so that the stored path is the scratch one.
    Constants::AppDataFolder = APIsConstants::GetAppDataFolder();
    // Nobody answers: every question takes its default button.
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) { return r.DefaultAnswer; });
}

void Reset() {
    namespace E = TreeEditor;
    E::tvTreeView().Clear();
    E::SetGrids(nullptr, nullptr, nullptr);
    E::NextKeyNumber = 0;
    E::GroupNameCounter = 0;
    E::BuildingNewMenu = false;
    E::AddFirstItemToSubmenu = false;
    Constants::IsDirty = false;
    Constants::ElementColl.Clear();
    Constants::CurrentNode.clear();
    while (Constants::ProjectImages.Count() > 0) Constants::ProjectImages.Remove(1);
    RecordGridBinding::SetStyleGrids(nullptr, nullptr);
    StyleEditorFrame::AddPermanentStyles();
}

namespace {

// An arrow.png already in the folder is reused as it is; otherwise a plain 12 by 12 one is drawn.
QString imageFile(const QString& folder) {
    const QString path = folder + QStringLiteral("/arrow.png");
    if (!QFileInfo::exists(path)) {
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(QColor(40, 90, 160));
        image.save(path, "PNG");
    }
    return path;
}

// The key must belong to an ItemObj record already in ElementColl.
void fillItem(const QString& key, int number, const QString& image) {
    auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key));
    const QString n = QString::number(number);
    item->ItemName1 = QStringLiteral("Item ") + n;
    item->ItemName2 = QStringLiteral("Item ") + n + QStringLiteral(" (over)");
    item->ItemName3 = QStringLiteral("Item ") + n + QStringLiteral(" (down)");
    item->URL = QStringLiteral("pages/page") + n + QStringLiteral(".html");
    item->ItemTooltip = QStringLiteral("Go to page ") + n;
    item->StatusBarText = QStringLiteral("Page ") + n;
    // Numbers start at 1, so items 25, 50, 75 and so on get the image: 40 of 1000.
    if (number % 25 == 0) {
        // Records name an image by its file name; the project's image list holds its path.
        item->SetItemImageNew(1, QFileInfo(image).fileName());
        ProjectPaths::RegisterImage(CurrentProject().Images, image);
    }
}

} // namespace

// Each main-menu item accounts for 1 + 9 + 90 = 100 items, so 1000 gives 10 of them. The division
// drops a remainder: 250 would make only 200 items.
void Generate(int items, const QString& imageFolder) {
    Reset();
    const QString image = imageFile(imageFolder);
    int made = 0;
    auto addItem = [&](const QString& parentKey) {
        TreeEditor::AddItemNode(parentKey);
        // Copied at once, because the next node added moves CurrentNode on.
        const QString key = Constants::CurrentNode;
        fillItem(key, ++made, image);
        return key;
    };
    // The top items are added under the key M0, so the main menu has to exist before the loop.
    TreeEditor::AddMainMenuNode();
    for (int top = 0; top < items / 100; ++top) {
        const QString topKey = addItem(QStringLiteral("M0"));
        TreeEditor::AddSubmenuNode(topKey);
        const QString group = Constants::CurrentNode;
        for (int second = 0; second < 9; ++second) {
            const QString secondKey = addItem(group);
            TreeEditor::AddSubmenuNode(secondKey);
            const QString inner = Constants::CurrentNode;
            for (int third = 0; third < 10; ++third) addItem(inner);
        }
    }
}

void Save(const QString& path) { ProjectFile::WriteProjectFile(CurrentProject(), path); }

// Reset runs before the file is tried, so the previous project is gone even when this returns
// false.
bool Open(const QString& path) {
    Reset();
    const QFileInfo info(path);
    Constants::ProjectFolder = info.absolutePath();
    Constants::ProjectFileName = info.fileName();
    return ProjectFile::OpenFile(info.absolutePath(), info.fileName());
}

namespace {
// IsCompiling is raised for compile mode only and lowered again afterwards. Failures go out as
// warnings, and the text is returned regardless.
QString build(quint8 mode, QString folder, bool twoLibraryFiles) {
    QDir().mkpath(folder + QStringLiteral("/orvdata"));
    Constants::IsCompiling = mode == CreateMenuRoutines::ModeCompile;
    QStringList failures;
    const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), mode, folder, QStringLiteral("/orvdata"),
                                                              QStringLiteral("/orvdata"), QStringLiteral("menu"), true,
                                                              twoLibraryFiles, &failures);
    for (const QString& f : failures) qWarning("%s", qPrintable(f));
    Constants::IsCompiling = false;
    return text;
}
} // namespace

QString CompileText(const QString& siteFolder) {
    Constants::CompiledMenuFolder = siteFolder;
    return build(CreateMenuRoutines::ModeCompile, siteFolder, false);
}

QString PreviewText(const QString& previewFolder) { return build(CreateMenuRoutines::ModePreview, previewFolder, true); }

QByteArray MenuFileBytes(const QString& text) { return CreateMenuRoutines::MenuFileBytes(text); }

} // namespace BenchProject
