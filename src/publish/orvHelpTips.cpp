#include "publish/orvHelpTips.h"

#include <QTextBrowser>
#include <QVBoxLayout>

orvHelpTips::orvHelpTips(int index, QWidget* parent)
    : TitledPane(QStringLiteral("Help Tips"), parent), index_(index), text_(new QTextBrowser(Content())) {
    text_->setFrameShape(QFrame::NoFrame);
    auto* col = new QVBoxLayout(Content());
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(text_);
    connect(this, &TitledPane::closeClicked, this, [this] { emit OnCloseWindow(index_); });
    connect(this, &TitledPane::minimizeClicked, this, [this] { emit OnMinimize(index_); });
    connect(this, &TitledPane::maximizeClicked, this, [this] { emit OnMaximize(index_); });
    connect(this, &TitledPane::detachClicked, this, [this] { emit OnDetach(index_); });
}

void orvHelpTips::SetHelpText(const QString& html) { text_->setHtml(html); }
