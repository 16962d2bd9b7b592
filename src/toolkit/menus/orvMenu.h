#pragma once
// Icon menus: the popup menus of one window drawn with an icon column, an
// icon chosen by the item's caption, a check box, a highlight bar, the caption
// and the accelerator text in two aligned columns, and thin separators.  The
// items are made owner-drawn each time a popup opens and plain again when the
// menu loop ends.  The same object keeps the window at least 500 x 500 pixels
// and unloads the property dialogs when the window is minimised.
#include "toolkit/MSubclass.h"
#include "toolkit/menus/MenuDrawing.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QAction;
class QMenu;
class QPainter;
class DrawItemEvent;
class MeasureItemEvent;

class orvMenu : public ISubclass {
    Q_OBJECT
public:
    explicit orvMenu(QObject* parent = nullptr);
    ~orvMenu() override;

    // The images the icons come from; the icon size is their height.
    void SetImageList(const QList<QPixmap>& images);
    int IconSize() const { return iconSize_; }
    // The image index of a caption ("&" included), -1 when it has none.
    int IconIndex(const QString& caption) const { return icons_.value(caption, -1); }
    // Another index replaces the caption's entry; -1 removes it and raises 5
    // when there is none.
    void SetIconIndex(const QString& caption, int index);
    // Moves an icon to a command's new caption; nothing when the old caption has none.
    void IconItemCaptionChanged(const QString& oldCaption, const QString& newCaption);
    // Tells every icon menu that a command's text changed.
    static void CaptionChanged(const QString& oldText, const QString& newText);
    QFont Font() const { return metrics_.Font(); }
    // &H80000004 (the system menu colour) until set.
    qint32 MenuBackgroundColor() const { return menuBackColor_ == -1 ? qint32(0x80000004u) : menuBackColor_; }
    void SetMenuBackgroundColor(qint32 value) { menuBackColor_ = value; }

    void Attach(QWidget* window);
    void Detach();
    QWidget* Window() const { return window_; }

    long MsgResponse() override;
    void SetMsgResponse(long) override {}
    qintptr WindowProc(QObject* window, QEvent* message) override;

    // One record per item seen in this menu loop.
    struct ItemRecord {
        QPointer<QMenu> Popup;
        int Position = 0;
        QPointer<QAction> Action;
        // The item as it was before it became owner-drawn.
        QString SavedText;
        QVariant SavedData;
        bool SavedSeparator = false;
        int SavedMark = 0;
        QString Caption;
        QString AcceleratorText;
        QString Mnemonic;
        int WidestCaption = 0;
        int WidestAccelerator = 0;
    };
    const QList<ItemRecord>& Records() const { return records_; }
    int PopupsSeen() const { return static_cast<int>(popupsSeen_.size()); }
    int ItemHeightBase() const { return itemHeightBase_; }

private:
    void OnInitMenuPopup(QMenu* popup);
    bool RegisterPopup(QMenu* popup);
    int FindItemByPosition(QMenu* popup, int position) const;
    int AddItemRecord(QMenu* popup, int position, QAction* action);
    void StoreItemRecord(int record, QMenu* popup, int position, QAction* action);
    void RestoreMenuItems();
    qintptr OnMenuChar(QMenu* popup, QChar character) const;
    bool OnMeasureItem(MeasureItemEvent* e);
    bool OnDrawItem(DrawItemEvent* e);
    void ActionChanged(QAction* action);

    // Drawing, on the surface's painter.
    void FillGradient(QPainter& p, const QRect& r, qint32 first, qint32 second, bool vertical) const;
    void DrawIconColumn(QPainter& p, const QRect& r);
    void DrawHighlight(QPainter& p, const QRect& r);
    void DrawItemFrame(QPainter& p, int left, int top, int right, int bottom) const;
    void PaintMenuText(QPainter& p, const QString& text, const QRect& r, int flags, bool disabled) const;
    void PaintMenuIcon(QPainter& p, int index, int x, int y) const;
    void DrawIconState(QPainter& p, int index, int x, int y, int size, bool shadow) const;
    static qint32 BlendColor(qint32 first, qint32 second, int weight);

    orvMDC surface_;
    orvNCM metrics_;
    orvDBr ditherBrush_;
    QPointer<QWidget> window_;
    QSize previousMinimum_;
    qint32 menuBackColor_ = -1;
    QList<ItemRecord> records_;
    QList<QPointer<QMenu>> popupsSeen_;
    int itemHeightBase_ = 0;
    QHash<QString, int> icons_;
    QHash<QAction*, QMetaObject::Connection> actionWatch_;
    QList<QPixmap> images_;
    int iconSize_ = 0;
};
