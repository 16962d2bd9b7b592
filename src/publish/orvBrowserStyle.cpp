#include "publish/orvBrowserStyle.h"

#include <QToolButton>

orvBrowserStyle::orvBrowserStyle(QWidget* parent) : TitledPane(QStringLiteral("Style Preview"), parent) {
    HideMinMaxButtons();
    DetachButton()->hide();
    MakeSwitchVisible();
    connect(this, &TitledPane::closeClicked, this, &orvBrowserStyle::OnClose);
    connect(this, &TitledPane::switchClicked, this, &orvBrowserStyle::OnSwitch);
}
