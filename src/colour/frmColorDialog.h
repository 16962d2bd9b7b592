#pragma once
// "Select Color": the one colour dialog.  It paints field, strip, marker,
// arrows and cells into a client-sized surface image under its controls; the
// colour picker control loads, places and shows it and waits until it closes.
//
// Unloading keeps the window and its variables; each load puts the controls
// back at their design places, texts and visibility.
#include "colour/ColorDialogModule.h"

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QRadioButton;
class frmScreen;
class frmColorShow;

// A swatch: a label whose background is a colour number; clicks are its own.
class ColorSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent);
    qint32 BackColor() const { return color_; }
    void SetBackColor(qint32 color);
signals:
    void Clicked();
    void DoubleClicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    qint32 color_ = 0;
};

// A frame that keeps the presses on it (they do not reach the dialog's surface).
class PressFrame : public QFrame {
public:
    using QFrame::QFrame;
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A value box: key filter, key-down and key-up hooks, and a check on leaving.
class ColorTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ColorTextBox(QWidget* parent);
    // Returns false to discard the typed character (its code; a Ctrl key gives 1 to 26).  The
    // platform's editing keys (select all, cut, copy, paste, undo, the arrows ...) are not filtered.
    std::function<bool(int code, QString& text)> KeyPress;
    std::function<void()> KeyDown;
    std::function<void(Qt::KeyboardModifiers)> KeyUp;
    // Returns false to keep the focus in the box.
    std::function<bool()> Validate;
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The hexadecimal box's text: six characters at most besides a leading "#",
// white space at either end taken away.
class HexCodeLength : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class frmColorDialog : public QDialog {
    Q_OBJECT
public:
    // The palette list entry of the last OK (the dialog reopens on it).
    static qint16 LastPaletteIndex;
    // Whether the dialog has been closed (the picker waits for it).
    static bool ColorDialogClosed;
    // The height of the dialog's "None" row in pixels.
    static qint16 NoneRowHeight;

    // The one instance, created on first use; Release deletes it (the next use creates it afresh).
    static frmColorDialog* Instance();
    static void Release();
    static bool Exists();

    // The operating system's colour dialog behind "System Colors": the colour
    // chosen, or nothing when cancelled.  Tests answer it.
    using SystemColorChooser = std::function<std::optional<qint32>(qint32 start)>;
    static void SetSystemColorChooser(SystemColorChooser chooser);
    // The screen image behind the eyedropper (tests give their own); an empty
    // image starts no pick.
    using ScreenSource = std::function<QImage()>;
    static void SetScreenSource(ScreenSource source);

    bool IsLoaded() const { return loaded_; }
    void Load();
    void Unload();

    // ---- public interface
    qint16 TOP_OF_COLORBOX = 50;
    qint32 Mode = 0;               // 0 picker, 1 nothing to pick, 2 user palette, 3 preset grid
    void LoadMode(qint16 mode);
    void Command3_Click();
    qint32 GetSafeColor(qint16& cell, qint16& red, qint16& green, qint16& blue, QString& code);
    void GetHexVal(const qint16& red, const qint16& green, const qint16& blue, QString& code);
    void DrawSafePicker(qint16 cell, bool erase);
    void SetColors();
    void DrawSelFrame();
    void ResizeForm();

    // ---- the surface
    QImage Surface;
    void Refresh() { update(); }
    qint32 CurrentColor() const;

    // ---- controls
    QRadioButton* Option2;
    QRadioButton* Option1;
    ColorTextBox* Text4;
    QLabel* Label3;
    QComboBox* cmbPallete;
    PressFrame* Frame1;
    ColorSwatch* lblSelColor;
    ColorSwatch* Label2;
    PressFrame* Frame2;
    QRadioButton* optH;
    QRadioButton* optS;
    QRadioButton* optB;
    QRadioButton* optR;
    QRadioButton* optG;
    QRadioButton* optBlue;
    ColorTextBox* txtH;
    ColorTextBox* txtS;
    ColorTextBox* txtB;
    ColorTextBox* Text1;
    ColorTextBox* Text2;
    ColorTextBox* Text3;
    QLabel* lblH;
    QLabel* lblS;
    QLabel* lblBB;
    QPushButton* Command4;
    QPushButton* cmdSaveColor;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QComboBox* cmbPreset;
    QPushButton* cmdADD;
    PressFrame* Frame3;
    ColorSwatch* lblADDColor;

