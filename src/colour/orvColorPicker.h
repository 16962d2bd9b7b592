#pragma once
// The invisible colour picker of the main window, in the least form its users
// need until the colour dialog is built: the colour shown first, where the
// dialog goes, whether "None" is offered, and the colour chosen.
#include <QObject>
#include <QtGlobal>
#include <functional>

class orvColorPicker : public QObject {
    Q_OBJECT
public:
    explicit orvColorPicker(QObject* parent = nullptr);

    // Where the dialog is placed, in screen pixels.
    qint32 DialogLeft = 0;
    qint32 DialogTop = 0;
    // Before Show: the colour shown first (0x00BBGGRR).  After Show: the colour
    // chosen, -2 when the dialog was cancelled, -1 when "None" was chosen.
    qint32 Color = 0;
    // Offer the "None" choice.
    bool ShowNone = false;

    // Shows the colour dialog modally and returns when it closes.
    void Show();

    // The main window's picker, created on first use.
    static orvColorPicker* OfMainWindow();

    // Answers the dialog (tests): receives the picker, returns the colour
    // chosen, -2 for Cancel or -1 for "None".
    using Handler = std::function<qint32(const orvColorPicker& picker)>;
    static void SetHandler(Handler handler);
};
