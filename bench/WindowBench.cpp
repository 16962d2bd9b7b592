#include "WindowBench.h"

#include "RealKey.h"

#include "app/Module1.h"
#include "app/frmMain.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "editor/MenuEditor.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "platform/CommonDialog.h"
#include "publish/orvBrowser.h"
#include "toolkit/ModalForms.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>
#include <QWebEngineView>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace WindowBench {

namespace {

std::unique_ptr<frmMain> window;
QWebEngineView* bareView = nullptr;
QString barePage;
// The copied preview's text files as copied, holding the marker text in
// place of the edited item's text; each baseline load writes them anew with
// another text of the same length.
std::map<QString, QByteArray> bareTexts;
const QString Marker = QStringLiteral("Edited-0000000000");
int previewLoads = 0;    // the pane's finished page loads
int previewStarts = 0;   // and the loads it started
int bareLoads = 0;
int textCounter = 0;     // each edit and each baseline load shows a text of its own
bool summaryShown = false;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Notes the paints of the tree's rows and of the menu grid, and the moment
// both have painted since Reset; and the moment a key sent to the window
// (RealKey.h) has arrived.
class PaintWatch : public QObject {
public:
    bool Tree = false, Grid = false, KeyArrived = false;
    QElapsedTimer Clock;
    double StartCpu = 0;
    Wait Shown, Key;
    void Reset() {
        Tree = Grid = KeyArrived = false;
        Clock.start();
        StartCpu = threadCpuMs();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!KeyArrived && RealKey::Arrived(watched, event, window.get())) {
            KeyArrived = true;
            Key = {Clock.nsecsElapsed() / 1e9, threadCpuMs() - StartCpu};
        }
        if (event->type() == QEvent::Paint && !(Tree && Grid)) {
            if (watched == window->tvTreeView->viewport()) Tree = true;
            if (watched == window->prctlMenu || window->prctlMenu->isAncestorOf(qobject_cast<QWidget*>(watched)))
                Grid = true;
            if (Tree && Grid) Shown = {Clock.nsecsElapsed() / 1e9, threadCpuMs() - StartCpu};
        }
        return false;
    }
};
PaintWatch* paints = nullptr;

void watchLoads(QWebEngineView* view, int& count) {
    QObject::connect(view, &QWebEngineView::loadFinished, view, [&count](bool) { ++count; });
}

// The first item of the main menu, whose text row the edits change as a typed cell edit does.
void selectFirstItem() {
    QTreeWidgetItem* main = window->tvTreeView->topLevelItem(0);
    if (main && main->childCount() > 0 && window->tvTreeView->currentItem() != main->child(0))
        window->tvTreeView->setCurrentItem(main->child(0));
}

// A text of the marker's length that no edit or load of this run has shown.
QString freshText() {
    return QStringLiteral("Edited-%1").arg(qint64(QCoreApplication::applicationPid()) * 100000 + ++textCounter, 10, 10,
                                           QLatin1Char('0'));
}

// The elements of the page's first frame (where the preview's menu lives);
// -1 when the page cannot say.
int frameElements(QWebEngineView* view) {
    int count = -1;
    bool answered = false;
    view->page()->runJavaScript(
        QStringLiteral("(function(){var f=window.frames[0];return f&&f.document?f.document.getElementsByTagName('*').length:-1;})()"),
        [&](const QVariant& v) {
            count = v.toInt();
            answered = true;
        });
    WaitUntil([&] { return answered; }, 2000);
    return count;
}

// Until the page in the view has stopped changing: the menu library builds
// the groups' items in short slices after the load, and what one figure's
// page still builds is not part of the next figure.
void untilPageQuiet(QWebEngineView* view) {
    int last = frameElements(view), same = 0;
    for (int polls = 0; polls < 200 && same < 3; ++polls) {
        QDeadlineTimer pause(50);
        while (!pause.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const int now = frameElements(view);
        same = now == last ? same + 1 : 0;
        last = now;
    }
}

// Until the preview pane has no load going and has started none for a
// moment (a preview build waits for the events queued before it), and the
// pages of the pane and of the bare view have done their own work: what
// another figure left either doing is not part of the next one.
void settle() {
    for (int tries = 0; tries < 20; ++tries) {
        WaitUntil([] { return previewStarts == previewLoads; });
        const int started = previewStarts;
        QDeadlineTimer idle(150);
        while (!idle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (previewStarts == started && previewStarts == previewLoads) break;
    }
    untilPageQuiet(window->orvBrowser1->findChild<QWebEngineView*>());
    if (bareView) untilPageQuiet(bareView);
}

// A place for a window of that size on the main window's screen that the
// main window does not cover: below it, else right of it, else the screen's
// bottom right corner.
QPoint besideTheWindow(const QSize& size) {
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    for (const QPoint& at : {QPoint(frame.left(), frame.bottom() + 1), QPoint(frame.right() + 1, frame.top())})
        if (screen.contains(QRect(at, size))) return at;
    return screen.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1);
}

} // namespace

