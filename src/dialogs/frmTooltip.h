#pragma once
// A transient hint window: its label holds the text; two seconds after the
// window is loaded its timer unloads it.  One instance at a time.
#include <QWidget>

class QLabel;
class QTimer;

class frmTooltip : public QWidget {
    Q_OBJECT
public:
    // Loads the window (hidden) with `owner` as its owner; an open one is unloaded first.
    static frmTooltip* Load(QWidget* owner);
    static frmTooltip* Instance();
    static bool IsLoaded();
    static void Unload();

    QLabel* Label1;
    QTimer* Timer1;  // 2000 ms; its first tick unloads the window

private:
    explicit frmTooltip(QWidget* owner);
};
