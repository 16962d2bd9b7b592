#pragma once
// The help-tips pane: the help text of the property row being edited.  Its
// events carry the pane's index in the main window's pane array.
#include "publish/TitledPane.h"

class QTextBrowser;

class orvHelpTips : public TitledPane {
    Q_OBJECT
public:
    explicit orvHelpTips(int index = 0, QWidget* parent = nullptr);

    int Index() const { return index_; }
    void SetHelpText(const QString& html);

signals:
    void OnCloseWindow(int index);
    void OnMinimize(int index);
    void OnMaximize(int index);
    void OnDetach(int index);

private:
    int index_;
    QTextBrowser* text_;
};
