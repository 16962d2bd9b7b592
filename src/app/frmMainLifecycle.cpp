// The main window's life cycle: creation, loading, activation, the keys it
// answers, closing and the clean-up at exit.
#include "base/APIsConstants.h"
#include "app/CodepageLoading.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "toolkit/ModalForms.h"
#include "app/Module1.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "publish/frmLiveExamples.h"
#include "app/frmWelcome.h"
#include "colour/ColorModule.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmProperties.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "publish/PluginHost.h"
#include "publish/TreeHook.h"
#include "publish/frmBrowserNew.h"
#include "publish/frmBrowserOptions.h"
#include "publish/frmHelpTips.h"
#include "publish/frmWait.h"
#include "publish/orvBrowser.h"
#include "publish/orvHelpTips.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QTreeWidgetItemIterator>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>

namespace {
constexpr int KeyF5 = 116;
constexpr qint32 MenuColor = 0xCBBAB1;
} // namespace

// ---------------------------------------------------------------- loading

void frmMain::Load() {
    Form_Initialize();
}

void frmMain::Form_Initialize() {
    IsLegacyWindows = Module1::GetWindowsVersion() == QLatin1String("Windows98");
    Constants::AppDataFolder = GetAppDataFolder();
    // The panes below need the docking state and the first layout.
    Form_Load();
    InitializeViewPanes();
}

void frmMain::InitializeViewPanes() {
    // Each View command is set from its setting and inverted, so that the
    // handler's own inversion gives the stored state and applies it.
    mnuViewHelpTips->setChecked(!Settings::GetHelpTips());
    mnuViewHelpTips_Click();
    if (frmHelpTips::IsLoaded() && !frmHelpTips::Instance()->isVisible()) frmHelpTips::Unload();
    mnuViewPreview->setChecked(!Settings::GetPreviewMenu());
    mnuViewPreview_Click();
    if (frmBrowserNew::IsLoaded() && !frmBrowserNew::Instance()->isVisible()) frmBrowserNew::Unload();
    mnuViewPreviewStyle->setChecked(!Settings::GetPreviewStyle());
    MenuPreviewInFront = Settings::GetMenuPreviewFront();
    mnuViewPreviewStyle_Click();
    if (MenuPreviewInFront) StyleBroswer1_OnSwitch();
}

void frmMain::Form_Load() {
    frmMain::ShowButtonText = Settings::GetButtonText();
    InitMainWindowLayout();
    ColorModule::ResetCustomColors();
    InitBrowserOffsets();
    HookedWindow = tvTreeView;
    if (!IsLegacyWindows) Hook();
    ScrollBarWidth = L.TwipsPerPixelX * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!IsLegacyWindows) AttachPopupMenuExtension();
    SetupMenuIcons();
    orvHelpTips[1]->HideMinMaxButtons();
    PreviewDocked = Settings::GetInLineBroswer();
    // Plug-in mode only for an argument of its own.
    if (Module1::HasPluginArgument()) Constants::FPMode = true;
    mnuToolsGenerateMenu->setVisible(false);
    mnuToolsUpdateNavStructure->setVisible(false);
    if (Constants::FPMode) ApplyPluginMode();
    StyleBroswer2->MakeSwitchVisible();
    StyleBroswer2->NoRightClick = true;
    CreateDefaultMenu();
    if (!IsLegacyWindows) {
        SetMenuBarColor(this, MenuColor, true);
        SetSystemMenuColor(this, MenuColor);
    }
    L.imgSplitter.Left = static_cast<long>(Settings::GetSpLft());
    KeepTreeShare(L.imgSplitter.Left, normalScaleWidth_);
}

void frmMain::ApplyPluginMode() {
    for (QAction* a : {mnuFileBar2, mnuFileBar0, mnuFileBar1, mnuFileBar10, mnuFileNew, mnuFileOpen, mnuFileSave,
                       mnuFileSaveAs, mnuUpdates, mnuEdit->menuAction(), mnuItem->menuAction(), mnuToolsImport,
                       mnuToolsInsertMenuIntoWebpage, mnuToolsSeparator1, mnuToolsSeparator3, mnuToolsSeparator4,
                       mnuToolsOptions, mnuHelpTipOfTheDay, mnuToolsCompileMenu, mnuStyleSaveStyle,
                       mnuFileOpenExample, mnuFileExport, mnuToolsCustomize, mnuCreateGoogle, mnuAddIns->menuAction()})
        a->setVisible(false);
    for (int i = 1; i <= 4; ++i) mnuFileMRU[i]->setVisible(false);
    mnuToolsGenerateMenu->setVisible(true);
    mnuToolsUpdateNavStructure->setVisible(true);
    ButtonBar[7]->setEnable(true);
    for (int i : {0, 1, 2, 14}) ButtonBar[i]->setEnable(false);
    ButtonBar[13]->setToolTip(QStringLiteral("Generate Menu"));
}

