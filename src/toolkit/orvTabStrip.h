#pragma once
// The view tab strip: tab headers over a panel that the work areas lie on.
// Tabs are numbered from 1.  Setting SelectedTab to another tab, or clicking
// one, raises TabClick with the previous and the new tab.
#include <QWidget>

class QTabBar;

class orvTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit orvTabStrip(QWidget* parent = nullptr);

    void AddTab(const QString& caption);
    int SelectedTab() const;
    void setSelectedTab(int tab);
    QTabBar* Bar() const { return bar_; }

signals:
    // previous and new tab; the handlers may change the numbers they get.
    void TabClick(int& previousTab, int& newTab);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QTabBar* bar_;
    int current_ = 1;
    bool settingTab_ = false;
};
