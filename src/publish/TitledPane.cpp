#include "publish/TitledPane.h"

#include "base/Constants.h"
#include "toolkit/orvButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {
// A window button of the title bar: its icon on the bar's colour, on a
// lighter ground while the pointer is over it.
QToolButton* titleButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new orvButton(0, parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setFixedSize(17, 17);
    auto face = [b](const QColor& ground) {
        QPixmap picture(b->size());
        picture.fill(ground);
        QPainter(&picture).drawPixmap(0, 0, b->MadeFace(true));
        return picture;
    };
    b->setBackColor(0x8C7466);
    b->setPictureBackground(face(QColor(0x66, 0x74, 0x8C)));
    b->setPictureMouse(face(QColor(0x8C, 0x9A, 0xB0)));
    return b;
}
} // namespace

TitledPane::TitledPane(const QString& caption, QWidget* parent)
    : QWidget(parent), TitleHeight(TitlePixels * Constants::TwipsPerPixelY), title_(new QWidget(this)),
      caption_(new QLabel(caption, title_)), content_(new QWidget(this)) {
    title_->setAutoFillBackground(true);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::Window, QColor(0x66, 0x74, 0x8C));
    pal.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(pal);
    QFont f = caption_->font();
    f.setBold(true);
    caption_->setFont(f);
    switch_ = titleButton(title_, QStyle::SP_BrowserReload, QStringLiteral("Switch"));
    detach_ = titleButton(title_, QStyle::SP_TitleBarNormalButton, QStringLiteral("Detach"));
    minimize_ = titleButton(title_, QStyle::SP_TitleBarMinButton, QStringLiteral("Minimize"));
    maximize_ = titleButton(title_, QStyle::SP_TitleBarMaxButton, QStringLiteral("Restore"));
    close_ = titleButton(title_, QStyle::SP_TitleBarCloseButton, QStringLiteral("Close"));
    switch_->hide();
    auto* row = new QHBoxLayout(title_);
    row->setContentsMargins(4, 1, 2, 1);
    row->setSpacing(1);
    row->addWidget(caption_, 1);
    for (QToolButton* b : {switch_, detach_, minimize_, maximize_, close_}) row->addWidget(b);
    connect(switch_, &QToolButton::clicked, this, &TitledPane::switchClicked);
    connect(detach_, &QToolButton::clicked, this, &TitledPane::detachClicked);
    connect(minimize_, &QToolButton::clicked, this, &TitledPane::minimizeClicked);
    connect(maximize_, &QToolButton::clicked, this, &TitledPane::maximizeClicked);
    connect(close_, &QToolButton::clicked, this, &TitledPane::closeClicked);
    title_->installEventFilter(this);
    caption_->installEventFilter(this);
    FixMinMaxButtons();
}

long TitledPane::HeightTwips() const { return static_cast<long>(height()) * Constants::TwipsPerPixelY; }

void TitledPane::FixMinMaxButtons() {
    if (minMaxHidden_) return;
    const bool minimised = HeightTwips() <= TitleHeight;
    minimize_->setVisible(!minimised);
    maximize_->setVisible(minimised);
}

void TitledPane::HideMinMaxButtons() {
    minMaxHidden_ = true;
    minimize_->hide();
    maximize_->hide();
}

void TitledPane::MakeSwitchVisible() { switch_->show(); }

void TitledPane::SetCaption(const QString& caption) { caption_->setText(caption); }

void TitledPane::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    title_->setGeometry(0, 0, width(), TitlePixels);
    content_->setGeometry(0, TitlePixels, width(), qMax(0, height() - TitlePixels));
    FixMinMaxButtons();
}

bool TitledPane::eventFilter(QObject* watched, QEvent* e) {
    // A double click on the title minimises a pane that is open, else restores it.
    if (e->type() == QEvent::MouseButtonDblClick && !minMaxHidden_) {
        if (HeightTwips() >= 400)
            emit minimizeClicked();
        else
            emit maximizeClicked();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