// ---------------------------------------------------------------- activation

bool frmMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    const bool handled = QMainWindow::event(e);
    // A window stored maximised is maximised once it is on the screen, and
    // again at its first activation: a window manager that maps it answers
    // with the state it knew before, which takes a state set earlier away.
    if (startMaximised_ && isVisible() && (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)) {
        if (e->type() == QEvent::WindowActivate) startMaximised_ = false;
        if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
    }
    // The stored size is the outer one: once the window manager's frame is
    // known, the inner size gives way to it, so the window does not grow by
    // its frame at every start.
    if (pendingOuterSize_.isValid() && (e->type() == QEvent::Show || e->type() == QEvent::Move ||
                                        e->type() == QEvent::Resize)) {
        const QSize frameExtra = frameGeometry().size() - size();
        if (windowState() != Qt::WindowNoState) {
            pendingOuterSize_ = QSize();
        } else if (isVisible() && (frameExtra.width() > 0 || frameExtra.height() > 0)) {
            const QSize inner = pendingOuterSize_ - frameExtra;
            pendingOuterSize_ = QSize();
            // The start's own correction is no resize by the user: both
            // splitters stay where the settings put them.
            const long previewSplitter = L.imgSplitter2.Top;
            KeepTreeShare(L.imgSplitter.Left, long(inner.width()) * L.TwipsPerPixelX);
            resize(inner);
            if (!InitialLayoutPending) {
                L.imgSplitter2.Top = previewSplitter;
                ArrangePreviewPane();
            }
        }
    }
    // The window's frame is known once it shows: a frame that then reaches
    // off the work area is brought onto it (the stored place was fitted
    // without it).
    if (e->type() == QEvent::Show && windowState() == Qt::WindowNoState && screen()) {
        const QRect frame = frameGeometry();
        const QRect fitted = APIsConstants::FitRectOntoArea(screen()->availableGeometry(), frame);
        if (fitted != frame) {
            const QRect inner = geometry();
            setGeometry(fitted.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                        inner.right() - frame.right(), inner.bottom() - frame.bottom()));
        }
    }
    return handled;
}

void frmMain::Form_Activate() {
    InitialLayoutPending = false;
    UnloadPropertyDialogsLeftForMainWindow();
    if (FirstActivation) FirstActivationWork();
    PanesReady = true;
    L.newToolBar.Visible = true;
    L.TabStrip1.Visible = true;
    ApplyLayout();
    if (TabStrip1->SelectedTab() == 1) tvTreeView->setFocus();
}

void frmMain::FirstActivationWork() {
    AskSaveOnClose = true;
    PanesReady = false;
    FirstActivation = false;
    mnuHelpOnlineSupportCenter->setVisible(true);

    Constants::UseSampleItems = Settings::GetUseSampleItems() ? 1 : 0;
    mnuUseSampleItems->setChecked(Constants::UseSampleItems != 0);
    Constants::DefaultPreviewBGColor = Settings::GetBGColor();
    Constants::DefaultAutoRefresh = static_cast<quint8>(Settings::GetAutoRefresh());
    Constants::DefaultCharset = Settings::GetCurrentEncode();
    Constants::DefaultAuthorName = Settings::GetAuthorName();
    Constants::DefaultAuthorURL = Settings::GetAuthorURL();
    Constants::DefaultProjectDescription = Settings::GetAuthorDescr();
    Constants::DefaultDesignNotes = Settings::GetAuthorNotes();
    Constants::DefaultRTL = static_cast<quint8>(Settings::GetRTLSupport());
    Constants::PreviewBGColor = Constants::DefaultPreviewBGColor;

    // The host's project gets no sample items.
    const int useSampleItems = Constants::UseSampleItems;
    if (Constants::FPMode) Constants::UseSampleItems = 0;
    PreviewsReady = false;
    LoadCodepageTables();
    PreviewsReady = true;
    HoldPreviewsUntilPainted();
    mnuFileNew_Click();
    if (Constants::FPMode) Constants::UseSampleItems = useSampleItems;
    WidenTreeForNewMenu();

    bool projectOpened = false;
    OpenCommandLine(projectOpened);
    UpdateMRUList(QString(), QString());
    StopHoldingPreviews();

    if (Settings::GetCustomViewOpen() && !Constants::FPMode) {
        prctlMenu->OpenCustomizeView();
        prctlItem->OpenCustomizeView();
    }
    const bool tips = Settings::GetShowTipsAtStartup();
    if (!tips) mnuToolsShowTipOnStartup->setChecked(false);
    if (tips && !projectOpened) {
        // The panes are in place before the dialog covers the window.
        Form_Resize();
        frmWelcome welcome(this);
        ModalForms::ShowModal(welcome);
    }

    WebSplitterTop = StoredPreviewSplitterTop();
    L.imgSplitter2.Top = WebSplitterTop;
    InitialLayoutPending = false;
    ArrangePreviewPane();
    FirstActivation = false;
}

