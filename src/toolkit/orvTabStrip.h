#pragma once
// The program's owner-drawn tab strip: a row (or column) of tabs beside a page
// area, painted with edges, solid fills and a gradient on the selected tab.
// Tabs are numbered from 1.  A press on a tab (any mouse button) or the arrow
// keys select a tab; every assignment of SelectedTab, also of the tab already
// selected, raises TabClick with the previous and the selected tab.  A tab
// out of range is clamped, and TabClick reports the clamped tab, so hosts
// never see a tab that does not exist.  Geometry is in pixels.
#include "toolkit/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPainter;

class orvTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit orvTabStrip(QWidget* parent = nullptr);

    qint32 ScaleMode() const { return 1; }
    qint32 TextColor() const { return textColor_; }
    void setTextColor(qint32 color);
    qint32 TextColorActive() const { return textColorActive_; }
    void setTextColorActive(qint32 color);
    qint32 TabColor() const { return tabColor_; }
    void setTabColor(qint32 color);
    qint32 TabColorActive() const { return tabColorActive_; }
    void setTabColorActive(qint32 color);
    const QFont& TabFont() const { return tabFont_; }
    void setTabFont(const QFont& font);
    const QFont& TabFontActive() const { return tabFontActive_; }
    void setTabFontActive(const QFont& font);
    // Caption of tab n (1 to Tabs); outside that range error 9, nothing changes.
    QString Caption(int n) const;
    void setCaption(int n, const QString& caption);
    // 0-7: tabs along the top, bottom, left or right side (others ignored).
    qint32 Style() const { return style_; }
    void SetStyle(qint32 style);
    // 0-8: caption placement in a 3 x 3 grid (others ignored).
    qint32 CaptionAlignment() const { return captionAlignment_; }
    void setCaptionAlignment(qint32 alignment);
    qint32 TabsWidth() const { return tabsWidth_; }
    void setTabsWidth(qint32 pixels);
    qint32 TabsHeight() const { return tabsHeight_; }
    void setTabsHeight(qint32 pixels);
    qint16 Tabs() const { return tabs_; }
    void setTabs(qint16 count);
    qint16 SelectedTab() const { return selectedTab_; }
    void setSelectedTab(int tab);
    bool UseFocusRect() const { return useFocusRect_; }
    void setUseFocusRect(bool on);

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    const QSet<QString>& ChangedProperties() const { return changed_; }

    // Hit rectangles (left, top, right, bottom included), index 0 for tab 1;
    // valid after a DrawTabs.
    const std::vector<QRect>& TabRects() const { return tabRects_; }
    const QImage& Surface() const { return surface_; }
    void DrawTabs();

    // The vertical (or horizontal) gradient of the selected tab, from the
    // second colour at the bottom (right) towards the first.
    static void DrawGradient(QPainter& surface, QRect rect, qint32 firstColor, qint32 secondColor, bool vertical);

signals:
    void TabClick(int& previousTab, int& newTab);
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void mark(const QString& key);
    int hitTab(QPoint at) const;

    qint32 tabsWidth_ = 70;
    qint32 tabsHeight_ = 20;
    qint16 selectedTab_ = 1;
    qint16 tabs_ = 2;
    qint16 style_ = 0;
    qint16 captionAlignment_ = 4;
    bool useFocusRect_ = false;
    QStringList captions_;  // index 0 for tab 1
    QFont tabFont_;
    QFont tabFontActive_;
    qint32 tabColor_ = qint32(0x80000010);
    qint32 tabColorActive_ = qint32(0x8000000F);
    qint32 textColor_ = qint32(0x80000014);
    qint32 textColorActive_ = qint32(0x80000012);
    bool focus_ = false;
    std::vector<QRect> tabRects_;
    QImage surface_;
    QSet<QString> changed_;
};
