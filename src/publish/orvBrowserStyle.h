#pragma once
// The style preview pane of the style tab: the style preview page in a
// browser between a title strip and a footer strip that names the styles
// shown.  Shortly after each page has loaded it deletes the style preview's
// temporary files.
#include "publish/TitledPane.h"

#include <memory>

class IBrowserView;
class QTimer;
class QUrl;
class orvButton;
class StyleFooter;

class orvBrowserStyle : public TitledPane {
    Q_OBJECT
public:
    explicit orvBrowserStyle(QWidget* parent = nullptr);
    ~orvBrowserStyle() override;

    // Loads the page; the clean-up waits for this page to load.
    void Navigate(const QString& pathOrUrl);
    // The footer names the styles shown: the group and the item style while
    // a group style is selected, else the item style alone.
    void PrintFooter(const QString& groupStyle, const QString& itemStyle);
    QString FooterText() const;
    QString LoadedPage() const { return page_; }
    IBrowserView* Browser() const { return browser_.get(); }
    QTimer* Timer1() const { return timer_; }

    // A completed navigation: the clean-up follows 1.5 s later.
    void Browser_NavigateComplete(const QUrl& url);
    // Deletes the style preview's temporary files (the clean-up timer's work).
    void Timer1_Timer();
    void btnOptions_Click();

signals:
    void OnClose();
    void OnSwitch();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<IBrowserView> browser_;
    StyleFooter* footer_;
    orvButton* btnOptions;
    QTimer* timer_;
    QString page_;
};