// At the first start the splitter leaves the tree room for the new menu's
// node texts in the font in use: "Main Menu Group {gr0}" is wider than the
// design position allows for in most fonts but the old dialog font.  A
// position the user dragged (a stored "SpLft") stays as it is.
void frmMain::WidenTreeForNewMenu() {
    if (!Settings::Get(QStringLiteral("SpLft")).isEmpty()) return;
    long texts = 0;
    for (QTreeWidgetItemIterator it(tvTreeView); *it; ++it) {
        int depth = tvTreeView->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        const int picture = (*it)->icon(0).isNull() ? 0 : tvTreeView->iconSize().width() + 4;
        texts = qMax<long>(texts, depth * tvTreeView->indentation() + picture +
                                      tvTreeView->fontMetrics().horizontalAdvance((*it)->text(0)) + 8);
    }
    const long left = (texts + 2 * tvTreeView->frameWidth()) * L.TwipsPerPixelX + 120;
    if (left <= L.imgSplitter.Left) return;
    L.imgSplitter.Left = left;
    KeepTreeShare(L.imgSplitter.Left, normalScaleWidth_);
}

void frmMain::OpenCommandLine(bool& projectOpened) {
    QString line = Module1::Command();
    if (line.isEmpty()) return;
    line = line.trimmed();
    if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"')) line = line.mid(1, line.size() - 2);

    if (Constants::FPMode) {
        // The host task runs in the wait window with the whole command line.
        prctlMenu->LeaveCell();
        MinimizeHostWindow(QStringLiteral("Microsoft FrontPage"));
        frmWait wait(this);
        wait.c = line;
        wait.loadProcedure = QStringLiteral("FormActivate");
        ModalForms::ShowModal(wait);
        projectOpened = true;
        CreatePreviewFile();
        return;
    }
    if (line.isEmpty()) return;
    const QString path = QDir::isAbsolutePath(FileHandling::ToLocalSeparators(line))
                             ? line
                             : QDir::current().absoluteFilePath(line);
    const QFileInfo info(FileHandling::ToLocalSeparators(path));
    if (info.isFile()) {
        const int cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        const QString folder = cut < 0 ? QString() : path.left(cut);
        const QString fileName = path.mid(cut + 1);
        // Only the new menu of the start-up is there, no project of the user's.
        if (OpenProject(folder, fileName, false)) UpdateMRUList(folder, fileName);
        CreatePreviewFile();
        projectOpened = true;
    } else if (info.isDir()) {
        Constants::SiteRootFolder = FileHandling::AddBackslash(path);
    }
}

// ---------------------------------------------------------------- keys

void frmMain::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        Form_KeyDown(KeyF5, 0);
        return;
    }
    // F1 that no control took for a help topic of its own opens the help contents.
    if (e->matches(QKeySequence::HelpContents)) {
        mnuHelpContents_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmMain::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == KeyF5) ButtonBar_Click(12);
}

// ---------------------------------------------------------------- closing

void frmMain::closeEvent(QCloseEvent* e) {
    bool cancel = false;
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        e->ignore();
        return;
    }
    Form_Unload(cancel);
    e->accept();
}

