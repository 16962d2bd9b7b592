#pragma once
// The menu preview pane: the preview page in a browser between a title strip
// and a status strip.  It tells whether the preview still shows the project,
// deletes the preview files once loaded, and turns a right-click on a menu
// element in the preview into a selection in the tree and its popup menu.
#include "publish/TitledPane.h"

#include <memory>

namespace Constants {
// The previews' working folder (the per-user data folder), set when a
// preview is written.
extern QString PreviewFolder;
// The menu previews no longer show the project.
extern bool PreviewOutdated;
} // namespace Constants

class IBrowserView;
class QLabel;
class QTimer;
class QUrl;
class orvButton;

class orvBrowser : public TitledPane {
    Q_OBJECT
public:
    // The submenus open at the last right-click in a preview ("3!7!").
    static QString PreviewOpenSubmenus;

    explicit orvBrowser(QWidget* parent = nullptr);
    ~orvBrowser() override;

    // True switches off the right-click requests and their invitation.
    bool NoRightClick = false;

    void Navigate(const QString& pathOrUrl);
    // Marks every menu preview out of date: "Preview needs update!".
    void SetOutdated();
    // Loads the preview page and marks the previews up to date.
    void RefreshPreview();

    bool IsOutdated() const;
    QString LoadedPage() const { return page_; }
    QString StatusText() const { return status_; }
    IBrowserView* Browser() const { return browser_.get(); }
    QTimer* Timer1() const { return timer_; }

    // A completed navigation of the browser (the page or a frame).
    void Browser_NavigateComplete(const QUrl& url);
    void btnRefresh_Click();
    void btnOptions_Click();
    // Deletes the preview's pages and scripts (the clean-up timer's work).
    void Timer1_Timer();

signals:
    void OnCloseWindow();
    void OnMinimize();
    void OnMaximize();
    void OnDetach();
    void OnSwitch();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void paintStatus();
    void showHint();
    std::unique_ptr<IBrowserView> browser_;
    QWidget* BrowserUpdated;
    QLabel* statusLabel_;
    orvButton* btnRefresh;
    orvButton* btnOptions;
    QTimer* timer_;
    QString page_;
    QString status_;
};

// The page every menu preview shows: "preview/main.html" of the working folder.
QString PreviewMainPage();
