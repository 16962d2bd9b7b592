/*
 * Builds a title strip over a content area and turns what happens on the strip into signals.
 * Button clicks, and double clicks on a docked strip, meet in titleButton_Click, which swaps
 * minimise and restore before it signals. Presses and moves on the strip or its caption come
 * through the event filter and drag the whole window when Movable is set. The pane never changes
 * its own height: that is left to whoever receives the signals.
 */
#include "publish/TitledPane.h"

#include "base/Constants.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/orvButton.h"
#include "toolkit/StandardIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace {
// A window button of the title bar: its icon on the bar's colour, on a
// lighter ground while the pointer is over it.
QToolButton* titleButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip, const char* name) {
    auto* b = new orvButton(0, parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(StandardIcons::Get(parent->style(), icon));
    b->setToolTip(tip);
    b->setFixedSize(17, 17);
    // Paints the button's face over a plain ground. It reads the button's size and face, so the
    // fixed size and the icon have to be set before it is called.
    auto face = [b](const QColor& ground) {
        QPixmap picture(b->size());
        picture.fill(ground);
        QPainter(&picture).drawPixmap(0, 0, b->MadeFace(true));
        return picture;
    };
    // The same colour as the QColor below, written with red in the lowest byte: 0x8C7466 is red
    // 66, green 74, blue 8C.
    b->setBackColor(0x8C7466);
    b->setPictureBackground(face(QColor(0x66, 0x74, 0x8C)));
    b->setPictureMouse(face(QColor(0x8C, 0x9A, 0xB0)));
    return b;
}
} // namespace

// The design height is scaled to pixels by the font, then multiplied back to twips. The caption is
// created as a child of title_, so title_ must stay declared before caption_ in the class.
TitledPane::TitledPane(const QString& caption, QWidget* parent)
    : QWidget(parent),
      // The title bar of the design, grown with the window's font.
      TitleHeight(DialogUnits::ToPixelsY(TitlePixels * DialogUnits::DesignTwipsPerPixel, parent) *
                  qMax<qint16>(1, Constants::TwipsPerPixelY)),
      title_(new QWidget(this)),
      caption_(new QLabel(caption, title_)), content_(new QWidget(this)) {
    title_->setObjectName(QStringLiteral("BrowserTitle"));
    title_->setAutoFillBackground(true);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::Window, QColor(0x9A, 0xA6, 0xBB));
    pal.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x46));
    title_->setPalette(pal);
    caption_->setObjectName(QStringLiteral("Label1"));
    QFont f = caption_->font();
    f.setBold(true);
    caption_->setFont(f);
    switch_ = titleButton(title_, QStyle::SP_BrowserReload, QStringLiteral("Switch to Style Preview"), "btnSwitch");
    detach_ = titleButton(title_, QStyle::SP_TitleBarNormalButton, QStringLiteral("Detach Window"), "btnDetach");
    minimize_ = titleButton(title_, QStyle::SP_TitleBarMinButton, QStringLiteral("Minimize Window"), "btnMinimize");
    maximize_ = titleButton(title_, QStyle::SP_TitleBarMaxButton, QStringLiteral("Restore Window"), "btnMaximize");
    close_ = titleButton(title_, QStyle::SP_TitleBarCloseButton, QStringLiteral("Close Window"), "btnClose");
    switch_->hide();
    auto* row = new QHBoxLayout(title_);
    row->setContentsMargins(0, 1, 3, 1);
    row->setSpacing(1);
    row->addWidget(switch_);
    row->addSpacing(px(100));
    row->addWidget(caption_, 1);
    for (QToolButton* b : {detach_, minimize_, maximize_, close_}) row->addWidget(b);
    connect(switch_, &QToolButton::clicked, this, &TitledPane::switchClicked);
    for (QToolButton* b : {detach_, minimize_, maximize_, close_})
        connect(b, &QToolButton::clicked, this, [this, b] { titleButton_Click(b); });
    // The label covers part of the strip, so both are watched; otherwise a drag begun on the text
    // would be missed.
    title_->installEventFilter(this);
    caption_->installEventFilter(this);
    FixMinMaxButtons();
}

// The division drops the remainder: at 15 twips per pixel, px(100) gives 6. The lower bound of 1
// prevents a division by zero.
int TitledPane::px(long twips) { return static_cast<int>(twips / qMax<qint16>(1, Constants::TwipsPerPixelX)); }

long TitledPane::HeightTwips() const { return static_cast<long>(height()) * Constants::TwipsPerPixelY; }

// Does nothing once HideMinMaxButtons has run, because minMaxHidden_ is not cleared again.
void TitledPane::FixMinMaxButtons() {
    if (minMaxHidden_) return;
    maximize_->hide();
    minimize_->show();
}

void TitledPane::HideMinMaxButtons() {
    minMaxHidden_ = true;
    minimize_->hide();
    maximize_->hide();
}

void TitledPane::MakeSwitchVisible() {
    switch_->show();
    HideMinMaxButtons();
    detach_->hide();
}

void TitledPane::ChangeAttachTooltip() { detach_->setToolTip(QStringLiteral("Attach Window")); }

void TitledPane::SetCaption(const QString& caption) { caption_->setText(caption); }

void TitledPane::titleButton_Click(QToolButton* button) {
    if (!minMaxHidden_) {
        const bool minimised = button == minimize_;
        maximize_->setVisible(minimised);
        minimize_->setVisible(!minimised);
    }
    if (button == close_) emit closeClicked();
    else if (button == maximize_) emit maximizeClicked();
    else if (button == minimize_) emit minimizeClicked();
    else if (button == detach_) emit detachClicked();
}

void TitledPane::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Undoes the constructor's multiplication, giving the strip's height in pixels again. A pane
    // no higher than its strip gets a content height of 0, not a negative one.
    const int title = int(TitleHeight / qMax<qint16>(1, Constants::TwipsPerPixelY));
    title_->setGeometry(0, 0, width(), title);
    content_->setGeometry(0, title, width(), qMax(0, height() - title));
}

bool TitledPane::eventFilter(QObject* watched, QEvent* e) {
    if (watched != title_ && watched != caption_) return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        // Docked, the title minimises a pane that is open and restores one that is not.
        if (Movable) return true;
        // The pane counts as open from 400 twips up: at 15 twips per pixel, 27 pixels (405)
        // minimise it and 26 pixels (390) restore it. Going through the click method keeps the
        // shared button in step.
        titleButton_Click(HeightTwips() >= 400 ? minimize_ : maximize_);
        return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!Movable || m->button() != Qt::LeftButton) break;
        // The window system moves the window when it can; otherwise the
        // strip follows the pointer itself.
        QWindow* handle = window()->windowHandle();
        // Set only if the system move could not start, so that the window is not moved twice for
        // one drag.
        dragging_ = !(handle && handle->startSystemMove());
        dragFrom_ = m->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!Movable || !dragging_ || !(m->buttons() & Qt::LeftButton)) break;
        const QPoint now = m->globalPosition().toPoint();
        // Each move adds just the step since the last one: a pointer going from x 100 to 108
        // shifts the window by 8. Screen coordinates are needed because the strip itself travels
        // with the window. A maximised window stays put, yet dragFrom_ is still updated, so no
        // large step builds up.
        if (!window()->isMaximized()) window()->move(window()->pos() + (now - dragFrom_));
        dragFrom_ = now;
        return true;
    }
    case QEvent::MouseButtonRelease: dragging_ = false; break;
    default: break;
    }
    return QWidget::eventFilter(watched, e);
}
