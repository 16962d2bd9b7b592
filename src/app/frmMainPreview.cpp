// The live previews: the main window writes the preview pages and lets the
// menu compiler write their scripts into the per-user working folder, then
// the panes load them.
#include "app/frmMain.h"
#include "base/Constants.h"
#include "project/Project.h"
#include "base/FileHandling.h"
#include "base/PreviewFolders.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/frmCorrupted.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "publish/frmBrowserNew.h"
#include "publish/orvBrowser.h"
#include "publish/orvBrowserStyle.h"
#include "publish/preview/PreviewFiles.h"
#include "toolkit/ProjectFileHost.h"
#include "editor/StyleEditorState.h"
#include "toolkit/FirstPaint.h"
#include "toolkit/orvTabStrip.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QTimer>

namespace {
// A scratch copy of a page of the program folder; one already in place as
// it is stays.
void copyFromProgramFolder(const QString& name, PreviewFolders::Writes& writes) {
    const QString from = Constants::ProgramFolder() + u'/' + name;
    const QString to = Constants::PreviewFolder + u'/' + name;
    QByteArray bytes;
    if (!QFile::exists(from) || !FileHandling::ReadWholeFile(from, bytes)) return;
    if (const QFileInfo there(to); !there.isSymLink() && there.size() == bytes.size()) {
        QFile copy(to);
        if (copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes) return;
    }
    QFile::remove(to);
    writes.File(to, bytes);
}

// The groups a right-click left open, for every rebuild of the command that
// the right-click's popup ran: a command may mark the project changed more
// than once, and the last page written is the one the pane shows.  A later
// command's rebuild reopens nothing.
struct ReopenedGroups {
    QString List;
    bool SkipFirst = false;
    bool Pending = false;
};

const ReopenedGroups& reopenedGroups(const QString& requested, bool skipFirst) {
    static ReopenedGroups groups;
    if (!requested.isEmpty()) {
        groups.List = requested;
        groups.SkipFirst = skipFirst;
        if (!groups.Pending) {
            groups.Pending = true;
            QTimer::singleShot(0, [] { groups = ReopenedGroups(); });
        }
    }
    return groups;
}

// Work that runs after the events already waiting, the window's pending
// paints among them (they too wait at low priority, and these keep their order).
class AfterWaiting : public QObject {
public:
    AfterWaiting(QObject* owner, std::function<void()> work) : QObject(owner), work_(std::move(work)) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        const std::function<void()> work = std::move(work_);
        deleteLater();
        work();
        return true;
    }

private:
    std::function<void()> work_;
};

PreviewFiles::PageSettings pageSettings() {
    PreviewFiles::PageSettings s;
    s.Charset = Constants::ProjectCharset;
    s.BackColor = Constants::PreviewBGColor;
    s.AutoRefresh = Constants::AutoRefresh != 0;
    const QFont font = QApplication::font();
    s.TipFontFamily = QFontInfo(font).family();
    s.TipFontPixels = QFontInfo(font).pixelSize();
    return s;
}
} // namespace

void frmMain::CommitPropertyEdits() {
    prctlMenu->LeaveCell();
    prctlSubmenu->LeaveCell();
    prctlItem->LeaveCell();
}

void frmMain::HoldPreviewsUntilPainted() {
    heldPreviews_ = HeldPreviews();
    heldPreviews_.Held = true;
    FirstPaint::After(this, [this] { ReleasePreviews(); });
}

void frmMain::ReleasePreviews() {
    const HeldPreviews held = std::exchange(heldPreviews_, {});
    if (held.Menu) LoadMenuPreview();
    if (!held.StylePage.isEmpty()) StyleBroswer1->Navigate(held.StylePage);
}

void frmMain::LoadMenuPreview() {
    if (PreviewDocked)
        orvBrowser1->RefreshPreview();
    else
        frmBrowserNew::Instance()->RefreshPreview();
    if (MenuPreviewInFront) StyleBroswer2->RefreshPreview();
}

void frmMain::CreatePreviewFileAfterPaint() {
    if (!isVisible()) return CreatePreviewFile();
    menuPreviewPending_ = true;
    // Until then the pane shows the project before: a right-click there is
    // not taken for one on this project.
    Constants::PreviewOutdated = true;
    new AfterWaiting(this, [this] {
        if (menuPreviewPending_) CreatePreviewFile();
    });
}

void frmMain::CreateStylePreviewFileWhenShown() {
    if (!isVisible() || TabStrip1->SelectedTab() == 2) return CreateStylePreviewFile();
    stylePreviewPending_ = true;
}

void frmMain::ShowPendingStylePreview() {
    if (stylePreviewPending_) CreateStylePreviewFile();
}

