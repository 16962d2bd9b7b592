/*
 * Draws and runs a scroll bar built from rectangular parts: a track, a thumb and two pairs of
 * arrow buttons, with their geometry kept in twips. Layout fits track and buttons to the widget,
 * PositionThumb derives the thumb's place from the value, and Surface turns it all into pixels at
 * paint time. A mouse press picks one part, which keeps receiving moves and releases in its own
 * coordinates. Steps, timer repeats and the end of a drag go through setValue, which bounds the
 * value and emits Change, while a running drag writes the value itself and emits Scroll.
 */
#include "toolkit/orvScrollBar.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "toolkit/menus/MenuDrawing.h"
#include "toolkit/WindowHelpers.h"

#include <QCursor>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 LongMax = std::numeric_limits<qint32>::max();
constexpr qint64 LongMin = std::numeric_limits<qint32>::min();
constexpr qint32 ThumbColor = 0xCBBAB1;
constexpr qint32 DefaultTrackColor = 0xE0E0E0;
constexpr qint32 LightEdge = 0xFFFFFF;
constexpr qint32 DarkEdge = 0x6B5448;

// Sums are made in 64 bits and cut to the 32-bit range here: 2147483647 + 10 stays 2147483647
// instead of wrapping to a negative number.
qint32 saturate(qint64 v) { return qint32(qBound(LongMin, v, LongMax)); }
double nearest(double v) { return Conv::RoundHalfEven(v); }
// The cast cuts toward zero: 4275 gives 2137.
qint32 halve(double n) { return qint32(n / 2); }
double tx() { return qMax<qint16>(1, Constants::TwipsPerPixelX); }
double ty() { return qMax<qint16>(1, Constants::TwipsPerPixelY); }
QColor rgb(qint32 color) { return MenuDrawing::ColorOfNumber(color); }

// Inserting from the right keeps the positions still to come valid: the ten digits of 2147483647
// take separators at 7, 4 and 1, which reads 2,147,483,647 where the separator is a comma.
QString grouped(qint64 n) {
    QString digits = QString::number(n);
    const QString separator = QLocale().groupSeparator();
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    return digits;
}

QImage pictureOf(const QVariant& v) { return v.value<QImage>(); }
} // namespace

std::function<QPoint()>& orvScrollBar::PointerPosition() {
    static std::function<QPoint()> position = [] { return QCursor::pos(); };
    return position;
}

// Draws a raised button face with its arrow: direction 0 points up, 1 down, 2 left and any other
// number right. The light lines stop one pixel short, so the dark ones own the shared corners.
QImage orvScrollBar::ArrowPicture(int direction, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(rgb(ThumbColor));
    QPainter painter(&image);
    const int w = size.width(), h = size.height();
    painter.setPen(rgb(LightEdge));
    painter.drawLine(0, 0, w - 2, 0);
    painter.drawLine(0, 0, 0, h - 2);
    painter.setPen(rgb(DarkEdge));
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    // A small solid triangle in the middle, pointing the button's way.
    const double cx = w / 2.0, cy = h / 2.0, r = qMin(w, h) / 4.0;
    QPolygonF triangle;
    switch (direction) {
    case 0: triangle << QPointF(cx, cy - r) << QPointF(cx - r - 1, cy + r / 2 + 1) << QPointF(cx + r + 1, cy + r / 2 + 1); break;
    case 1: triangle << QPointF(cx, cy + r) << QPointF(cx - r - 1, cy - r / 2 - 1) << QPointF(cx + r + 1, cy - r / 2 - 1); break;
    case 2: triangle << QPointF(cx - r, cy) << QPointF(cx + r / 2 + 1, cy - r - 1) << QPointF(cx + r / 2 + 1, cy + r + 1); break;
    default: triangle << QPointF(cx + r, cy) << QPointF(cx - r / 2 - 1, cy - r - 1) << QPointF(cx - r / 2 - 1, cy + r + 1); break;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(DarkEdge));
    painter.drawPolygon(triangle);
    return image;
}

