/*
 * Drives the preview pane around one callback: a completed navigation reaches
 * Browser_NavigateComplete, which either treats the address as a right-click request or just
 * starts the clean-up countdown. When the countdown ends, the preview files are deleted, so they
 * have to be written again before the page can be reloaded. The working folder, the outdated flag
 * and the open submenus list are static data shared by all panes, while the timer, page and status
 * text belong to one pane.
 */
#include "publish/orvBrowser.h"

#include "base/Constants.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "publish/frmBrowserOptions.h"
#include "publish/preview/BrowserView.h"
#include "publish/preview/PreviewFiles.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

QString Constants::PreviewFolder;
bool Constants::PreviewOutdated = false;
// Emptied when a right-click request arrives and filled again once that request is accepted.
QString orvBrowser::PreviewOpenSubmenus;

namespace {
constexpr int CleanUpMs = 1000;
constexpr int HintMs = 2000;

// A request of the preview's menu script: the page "rrp.html" of the
// working folder, with the element's node key and the open submenus.
struct RightClickRequest {
    bool IsRequest = false;   // an address of the right-click page
    bool Valid = false;       // a key naming an element and a well-formed list
    QString Key;
    QString OpenSubmenus;
};

// Splits a request address into its parts. "rrp.html?x=1&n=S12&m=3!7!" gives the key "S12" and the
// list "3!7!". IsRequest is set before the checks, so the caller can tell a refused request from
// an ordinary page.
RightClickRequest readRequest(const QUrl& url) {
    RightClickRequest r;
    // The whole address decoded (toString refuses to decode fully).
    const QString address = QUrl::fromPercentEncoding(url.toEncoded());
    const qsizetype at = address.indexOf(QLatin1String("rrp.html?"));
    if (at < 0) return r;
    r.IsRequest = true;
    // Only the working folder's own page speaks for the preview.
    const QString expected = QDir::cleanPath(Constants::PreviewFolder + QStringLiteral("/rrp.html"));
    // The empty test matters: without a working folder the expected path would shrink to
    // "/rrp.html".
    if (!url.isLocalFile() || Constants::PreviewFolder.isEmpty() || QDir::cleanPath(url.toLocalFile()) != expected)
        return r;
    const qsizetype n = address.indexOf(QLatin1String("&n="), at);
    const qsizetype m = address.indexOf(QLatin1String("&m="), at);
    // "&n=" has to come before "&m=", since the key is the text between them: for "&n=S12&m=" the
    // marks are 6 apart, leaving 3 characters.
    if (n < 0 || m < 0 || m < n) return r;
    r.Key = address.mid(n + 3, m - n - 3);
    r.OpenSubmenus = address.mid(m + 3);
    // The list goes into the next page's script: digits and "!" only.
    static const QRegularExpression key(QStringLiteral("^[MSI][0-9]+$"));
    // An empty list passes, as does "3!7!"; "3!7" fails because its last number lacks the closing
    // mark.
    static const QRegularExpression list(QStringLiteral("^([0-9]+!)*$"));
    r.Valid = key.match(r.Key).hasMatch() && list.match(r.OpenSubmenus).hasMatch() &&
              TreeEditor::tvTreeView().Find(r.Key) != nullptr;
    return r;
}
} // namespace

// PreviewFolder is empty until a preview has been written; the user data folder stands in until
// then.
QString PreviewMainPage() {
    const QString folder = Constants::PreviewFolder.isEmpty() ? Constants::UserDataFolder() : Constants::PreviewFolder;
    return folder + QStringLiteral("/preview/main.html");
}

