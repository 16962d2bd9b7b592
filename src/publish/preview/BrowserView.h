#pragma once
// The browser inside the preview panes, behind a small interface: the panes
// navigate it and hear of every completed navigation (of the page or of one
// of its frames) with the address loaded.  The program uses the browser
// engine; headless test programs install a view without one.
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;
class QWebEngineProfile;

class IBrowserView {
public:
    virtual ~IBrowserView() = default;
    virtual QWidget* Widget() = 0;
    // Loads a local path or a URL.
    virtual void Navigate(const QString& pathOrUrl) = 0;
    // The page or frame navigations that completed, with their addresses;
    // always called from the event loop, never from inside the engine.
    std::function<void(const QUrl&)> NavigateComplete;
};

namespace BrowserViews {
using Factory = std::function<std::unique_ptr<IBrowserView>(QWidget* parent)>;
// Replaces the browser engine's view (tests); an empty factory restores it.
void SetFactory(Factory factory);
std::unique_ptr<IBrowserView> Create(QWidget* parent);
// The previews' one browser profile: no cache, the embedded browser's
// identity, so that a compiled menu loads the same library file in every
// preview (the panes and the examples dialog).
QWebEngineProfile* PreviewProfile();
// A view without an engine: it remembers what it was asked to load.
std::unique_ptr<IBrowserView> CreateRecording(QWidget* parent);
} // namespace BrowserViews