void Ensure() {
    if (window) return;
    Module1::SetCommandArguments({});
    // As the program starts: a new submenu gets its first item (generating the projects turned that off).
    TreeEditor::AddFirstItemToSubmenu = true;
    ModalForms::SetHandler([](QDialog& form) {
        if (form.objectName().startsWith(QLatin1String("frmCompileCompleted"))) summaryShown = true;
        return int(QDialog::Rejected);
    });
    Settings::Save(QStringLiteral("DontShowCompileWarningDialog2"), QStringLiteral("1"));
    window = std::make_unique<frmMain>();
    window->Load();
    window->show();
    window->Form_Activate();
    paints = new PaintWatch;
    window->tvTreeView->viewport()->installEventFilter(paints);
    qApp->installEventFilter(paints);
    previewLoads = previewStarts = 0;
    auto* pane = window->orvBrowser1->findChild<QWebEngineView*>();
    watchLoads(pane, previewLoads);
    QObject::connect(pane, &QWebEngineView::loadStarted, pane, [] { ++previewStarts; });
    if (!WaitUntil([] { return window->isVisible() && paints->Tree; }))
        std::fprintf(stderr, "the main window did not paint\n");
    std::fprintf(stderr, "the window's figures run on the \"%s\" platform%s\n",
                 qPrintable(QGuiApplication::platformName()),
                 QGuiApplication::platformName() == QLatin1String("xcb") ? "" : " (not an X server: paints cost nothing)");
    WaitForPreview();
}

void Close() {
    if (!window) return;
    qApp->removeEventFilter(paints);
    delete paints;
    paints = nullptr;
    delete bareView;
    bareView = nullptr;
    window.reset();
    MainForm = nullptr;
    CommonDialog::SetHandler({});
    ModalForms::SetHandler({});
    QCoreApplication::processEvents();
}

void StartWait() { paints->Reset(); }

Wait KeyTaken() {
    paints->KeyArrived = false;
    RealKey::Send(window.get());
    if (!WaitUntil([] { return paints->KeyArrived; })) std::fprintf(stderr, "the key sent at the command's return did not arrive\n");
    return paints->Key;
}

OpenWaits Open(const QString& path) {
    // The wait starts when the chooser closes.  While it is open its own event
    // loop paints what the command changed before showing it (the tab).
    CommonDialog::SetHandler([path](const CommonDialog&, CommonDialog::Mode) {
        QCoreApplication::sendPostedEvents();
        window->repaint();
        paints->Reset();
        return std::optional<QString>(path);
    });
    // The edits of other rounds are not kept: the question to save them is answered No.
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) {
        return r.Buttons.contains(APIsConstants::vbNo) ? int(APIsConstants::vbNo) : r.DefaultAnswer;
    });
    settle();
    const int loadsBefore = previewLoads;
    window->mnuFileOpen_Click();
    // The user presses a key the moment the command returns: the open is
    // over for him when the window takes it, behind what the command left
    // queued (the preview build), and when what it shows has painted.
    const Wait key = KeyTaken();
    OpenWaits waits;
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) { return r.DefaultAnswer; });
    if (!WaitUntil([] { return paints->Tree && paints->Grid; })) std::fprintf(stderr, "the opened project did not paint\n");
    waits.Ready = key.WallSeconds >= paints->Shown.WallSeconds ? key : paints->Shown;
    waits.Painted = paints->Shown;
    if (!WaitUntil([loadsBefore] { return previewLoads > loadsBefore; }))
        std::fprintf(stderr, "the preview of the opened project did not load\n");
    waits.Loaded = {paints->Clock.nsecsElapsed() / 1e9, threadCpuMs() - paints->StartCpu};
    QCoreApplication::processEvents();
    return waits;
}

