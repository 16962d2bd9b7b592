#include "toolkit/orvTabStrip.h"

#include <QPainter>
#include <QTabBar>

orvTabStrip::orvTabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        if (settingTab_ || index < 0) return;
        int previous = current_;
        int next = index + 1;
        current_ = next;
        emit TabClick(previous, next);
    });
}

void orvTabStrip::AddTab(const QString& caption) {
    settingTab_ = true;
    bar_->addTab(caption);
    settingTab_ = false;
    current_ = bar_->currentIndex() + 1;
}

int orvTabStrip::SelectedTab() const { return current_; }

void orvTabStrip::setSelectedTab(int tab) {
    if (tab < 1 || tab > bar_->count() || tab == current_) return;
    bar_->setCurrentIndex(tab - 1);  // raises TabClick through currentChanged
}

void orvTabStrip::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

void orvTabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int top = bar_->sizeHint().height() - 1;
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Window));
    p.drawRect(0, top, width() - 1, height() - top - 1);
}
