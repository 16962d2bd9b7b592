#pragma once
// The program's push button: a picture instead of a system-drawn face, a
// one-pixel two-colour frame (or a hover picture) while the pointer is over
// it and a sunken frame while the left button holds it, a separate picture
// while disabled, a tool tip over its whole area, and an optional style
// caption ("Assigned Style: " and a name).  It paints a retained image; the
// frame and hover picture are cleared when a 60 ms tick finds the pointer
// gone.  A press and a release of the left button over a button without a
// caption is a Click, with or without a move before it.  A disabled button
// (Enable false) still takes presses and raises OnMouseDown, but never Click.
// The buttons take no focus unless their host gives them a focus policy;
// one that holds the focus is clicked by Space and Enter.  The main window
// tells its toolbar commands by the sender's class.
//
// Hosts without a picture of their own get a face made from the tool
// button's icon and text (the toolbar and the dialog buttons set those).
#include "toolkit/PropertyBag.h"

#include <QBrush>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QToolButton>
#include <functional>

class QTimer;

class orvButton : public QToolButton {
    Q_OBJECT
public:
    orvButton(int index, QWidget* parent = nullptr);

    int Index() const { return index_; }
    bool Enable() const { return enable_; }
    void setEnable(bool on);
    QString ToolTip() const { return toolTip(); }
    void SetToolTip(const QString& tip);
    // The control's free text, kept for its owner (a toggle keeps "1" or "0" here).
    QString Tag;
    // The style name printed after "Assigned Style: " (empty: no caption).
    QString Text() const { return text_; }
    void SetText(const QString& styleName);
    // The surface's background colour (0x00BBGGRR); 0 also picks the caption's name colour.
    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 color);
    // The light and the dark frame colour.
    qint32 Color1() const { return color1_; }
    void setColor1(qint32 color);
    qint32 Color2() const { return color2_; }
    void setColor2(qint32 color);

    const QPixmap& PictureBackground() const { return pictureBackground_; }
    void setPictureBackground(const QPixmap& picture);
    const QPixmap& PictureDisabled() const { return pictureDisabled_; }
    void setPictureDisabled(const QPixmap& picture);
    const QPixmap& PictureMouse() const { return pictureMouse_; }
    void setPictureMouse(const QPixmap& picture);
    QWidget* hwnd() { return this; }

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    const QSet<QString>& ChangedProperties() const { return changed_; }

    // The face made from the tool button's icon and text on a transparent
    // ground, for a host that lays it over a ground of its own.
    QPixmap MadeFace(bool enabled) const;
    // A ground under the made face (a toolbar's gradient, in the button's
    // own coordinates).  A button with a ground draws both its faces afresh
    // from its icon, text and size whenever it paints them, so a command that
    // swaps an icon or greys the button leaves no old face behind; the
    // pictures set with setPictureBackground and setPictureDisabled then go unused.
    void SetFaceGround(const QBrush& ground);
    // Swaps the icon, normal and greyed, and draws the button anew.
    void SetIconPictures(const QPixmap& normal, const QPixmap& disabled);
    QSize sizeHint() const override;

    // The full repaint: background, picture, caption.
    void Repaint();
    // What the button shows.
    const QImage& Surface() const { return surface_; }
    bool Hover() const { return hover_; }
    QTimer* Timer1() const { return timer1_; }
    // The widget under the pointer; tests put their own in place (an empty
    // function asks the real pointer).
    static std::function<QWidget*()>& WidgetUnderPointer();

public slots:
    void Timer1_Timer();

signals:
    void Click(int index);
    // A mouse button went down: button (1 left, 2 right, 4 middle), shift state, position in twips.
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PropertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void mark(const char* key);
    void clearSurface();
    void DrawPicture(const QPixmap& picture);
    void DrawBorder(bool pressed);
    void DrawCaption();
    QPixmap face(bool enabled) const;
    void pointerSeen(Qt::MouseButtons buttons);
    bool pointerOverMe(const QPointF& position) const;
    static void refreshTwips();

    int index_;
    bool hover_ = false;
    // The left button went down on the button and has not been released.
    bool pressed_ = false;
    qint32 color1_ = 0xFFFFFF;
    qint32 color2_ = 0x6B5448;
    qint32 backColor_ = 0xCBBAB1;
    QString text_;
    bool enable_ = true;
    QPixmap pictureBackground_;
    QPixmap pictureDisabled_;
    QPixmap pictureMouse_;
    QBrush ground_;
    QTimer* timer1_;
    QImage surface_;
    QSet<QString> changed_;
};