orvScrollBar::orvScrollBar(QWidget* parent) : QWidget(parent), timer1_(new QTimer(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    connect(timer1_, &QTimer::timeout, this, &orvScrollBar::Timer1_Timer);
    const qint32 face = MenuDrawing::TranslateColor(qint32(0x8000000F));
    for (Part& part : parts_) part.BackColor = face;
    p(picBG).BackColor = DefaultTrackColor;
    p(picTHUMB).BackColor = ThumbColor;
    // The built-in pictures of a new control, at their natural sizes.
    auto give = [this](PartId id, const QImage& image) {
        p(id).Picture = image;
        p(id).Width = float(image.width() * tx());
        p(id).Height = float(image.height() * ty());
    };
    give(picUP, ArrowPicture(0, {21, 16}));
    give(picDN, ArrowPicture(1, {21, 16}));
    give(picLeft, ArrowPicture(2, {16, 21}));
    give(picRight, ArrowPicture(3, {16, 21}));
    QImage thumb(21, 21, QImage::Format_RGB32);
    thumb.fill(rgb(ThumbColor));
    give(picTHUMB, thumb);
}

orvScrollBar::orvScrollBar(Qt::Orientation orientation, QWidget* parent) : orvScrollBar(parent) {
    // An empty bag loads the fallbacks and ends the new-control state, so the first layout keeps
    // the orientation set next instead of guessing one from the widget's shape.
    ReadProperties(PropertyBag());
    setOrientation(orientation == Qt::Vertical ? 1 : 0);
}

void orvScrollBar::mark(const char* key) {
    const QString name = QString::fromLatin1(key);
    changed_.insert(name);
    emit PropertyChanged(name);
}

double orvScrollBar::SW() const { return width() * tx(); }
double orvScrollBar::SH() const { return height() * ty(); }

// Widgets have whole pixels, so the size read back can differ: 320 twips at 15 a pixel become 21
// pixels, which SW reports as 315. Negative sizes become 0.
void orvScrollBar::setControlWidth(double twips) { resize(qMax(0, int(nearest(twips / tx()))), height()); }
void orvScrollBar::setControlHeight(double twips) { resize(width(), qMax(0, int(nearest(twips / ty())))); }

// ---------------------------------------------------------------- properties

void orvScrollBar::setAutoSize(bool on) {
    autoSize_ = on;
    Layout();
    mark("AutoSize");
}

// Sets the thumb's length as a share of the track between the buttons: a track of 3000 with
// buttons of 240 leaves 2520, and a quarter of that is 630. The buttons' lengths are taken off
// even while they are hidden.
void orvScrollBar::setPagePercent(float fraction) {
    pagePercent_ = fraction;
    Part& thumb = p(picTHUMB);
    // A length the thumb cannot take leaves it as it was.
    if (orientation_ != 0) {
        const double length = (p(picBG).Height - p(picUP).Height - p(picDN).Height) * double(fraction);
        if (length >= 0) thumb.Height = float(length);
    } else {
        const double length = (p(picBG).Width - p(picLeft).Width - p(picRight).Width) * double(fraction);
        if (length >= 0) thumb.Width = float(length);
    }
    Layout();
    mark("PagePercent");
}

void orvScrollBar::setButtonsVisible(bool on) {
    buttonsVisible_ = on;
    for (PartId id : {picUP, picDN, picLeft, picRight}) p(id).Visible = false;
    if (on) {
        if (orientation_ != 1) p(picLeft).Visible = p(picRight).Visible = true;
        else p(picUP).Visible = p(picDN).Visible = true;
    }
    Layout();
    mark("ButtonsVisible");
}

// Bounds the value, moves the thumb and then tells listeners, so they find the thumb in its new
// place. Change is emitted even when the value is the same as before.
void orvScrollBar::setValue(qint32 v) {
    if (v < min_) v = min_;
    else if (v > max_) v = max_;
    value_ = v;
    PositionThumb();
    update();
    emit Change();
    mark("Value");
}

namespace {
// A step outside 1..32767 is refused with a message and becomes 1.
qint32 checkedStep(qint32 n) {
    if (n >= 1 && n <= 32767) return n;
    ShowMessageBox(QStringLiteral("Invalid property value"), vbCritical, QStringLiteral("Error"));
    return 1;
}
} // namespace

void orvScrollBar::setSmallChange(qint32 n) {
    smallChange_ = checkedStep(n);
    mark("SmallChange");
}

void orvScrollBar::setLargeChange(qint32 n) {
    largeChange_ = checkedStep(n);
    mark("LargeChange");
}

namespace {
// Alignments 0 to 2 place parts across a vertical bar and 3 to 5 across a horizontal one: near
// edge, middle, far edge. Turning the bar keeps the meaning, so 1 becomes 4 and 4 becomes 1. Other
// numbers pass unchanged, and Layout then leaves buttons and thumb where they are.
qint32 alignmentFor(qint32 alignment, qint32 orientation) {
    if (orientation != 0) return alignment >= 3 && alignment <= 5 ? alignment - 3 : alignment;
    return alignment >= 0 && alignment <= 2 ? alignment + 3 : alignment;
}
} // namespace

void orvScrollBar::setThumbAlignment(qint32 alignment) {
    thumbAlignment_ = alignmentFor(alignment, orientation_);
    Layout();
}

void orvScrollBar::setBackColor(qint32 color) {
    p(picBG).BackColor = color;
    Layout();
}

void orvScrollBar::setOrientation(qint32 orientation) {
    orientation_ = orientation;
    thumbAlignment_ = alignmentFor(thumbAlignment_, orientation);
    const bool vertical = orientation != 0;
    p(picUP).Visible = p(picDN).Visible = vertical;
    p(picLeft).Visible = p(picRight).Visible = !vertical;
    Layout();
}

// A null pointer takes the picture away, an image is stored with its natural size in twips, and a
// null image keeps the old picture and just resizes the part: the track to the control, the others
// to a square of the control's shorter side.
void orvScrollBar::setPicture(PartId id, const QImage* picture, const char* key) {
    Part& part = p(id);
    if (!picture) {
        part.Picture = QImage();
        if (id == picLeft || id == picDN) part.Width = part.Height = 0;
    } else if (!picture->isNull()) {
        part.Picture = *picture;
        part.Width = float(picture->width() * tx());
        part.Height = float(picture->height() * ty());
        if (id == picBG) {
            setControlWidth(part.Width);
            setControlHeight(part.Height);
        }
    } else if (id == picBG) {
        part.Width = float(SW());
        part.Height = float(SH());
    } else {
        part.Height = float(SH() < SW() ? SH() : SW());
        part.Width = part.Height;
    }
    ShowParts();
    update();
    mark(key);
}

void orvScrollBar::invalidBounds(bool groupedNumber) {
    ShowMessageBox(QStringLiteral("Invalid property value. Difference between Min and Max values cannot exceed ") +
                       (groupedNumber ? grouped(LongMax) : QString::number(LongMax)),
                   vbCritical, QStringLiteral("Error"));
}

void orvScrollBar::setMin(qint32 n) {
    // Compared as doubles because the difference may not fit 32 bits: with a Max of 2147483647, a
    // Min of -1 spans 2147483648 and is refused, leaving the old bound.
    if (double(max_) - double(n) > double(LongMax)) {
        invalidBounds(true);
        return;
    }
    min_ = n;
    // Called even when the value fits, because the new bound changes the scale and so the thumb's
    // place.
    setValue(value_ < min_ ? min_ : value_);
    Layout();
    mark("Min");
}

void orvScrollBar::setMax(qint32 n) {
    // A stored max at or below min is lifted first (saturating at the limit).
    if (max_ <= min_) max_ = saturate(qint64(min_) + 1);
    if (n <= min_) return;
    if (double(n) - double(min_) > double(LongMax)) {
        invalidBounds(false);
        return;
    }
    max_ = n;
    setValue(value_ > max_ ? max_ : value_);
    Layout();
    mark("Max");
}

void orvScrollBar::setEnabledProperty(bool on) {
    setEnabled(on);
    mark("Enabled");
}

void orvScrollBar::setRange(int minimum, int maximum) {
    setMax(maximum);
    setMin(minimum);
}

void orvScrollBar::setPageStep(int step) {
    const qint32 page = qBound(1, step, 32767);
    if (page != largeChange_) setLargeChange(page);
    const double span = double(max_) - double(min_) + page;
    // The share is the page over the whole scrolled length: bounds 0 to 90 with a page of 10 give
    // 10 / 100, a tenth of the track, and equal bounds give 1. It is kept for resizeEvent and not
    // worked out again when the bounds change, so set the bounds first.
    pageShare_ = span > 0 ? float(page / span) : 1.0f;
    setPagePercent(pageShare_);
}

// ---------------------------------------------------------------- stored set

void orvScrollBar::ReadProperties(const PropertyBag& bag) {
    // Ended first, because a resize by the background picture may run Layout, which would
    // otherwise set up a new control over the stored values.
    newControl_ = false;
    auto read = [&bag](const char* key, const QVariant& fallback) {
        return bag.ReadProperty(QString::fromLatin1(key), fallback);
    };
    // The numbers go straight into the fields, so they are not checked against each other and send
    // no Change. Orientation and button visibility have to be in place before the pictures, since
    // setPicture calls ShowParts, which reads them.
    max_ = read("Max", qint32(LongMax)).toInt();
    min_ = read("Min", 0).toInt();
    buttonsVisible_ = read("ButtonsVisible", true).toBool();
    orientation_ = read("Orientation", 1).toInt();
    thumbAlignment_ = read("ThumbAlignment", 0).toInt();
    const std::pair<const char*, void (orvScrollBar::*)(const QImage*)> pictures[] = {
        {"PictureBackground", &orvScrollBar::setPictureBackground}, {"PictureUp", &orvScrollBar::setPictureUp},
        {"PictureDown", &orvScrollBar::setPictureDown},             {"PictureRight", &orvScrollBar::setPictureRight},
        {"PictureLeft", &orvScrollBar::setPictureLeft},             {"PictureThumb", &orvScrollBar::setPictureThumb}};
    for (const auto& [key, setter] : pictures) {
        // A key without a stored picture passes a null pointer, which takes the picture away,
        // while a stored but null image passes its address and just sizes the part.
        const QVariant stored = read(key, QVariant());
        const QImage image = pictureOf(stored);
        (this->*setter)(stored.isValid() ? &image : nullptr);
    }
    value_ = read("Value", 0).toInt();
    p(picBG).BackColor = read("BackColor", DefaultTrackColor).toInt();
    largeChange_ = read("LargeChange", 10).toInt();
    smallChange_ = read("SmallChange", 1).toInt();
    autoSize_ = read("AutoSize", false).toBool();
    setEnabled(read("Enabled", true).toBool());
    // Reading is not a change.
    changed_.clear();
}

void orvScrollBar::WriteProperties(PropertyBag& bag) const {
    auto write = [&bag](const char* key, const QVariant& value, const QVariant& fallback) {
        bag.WriteProperty(QString::fromLatin1(key), value, fallback);
    };
    auto picture = [](const QImage& image) { return image.isNull() ? QVariant() : QVariant(image); };
    write("ButtonsVisible", buttonsVisible_, true);
    write("Orientation", orientation_, 1);
    write("ThumbAlignment", thumbAlignment_, 0);
    write("PictureBackground", picture(PictureBackground()), QVariant());
    write("PictureUp", picture(PictureUp()), QVariant());
    write("PictureDown", picture(PictureDown()), QVariant());
    write("PictureRight", picture(PictureRight()), QVariant());
    write("PictureLeft", picture(PictureLeft()), QVariant());
    write("PictureThumb", picture(PictureThumb()), QVariant());
    write("Min", min_, 0);
    write("Max", max_, qint32(LongMax));
    write("Value", value_, 0);
    write("BackColor", BackColor(), DefaultTrackColor);
    write("LargeChange", largeChange_, 10);
    write("SmallChange", smallChange_, 1);
    write("AutoSize", autoSize_, false);
    write("Enabled", isEnabled(), true);
}

// ---------------------------------------------------------------- layout

void orvScrollBar::InitNewControl() {
    newControl_ = false;
    // A new control takes its direction from its shape, a square counting as vertical, then gets
    // centred parts and a thickness of 315 twips, 21 pixels at 15 a pixel. Layout has already set
    // its guard, so these resizes do not start another layout.
    orientation_ = SH() >= SW() ? 1 : 0;
    p(picBG).Left = p(picBG).Top = 0;
    p(picBG).Width = float(SW());
    p(picBG).Height = float(SH());
    ShowParts();
    if (orientation_ == 0) {
        thumbAlignment_ = 4;
        setControlHeight(315);
    } else {
        thumbAlignment_ = 1;
        setControlWidth(315);
    }
}

void orvScrollBar::ShowParts() {
    for (PartId id : {picRight, picLeft, picUP, picDN}) p(id).Visible = false;
    p(picTHUMB).Visible = true;
    if (buttonsVisible_) {
        if (orientation_ == 0) p(picRight).Visible = p(picLeft).Visible = true;
        else if (orientation_ == 1) p(picUP).Visible = p(picDN).Visible = true;
    }
}

void orvScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A page share given as a page step keeps the thumb's share of a new length.
    Layout();
    // Layout has to come first, as setPagePercent measures the track that it refreshed. The guard
    // keeps a resize made by a running layout from changing the thumb's length halfway.
    if (pageShare_ > 0 && !inLayout_) setPagePercent(pageShare_);
}

