#pragma once
// The style preview pane of the style tab.
#include "publish/TitledPane.h"

class orvBrowserStyle : public TitledPane {
    Q_OBJECT
public:
    explicit orvBrowserStyle(QWidget* parent = nullptr);

signals:
    void OnChangeBGColor();
    void OnClose();
    void OnSwitch();
};
