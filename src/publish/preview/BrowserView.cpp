#include "publish/preview/BrowserView.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "publish/EmbeddedBrowserIdentity.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(IBrowserView* view, QObject* parent) : QWebEnginePage(BrowserViews::PreviewProfile(), parent), view_(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        Q_UNUSED(type);
        // A menu link may point anywhere: the pane shows only local pages;
        // a web address opens in the user's browser instead.
        if (!url.isLocalFile() && url.scheme() != QLatin1String("about") && url.scheme() != QLatin1String("data")) {
            const QString address = url.toString();
            QTimer::singleShot(0, [address] { APIsConstants::OpenWithShell(address); });
            return false;
        }
        // A right-click request is answered by the pane, not loaded.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).fileName() == QLatin1String("rrp.html") &&
            url.hasQuery()) {
            notify(url);
            return false;
        }
        Q_UNUSED(isMainFrame);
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
};

class WebView final : public IBrowserView {
public:
    explicit WebView(QWidget* parent) : view_(new QWebEngineView(parent)) {
        auto* page = new PreviewPage(this, view_);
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
