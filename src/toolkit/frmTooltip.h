#pragma once
// The hint window: a short text at the mouse pointer, gone two seconds after
// it was loaded.  One at a time: a new hint unloads the one shown.  Callers
// use ShowHint, which unloads the old hint, loads a fresh one, puts the text
// in and places it with its bottom-left corner at the pointer.
#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

class frmTooltip : public QWidget {
    Q_OBJECT
public:
    // A fresh hint window; its timer runs from here.
    explicit frmTooltip(QWidget* owner = nullptr);
    ~frmTooltip() override;

    QLabel* Label1;
    QTimer* Timer1;  // 2000 ms, once; its tick unloads the window

    // The loaded hint window, or nullptr.
    static frmTooltip* Loaded();
    static frmTooltip* Instance() { return Loaded(); }
    static bool IsLoaded() { return Loaded() != nullptr; }
    // Unloads the hint window when one is loaded.
    static void Unload();
    // Loads a fresh hint window (hidden) owned by `owner`; one that is loaded goes first.
    static frmTooltip* Load(QWidget* owner = nullptr);
    // The whole showing: unload, load, text, bottom-left at the pointer, shown
    // modeless and owned by the caller. 
    static frmTooltip* ShowHint(const QString& text, QWidget* owner);

    // Places the window with its bottom-left corner at a screen point.
    void PlaceAt(QPoint bottomLeft);
    void Timer1_Timer();

    // Where the pointer is on the screen (tests put their own answer here;
    // an empty source restores the real pointer).
    using PointerSource = std::function<QPoint()>;
    static void SetPointerSource(PointerSource source);
    static QPoint PointerPos();
};