void frmMain::CreatePreviewFile() {
    using namespace Constants;
    menuPreviewPending_ = false;
    if (!PreviewsReady) return;
    CommitPropertyEdits();
    // A folder of the user's own, or the user was told why there is none.
    PreviewFolder = PreviewFolders::Choose();
    if (PreviewFolder.isEmpty()) return;
    PreviewFolders::Writes writes;
    // The pages a right-click in the preview and its menu navigate to.
    copyFromProgramFolder(QStringLiteral("rrp.html"), writes);
    copyFromProgramFolder(QStringLiteral("mrp.html"), writes);
    PreviewFiles::DeleteMenuPreviewFiles(PreviewFolder);
    const QString folder = PreviewFolder + QStringLiteral("/preview");
    writes.File(folder + QStringLiteral("/main.html"), PreviewFiles::PageBytes(PreviewFiles::FramesetPage()));
    writes.File(folder + QStringLiteral("/bottom.html"), PreviewFiles::PageBytes(PreviewFiles::BottomPage()));

    PreviewFiles::PageSettings page = pageSettings();
    if (ElementColl.Contains(QStringLiteral("M0"))) {
        const auto* main = dynamic_cast<const MenuObj*>(ElementColl.Item(QStringLiteral("M0")).get());
        page.ScrollTable = main && main->Drifty > 0 && main->Collapsable == 0;
    }
    const ReopenedGroups& reopen = reopenedGroups(orvBrowser::PreviewOpenSubmenus, GroupRemoved);
    page.OpenSubmenus = reopen.List;
    page.SkipFirstOpenSubmenu = reopen.SkipFirst;
    GroupRemoved = false;
    writes.File(folder + QStringLiteral("/preview.html"), PreviewFiles::PageBytes(PreviewFiles::MenuPreviewPage(page)));

    QString root = folder;
    QStringList failures;
    const QString script = CreateMenuRoutines::GenerateMenuCode(
        CurrentProject(), CreateMenuRoutines::ModePreview, root, QStringLiteral("/orvdata"), QStringLiteral("/orvdata"),
        QStringLiteral("preview"), true, true, &failures);
    writes.Failed(failures, folder);
    if (script.isEmpty()) {
        ShowDamagedNotice();
    } else if (ManualPreviewRefresh) {
        // The preview's Refresh button lists the images that are missing,
        // once the build has copied those that are there.
        QString none;
        SkipOnError([&] { ProjectFile::CheckIfImagesExistsV4(none); });
    }
    writes.File(folder + QStringLiteral("/preview.js"), (script + QStringLiteral("\r\n")).toUtf8());
    writes.Tell();

    // A load asked for now replaces one held back.
    heldPreviews_.Menu = heldPreviews_.Held;
    if (!heldPreviews_.Held) LoadMenuPreview();
    orvBrowser::PreviewOpenSubmenus.clear();
}

void frmMain::CreateStylePreviewFile() {
    using namespace Constants;
    stylePreviewPending_ = false;
    if (!PreviewsReady) return;
    PreviewFolder = PreviewFolders::Choose();
    if (PreviewFolder.isEmpty()) return;
    PreviewFolders::Writes writes;
    const QString folder = PreviewFolder + QStringLiteral("/Theme Gallery");
    writes.File(folder + QStringLiteral("/stylepreview.html"),
                PreviewFiles::PageBytes(PreviewFiles::StylePreviewPage(pageSettings())));
    QString root = folder;
    const bool group = StyleEditorFrame::SelectedType == 1;
    SkipOnError([this] { CommitPropertyEdits(); });
    QStringList failures;
    const QString script = CreateMenuRoutines::GenerateMenuCode(
        CurrentProject(), group ? CreateMenuRoutines::ModeGroupStylePreview : CreateMenuRoutines::ModeItemStylePreview, root,
        QStringLiteral("/orvdata"), QStringLiteral("/orvdata"), QStringLiteral("stylepreview"), true, true, &failures);
    writes.Failed(failures, folder);
    if (script.isEmpty()) ShowDamagedNotice();
    writes.File(folder + QStringLiteral("/stylepreview.js"), (script + QStringLiteral("\r\n")).toUtf8());
    writes.Tell();
    const QString page = folder + QStringLiteral("/stylepreview.html");
    heldPreviews_.StylePage = heldPreviews_.Held ? page : QString();
    if (!heldPreviews_.Held) StyleBroswer1->Navigate(page);
    StyleBroswer1->PrintFooter(StyleEditorFrame::SelectedGroupStyleName, StyleEditorFrame::SelectedItemStyleName);
}

namespace {
std::function<void(QMenu*)>& popupHandler() {
    static std::function<void(QMenu*)> handler;
    return handler;
}
} // namespace

void frmMain::SetPopupMenuHandler(std::function<void(QMenu*)> handler) { popupHandler() = std::move(handler); }

void frmMain::ShowPopupMenu(QMenu* menu) { ShowPopupMenu(menu, QCursor::pos()); }

void frmMain::ShowPopupMenu(QMenu* menu, const QPoint& at) {
    if (!menu) return;
    if (popupHandler()) return popupHandler()(menu);
    menu->popup(at);
}
