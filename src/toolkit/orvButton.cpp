/*
 * Paints a push button into a retained image and turns mouse, key and coded clicks into signals.
 * Repaint and several setters draw into the image, background first, then picture, then caption;
 * paintEvent copies it to the screen. The first move or press over the button sets the hover flag,
 * draws a frame or hover picture and starts a timer, whose tick finds the pointer gone, redraws
 * the plain face and clears the flag. Mouse and key clicks go out through the tool button's
 * clicked signal, which the constructor links to Click.
 */
#include "toolkit/orvButton.h"

#include "base/Constants.h"
#include "toolkit/menus/MenuDrawing.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
QColor rgb(qint32 color) { return MenuDrawing::ColorOfNumber(color); }
// At least 1, since sizes in twips are divided by it: a constant of 0 would otherwise divide by
// zero in sizeHint and DrawCaption.
int tx() { return qMax<qint16>(1, Constants::TwipsPerPixelX); }
int ty() { return qMax<qint16>(1, Constants::TwipsPerPixelY); }
const QString Label = QStringLiteral("Assigned Style: ");
} // namespace

std::function<QWidget*()>& orvButton::WidgetUnderPointer() {
    static std::function<QWidget*()> under;
    return under;
}

// Rounds the twips in one logical pixel to the nearest whole number: 1440 / 96 + 0.5 is cut to 15,
// and 1440 / 144 + 0.5 to 10. The result goes into constants that other controls read too. Without
// a screen the earlier values stay.
void orvButton::refreshTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    Constants::TwipsPerPixelX = qint16(qMax(1, int(1440.0 / screen->logicalDotsPerInchX() + 0.5)));
    Constants::TwipsPerPixelY = qint16(qMax(1, int(1440.0 / screen->logicalDotsPerInchY() + 0.5)));
}

orvButton::orvButton(int index, QWidget* parent) : QToolButton(parent), index_(index), timer1_(new QTimer(this)) {
    refreshTwips();
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer1_->setInterval(60);
    connect(timer1_, &QTimer::timeout, this, &orvButton::Timer1_Timer);
    // A click asked for in code (a default button, a test) is a Click too.
    connect(this, &QToolButton::clicked, this, [this] {
        if (enable_) emit Click(index_);
    });
}

void orvButton::mark(const char* key) {
    const QString name = QString::fromLatin1(key);
    changed_.insert(name);
    emit PropertyChanged(name);
}

// ---------------------------------------------------------------- drawing

void orvButton::clearSurface() {
    if (surface_.size() != size()) surface_ = QImage(size().expandedTo({1, 1}), QImage::Format_RGB32);
    surface_.fill(rgb(backColor_));
    update();
}

// Chooses what DrawPicture lays on the surface. A ground brush wins over the host's pictures.
// Without one, a disabled button that has just an enabled picture gets a null pixmap, which
// DrawPicture skips, so the bare background shows.
QPixmap orvButton::face(bool enabled) const {
    if (ground_.style() != Qt::NoBrush) {
        QPixmap grounded(size().expandedTo({1, 1}));
        QPainter painter(&grounded);
        painter.fillRect(grounded.rect(), ground_);
        painter.drawPixmap(0, 0, MadeFace(enabled));
        return grounded;
    }
    const QPixmap& own = enabled ? pictureBackground_ : pictureDisabled_;
    if (!own.isNull() || (!enabled && !pictureBackground_.isNull())) return own;
    // No picture of the host's: the face is made from the icon and the text.
    return MadeFace(enabled);
}

QSize orvButton::sizeHint() const {
    const QSize own = QToolButton::sizeHint();
    if (text_.isEmpty()) return own;
    // A style caption: the label and the name from 90 twips, with as much room after it.
    const QFontMetrics metrics(font());
    // At 15 twips a pixel, 90 / 15 leaves 6 pixels on each side of the text; the left margin
    // matches the x that DrawCaption starts from.
    return {2 * (90 / tx()) + metrics.horizontalAdvance(Label + text_), qMax(own.height(), metrics.height() + 6)};
}

