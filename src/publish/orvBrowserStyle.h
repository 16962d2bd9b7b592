#pragma once
// The style preview pane of the style tab.
#include "publish/TitledPane.h"

#include <memory>

class IBrowserView;
class QLabel;

class orvBrowserStyle : public TitledPane {
    Q_OBJECT
public:
    explicit orvBrowserStyle(QWidget* parent = nullptr);
    ~orvBrowserStyle() override;

    // Loads the style preview page.
    void Navigate(const QString& pathOrUrl);
    // The footer names the styles shown: the group and the item style while
    // a group style is selected, else the item style alone.
    void PrintFooter(const QString& groupStyle, const QString& itemStyle);
    QString FooterText() const;
    QString LoadedPage() const { return page_; }

signals:
    void OnChangeBGColor();
    void OnClose();
    void OnSwitch();

private:
    std::unique_ptr<IBrowserView> browser_;
    QLabel* footer_;
    QString page_;
};