void orvScrollBar::Layout() {
    // Resizing the control from inside the layout comes back here; the
    // running layout reads the new size itself.
    if (inLayout_) return;
    inLayout_ = true;
    if (newControl_) {
        InitNewControl();
        ShowParts();
    }
    Part& bg = p(picBG);
    // The widget takes the track's stored size here, before that size is overwritten with the
    // widget's own below.
    if (autoSize_ && !bg.Picture.isNull()) {
        setControlWidth(bg.Width);
        setControlHeight(bg.Height);
    }
    bg.Left = bg.Top = 0;
    bg.Width = float(SW());
    bg.Height = float(SH());

    const bool vertical = orientation_ == 1;
    Part& first = p(vertical ? picUP : picLeft);
    Part& second = p(vertical ? picDN : picRight);
    const bool alignmentFits = vertical ? thumbAlignment_ >= 0 && thumbAlignment_ <= 2
                                        : thumbAlignment_ >= 3 && thumbAlignment_ <= 5;
    if (alignmentFits) {
        const double length = vertical ? SH() : SW();
        for (Part* button : {&first, &second}) {
            const double own = vertical ? button->Height : button->Width;
            // Hidden buttons are parked just outside the ends, so the edges facing the track lie
            // at 0 and the full length, and a drag needs no case of its own. With a length of 3000
            // and buttons of 240, they start at 0 and 2760 when shown, at -240 and 3000 when
            // hidden.
            const double along = button == &first ? (buttonsVisible_ ? 0 : -own) : (buttonsVisible_ ? length - own : length);
            (vertical ? button->Top : button->Left) = float(along);
            switch (thumbAlignment_) {
            case 0: button->Left = 0; break;
            case 1: button->Left = float(halve(nearest(SW() - button->Width))); break;
            case 2: button->Left = float(SW() - button->Width); break;
            case 3: button->Top = 0; break;
            case 4: button->Top = float((SH() - button->Height) / 2); break;
            case 5: button->Top = float(SH() - button->Height); break;
            }
        }
        PositionThumb();
    }
    (orientation_ == 0 ? p(picTHUMB).Height : p(picTHUMB).Width) = 225;
    // Follows the 225-twip thickness set just above, since the frame is drawn to the thumb's final
    // size.
    drawThumbBorder();
    inLayout_ = false;
    update();
}