namespace {
// A caption in black, or greyed and etched with a light line below and to
// the right, so that it stays readable on a mid-grey toolbar ground.
void drawCaption(QPainter& painter, const QRect& area, const QString& caption, bool enabled) {
    if (!enabled) {
        painter.setPen(QColor(255, 255, 255, 170));
        painter.drawText(area.translated(1, 1), Qt::AlignCenter, caption);
    }
    painter.setPen(enabled ? QColor(Qt::black) : QColor(0x5A, 0x5E, 0x66));
    painter.drawText(area, Qt::AlignCenter, caption);
}
} // namespace

// Builds the face as the tool button style asks, with a way out when a piece is missing: an
// icon-only button without an icon shows its text, and a text-only one without text shows its
// icon. A null pixmap means there is neither.
QPixmap orvButton::MadeFace(bool enabled) const {
    if (icon().isNull() && text().isEmpty()) return {};
    QPixmap made(size().expandedTo({1, 1}));
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setFont(font());
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QSize iconArea = icon().isNull() || toolButtonStyle() == Qt::ToolButtonTextOnly ? QSize() : iconSize();
    const bool showText = !text().isEmpty() && (toolButtonStyle() != Qt::ToolButtonIconOnly || icon().isNull());
    const QString caption = QString(text()).remove(QLatin1Char('&'));
    if (!showText) {
        icon().paint(&painter, made.rect(), Qt::AlignCenter, mode);
    } else if (iconArea.isEmpty()) {
        drawCaption(painter, made.rect(), caption, enabled);
    } else {
        // Icon and caption are stacked and centred as one block, also for styles that put the text
        // beside the icon: with a height of 48, an icon of 24 and a text line of 14, top is 5 and
        // the caption starts at 29.
        const int textHeight = painter.fontMetrics().height();
        const int top = (made.height() - iconArea.height() - textHeight) / 2;
        icon().paint(&painter, QRect(0, top, made.width(), iconArea.height()), Qt::AlignCenter, mode);
        drawCaption(painter, QRect(0, top + iconArea.height(), made.width(), textHeight), caption, enabled);
    }
    return made;
}

void orvButton::SetFaceGround(const QBrush& ground) {
    ground_ = ground;
    Repaint();
}

void orvButton::SetIconPictures(const QPixmap& normal, const QPixmap& disabled) {
    QIcon both(normal);
    both.addPixmap(disabled, QIcon::Disabled);
    setIcon(both);
    Repaint();
}

void orvButton::DrawPicture(const QPixmap& picture) {
    if (picture.isNull()) return;
    // Unscaled at the top left: a larger picture is clipped, a smaller one
    // leaves the rest as it was.
    QPainter painter(&surface_);
    painter.drawPixmap(QPoint(0, 0), picture, QRect(0, 0, width(), height()));
    update();
}

// Raised, the top and left edges take Color1 and the others Color2; pressed, they swap. The last
// two loops run the full length, so the bottom and right colour owns the top right and bottom left
// corners.
void orvButton::DrawBorder(bool pressed) {
    if (surface_.isNull()) clearSurface();
    const QRgb a = rgb(pressed ? color2_ : color1_).rgb();
    const QRgb b = rgb(pressed ? color1_ : color2_).rgb();
    const int x2 = surface_.width() - 1, y2 = surface_.height() - 1;
    for (int y = 0; y < y2; ++y) surface_.setPixel(0, y, a);
    for (int x = 0; x < x2; ++x) surface_.setPixel(x, 0, a);
    for (int x = 0; x <= x2; ++x) surface_.setPixel(x, y2, b);
    for (int y = 0; y <= y2; ++y) surface_.setPixel(x2, y, b);
    update();
}

void orvButton::DrawCaption() {
    if (text_.isEmpty()) return;
    QPainter painter(&surface_);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int x = 90 / tx();
    const int y = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.setPen(Qt::black);
    painter.drawText(x, y, Label);
    // The numbers hold blue, green and red from the high byte down: the name is dark blue, or dark
    // red on a background of 0.
    painter.setPen(rgb(backColor_ != 0 ? 0x8B2102 : 0x0D0086));
    painter.drawText(metrics.horizontalAdvance(Label) + x, y, text_);
    update();
}

