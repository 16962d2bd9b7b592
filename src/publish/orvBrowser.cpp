#include "publish/orvBrowser.h"

#include "base/Constants.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

QString PreviewMainPage() { return Constants::UserDataFolder() + QStringLiteral("/preview/main.html"); }

orvBrowser::orvBrowser(QWidget* parent) : TitledPane(QStringLiteral("Menu Preview"), parent) {
    notice_ = new QLabel(QStringLiteral("Preview needs update!"), Content());
    notice_->setStyleSheet(QStringLiteral("background:#FFFFE1; color:#800000; padding:2px;"));
    notice_->hide();
    view_ = new QLabel(Content());
    view_->setAlignment(Qt::AlignCenter);
    view_->setAutoFillBackground(true);
    view_->setStyleSheet(QStringLiteral("background:white; color:#808080;"));
    auto* col = new QVBoxLayout(Content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(notice_);
    col->addWidget(view_, 1);
    connect(this, &TitledPane::closeClicked, this, &orvBrowser::OnCloseWindow);
    connect(this, &TitledPane::minimizeClicked, this, &orvBrowser::OnMinimize);
    connect(this, &TitledPane::maximizeClicked, this, &orvBrowser::OnMaximize);
    connect(this, &TitledPane::detachClicked, this, &orvBrowser::OnDetach);
    connect(this, &TitledPane::switchClicked, this, &orvBrowser::OnSwitch);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void orvBrowser::SetOutdated() {
    outdated_ = true;
    notice_->show();
}

void orvBrowser::RefreshPreview() {
    outdated_ = false;
    notice_->hide();
    page_ = PreviewMainPage();
    view_->setText(QFileInfo::exists(page_) ? QStringLiteral("Menu preview") : QString());
}