// Members are initialised in the order the header declares them, so BrowserUpdated must stay
// declared ahead of the label and buttons that take it as parent.
orvBrowser::orvBrowser(QWidget* parent)
    : TitledPane(QStringLiteral("Menu Preview"), parent), BrowserUpdated(new QWidget(Content())),
      statusLabel_(new QLabel(BrowserUpdated)), btnRefresh(new orvButton(0, BrowserUpdated)),
      btnOptions(new orvButton(0, BrowserUpdated)), timer_(new QTimer(this)) {
    browser_ = BrowserViews::Create(Content());
    browser_->NavigateComplete = [this](const QUrl& url) { Browser_NavigateComplete(url); };
    BrowserUpdated->setObjectName(QStringLiteral("BrowserUpdated"));
    BrowserUpdated->setAutoFillBackground(true);
    // The selector matches the object name set above, which keeps the colour off the child
    // widgets; renaming the strip means changing both.
    BrowserUpdated->setStyleSheet(QStringLiteral("#BrowserUpdated { background:#9AA6BB; }"));
    statusLabel_->setObjectName(QStringLiteral("lblStatus"));
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setText(QStringLiteral("Refresh"));
    btnRefresh->setToolTip(QStringLiteral("Refresh Preview"));
    btnOptions->setObjectName(QStringLiteral("btnOptions"));
    btnOptions->setText(QStringLiteral("Options"));
    btnOptions->setToolTip(QStringLiteral("Preview Options"));
    auto* strip = new QHBoxLayout(BrowserUpdated);
    strip->setContentsMargins(17, 2, 3, 2);
    strip->addWidget(statusLabel_, 1);
    strip->addWidget(btnRefresh);
    strip->addWidget(btnOptions);
    auto* col = new QVBoxLayout(Content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(browser_->Widget(), 1);
    col->addWidget(BrowserUpdated);

    timer_->setSingleShot(true);
    timer_->setInterval(CleanUpMs);
    connect(timer_, &QTimer::timeout, this, &orvBrowser::Timer1_Timer);
    connect(btnRefresh, &orvButton::Click, this, &orvBrowser::btnRefresh_Click);
    connect(btnOptions, &orvButton::Click, this, &orvBrowser::btnOptions_Click);
    connect(this, &TitledPane::closeClicked, this, &orvBrowser::OnCloseWindow);
    connect(this, &TitledPane::minimizeClicked, this, &orvBrowser::OnMinimize);
    connect(this, &TitledPane::maximizeClicked, this, &orvBrowser::OnMaximize);
    connect(this, &TitledPane::detachClicked, this, &orvBrowser::OnDetach);
    connect(this, &TitledPane::switchClicked, this, &orvBrowser::OnSwitch);
    // Keeps a right-click on the pane from being passed to its parents as a context menu event;
    // the element popups come from Browser_NavigateComplete instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
    paintStatus();
}

orvBrowser::~orvBrowser() {
    // What the pane loaded is no longer needed on disk.
    Timer1_Timer();
}

bool orvBrowser::IsOutdated() const { return Constants::PreviewOutdated; }

// Stops a countdown left from the previous page, which could otherwise delete files while the new
// page is still loading. The completed navigation starts it again. The outdated flag is left as it
// is.
void orvBrowser::Navigate(const QString& pathOrUrl) {
    timer_->stop();
    page_ = pathOrUrl;
    browser_->Navigate(pathOrUrl);
}

void orvBrowser::SetOutdated() {
    Constants::PreviewOutdated = true;
    paintStatus();
}

// Loads what is on disk and writes nothing itself, so the preview files must exist by now. The
// flag is cleared before paintStatus, which picks its text from it.
void orvBrowser::RefreshPreview() {
    timer_->stop();
    page_ = PreviewMainPage();
    browser_->Navigate(page_);
    Constants::PreviewOutdated = false;
    paintStatus();
}

// The outdated warning wins over the other texts. The right-click invitation needs requests
// enabled, FPMode off and AutoRefresh non-zero; otherwise the strip just says the preview is
// updated.
void orvBrowser::paintStatus() {
    QString colour = QStringLiteral("#E3ECFF");
    bool bold = true;
    if (Constants::PreviewOutdated) {
        status_ = QStringLiteral("Preview needs update!");
        colour = QStringLiteral("#C04000");
    } else if (!NoRightClick && !Constants::FPMode && Constants::AutoRefresh != 0) {
        status_ = QStringLiteral("Right-click on items to build your menu");
        bold = false;
    } else {
        status_ = QStringLiteral("Preview is updated");
    }
    statusLabel_->setText(status_);
    statusLabel_->setStyleSheet(QStringLiteral("color:%1; font-weight:%2;").arg(colour, bold ? "bold" : "normal"));
    btnRefresh->setVisible(true);
}

// Each path out of here restarts the countdown, so a page that loads in several frames is cleaned
// up one delay after its last completed navigation, not its first.
void orvBrowser::Browser_NavigateComplete(const QUrl& url) {
    const auto restart = [this] {
        timer_->stop();
        timer_->start();
    };
    if (NoRightClick || Constants::FPMode) return restart();
    const RightClickRequest request = readRequest(url);
    if (!request.IsRequest) return restart();
    QToolTip::hideText();
    // Cleared before the request is judged, so a refused one does not leave the previous list
    // behind.
    orvBrowser::PreviewOpenSubmenus.clear();
    if (!request.Valid) return restart();
    // An outdated preview may show elements that no longer match the tree, so the user gets a hint
    // instead of a selection.
    if (Constants::PreviewOutdated) {
        showHint();
        return restart();
    }
    if (MainHost()) {
        MainHost()->SelectTab(1);
        // Set before SelectNode, so anything that call triggers already finds this request's list.
        orvBrowser::PreviewOpenSubmenus = request.OpenSubmenus;
        MainHost()->SelectNode(request.Key);
        MainHost()->setSubmenuActions();
        browser_->Widget()->setFocus();
        switch (request.Key.at(0).unicode()) {
        case 'M': MainActions::ShowPopup(QStringLiteral("mnuMenuPopup")); break;
        case 'S': MainActions::ShowPopup(QStringLiteral("mnuSubmenuPopup")); break;
        case 'I': MainActions::ShowPopup(QStringLiteral("mnuItemPopup")); break;
        default: break;
        }
        browser_->Widget()->setFocus();
    }
    restart();
}

void orvBrowser::showHint() {
    QToolTip::showText(QCursor::pos(), QStringLiteral("To right-click your menu please press the \"Refresh\" button first"),
                       this, QRect(), HintMs);
}

// Also called directly by the destructor, when a countdown may still be running, hence the stop.
void orvBrowser::Timer1_Timer() {
    timer_->stop();
    PreviewFiles::DeleteMenuPreviewFiles(Constants::PreviewFolder);
}

// ManualPreviewRefresh is true just while CreatePreviewFile runs. The files are written before
// RefreshPreview loads them, as the clean-up may have deleted the earlier ones; without a main
// window the page is simply reloaded.
void orvBrowser::btnRefresh_Click() {
    Constants::ManualPreviewRefresh = true;
    if (MainHost()) MainHost()->CreatePreviewFile();
    Constants::ManualPreviewRefresh = false;
    RefreshPreview();
}

void orvBrowser::btnOptions_Click() {
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    options->FixBGColorControls(false);
    // It opens upward from the status strip, near the right edge of the
    // window that holds the pane (of the pane itself in the style tab).
    const QWidget* edge = objectName() == QLatin1String("StyleBroswer2") ? static_cast<const QWidget*>(this) : window();
    const int right = edge->mapToGlobal(QPoint(edge->width(), 0)).x() - 8;
    const QPoint strip = BrowserUpdated->mapToGlobal(QPoint(0, 0));
    // With the edge at x 1200, right is 1192; a window 300 wide and 250 high above a strip at y
    // 700 lands at 892, 450.
    options->move(right - options->width(), strip.y() - options->height());
    options->show();
    options->raise();
    options->activateWindow();
}

// The limit is in twips, 1440 to the inch, so the buttons disappear once the pane is lower than
// about a third of an inch.
void orvBrowser::resizeEvent(QResizeEvent* e) {
    TitledPane::resizeEvent(e);
    // A pane minimised to its title has no room for the status buttons.
    const bool room = HeightTwips() >= 500;
    btnRefresh->setVisible(room);
    btnOptions->setVisible(room);
}