// Twips come first, since DrawCaption measures its margin with them. Each later layer covers the
// one before, and a hover frame or picture goes with the old surface.
void orvButton::Repaint() {
    refreshTwips();
    clearSurface();
    DrawPicture(face(enable_));
    DrawCaption();
}

void orvButton::paintEvent(QPaintEvent*) {
    if (surface_.size() != size()) Repaint();
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void orvButton::showEvent(QShowEvent* event) {
    QToolButton::showEvent(event);
    Repaint();
}

void orvButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    // The resized window is refreshed, which repaints it in full.
    Repaint();
}

void orvButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Repaint();
}

// ---------------------------------------------------------------- properties

void orvButton::setEnable(bool on) {
    // This flag is separate from Qt's enabled state, which is left alone, so that mouse presses
    // still arrive and OnMouseDown can be raised.
    enable_ = on;
    clearSurface();
    DrawPicture(face(on));
    mark("Enable");
}

void orvButton::SetToolTip(const QString& tip) {
    setToolTip(tip);
    mark("ToolTip");
}

// A name that is not empty also stops hover, frames and clicks by mouse or key, because those
// handlers ask for an empty text. The old surface is wiped before a new name is drawn, or the two
// would overlap.
void orvButton::SetText(const QString& styleName) {
    text_ = styleName;
    mark("Text");
    if (!styleName.isEmpty()) {
        clearSurface();
        DrawPicture(face(true));
    }
    DrawCaption();
}

void orvButton::setBackColor(qint32 color) {
    backColor_ = color;
    mark("BackColor");
    clearSurface();
}

void orvButton::setColor1(qint32 color) {
    color1_ = color;
    mark("Color1");
}

void orvButton::setColor2(qint32 color) {
    color2_ = color;
    mark("Color2");
}

void orvButton::setPictureDisabled(const QPixmap& picture) {
    pictureDisabled_ = picture;
    if (surface_.isNull()) clearSurface();
    DrawPicture(face(enable_));
    mark("PictureDisabled");
}

void orvButton::setPictureMouse(const QPixmap& picture) {
    pictureMouse_ = picture;
    mark("PictureMouse");
}

void orvButton::setPictureBackground(const QPixmap& picture) {
    pictureBackground_ = picture;
    if (surface_.isNull()) clearSurface();
    DrawPicture(picture);
    mark("PictureBackground");
}

// ---------------------------------------------------------------- stored set

void orvButton::ReadProperties(const PropertyBag& bag) {
    auto read = [&bag](const char* key, const QVariant& fallback) {
        return bag.ReadProperty(QString::fromLatin1(key), fallback);
    };
    // The pictures go through their setters, while the other values are set without a
    // PropertyChanged signal. The fallbacks repeat those of WriteProperties and have to be changed
    // together with them.
    setPictureBackground(read("PictureBackground", QPixmap()).value<QPixmap>());
    setPictureDisabled(read("PictureDisabled", QPixmap()).value<QPixmap>());
    setPictureMouse(read("PictureMouse", QPixmap()).value<QPixmap>());
    color1_ = read("Color1", 0xFFFFFF).toInt();
    color2_ = read("Color2", 0x6B5448).toInt();
    backColor_ = read("BackColor", 0xCBBAB1).toInt();
    setToolTip(read("ToolTip", QString()).toString());
    enable_ = read("Enable", true).toBool();
    text_ = read("Text", QString()).toString();
    // The picture setters marked their properties, but loading stored values does not count as a
    // change.
    changed_.clear();
}

void orvButton::WriteProperties(PropertyBag& bag) const {
    auto write = [&bag](const char* key, const QVariant& value, const QVariant& fallback) {
        bag.WriteProperty(QString::fromLatin1(key), value, fallback);
    };
    auto picture = [](const QPixmap& p) { return p.isNull() ? QVariant() : QVariant(p); };
    write("PictureBackground", picture(pictureBackground_), QVariant());
    write("PictureDisabled", picture(pictureDisabled_), QVariant());
    write("PictureMouse", picture(pictureMouse_), QVariant());
    write("Color1", color1_, 0xFFFFFF);
    write("Color2", color2_, 0x6B5448);
    write("BackColor", backColor_, 0xCBBAB1);
    write("ToolTip", toolTip(), QString());
    write("Enable", enable_, true);
    write("Text", text_, QString());
}

