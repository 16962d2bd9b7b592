#pragma once
// The picture button of toolbars.  A standard tool button stands in for the
// owner-drawn one until the toolkit's own control replaces it; it keeps the
// members the program uses: Enable, ToolTip, the normal and the disabled
// picture, and the Click event with the button index.
#include <QPixmap>
#include <QToolButton>

class orvButton : public QToolButton {
    Q_OBJECT
public:
    orvButton(int index, QWidget* parent = nullptr);

    int Index() const { return index_; }
    bool Enable() const { return isEnabled(); }
    void setEnable(bool on) { setEnabled(on); }
    QString ToolTip() const { return toolTip(); }
    // The control's free text, kept for its owner (a toggle keeps "1" or "0" here).
    QString Tag;
    // The caption drawn on the button (the style button shows a style's name).
    QString Text() const { return text(); }
    void SetText(const QString& caption);
    // The background colour (0x00BBGGRR).
    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 color);

    // The picture shown while the button is enabled, and the one shown while
    // it is disabled (none: the style greys the normal picture).
    const QPixmap& PictureBackground() const { return pictureBackground_; }
    void setPictureBackground(const QPixmap& picture);
    const QPixmap& PictureDisabled() const { return pictureDisabled_; }
    void setPictureDisabled(const QPixmap& picture);

signals:
    void Click(int index);
    // A mouse button went down on the button: button, modifiers, position in twips.
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showPictures();

    int index_;
    qint32 backColor_ = 0xFFFFFF;
    QPixmap pictureBackground_;
    QPixmap pictureDisabled_;
};