void orvScrollBar::drawThumbBorder() {
    const Part& thumb = p(picTHUMB);
    const int W = int(nearest(thumb.Width / tx())), H = int(nearest(thumb.Height / ty()));
    thumbDrawing_ = QImage(qMax(0, W), qMax(0, H), QImage::Format_ARGB32);
    if (thumbDrawing_.isNull()) return;
    thumbDrawing_.fill(Qt::transparent);
    // Lines leave out their end point, as the platform's do.
    auto line = [this](int x1, int y1, int x2, int y2, qint32 color) {
        const QRgb c = rgb(color).rgb();
        // Stepping by signs reaches the end point on level, upright and 45-degree lines; another
        // slope would miss it and the loop would run on.
        const int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
        for (int x = x1, y = y1; x != x2 || y != y2; x += dx, y += dy)
            if (thumbDrawing_.rect().contains(x, y)) thumbDrawing_.setPixel(x, y, c);
    };
    line(0, 0, 0, H, LightEdge);
    line(1, H - 1, W - 1, H - 1, DarkEdge);
    line(W - 1, H - 1, W - 1, 0, DarkEdge);
    line(0, 0, W - 1, 0, LightEdge);
}

// Places the thumb by the value's share of its travel. With buttons of 240, a length of 3000 and a
// thumb of 630 it travels from 240 to 2130, so 25 in 0 to 100 lands at 0.25 * 1890 + 240 = 712.5.
// It reads the far button's place, so Layout sets the buttons first.
void orvScrollBar::PositionThumb() {
    Part& thumb = p(picTHUMB);
    const bool vertical = orientation_ == 1;
    double start, end;
    if (vertical) {
        start = buttonsVisible_ ? p(picUP).Height : 0;
        end = buttonsVisible_ ? p(picDN).Top - thumb.Height : SH() - thumb.Height;
    } else {
        start = buttonsVisible_ ? p(picLeft).Width : 0;
        end = buttonsVisible_ ? p(picRight).Left - thumb.Width : SW() - thumb.Width;
    }
    // Equal bounds have no span to divide: the thumb stays at the start.
    const qint64 span = qint64(max_) - qint64(min_);
    const double position = span > 0 ? double(qint64(value_) - qint64(min_)) / double(span) * (end - start) + start : start;
    (vertical ? thumb.Top : thumb.Left) = float(position);
    if (vertical) {
        switch (thumbAlignment_) {
        case 0: thumb.Left = 0; break;
        case 1: thumb.Left = float(halve(nearest(SW() - thumb.Width))); break;
        case 2: thumb.Left = float(SW() - thumb.Width); break;
        }
    } else {
        switch (thumbAlignment_) {
        case 3: thumb.Top = 0; break;
        case 4: thumb.Top = float((SH() - thumb.Height) / 2); break;
        case 5: thumb.Top = float(SH() - thumb.Height); break;
        }
    }
}