    // ---- handlers (public so the picker and tests reach them by name)
    void Command1_Click();
    void Command2_Click();
    void Option1_Click();
    void Option2_Click();
    void ModeButton_Click(qint16 mode);
    void cmbPallete_Click();
    void cmbPreset_Click();
    void cmdSaveColor_Click();
    void cmdADD_Click();
    void Command4_MouseUp();
    void Label2_Click();
    void lblADDColor_Click();
    void lblSelColor_Click();
    // Selections made in code: the handler runs even when nothing changes.
    void ChooseOption(QRadioButton* button);
    void SelectPalette(int index);
    void SelectPreset(int index);

    void Form_MouseDown(Qt::MouseButtons button, double x, double y);
    void Form_MouseMove(Qt::MouseButtons button, double x, double y);
    void Form_MouseUp(Qt::MouseButtons button, double x, double y);

    // ---- picking and entry
    void ToggleFieldMarker();
    void PickFromField(double x, double y);
    void PickFromStrip(double x, double y);
    void PickCustomColor(double x, double y);
    void PickPresetCell(double x, double y, qint32 mode);
    void ShowColorValues(qint16 r, qint16 g, qint16 b, const QString& hex);
    void PickAtMarker();
    // Red, green and blue written into their boxes by the dialog itself: not
    // typing, so not applied again as typed values.
    void WriteChannels(int r, int g, int b);
    void EnableColorControls(bool enabled);
    void ApplyHueText(float v);
    void ApplySaturationText(float v);
    void ApplyBrightnessText(float v);
    void LoadUserColors();
    // Red, green and blue modes: the field for the channels, and marker and slider on them.
    void ChannelField(int mode, int r, int g, int b);
    void DrawCustomColors();

    // ---- screen colour pick
    frmScreen* ScreenWindow() const { return screen_; }
    frmColorShow* ReadoutWindow() const { return readout_; }
    void PickFromScreen(qint32 color);   // a press in the screen window
    void CancelScreenPick();             // Esc in a pick window
    void EndScreenPickFromDialog();      // the eyedropper again, or Esc in the dialog

    // ---- state
    bool ColorEnabled = true;
    bool StripDragging = false;
    bool FieldDragging = false;
    bool RgbTyped = false;
    bool FormLoaded = false;
    ColorModule::RECT LastColorButtonRect;
    ColorModule::RECT LastColorSwatchRect;
    bool LastColorPressed = false;
    qint16 PrevPaletteIndex = 0;
    qint32 ColorBeforeScreenPick = 0;

signals:
    // The left button moved or went down on the surface (the picker's ColorChange).
    void SurfaceMouse(Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    explicit frmColorDialog(QWidget* parent);
    void applyDesign();
    void buildLayout();
    void closeWith(qint32 result);
    void setCurrentColor(qint32 color);
    void showColor(qint32 color);   // swatch, Text1-Text3 and Text4
    qint32 pixel(double x, double y) const;
    QRadioButton* chosenModeButton() const;
    void refreshPicker();
    void redrawFieldForMode(int mode, int r, int g, int b, bool marks);
    void rgbChange(ColorTextBox* box, bool numberTestFirst);
    bool rgbValidate(ColorTextBox* box);
    void hsbKeyUp(ColorTextBox* box);
    bool hsbValidate(ColorTextBox* box, int maximum, const QString& title);
    void text4KeyUp(Qt::KeyboardModifiers mods);
    void applyHexText();
    void showValuesOf(qint32 color);
    static QString hexOfColor(qint32 color);
    void showPresetGrid();
    void closeScreenWindows();
    void showModalAgain();
    void drawArrows() { ColorModule::DrawSliderArrows(Surface, int(Conv_round(ColorModule::SliderPos))); }
    static double Conv_round(double v);

    bool loaded_ = false;
    frmScreen* screen_ = nullptr;
    frmColorShow* readout_ = nullptr;
};