// ---------------------------------------------------------------- pointer

bool orvButton::pointerOverMe(const QPointF& position) const {
    if (WidgetUnderPointer()) return WidgetUnderPointer()() == this;
    return rect().contains(position.toPoint());
}

// The pointer is seen over the button for the first time.
void orvButton::pointerSeen(Qt::MouseButtons buttons) {
    // The flag is set whatever buttons are down, so this runs once for each visit of the pointer.
    // A drag with the right button draws nothing but still starts the timer, which is what ends
    // the visit.
    hover_ = true;
    if (buttons == Qt::NoButton) {
        if (!pictureMouse_.isNull()) DrawPicture(pictureMouse_);
        else DrawBorder(false);
    } else if (buttons == Qt::LeftButton) {
        if (!pictureMouse_.isNull()) DrawPicture(pictureMouse_);
        else DrawBorder(true);
    }
    if (!timer1_->isActive()) timer1_->start();
}

void orvButton::mouseMoveEvent(QMouseEvent* event) {
    if (text_.isEmpty() && enable_ && !hover_ && pointerOverMe(event->position())) pointerSeen(event->buttons());
}

void orvButton::mousePressEvent(QMouseEvent* event) {
    // The pointer always moves onto a button before it presses it; Qt may
    // deliver a press alone (synthetic input), which counts as that move.
    if (text_.isEmpty() && enable_ && !hover_ && pointerOverMe(event->position()))
        pointerSeen(event->buttons() & ~event->button());
    if (event->button() == Qt::LeftButton) pressed_ = true;
    if (text_.isEmpty() && event->button() == Qt::LeftButton && enable_) DrawBorder(true);
    const QPoint at = event->position().toPoint();
    // Raised for any button, also when disabled or captioned; at 15 twips a pixel, a press at
    // pixel 10 reports 150.
    emit OnMouseDown(event->button(), event->modifiers(), at.x() * tx(), at.y() * ty());
}

void orvButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click raises no OnMouseDown, but its
    // release clicks the button again, as the first one did.
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void orvButton::mouseReleaseEvent(QMouseEvent* event) {
    // The flag is copied and then cleared ahead of the early returns, so a release outside or on a
    // disabled button leaves no press behind for a later release.
    const bool wasPressed = pressed_;
    if (event->button() == Qt::LeftButton) pressed_ = false;
    if (!text_.isEmpty() || event->button() != Qt::LeftButton || !enable_) return;
    // A click is a press and a release over the button, whether or not the
    // pointer was seen moving onto it first.
    if (!wasPressed || !rect().contains(event->position().toPoint())) return;
    DrawBorder(false);
    // Through the tool button's own signal, so hosts listening to either hear it.
    emit clicked(false);
}

void orvButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // A button that holds the focus is pressed by its keys as by the mouse.
    if (activates && hasFocus() && text_.isEmpty() && !event->isAutoRepeat()) {
        if (enable_) emit clicked(false);
        event->accept();
        return;
    }
    // QToolButton's own handler is bypassed: its Space handling could click a captioned button,
    // which the test above keeps quiet.
    QWidget::keyPressEvent(event);
}
void orvButton::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }

// Each tick asks which widget lies under the pointer; another widget on top of the button counts
// as gone. Leaving wipes the frame or hover picture by redrawing the three layers, and clearing
// the flag lets the next move or press start a new visit.
void orvButton::Timer1_Timer() {
    QWidget* under = WidgetUnderPointer() ? WidgetUnderPointer()() : QApplication::widgetAt(QCursor::pos());
    if (under == this) return;
    timer1_->stop();
    clearSurface();
    DrawPicture(face(enable_));
    DrawCaption();
    hover_ = false;
}