// ---------------------------------------------------------------- painting

QImage orvScrollBar::Surface() const {
    QImage surface(size(), QImage::Format_RGB32);
    if (surface.isNull()) return surface;
    QPainter painter(&surface);
    auto pixels = [](const Part& part) {
        return QRect(int(std::floor(part.Left / tx() + 0.5)), int(std::floor(part.Top / ty() + 0.5)),
                     int(std::floor(part.Width / tx() + 0.5)), int(std::floor(part.Height / ty() + 0.5)));
    };
    const Part& bg = parts_[picBG];
    painter.fillRect(surface.rect(), rgb(bg.BackColor));
    if (!bg.Picture.isNull()) painter.drawImage(0, 0, bg.Picture);
    const QRect track = pixels(bg);
    // The thumb is drawn last and so lies on top, matching hitPart, which tests it first.
    for (PartId id : {picUP, picDN, picLeft, picRight, picTHUMB}) {
        const Part& part = parts_[std::size_t(id)];
        if (!part.Visible) continue;
        const QRect r = pixels(part);
        painter.save();
        painter.setClipRect(r.intersected(track));
        painter.fillRect(r, rgb(part.BackColor));
        if (!part.Picture.isNull()) painter.drawImage(r.topLeft(), part.Picture);
        if (id == picTHUMB) painter.drawImage(r.topLeft(), thumbDrawing_);
        painter.restore();
    }
    return surface;
}

void orvScrollBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Surface());
}

// ---------------------------------------------------------------- mouse

QPointF orvScrollBar::toTwips(QPointF pixels) const { return {pixels.x() * tx(), pixels.y() * ty()}; }

// Far edges are left out, so a point where two parts touch belongs to one of them. A point on no
// visible button or thumb counts as the track.
orvScrollBar::PartId orvScrollBar::hitPart(QPointF at) const {
    auto inside = [&at](const Part& part) {
        return part.Visible && at.x() >= part.Left && at.x() < part.Left + part.Width && at.y() >= part.Top &&
               at.y() < part.Top + part.Height;
    };
    for (PartId id : {picTHUMB, picRight, picLeft, picDN, picUP})
        if (inside(parts_[std::size_t(id)])) return id;
    return picBG;
}

void orvScrollBar::mousePressEvent(QMouseEvent* event) {
    const QPointF at = toTwips(event->position());
    // The pressed part keeps the mouse until the last button is up.
    if (pressedPart_ < 0) pressedPart_ = hitPart(at);
    const Part& part = parts_[std::size_t(pressedPart_)];
    press(PartId(pressedPart_), at.x() - part.Left, at.y() - part.Top);
}

void orvScrollBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (pressedPart_ < 0) pressedPart_ = hitPart(toTwips(event->position()));
    doubleClick(PartId(pressedPart_));
}

void orvScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (pressedPart_ < 0) return;
    const QPointF at = toTwips(event->position());
    const Part& part = parts_[std::size_t(pressedPart_)];
    move(PartId(pressedPart_), at.x() - part.Left, at.y() - part.Top);
}

void orvScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (pressedPart_ < 0) return;
    const PartId id = PartId(pressedPart_);
    // The id is copied first, since the held part is cleared before release runs the slots of
    // Change. With another mouse button still down the part stays held.
    if (event->buttons() == Qt::NoButton) pressedPart_ = -1;
    release(id);
}

void orvScrollBar::step(qint64 delta) { setValue(saturate(qint64(value_) + delta)); }

void orvScrollBar::StartAutoRepeat() {
    timer1_->setInterval(500);
    timer1_->start();
}

void orvScrollBar::stopRepeat() { timer1_->stop(); }

// x and y count from the pressed part's corner. Buttons and track step once straight away and then
// repeat; repeatMode_ tells the timer how: 0 down, 1 up, 2 left, 3 right, and a page at a time 4
// down, 5 up, 6 left, 7 right. The thumb starts a drag instead.
void orvScrollBar::press(PartId id, double x, double y) {
    switch (id) {
    case picDN: repeatMode_ = 0; step(smallChange_); StartAutoRepeat(); break;
    case picUP: repeatMode_ = 1; step(-qint64(smallChange_)); StartAutoRepeat(); break;
    case picLeft: repeatMode_ = 2; step(-qint64(smallChange_)); StartAutoRepeat(); break;
    case picRight: repeatMode_ = 3; step(smallChange_); StartAutoRepeat(); break;
    case picBG: {
        pointer_ = PointerPosition()();
        // Pointer on screen minus pointer in the track gives the track's own corner on screen:
        // pixel 200 at 15 twips is 3000, less an x of 450 makes 2550. The timer needs it to
        // compare a screen position with the thumb.
        pointerOriginX_ = saturate(qint64(nearest(tx() * pointer_.x() - x)));
        pointerOriginY_ = saturate(qint64(nearest(ty() * pointer_.y() - y)));
        const Part& thumb = p(picTHUMB);
        if (orientation_ == 1) {
            // Decided before the step, which moves the thumb. A press level with the thumb but
            // beside it counts as below its top.
            const bool below = y > thumb.Top;
            step(below ? qint64(largeChange_) : -qint64(largeChange_));
            repeatMode_ = below ? 4 : 5;
        } else {
            const bool right = x > thumb.Left;
            step(right ? qint64(largeChange_) : -qint64(largeChange_));
            repeatMode_ = right ? 7 : 6;
        }
        StartAutoRepeat();
        break;
    }
    case picTHUMB: {
        const Part& thumb = p(picTHUMB);
        if (orientation_ == 1) {
            grabOffsetY_ = saturate(qint64(nearest(y)));
            lastDragPosition_ = saturate(qint64(nearest(thumb.Top + y)));
        } else {
            grabOffsetX_ = saturate(qint64(nearest(x)));
            lastDragPosition_ = saturate(qint64(nearest(thumb.Left + x)));
        }
        dragging_ = true;
        lastReportedValue_ = value_;
        break;
    }
    }
}

void orvScrollBar::doubleClick(PartId id) {
    if (id == picTHUMB) return;
    if (id != picBG) {
        press(id, 0, 0);
        return;
    }
    // The direction of the first press is kept, because the thumb may have passed the pointer
    // since.
    if (repeatMode_ == 4 || repeatMode_ == 7) step(largeChange_);
    else if (repeatMode_ == 5 || repeatMode_ == 6) step(-qint64(largeChange_));
    else return;
    StartAutoRepeat();
}