bool WaitForPreview() {
    // A load that finished, and no other one asked for since.
    const int before = previewLoads;
    const bool loaded = WaitUntil([before] { return previewLoads > before; });
    QCoreApplication::processEvents();
    return loaded;
}

EditWaits EditItemText() {
    // The choice of the item and the settling are not the edit's.
    selectFirstItem();
    settle();
    const int before = previewLoads;
    const QString text = freshText();
    EditWaits waits;
    QElapsedTimer clock;
    clock.start();
    const double startCpu = threadCpuMs();
    window->prctlItem->SetProperty(0, 1, text);
    emit window->prctlItem->Change(0);
    waits.Command = {clock.nsecsElapsed() / 1e9, threadCpuMs() - startCpu};
    if (!WaitUntil([before] { return previewLoads > before; })) std::fprintf(stderr, "the preview did not reload\n");
    waits.Loaded = {clock.nsecsElapsed() / 1e9, threadCpuMs() - startCpu};
    return waits;
}

void CopyPreviewPage(const QString& folder) {
    // The page as an edit leaves it, with the marker for the edited text.
    settle();
    const int before = previewLoads;
    selectFirstItem();
    window->prctlItem->SetProperty(0, 1, Marker);
    emit window->prctlItem->Change(0);
    window->CreatePreviewFile();
    const QString from = Constants::UserDataFolder() + QStringLiteral("/preview");
    QDir(folder).removeRecursively();
    bareTexts.clear();
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString to = folder + file.mid(from.size());
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
        QFile copied(to);
        if (copied.open(QIODevice::ReadOnly))
            if (const QByteArray bytes = copied.readAll(); bytes.contains(Marker.toLatin1())) bareTexts[to] = bytes;
    }
    if (bareTexts.empty()) std::fprintf(stderr, "the preview page does not hold the edited text\n");
    barePage = folder + QStringLiteral("/main.html");
    WaitUntil([before] { return previewLoads > before; });
    if (!bareView) {
        bareView = new QWebEngineView;
        bareView->setPage(new QWebEnginePage(window->orvBrowser1->findChild<QWebEngineView*>()->page()->profile(),
                                             bareView));
        // As large as the pane's view, whose load it stands for, on the same
        // screen, beside the main window rather than over it (a window
        // covered paints less).
        const QWidget* pane = window->orvBrowser1->findChild<QWebEngineView*>();
        bareView->resize(pane->size());
        bareView->move(besideTheWindow(pane->size()));
        bareView->show();
        watchLoads(bareView, bareLoads);
    }
    LoadPreviewPage();
}

Wait LoadPreviewPage() {
    settle();
    // New bytes, as an edit's page has: the marker replaced by a text of its own.
    const QByteArray text = freshText().toLatin1();
    QElapsedTimer clock;
    clock.start();
    const double startCpu = threadCpuMs();
    for (const auto& [file, bytes] : bareTexts) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(bytes).replace(Marker.toLatin1(), text));
    }
    const int before = bareLoads;
    bareView->load(QUrl::fromLocalFile(barePage));
    if (!WaitUntil([before] { return bareLoads > before; })) std::fprintf(stderr, "the bare page did not load\n");
    return {clock.nsecsElapsed() / 1e9, threadCpuMs() - startCpu};
}

Wait ImportProject(const QString& path) {
    CommonDialog::SetHandler([path](const CommonDialog&, CommonDialog::Mode) {
        QCoreApplication::sendPostedEvents();
        window->repaint();
        StartWait();
        return std::optional<QString>(path);
    });
    settle();
    window->mnuFileImport_Click();
    const Wait key = KeyTaken();
    CommonDialog::SetHandler({});
    return key;
}

void Compile(const QString& siteFolder) {
    QDir().mkpath(siteFolder);
    Constants::SiteRootFolder = siteFolder;
    summaryShown = false;
    // Questions take their default answer, except that the menu file of the last round is replaced.
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) {
        return r.Buttons.contains(APIsConstants::vbYes) ? int(APIsConstants::vbYes) : r.DefaultAnswer;
    });
    window->mnuToolsCompileMenu_Click();
    APIsConstants::SetMessageBoxHandler([](const APIsConstants::MessageBoxRequest& r) { return r.DefaultAnswer; });
    if (!summaryShown) std::fprintf(stderr, "the compile showed no summary\n");
}

} // namespace WindowBench