void frmMain::Form_QueryUnload(bool& cancel, int /*unloadMode*/) {
    CommitPropertyEdits();
    if (Constants::IsDirty && AskSaveOnClose) {
        const int answer =
            ShowMessageBox(QStringLiteral("Do you want to save the changes you made to the menu you are currently "
                                          "editing?"),
                           vbYesNoCancel | vbExclamation, QStringLiteral("Orvanta"));
        if (answer == vbCancel) {
            cancel = true;
        } else if (answer == vbYes) {
            if (Constants::FPMode)
                mnuToolsGenerateMenu_Click();
            else
                mnuFileSave_Click();
            // A save that did not happen keeps the window open.
            if (Constants::IsDirty) cancel = true;
        }
    }
    if (!cancel && !IsLegacyWindows) Unhook();
}

void frmMain::Form_Unload(bool& /*cancel*/) {
    if (unloaded_) return;
    unloaded_ = true;
    // The other windows close first, the most recent first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->hide();
    if (!isMinimized()) {
        // A maximised window keeps the place it had before, and comes back maximised.
        const bool maximised = isMaximized() || isFullScreen();
        QRect frame = frameGeometry();
        if (maximised && normalGeometry().isValid()) {
            const QRect normal = normalGeometry();
            frame = QRect(normal.topLeft() - (geometry().topLeft() - frameGeometry().topLeft()),
                          normal.size() + (frameGeometry().size() - size()));
        }
        Settings::SaveLong(QStringLiteral("MainLeft"), frame.x() * L.TwipsPerPixelX);
        Settings::SaveLong(QStringLiteral("MainTop"), frame.y() * L.TwipsPerPixelY);
        Settings::SaveLong(QStringLiteral("MainWidth"), frame.width() * L.TwipsPerPixelX);
        Settings::SaveLong(QStringLiteral("MainHeight"), frame.height() * L.TwipsPerPixelY);
        Settings::SaveBool(QStringLiteral("MainMaximized"), maximised);
    }
    frmBrowserNew::Unload();
    frmHelpTips::Unload();
    frmBrowserOptions::Unload();
    frmProperties::Unload();
    frmLiveExamples::KeepLiveExamples = false;
    frmLiveExamples::Unload();
    frmCompileCompleted::Unload();
    Settings::SaveBool(QStringLiteral("InLineBroswer"), PreviewDocked);
    Settings::SaveLong(QStringLiteral("Spliter2"), L.imgSplitter2.Top);
    // The temporary files are shared by every instance: only the last one deletes them.
    if (CountWindowsByTitle(QStringLiteral("Orvanta PRO ver 4"), false) == 1) DeleteTemporaryFiles();
}

void frmMain::DeleteTemporaryFiles() {
    // The program folder is never written; everything temporary lies in the
    // previews' folder (the user's data folder, unless that is not the
    // user's own).  Without a data folder there is nothing to delete.
    if (Constants::AppDataFolder.isEmpty()) return;
    const QString base = Constants::PreviewFolder.isEmpty() ? Constants::UserDataFolder() : Constants::PreviewFolder;
    auto deleteFiles = [&](const QString& folder) {
        QDir dir(base + folder);
        if (!dir.exists()) return;
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) dir.remove(name);
    };
    auto deleteFile = [&](const QString& file) { QFile::remove(base + file); };
    auto removeFolder = [&](const QString& folder) { QDir().rmdir(base + folder); };
    deleteFiles(QStringLiteral("/Theme Gallery/orvdata"));
    deleteFile(QStringLiteral("/Theme Gallery/orvmenupath.gif"));
    deleteFile(QStringLiteral("/Theme Gallery/stylepreview.html"));
    deleteFile(QStringLiteral("/Theme Gallery/stylepreview.js"));
    deleteFile(QStringLiteral("/Theme Gallery/stylepreview2.html"));
    deleteFile(QStringLiteral("/Theme Gallery/stylepreview2.js"));
    removeFolder(QStringLiteral("/Theme Gallery/orvdata"));
    deleteFiles(QStringLiteral("/preview/orvdata"));
    removeFolder(QStringLiteral("/preview/orvdata"));
    deleteFiles(QStringLiteral("/preview"));
    removeFolder(QStringLiteral("/preview"));
    deleteFile(QStringLiteral("/mrp.html"));
    deleteFile(QStringLiteral("/rrp.html"));
}
