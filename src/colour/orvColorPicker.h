#pragma once
// The invisible colour picker of the main window, through which every part of
// the program asks for a colour: the caller sets where the dialog goes, the
// colour shown first and whether "None" is offered, calls Show, and reads
// Color: -2 cancelled, -1 "None", else the colour chosen (0x00BBGGRR).
#include "toolkit/PropertyBag.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>

// A picture property: its kind (1 bitmap, 3 icon; 0 none) and image.
struct StdPicture {
    enum Kind { None = 0, Bitmap = 1, Icon = 3 };
    int Type = None;
    QPixmap Image;
};

class orvColorPicker : public QObject {
    Q_OBJECT
public:
    explicit orvColorPicker(QObject* parent = nullptr);
    ~orvColorPicker() override;

    // The caption of the dialog's "None" choice, and whether it is offered.
    QString NoneCaption;
    bool ShowNone = false;

    // The colour handed in and out; it is the colour module's DialogColor.
    // A negative colour handed in opens the dialog on "None".
    struct ColorProperty {
        orvColorPicker* owner;
        operator qint32() const;
        ColorProperty& operator=(qint32 color);
        ColorProperty& operator=(const ColorProperty& other) { return *this = qint32(other); }
    } Color{this};

    // Shows the dialog modally and returns when it closes (always false).
    bool Show();

    qint32 DialogLeft() const { return dialogLeft_; }
    void SetDialogLeft(qint32 v);
    qint32 DialogTop() const { return dialogTop_; }
    void SetDialogTop(qint32 v);
    bool AdjustPosition() const { return adjustPosition_; }
    void SetAdjustPosition(bool v);
    // 0 centred on the holding window, 1 centred on the screen, 2 at DialogLeft, DialogTop.
    qint32 DialogStartUpPosition() const { return startUpPosition_; }
    void SetDialogStartUpPosition(qint32 v);
    // 0 to 2 picker with hue, saturation or brightness; 3 user palette, 4 preset grid.
    qint32 Mode() const { return mode_; }
    void SetMode(qint32 v);
    bool WebColors() const;
    void SetWebColors(bool v);
    const StdPicture& Icon() const { return icon_; }
    // Only an icon is taken; anything else is refused with a message.
    void SetIcon(const StdPicture& picture);
    QVariant About() const { return {}; }
    void SetAbout(const QVariant&) {}

    // The stored set: read and written with the keys and their defaults.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // Keys assigned since creation (the container writes the set again).
    const QSet<QString>& ChangedProperties() const { return changed_; }

    // The main window's picker (stored DialogStartUpPosition 2), created on first use.
    static orvColorPicker* OfMainWindow();

    // Answers the dialog (tests): receives the picker, returns the colour
    // chosen, -2 for Cancel or -1 for "None".
    using Handler = std::function<qint32(const orvColorPicker& picker)>;
    static void SetHandler(Handler handler);

    // The dialog calls this whenever it sets ColorDialogClosed.
    static void NotifyDialogClosed();

signals:
    void ColorChange(qint32 NewColor);

private:
    void changed(const char* key) { changed_.insert(QString::fromLatin1(key).toLower()); }
    void attachToDialog();
    qint32 dialogLeft_ = 0;
    qint32 dialogTop_ = 0;
    bool adjustPosition_ = true;
    qint32 startUpPosition_ = 0;
    qint32 mode_ = 0;
    StdPicture icon_;
    QSet<QString> changed_;
    QMetaObject::Connection dialogMouse_;
};

// Shows the main window's picker at the mouse pointer, starting from `color`,
// without the "None" choice.  True, with `color` the colour chosen, unless the
// user cancelled (or a "None" that was not offered came back).
bool PickColorAtCursor(qint32& color);
