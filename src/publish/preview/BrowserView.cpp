#include "publish/preview/BrowserView.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "publish/EmbeddedBrowserIdentity.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The user's own clicks and keys in a view and the widgets the engine puts
// into it.  The engine tells a link the user clicked from one a script
// follows only by the navigation's kind, and it gives the kind of a click
// (LinkClicked) to a script's jump after the page has loaded too; what the
// user did is known here alone.
class UserActivation : public QObject {
public:
    explicit UserActivation(QWidget* view) : QObject(view) { watch(view); }
    // True, once, for the first navigation asked for within a moment of the
    // user's click or Enter (or Space, which presses a focused button).
    bool Take() {
        const bool recent = since_.isValid() && !since_.hasExpired(WindowMs);
        since_.invalidate();
        return recent;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
            break;
        case QEvent::MouseButtonRelease:
            // The buttons that follow a link; the right one opens no link.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) since_.start();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) since_.start();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    // Long enough for a busy engine to pass the click's navigation on.
    static constexpr qint64 WindowMs = 2000;
    QElapsedTimer since_;
};

class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(IBrowserView* view, UserActivation* activation, QObject* parent)
        : QWebEnginePage(BrowserViews::PreviewProfile(), parent), view_(view), activation_(activation) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool /*isMainFrame*/) override {
        // The pane shows only local pages.  A web address that the user opens
        // by clicking a link (of the page or of one of the preview's frames,
        // where the menu lives) goes to the user's browser; anything else that
        // leads to the web (a frame's own address, a script, a redirect, a
        // timer) is refused and opens nothing.
        if (!url.isLocalFile() && url.scheme() != QLatin1String("about") && url.scheme() != QLatin1String("data")) {
            if (type == NavigationTypeLinkClicked && activation_->Take()) {
                const QString address = url.toString();
                QTimer::singleShot(0, [address] { APIsConstants::OpenWithShell(address); });
            }
            return false;
        }
        // A right-click request is answered by the pane, not loaded.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).fileName() == QLatin1String("rrp.html") &&
            url.hasQuery()) {
            notify(url);
            return false;
        }
        return true;
    }

public:
    void notify(const QUrl& url) {
        QPointer<QWebEnginePage> self(this);
        QTimer::singleShot(0, this, [this, self, url] {
            if (self && view_->NavigateComplete) view_->NavigateComplete(url);
        });
    }

private:
    IBrowserView* view_;
    UserActivation* activation_;
};

class WebView final : public IBrowserView {
public:
    explicit WebView(QWidget* parent) : view_(new QWebEngineView(parent)) {
        auto* page = new PreviewPage(this, new UserActivation(view_), view_);
        view_->setPage(page);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(page, &QWebEnginePage::loadFinished, view_, [page](bool) { page->notify(page->url()); });
    }
    QWidget* Widget() override { return view_; }
    void Navigate(const QString& pathOrUrl) override {
        const QUrl url = QFileInfo(pathOrUrl).isAbsolute() ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
        view_->load(url);
    }

private:
    QWebEngineView* view_;
};

class RecordingView final : public IBrowserView {
public:
    explicit RecordingView(QWidget* parent) : label_(new QLabel(parent)) {
        label_->setAutoFillBackground(true);
        label_->setStyleSheet(QStringLiteral("background:white;"));
    }
    QWidget* Widget() override { return label_; }
    void Navigate(const QString& pathOrUrl) override { label_->setProperty("address", pathOrUrl); }

private:
    QLabel* label_;
};

BrowserViews::Factory& factory() {
    static BrowserViews::Factory f;
    return f;
}

} // namespace

namespace BrowserViews {
QWebEngineProfile* PreviewProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QStringLiteral("OrvantaPreview"));
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        EmbeddedBrowserIdentity::Apply(p);
        return p;
    }();
    return profile;
}

void SetFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<IBrowserView> Create(QWidget* parent) {
    if (factory()) return factory()(parent);
    return std::make_unique<WebView>(parent);
}

std::unique_ptr<IBrowserView> CreateRecording(QWidget* parent) { return std::make_unique<RecordingView>(parent); }
} // namespace BrowserViews
