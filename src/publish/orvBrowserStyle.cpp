#include "publish/orvBrowserStyle.h"

#include "publish/preview/BrowserView.h"
#include "styles/StyleCollection.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

orvBrowserStyle::orvBrowserStyle(QWidget* parent)
    : TitledPane(QStringLiteral("Style Preview"), parent), footer_(new QLabel(Content())) {
    HideMinMaxButtons();
    DetachButton()->hide();
    MakeSwitchVisible();
    browser_ = BrowserViews::Create(Content());
    footer_->setObjectName(QStringLiteral("lblFooter"));
    footer_->setAutoFillBackground(true);
    footer_->setStyleSheet(QStringLiteral("background:#9AA6BB; color:#E3ECFF; padding:2px 6px;"));
    auto* col = new QVBoxLayout(Content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(browser_->Widget(), 1);
    col->addWidget(footer_);
    connect(this, &TitledPane::closeClicked, this, &orvBrowserStyle::OnClose);
    connect(this, &TitledPane::switchClicked, this, &orvBrowserStyle::OnSwitch);
}

orvBrowserStyle::~orvBrowserStyle() = default;

void orvBrowserStyle::Navigate(const QString& pathOrUrl) {
    page_ = pathOrUrl;
    browser_->Navigate(pathOrUrl);
}

void orvBrowserStyle::PrintFooter(const QString& groupStyle, const QString& itemStyle) {
    footer_->setText(StyleEditorFrame::SelectedType == 1
                         ? QStringLiteral("Styles in preview: ") + groupStyle + QStringLiteral(" and ") + itemStyle
                         : QStringLiteral("Styles in preview: ") + itemStyle);
}

QString orvBrowserStyle::FooterText() const { return footer_->text(); }
