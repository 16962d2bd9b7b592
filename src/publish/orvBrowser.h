#pragma once
// The menu preview pane.  It shows the preview page of the working folder and
// a notice when the preview is out of date.  (A page viewer stands in for the
// browser engine until the preview subsystem puts one here.)
#include "publish/TitledPane.h"

class QLabel;

class orvBrowser : public TitledPane {
    Q_OBJECT
public:
    explicit orvBrowser(QWidget* parent = nullptr);

    // True switches off the pane's right-click menu.
    bool NoRightClick = false;

    // Marks the preview out of date: "Preview needs update!".
    void SetOutdated();
    // Reloads the preview page.
    void RefreshPreview();

    bool IsOutdated() const { return outdated_; }
    QString LoadedPage() const { return page_; }

signals:
    void OnCloseWindow();
    void OnMinimize();
    void OnMaximize();
    void OnDetach();
    void OnSwitch();

private:
    QLabel* notice_;
    QLabel* view_;
    bool outdated_ = false;
    QString page_;
};

// The page every menu preview shows: "preview/main.html" of the working folder.
QString PreviewMainPage();