void orvScrollBar::move(PartId id, double x, double y) {
    const Part& thumb = p(picTHUMB);
    if (id == picBG) {
        const Part& bg = p(picBG);
        const bool outside = orientation_ == 1
                                 ? x < 0 || x > thumb.Width || y < p(picUP).Height || y > bg.Height - p(picDN).Height
                                 : x < p(picLeft).Width || x > bg.Width - p(picRight).Width || y < 0 || y > bg.Height;
        if (outside) stopRepeat();
        return;
    }
    if (id != picTHUMB) {
        const Part& button = p(id);
        if (x < 0 || x > button.Width || y < 0 || y > button.Height) stopRepeat();
        return;
    }
    if (!dragging_) return;
    const bool vertical = orientation_ == 1;
    const Part& first = p(vertical ? picUP : picLeft);
    const Part& second = p(vertical ? picDN : picRight);
    // The thumb's travel ends at the buttons' inner edges; for hidden buttons these are the bar's
    // ends, as Layout parked them.
    const double lowest = nearest(vertical ? first.Height + first.Top : first.Width + first.Left);
    const double highest = nearest(vertical ? second.Top - thumb.Height : second.Left - thumb.Width);
    // y counts from the thumb's present top, so top plus y is the pointer in the bar, and taking
    // off the grab offset gives the new top: 712 + 250 - 100 is 862.
    double next = vertical ? nearest(thumb.Top + y - grabOffsetY_) : nearest(thumb.Left + x - grabOffsetX_);
    if (next >= highest) next = highest;
    if (next <= lowest) next = lowest;
    if (qint64(next) == lastDragPosition_) return;
    (vertical ? p(picTHUMB).Top : p(picTHUMB).Left) = float(next);
    const double taken = vertical ? thumb.Top : thumb.Left;
    // A thumb as long as its whole travel has no span: it stands for Min.
    const double travel = highest - lowest;
    const double fraction = travel > 0 ? (taken - lowest) / travel : 0;
    // The reverse of PositionThumb: at 1185 in a travel from 240 to 2130 the fraction is 0.5,
    // which is 50 in 0 to 100. The field is written directly, because setValue would emit Change
    // during the drag and shift the thumb to the rounded value's place under the pointer.
    value_ = saturate(qint64(nearest(fraction * (double(max_) - double(min_)) + min_)));
    if (value_ != lastReportedValue_) {
        emit Scroll();
        lastReportedValue_ = value_;
    }
    lastDragPosition_ = saturate(qint64(next));
    update();
}

void orvScrollBar::release(PartId id) {
    if (id != picTHUMB) {
        stopRepeat();
        return;
    }
    dragging_ = false;
    // Ends the drag with one Change, also when the value did not move, and sets the thumb to the
    // place of its rounded value.
    setValue(value_);
}

// Repeats the pressed step. Paging stops once the thumb has reached the pointer: with the track's
// corner at 1500 and a thumb of 630 at 712, its end is at 2842 on screen, so a pointer at 3000
// gets another page and one at 2800 stops. Button steps run on until a release or until the
// pointer leaves the button.
void orvScrollBar::Timer1_Timer() {
    pointer_ = PointerPosition()();
    const Part& thumb = p(picTHUMB);
    const double px = tx() * pointer_.x(), py = ty() * pointer_.y();
    switch (repeatMode_) {
    case 0: case 3: step(smallChange_); break;
    case 1: case 2: step(-qint64(smallChange_)); break;
    case 4:
        if (py < double(thumb.Top) + thumb.Height + pointerOriginY_) stopRepeat();
        else step(largeChange_);
        break;
    case 5:
        if (py > double(thumb.Top) + pointerOriginY_) stopRepeat();
        else step(-qint64(largeChange_));
        break;
    case 6:
        if (px > double(thumb.Left) + pointerOriginX_) stopRepeat();
        else step(-qint64(largeChange_));
        break;
    case 7:
        if (px < double(thumb.Left) + thumb.Width + pointerOriginX_) stopRepeat();
        else step(largeChange_);
        break;
    }
    // After the first wait of 500 ms the repeat runs faster. Setting the interval does not restart
    // a timer that stopRepeat has stopped.
    timer1_->setInterval(80);
}
