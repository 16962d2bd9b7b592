/*
 * Runs the colour dialog: it paints field, strip, cell grids and custom cells into one image,
 * turns mouse and keyboard input into a colour, and hands the result back through DialogColor. The
 * selected colour lives in the lblSelColor swatch, and the text boxes, the marker and the slider
 * are kept in step with it. Marker and arrows are drawn by toggling, so code takes them off at the
 * old place before it moves them and puts them on again afterwards. Load has to run before the
 * layout is used. OK, Cancel, Esc and the close button leave through closeWith, which stores the
 * result, notifies the picker and unloads the form.
 */
#include "colour/frmColorDialog.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "colour/frmScreen.h"
#include "colour/orvColorPicker.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

// List index of the palette at the last OK. showEvent selects it again, and starting a screen pick
// sets it back to 0.
qint16 frmColorDialog::LastPaletteIndex = 0;
// Raised when the dialog closes with a result or a system colour is taken; lowered when the
// eyedropper button starts or ends a screen pick.
bool frmColorDialog::ColorDialogClosed = false;
// Height in pixels of the row that holds "None", 225 twips. At 15 twips to the pixel that is 15,
// and ResizeForm moves the controls up by this much.
qint16 frmColorDialog::NoneRowHeight = 15;

using namespace ColorModule;
using APIsConstants::ShowMessageBox;

namespace {
// The QPointer turns null by itself when the dialog is destroyed, even by its parent, so Instance
// can then build a new one and Exists reports false.
QPointer<frmColorDialog>& instance() {
    static QPointer<frmColorDialog> dialog;
    return dialog;
}
// A local static is built at the first call, so a chooser can be set before a dialog exists. While
// it is empty, cmbPallete_Click falls back to QColorDialog.
frmColorDialog::SystemColorChooser& systemChooser() {
    static frmColorDialog::SystemColorChooser chooser;
    return chooser;
}
// While this is empty, Command4_MouseUp grabs the primary screen instead.
frmColorDialog::ScreenSource& screenSource() {
    static frmColorDialog::ScreenSource source;
    return source;
}
int rnd(double v) { return int(Conv::RoundHalfEven(v)); }
double number(const QString& t) { return Conv::Val(t); }
// The cast drops a fraction, so callers round or floor first. The validators also use it to tidy
// typed numbers: "007" reads as 7 and is written back as "7".
QString dec(double v) { return QString::number(qint64(v)); }
const QString Title = QStringLiteral("Orvanta");
} // namespace

double frmColorDialog::Conv_round(double v) { return Conv::RoundHalfEven(v); }

// ---------------------------------------------------------------- small controls
ColorSwatch::ColorSwatch(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(true);
    SetBackColor(0);
}
// color_ keeps the value as given, while the background gets just the low 24 bits.
void ColorSwatch::SetBackColor(qint32 color) {
    color_ = color;
    ::SetBackColor(this, color & 0xFFFFFF);
}
// Accepting the press keeps it from travelling up to the dialog, where it would reach the handlers
// of the surface.
void ColorSwatch::mousePressEvent(QMouseEvent* e) { e->accept(); }
// A click counts on release of the left button with the pointer still inside, so dragging off the
// swatch cancels it.
void ColorSwatch::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Clicked();
}
// Qt sends press, release, double click, release. Clicked is therefore emitted before
// DoubleClicked and, for the left button, once more after it, so handlers of both signals have to
// bear running together.
void ColorSwatch::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    emit DoubleClicked();
}
// Mouse events on the bare area of the frame end here and do not propagate to the dialog's surface
// handlers.
void PressFrame::mousePressEvent(QMouseEvent* e) { e->accept(); }
void PressFrame::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

ColorTextBox::ColorTextBox(QWidget* parent) : QLineEdit(parent) { setTextMargins(0, 0, 0, 0); }

QValidator::State HexCodeLength::validate(QString& input, int& pos) const {
    // A code pasted with white space about it (a blank before it, a line
    // break after it) is the code.
    if (const QString trimmed = input.trimmed(); trimmed.size() != input.size()) {
        // The leading blanks are counted on the old text, before input is replaced, because pos
        // refers to that text too. With one blank, six digits and a line break, a cursor at 8
        // moves to 7 and is clamped to 6.
        qsizetype lead = 0;
        while (lead < input.size() && input[lead].isSpace()) ++lead;
        input = trimmed;
        pos = int(std::clamp<qsizetype>(pos - lead, 0, input.size()));
    }
    // The sign does not count: "#A1B2C3" passes with seven characters, while "A1B2C3D" is refused.
    // This judges the length alone; which characters may stand in the code is settled by KeyPress
    // and applyHexText.
    const qsizetype digits = input.size() - (input.startsWith(QLatin1Char('#')) ? 1 : 0);
    return digits <= 6 ? Acceptable : Invalid;
}

namespace {
// The platform's editing keys: a box takes them as any line edit does; only
// the characters typed go through its filter.
bool isEditingKey(const QKeyEvent* e) {
    static constexpr QKeySequence::StandardKey keys[] = {
        QKeySequence::SelectAll,          QKeySequence::Deselect,          QKeySequence::Copy,
        QKeySequence::Cut,                QKeySequence::Paste,             QKeySequence::Undo,
        QKeySequence::Redo,               QKeySequence::Delete,            QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord,  QKeySequence::DeleteEndOfWord,   QKeySequence::DeleteEndOfLine,
        QKeySequence::MoveToNextChar,     QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectNextChar,     QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument};
    // matches asks for the bindings of the running platform, so one list serves desktops with
    // different shortcuts.
    return std::any_of(std::begin(keys), std::end(keys), [e](QKeySequence::StandardKey k) { return e->matches(k); });
}
} // namespace

// Editing keys go straight to QLineEdit; other keys are turned into a character code and offered
// to KeyPress. That handler refuses a key by returning false, or swaps the character by changing
// text.
void ColorTextBox::keyPressEvent(QKeyEvent* e) {
    // KeyDown has to run before the text changes, since the textChanged handler of the channel
    // boxes reads the flag it raises.
    if (KeyDown) KeyDown();
    if (isEditingKey(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The character a key types: control keys with Ctrl give codes 1 to 26.
    int code = 0;
    QString text = e->text();
    // Ctrl with a letter gives its place in the alphabet, so Ctrl+B is 2. Shortcuts on the editing
    // list have already returned above, and a filter that admits digits alone refuses the rest.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        code = e->key() - Qt::Key_A + 1;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        code = 13;
    else if (!text.isEmpty() && text[0].isPrint())
        code = text[0].unicode();
    // Keys that type nothing, such as the function keys, leave code at 0 and pass to QLineEdit
    // unfiltered.
    if (code != 0 && KeyPress) {
        const QString before = text;
        if (!KeyPress(code, text)) return;
        // The event still carries the character as typed, so a replacement has to be inserted by
        // hand and the event dropped. This is how "a" becomes "A" in the hexadecimal box.
        if (text != before && !text.isEmpty()) {
            if (!isReadOnly()) insert(text);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// A held key sends releases marked as auto-repeat; skipping them calls KeyUp once, when the key is
// really let go.
void ColorTextBox::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    if (KeyUp && !e->isAutoRepeat()) KeyUp(e->modifiers());
}

// Switching to another window or opening a popup such as the context menu does not validate, so a
// half-typed number raises no message there.
void ColorTextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (!Validate || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (!Validate()) {
        QPointer<ColorTextBox> self(this);
        // The focus is taken back from the event loop, once the focus change now under way is
        // finished; set from inside this handler it would interfere with that change.
        QTimer::singleShot(0, this, [self] {
            if (self) self->setFocus(Qt::OtherFocusReason);
        });
    }
}

// ---------------------------------------------------------------- instance
frmColorDialog* frmColorDialog::Instance() {
    // Built on first use and again after Release. The object outlives a closed dialog, and Load
    // prepares it afresh for the next opening.
    if (!instance()) instance() = new frmColorDialog(MainWindowParent());
    return instance();
}
// The screen windows are closed first, because they are created with MainWindowParent() and do not
// simply go with the dialog. Deleting the dialog then clears the QPointer.
void frmColorDialog::Release() {
    if (instance()) {
        instance()->closeScreenWindows();
        delete instance().data();
    }
}
bool frmColorDialog::Exists() { return !instance().isNull(); }
void frmColorDialog::SetSystemColorChooser(SystemColorChooser chooser) { systemChooser() = std::move(chooser); }
void frmColorDialog::SetScreenSource(ScreenSource source) { screenSource() = std::move(source); }

// Creates and wires the controls once. Places, captions and starting texts come from applyDesign,
// which ends the constructor and is repeated by Load.
frmColorDialog::frmColorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmColorDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Color"));
    // The dialog is laid out for an 8-point font.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    SetBackColor(this, SurfaceBackColor);
    // paintEvent covers the window with Surface, so a background fill would only be painted over.
    setAutoFillBackground(false);
    NoneRowHeight = qint16(rnd(225.0 / Constants::TwipsPerPixelX));

    Option2 = new QRadioButton(this);
    Option1 = new QRadioButton(this);
    Text4 = new ColorTextBox(this);
    Label3 = new QLabel(this);
    cmbPallete = new QComboBox(this);
    cmbPallete->addItems({QStringLiteral("All Colors"), QStringLiteral("Color Cubes"),
                          QStringLiteral("Web Safe Colors"), QStringLiteral("System Colors")});
    Frame1 = new PressFrame(this);
    lblSelColor = new ColorSwatch(Frame1);
    Label2 = new ColorSwatch(Frame1);
    auto* shape1 = new QFrame(Frame1);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(3, 9, 52, 27);
    shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid black; background: transparent; }"));
    // Shape1 outlines both swatches and lies over them; letting the mouse through keeps them
    // clickable.
    shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Frame2 = new PressFrame(this);
    auto mode = [this](const char* caption, const char* tip) {
        auto* b = new QRadioButton(QString::fromLatin1(caption), Frame2);
        b->setToolTip(QString::fromLatin1(tip));
        // The caption sits close to the button so that it fits beside the value box.
        b->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
        return b;
    };
    optH = mode("H:", "Hue");
    optS = mode("S:", "Saturation");
    optB = mode("B:", "Brightness");
    optR = mode("R:", "Red");
    optG = mode("G:", "Green");
    optBlue = mode("B:", "Blue");
    auto box = [this](const char* tip) {
        auto* t = new ColorTextBox(Frame2);
        t->setToolTip(QString::fromLatin1(tip));
        // Three characters hold the largest value, 360. Numbers such as 999 still fit and are
        // caught by Validate.
        t->setMaxLength(3);
        return t;
    };
    txtH = box("Hue");
    txtS = box("Saturation");
    txtB = box("Brightness");
    Text1 = box("Red");
    Text2 = box("Green");
    Text3 = box("Blue");
    // The box takes seven characters at most: its validator holds it to
    // them, after it has taken away the white space about a pasted code.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    lblH = new QLabel(QString(QChar(0xB0)), Frame2);
    lblS = new QLabel(QStringLiteral("%"), Frame2);
    lblBB = new QLabel(QStringLiteral("%"), Frame2);
    for (QLabel* l : {lblH, lblS, lblBB}) l->setFont(arial);
    Command4 = new QPushButton(this);
    Command4->setToolTip(QStringLiteral("Pick a colour from the screen"));
    Command4->setIcon(QIcon(EyedropperPicture()));
    Command4->setIconSize(QSize(24, 24));
    cmdSaveColor = new QPushButton(this);
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);
    Command3 = new QPushButton(this);
    cmbPreset = new QComboBox(this);
    cmbPreset->addItems({QStringLiteral("(Nothing)"), QStringLiteral("User Palette"), QStringLiteral("Preset Grid")});
    cmdADD = new QPushButton(this);
    Frame3 = new PressFrame(this);
    lblADDColor = new ColorSwatch(Frame3);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
    // press one of them.
    for (QPushButton* b : {Command4, cmdSaveColor, Command1, Command2, Command3, cmdADD}) b->setAutoDefault(false);
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {Option1, "Option1"}, {Option2, "Option2"}, {Text4, "Text4"}, {Command1, "Command1"},
             {Command2, "Command2"}, {Command3, "Command3"}, {Command4, "Command4"}})
        w->setObjectName(QLatin1String(name));

    // ---- wiring
    connect(Option1, &QRadioButton::clicked, this, &frmColorDialog::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmColorDialog::Option2_Click);
    // The place in this array is the mode number that ColorMode stores. ChooseOption has the same
    // array, and the two must stay in the same order.
    const QRadioButton* modes[6] = {optH, optS, optB, optR, optG, optBlue};
    for (int m = 0; m < 6; ++m)
        connect(modes[m], &QRadioButton::clicked, this, [this, m] { ModeButton_Click(qint16(m)); });
    // activated reports choices made by the user, not setCurrentIndex. SelectPalette and
    // SelectPreset therefore call the handler themselves, and it runs once either way.
    connect(cmbPallete, &QComboBox::activated, this, [this] { cmbPallete_Click(); });
    connect(cmbPreset, &QComboBox::activated, this, [this] { cmbPreset_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmColorDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmColorDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmColorDialog::Command3_Click);
    connect(cmdSaveColor, &QPushButton::clicked, this, &frmColorDialog::cmdSaveColor_Click);
    connect(cmdADD, &QPushButton::clicked, this, &frmColorDialog::cmdADD_Click);
    connect(Command4, &QPushButton::released, this, &frmColorDialog::Command4_MouseUp);
    connect(Label2, &ColorSwatch::Clicked, this, &frmColorDialog::Label2_Click);
    connect(Label2, &ColorSwatch::DoubleClicked, this, [this] { lblSelColor->SetBackColor(Label2->BackColor()); });
    connect(lblADDColor, &ColorSwatch::Clicked, this, &frmColorDialog::lblADDColor_Click);
    connect(lblSelColor, &ColorSwatch::Clicked, this, &frmColorDialog::lblSelColor_Click);

    // Numeric boxes: digits are typed, besides the editing keys; pasted text is not filtered.
    auto digitsOnly = [](int code, QString&) { return code >= '0' && code <= '9'; };
    for (ColorTextBox* t : {txtH, txtS, txtB, Text1, Text2, Text3}) t->KeyPress = digitsOnly;
    for (ColorTextBox* t : {Text1, Text2, Text3}) {
        // RgbTyped tells typed digits from numbers written by code. A key raises it, rgbChange
        // acts on it and lowers it, and WriteChannels lowers it before writing, so its numbers do
        // not lead back into SetColors.
        t->KeyDown = [this] { RgbTyped = true; };
        connect(t, &QLineEdit::textChanged, this, [this, t] { rgbChange(t, t == Text3); });
        t->Validate = [this, t] { return rgbValidate(t); };
    }
    // These three boxes act on key release and not on textChanged, so code can rewrite them freely
    // without starting a new calculation.
    txtH->KeyUp = [this](Qt::KeyboardModifiers) { hsbKeyUp(txtH); };
    txtS->KeyUp = [this](Qt::KeyboardModifiers) { hsbKeyUp(txtS); };
    txtB->KeyUp = [this](Qt::KeyboardModifiers) { hsbKeyUp(txtB); };
    txtH->Validate = [this] { return hsbValidate(txtH, 360, QString()); };
    txtS->Validate = [this] { return hsbValidate(txtS, 100, QString()); };
    txtB->Validate = [this] { return hsbValidate(txtB, 100, QString()); };
    // The hexadecimal box: hexadecimal digits, lower-case ones typed as upper case.
    Text4->KeyPress = [this](int code, QString& text) {
        // A read-only box needs no filter, since QLineEdit itself refuses the change; keys may
        // pass so that copying and moving still work.
        if (Text4->isReadOnly()) return true;
        if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'F')) return true;
        if (code >= 'a' && code <= 'f') {
            // Changing text makes keyPressEvent insert the capital in place of the typed letter.
            text = QString(QChar(code)).toUpper();
            return true;
        }
        return false;
    };
    // Six digits and a leading "#" at most: a seventh digit, typed or pasted, is refused.
    Text4->setValidator(new HexCodeLength(Text4));
    // setText fires this handler again. Each pass takes off one sign, and the chain ends when the
    // text no longer starts with one.
    connect(Text4, &QLineEdit::textChanged, this, [this] {
        const QString t = Text4->text();
        if (t.startsWith(QLatin1Char('#'))) Text4->setText(t.mid(1));
    });
    // What the user's editing keys leave in the box (a cut, a paste, an undo)
    // is the colour at once, as a typed digit is.
    connect(Text4, &QLineEdit::textEdited, this, [this] {
        if (!Text4->isReadOnly()) applyHexText();
    });
    Text4->KeyUp = [this](Qt::KeyboardModifiers mods) { text4KeyUp(mods); };
    Text4->Validate = [this] {
        QString t = Text4->text();
        if (t.startsWith(QLatin1Char('#'))) t = t.mid(1);
        // A short code is completed on the right, the same way applyHexText reads it: "F8" becomes
        // "F80000". The result is true, so this box does not hold on to the focus.
        Text4->setText(t.leftJustified(6, QLatin1Char('0')));
        return true;
    };

    // Esc is the dialog's before it is the focused box's.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // The dialog filters itself as well, for Esc pressed while no control has the focus. The loop
    // above covers the controls that exist at this point; one added later would need its own
    // filter.
    installEventFilter(this);
    applyDesign();
}

// The design places, texts and visibility of every control.
void frmColorDialog::applyDesign() {
    setFixedSize(376, 376);
    // One pixel of the image is one pixel of the dialog, so mouse positions can be used on it
    // without conversion.
    Surface = QImage(376, 376, QImage::Format_RGB32);
    ClearSurface(Surface);
    struct Place { QWidget* w; int x, y, width, height; };
    const Place places[] = {
        {Option2, 8, 5, 345, 13},     {Option1, 8, 24, 89, 17},     {Text4, 88, 22, 57, 19},
        {Label3, 148, 25, 41, 15},    {cmbPallete, 190, 22, 103, 21}, {Frame1, 304, 16, 59, 39},
        {lblSelColor, 3, 9, 26, 27},  {Label2, 29, 9, 26, 27},      {Frame2, 304, 50, 91, 190},
        {optH, 0, 33, 31, 17},        {optS, 0, 57, 31, 17},        {optB, 0, 81, 31, 17},
        {optR, 0, 113, 31, 17},       {optG, 0, 137, 31, 17},       {optBlue, 0, 161, 31, 17},
        {txtH, 30, 32, 27, 19},       {txtS, 30, 56, 27, 19},       {txtB, 30, 80, 27, 19},
        {Text1, 30, 112, 27, 19},     {Text2, 30, 136, 27, 19},     {Text3, 30, 160, 27, 19},
        {lblH, 60, 34, 12, 15},       {lblS, 60, 58, 12, 15},       {lblBB, 60, 82, 12, 15},
        {Command4, 328, 280, 33, 33}, {cmdSaveColor, 10, 352, 63, 21}, {Command1, 232, 352, 63, 21},
        {Command2, 308, 352, 63, 21}, {Command3, 280, 440, 55, 21}, {cmbPreset, 344, 408, 115, 21},
        {cmdADD, 368, 440, 55, 21},   {Frame3, 200, 416, 65, 31},   {lblADDColor, 2, 8, 55, 23}};
    for (const Place& p : places) {
        p.w->setGeometry(p.x, p.y, p.width, p.height);
        p.w->setVisible(true);
        p.w->setEnabled(true);
    }
    // No choice is made at design time: loading and the picker make them.
    for (QRadioButton* b : {Option1, Option2, optH, optS, optB, optR, optG, optBlue}) {
        // A group of auto-exclusive buttons refuses to uncheck its chosen one, so the rule is
        // lifted for the moment it takes to clear it.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    Option2->setText(QStringLiteral("None"));
    Option1->setText(QStringLiteral("Hex Code: #"));
    Label3->setText(QStringLiteral("Palette:"));
    // The top row's captions take the room their font needs; the palette list
    // gives way up to the selected colour's frame.
    Option1->resize(qMax(Option1->width(), Option1->sizeHint().width()), Option1->height());
    // Each place in this row is worked out from the control before it, so the order matters:
    // Option1's width, then Text4, then Label3, and last the list, which ends four pixels before
    // Frame1.
    Text4->move(Option1->geometry().right() + 1, Text4->y());
    Label3->setGeometry(Text4->geometry().right() + 4, Label3->y(),
                        qMax(Label3->width(), Label3->sizeHint().width()), Label3->height());
    cmbPallete->setGeometry(Label3->geometry().right() + 2, cmbPallete->y(),
                            Frame1->x() - 4 - (Label3->geometry().right() + 2), cmbPallete->height());
    cmdSaveColor->setText(QStringLiteral("&Save"));
    Command1->setText(QStringLiteral("O&K"));
    Command2->setText(QStringLiteral("&Cancel"));
    Command3->setText(QStringLiteral("&Preset"));
    cmdADD->setText(QStringLiteral(" << Add "));
    Command3->setVisible(false);
    cmdADD->setVisible(false);
    const std::pair<ColorTextBox*, const char*> texts[] = {{txtH, "0"},   {txtS, "100"}, {txtB, "100"},
                                                           {Text1, "255"}, {Text2, "0"},  {Text3, "0"},
                                                           {Text4, "Text4"}};
    const bool typed = RgbTyped;
    RgbTyped = false;
    for (const auto& [t, text] : texts) {
        // Starting texts are not input: the textChanged handlers would otherwise see boxes that
        // are only partly filled.
        const QSignalBlocker quiet(t);
        t->setText(QString::fromLatin1(text));
        t->setReadOnly(false);
    }
    RgbTyped = typed;
}

// ---------------------------------------------------------------- loading
void frmColorDialog::Load() {
    if (loaded_) return;
    loaded_ = true;
    applyDesign();
    setWindowIcon(QApplication::windowIcon());
    // While FormLoaded is still false, this sets up the controls but stops before refreshPicker,
    // which needs the rectangles that buildLayout makes below.
    SelectPalette(0);
    ChooseOption(DialogColorIsNone ? Option2 : Option1);
    const int R = rnd(width() - 8);
    // At the design width of 376, R is 368: the button spans 313 to 368 and the swatch 317 to 335
    // inside it. The mouse handlers must therefore test the swatch before the button.
    LastColorButtonRect = {R - 55, 25, R, 45};
    LastColorSwatchRect = {R - 51, 29, R - 33, 41};
    Mode = 0;
    buildLayout();
    SelectedCell = 1;
    // The search for an empty slot starts at the current one, so it is set to 1 first to find the
    // lowest.
    CurrentCustomSlot = 1;
    CurrentCustomSlot = GetFreeCustomColorSlot();
    FormLoaded = true;
}

void frmColorDialog::buildLayout() {
    // T is the one input of the layout besides fixed distances. Code that changes TOP_OF_COLORBOX
    // has to call this again, or clicks and drawing use the old places.
    const int T = TOP_OF_COLORBOX;
    // Twelve rows of eighteen cells, 17 pixels apart across and 18 down. Cell 20 has c = 1 and k =
    // 1, so it starts at x = 27 and y = T + 33.
    for (int i = 1; i <= 216; ++i) {
        const int c = (i - 1) % 18, k = (i - 1) / 18;
        const int left = 10 + 17 * c, top = T + 15 + 18 * k;
        PresetCellRects[std::size_t(i)] = {left, top, left + 15, top + 15};
    }
    // The last twelve cells stand in one column to the right. Cell 18 ends at 10 + 17 * 17 + 15 =
    // 314, so the column starts at 345. The loop above has to run first, as cells 1 and 18 are
    // read here.
    for (int i = 217; i <= 228; ++i) {
        const int left = PresetCellRects[18].Right + 31, top = PresetCellRects[1].Top + 18 * (i - 217);
        PresetCellRects[std::size_t(i)] = {left, top, left + 15, top + 15};
    }
    // Two rows of fifteen: slot 16 is back at x = 10, in the row that starts at T + 279.
    for (int i = 1; i <= 30; ++i) {
        const int left = 10 + ((i - 1) % 15) * 17, top = T + (i <= 15 ? 262 : 279);
        CustomCellRects[std::size_t(i)] = {left, top, left + 16, top + 16};
    }
    // Field and strip measure 255 from edge to edge, and both edges count. A channel value from 0
    // to 255 is thus one pixel step, which ChannelField relies on.
    FieldRect = {10, T, 265, T + 255};
    StripRect = {277, T, 292, T + 255};
}

// Lowering loaded_ lets the next Load run in full. The object and the static palette index stay
// for that opening.
void frmColorDialog::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    closeScreenWindows();
    setWindowModality(Qt::NonModal);
    hide();
}

// Takes the "None" row out and closes the gap. The moves are relative to where the controls stand,
// so this may run once after a Load; a second call would shift them again.
void frmColorDialog::ResizeForm() {
    Load();
    Option2->hide();
    // At 15 twips to the pixel this gives 750 / 15 - 15 = 35. The rectangles follow when
    // buildLayout runs at the end.
    TOP_OF_COLORBOX = qint16(rnd(750.0 / Constants::TwipsPerPixelX - NoneRowHeight));
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Option1, cmbPallete, Label3, Command1, Command2, Text4})
        w->move(w->x(), w->y() - NoneRowHeight);
    cmdSaveColor->move(cmdSaveColor->x(), Command1->y());
    setFixedSize(width(), height() - NoneRowHeight);
    // The copy cuts rows off the bottom and keeps the rest, so image and window have the same size
    // again.
    Surface = Surface.copy(0, 0, width(), height());
    buildLayout();
}

// Load leaves the list at index 0, so this switches to the remembered palette. The comparison
// saves the handler and its repaint when the list already shows it.
void frmColorDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Activation: reopen on the palette of the last OK.
    if (cmbPallete->currentIndex() != LastPaletteIndex) SelectPalette(LastPaletteIndex);
    NoneRowHeight = qint16(rnd(225.0 / Constants::TwipsPerPixelX));
}

// ---------------------------------------------------------------- closing
void frmColorDialog::closeWith(qint32 result) {
    DialogColor = result;
    hide();
    frmColorDialog::ColorDialogClosed = true;
    orvColorPicker::NotifyDialogClosed();
    Unload();
}

void frmColorDialog::Command1_Click() {
    // LastColor follows a real colour only; choosing "None" leaves the remembered one in place.
    // The palette index is kept in both cases, but not on a cancel.
    if (Option1->isChecked()) {
        DialogColor = CurrentColor();
        LastColor = DialogColor;
    } else {
        DialogColor = -1;
    }
    LastPaletteIndex = qint16(cmbPallete->currentIndex());
    closeWith(DialogColor);
}

void frmColorDialog::Command2_Click() { closeWith(-2); }

// QDialog's own reject would hide the window without setting DialogColor or telling the picker.
void frmColorDialog::reject() { Command2_Click(); }

void frmColorDialog::closeEvent(QCloseEvent* e) {
    // A close request is a Cancel: handing back the colour as it came in would
    // turn a "None" into black.
    e->ignore();
    // closeWith has lowered loaded_ by the time it ends, so a later close request does not notify
    // the picker again.
    if (loaded_) closeWith(-2);
}

bool frmColorDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            // During a screen pick Esc ends the pick alone; otherwise it cancels the dialog.
            // Returning true stops the event, so QDialog does not treat the same key as a second
            // cancel.
            if (screen_ && screen_->isVisible()) EndScreenPickFromDialog();
            else Command2_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------- None and colour
void frmColorDialog::Option1_Click() { EnableColorControls(true); }
void frmColorDialog::Option2_Click() { EnableColorControls(false); }

// setChecked does not emit clicked, so the handler of the button is called here as well.
void frmColorDialog::ChooseOption(QRadioButton* button) {
    button->setChecked(true);
    if (button == Option1) Option1_Click();
    else if (button == Option2) Option2_Click();
    else {
        const QRadioButton* modes[6] = {optH, optS, optB, optR, optG, optBlue};
        for (int m = 0; m < 6; ++m)
            if (modes[m] == button) ModeButton_Click(qint16(m));
    }
}

// ColorEnabled serves the mouse handlers too. While it is off, moves and releases are ignored, and
// a press on the field, the strip or a cell chooses Option1 first, which turns it on again.
void frmColorDialog::EnableColorControls(bool enabled) {
    ColorEnabled = enabled;
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPallete, optR, optG, optBlue, optB, optS, optH, txtB, txtH,
                                                      txtS, Text1, Text2, Text3, Frame1, Text4})
        w->setEnabled(enabled);
}

// ---------------------------------------------------------------- surface
qint32 frmColorDialog::CurrentColor() const { return lblSelColor->BackColor(); }
void frmColorDialog::setCurrentColor(qint32 color) { lblSelColor->SetBackColor(color); }

qint32 frmColorDialog::pixel(double x, double y) const { return GetPixel(Surface, rnd(x), rnd(y)); }

void frmColorDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Surface);
}

void frmColorDialog::DrawSelFrame() {
    DrawFieldFrame(Surface);
    Refresh();
}

void frmColorDialog::DrawCustomColors() {
    ColorModule::DrawCustomColors(Surface, APIsConstants::TranslateColor(qint32(0x8000000F)));
    Refresh();
}

// Null while no mode has been chosen, as after applyDesign, so callers have to test the result.
QRadioButton* frmColorDialog::chosenModeButton() const {
    for (QRadioButton* b : {optH, optS, optB, optR, optG, optBlue})
        if (b->isChecked()) return b;
    return nullptr;
}

// Inverting twice restores the pixels, so the same call draws the marker or removes it. That works
// only while MarkerX, MarkerY and the pixels under the circle stay unchanged between the two
// calls.
void frmColorDialog::ToggleFieldMarker() { InvertCircle(Surface, MarkerX, MarkerY, 5); }

// ---------------------------------------------------------------- painting the modes
void frmColorDialog::ModeButton_Click(qint16 mode) {
    ColorMode = mode;
    if (!SuppressModeClick) LoadMode(ColorMode);
}

// Repaints the picker from the selected colour. Since the surface is cleared first, old marks need
// no toggling off, and marker and arrows are toggled once to show them.
void frmColorDialog::LoadMode(qint16 m) {
    ColorMode = m;
    ClearSurface(Surface);
    const qint32 c = CurrentColor();
    HSBColor hsb;
    if (m >= 0 && m <= 5) {
        hsb = RGBToHSB(c);
        const double h = hsb.Hue, s = hsb.Saturation, b = hsb.Brightness;
        qint16 r, g, bl;
        switch (m) {
        case 0: {
            DrawHueStrip(Surface);
            // Hue 360 is at the top of the strip and 0 at the bottom: hue 120 lies (360 - 120) *
            // 255 / 360 = 170 rows below the top.
            SliderPos = float((360 - h) * 255 / 360 + StripRect.Top);
            drawArrows();
            // The pure hue is read back from the strip, so the strip has to be painted before this
            // line and the field after it. Five pixels in is clear of the sunken edge.
            const qint32 pure = pixel(StripRect.Left + 5, rnd(SliderPos));
            // Saturation runs across and brightness upwards. With Left at 10, a saturation of 50
            // gives 137.5, which rounds to 138.
            MarkerX = rnd(s * 255 / 100 + FieldRect.Left);
            MarkerY = rnd(FieldRect.Bottom - b * 255 / 100);
            ColorToRGB(pure, r, g, bl);
            DrawHueField(Surface, r, g, bl);
            ToggleFieldMarker();
            break;
        }
        // Here hue runs across the field, brightness up it and saturation along the strip.
        case 1:
            DrawSaturationField(Surface, s / 100);
            MarkerX = rnd(h * 255 / 360 + FieldRect.Left);
            MarkerY = rnd(FieldRect.Bottom - b * 255 / 100);
            SliderPos = float((100 - s) * 255 / 100 + StripRect.Top);
            drawArrows();
            HSBToRGB({hsb.Hue, 100, 100}, r, g, bl);
            ToggleFieldMarker();
            DrawSaturationStrip(Surface, r, g, bl, b / 100);
            break;
        // Hue across, saturation up, brightness along the strip. The strip gets its colour at full
        // brightness, because it runs through the brightness itself.
        case 2:
            DrawBrightnessField(Surface, b / 100);
            MarkerX = rnd(h * 255 / 360 + FieldRect.Left);
            MarkerY = rnd(FieldRect.Bottom - s * 255 / 100);
            SliderPos = float(StripRect.Top + 255 - b * 255 / 100);
            drawArrows();
            HSBToRGB({hsb.Hue, hsb.Saturation, 100}, r, g, bl);
            DrawBrightnessStrip(Surface, r, g, bl);
            ToggleFieldMarker();
            break;
        default:
            HSBToRGB(hsb, r, g, bl);
            redrawFieldForMode(m, r, g, bl, true);
            break;
        }
    }
    DrawCustomColors();
    qint16 r, g, b;
    // Channel boxes and code come from c and not from hsb, so rounding in the conversion cannot
    // change the colour they show.
    ColorToRGB(c, r, g, b);
    WriteChannels(r, g, b);
    Text4->setText(ColorToHex(c));
    txtH->setText(dec(rnd(hsb.Hue)));
    txtS->setText(dec(rnd(hsb.Saturation)));
    txtB->setText(dec(rnd(hsb.Brightness)));
    Refresh();
}

// Red, green and blue modes: field, marker, slider and strip from the channels.
void frmColorDialog::ChannelField(int mode, int r, int g, int b) {
    const int ch[3] = {r, g, b};
    // The channels across the field, up the field and along the strip.
    static const int axes[3][3] = {{2, 1, 0}, {2, 0, 1}, {0, 1, 2}};
    // The row gives the channel across, up and along the strip. Mode 4 with red 200, green 50 and
    // blue 30 puts the marker 30 right of the left edge and 200 above the bottom, and the slider
    // 255 - 50 = 205 below the top. The bound keeps the index inside the table.
    const int* a = axes[qBound(3, mode, 5) - 3];
    if (mode == 3) DrawRedField(Surface, r);
    else if (mode == 4) DrawGreenField(Surface, r, g, b);
    else DrawBlueField(Surface, r, g, b);
    MarkerX = FieldRect.Left + ch[a[0]];
    MarkerY = FieldRect.Bottom - ch[a[1]];
    SliderPos = float(StripRect.Top + 255 - ch[a[2]]);
}

// marks is true when the surface has no marks yet, as in LoadMode. refreshPicker passes false
// because it toggles them itself round this call.
void frmColorDialog::redrawFieldForMode(int mode, int r, int g, int b, bool marks) {
    ChannelField(mode, r, g, b);
    if (marks) drawArrows();
    if (mode == 3) DrawRedStrip(Surface, r, g, b);
    else if (mode == 4) DrawGreenStrip(Surface, r, g, b);
    else DrawBlueStrip(Surface, r, g, b);
    if (marks) ToggleFieldMarker();
}

// Repaints field, strip and marks from the numbers in the boxes, so these have to be up to date;
// the selected colour is not touched. The first two toggles remove the marks, which must therefore
// be showing on entry and are showing again at the end.
void frmColorDialog::refreshPicker() {
    ToggleFieldMarker();
    drawArrows();
    const int r = rnd(number(Text1->text())), g = rnd(number(Text2->text())), b = rnd(number(Text3->text()));
    const double H = number(txtH->text()), S = number(txtS->text()), B = number(txtB->text());
    QRadioButton* chosen = chosenModeButton();
    qint16 pr, pg, pb;
    if (chosen == optH) {
        SliderPos = float((360 - H) * 255 / 360 + StripRect.Top);
        MarkerX = rnd(S * 255 / 100 + FieldRect.Left);
        MarkerY = rnd(FieldRect.Bottom - B * 255 / 100);
        DrawHueStrip(Surface);
        ColorToRGB(pixel(StripRect.Left + 5, rnd(SliderPos)), pr, pg, pb);
        DrawHueField(Surface, pr, pg, pb);
    } else if (chosen == optS) {
        SliderPos = float((100 - S) * 255 / 100 + StripRect.Top);
        MarkerX = rnd(H * 255 / 360 + FieldRect.Left);
        MarkerY = rnd(FieldRect.Bottom - B * 255 / 100);
        DrawSaturationField(Surface, S / 100);
        HSBToRGB({Conv::CSng(txtH->text()), 100, 100}, pr, pg, pb);
        DrawSaturationStrip(Surface, pr, pg, pb, B / 100);
    } else if (chosen == optB) {
        SliderPos = float((100 - B) * 255 / 100 + StripRect.Top);
        MarkerX = rnd(H * 255 / 360 + FieldRect.Left);
        MarkerY = rnd(FieldRect.Bottom - S * 255 / 100);
        DrawBrightnessField(Surface, B / 100);
        HSBToRGB({Conv::CSng(txtH->text()), float(S), 100}, pr, pg, pb);
        DrawBrightnessStrip(Surface, pr, pg, pb);
    } else if (chosen) {
        redrawFieldForMode(chosen == optR ? 3 : (chosen == optG ? 4 : 5), r, g, b, false);
    }
    ToggleFieldMarker();
    drawArrows();
    Refresh();
}

// ---------------------------------------------------------------- palettes
void frmColorDialog::SelectPalette(int index) {
    cmbPallete->setCurrentIndex(index);
    cmbPallete_Click();
}

void frmColorDialog::SelectPreset(int index) {
    cmbPreset->setCurrentIndex(index);
    cmbPreset_Click();
}

QString frmColorDialog::hexOfColor(qint32 color) {
    qint16 r, g, b;
    ColorToRGB(color, r, g, b);
    return HexOf(r, g, b);
}

// Shows a colour's values on the surface and in Text4 without selecting it; a caller that wants it
// selected sets the swatch itself.
void frmColorDialog::showValuesOf(qint32 color) {
    qint16 r, g, b;
    ColorToRGB(color, r, g, b);
    QString hex;
    GetHexVal(r, g, b, hex);
    ShowColorValues(r, g, b, hex);
}

void frmColorDialog::cmbPallete_Click() {
    const int index = cmbPallete->currentIndex();
    switch (index) {
    case 0:
    case 2:
        Text4->setReadOnly(false);
        cmbPreset->hide();
        Frame2->show();
        // Choosing the checked mode again runs LoadMode, which clears away a cell grid that may
        // still be on the surface, unless SuppressModeClick holds it back.
        if (QRadioButton* b = chosenModeButton()) ChooseOption(b);
        cmdADD->setEnabled(false);
        lblADDColor->hide();
        Mode = 0;
        UseWebColors = index == 2;
        if (!FormLoaded) return;
        // The repaint above came before UseWebColors had its new value, so field and strip are
        // painted once more under it.
        refreshPicker();
        // A press and release at the marker pick the pixel under it, so the selected colour
        // becomes one that the repainted field really shows.
        Form_MouseDown(Qt::LeftButton, MarkerX, MarkerY);
        Form_MouseUp(Qt::LeftButton, MarkerX, MarkerY);
        break;
    case 1:
        ClearSurface(Surface);
        SuppressModeClick = false;
        Text4->setReadOnly(true);
        Frame2->hide();
        showPresetGrid();
        DrawCustomColors();
        break;
    case 3: {
        const SystemColorChooser& chooser = systemChooser();
        std::optional<qint32> chosen;
        if (chooser) chosen = chooser(CurrentColor());
        else {
            const QColor c = QColorDialog::getColor(ColorOf(CurrentColor()), this);
            if (c.isValid()) chosen = RGBColor(c.red(), c.green(), c.blue());
        }
        if (!chosen) {
            // Cancelled: back to the palette before it, the dialog stays open.
            SelectPalette(PrevPaletteIndex);
            return;
        }
        setCurrentColor(*chosen);
        DialogColor = *chosen;
        LastColor = DialogColor;
        frmColorDialog::ColorDialogClosed = true;
        hide();
        orvColorPicker::NotifyDialogClosed();
        break;
    }
    default:
        break;
    }
    // The early returns skip this line. A cancelled system colour depends on that:
    // PrevPaletteIndex still names the palette shown before, and SelectPalette can go back to it.
    PrevPaletteIndex = qint16(index);
}

// The grid of preset colours with the current colour's values below it.
void frmColorDialog::showPresetGrid() {
    ColorMode = 4;
    DrawPresetPalette(Surface);
    cmdADD->setEnabled(false);
    lblADDColor->hide();
    // Mode steers the mouse handlers: 0 is field and strip, 2 the cells of the user palette, 3 the
    // cells of the preset grid. With 1 neither field nor cells respond.
    Mode = 3;
    showValuesOf(CurrentColor());
}

void frmColorDialog::cmbPreset_Click() {
    ClearSurface(Surface);
    switch (cmbPreset->currentIndex()) {
    case 0:
        lblADDColor->hide();
        cmdADD->setEnabled(false);
        Mode = 1;
        break;
    case 1:
        ColorMode = 3;
        LoadUserColors();
        cmdADD->setEnabled(true);
        lblADDColor->show();
        Mode = 2;
        showValuesOf(CurrentColor());
        break;
    case 2:
        showPresetGrid();
        break;
    default:
        break;
    }
    Refresh();
}

// Switches between the picker, Mode 0, and the user palette, Mode 2. The caption names the view
// that the next press leads to.
void frmColorDialog::Command3_Click() {
    ClearSurface(Surface);
    SuppressModeClick = false;
    if (Mode != 0) {
        cmbPreset->hide();
        Command3->setText(QStringLiteral("&Preset"));
        if (QRadioButton* b = chosenModeButton()) ChooseOption(b);
        Frame2->show();
        cmdADD->setEnabled(false);
        lblADDColor->hide();
        Mode = 0;
    } else {
        Frame2->hide();
        Mode = 2;
        Command3->setText(QStringLiteral("&Picker"));
        cmbPreset->show();
        LoadUserColors();
        SelectPreset(1);
        lblADDColor->SetBackColor(CurrentColor());
        cmdADD->setEnabled(true);
        lblADDColor->show();
        showValuesOf(CurrentColor());
    }
}

qint32 frmColorDialog::GetSafeColor(qint16& cell, qint16& red, qint16& green, qint16& blue, QString& code) {
    return SafeColorOfCell(cell, red, green, blue, code);
}

void frmColorDialog::GetHexVal(const qint16& red, const qint16& green, const qint16& blue, QString& code) {
    code = HexOf(red, green, blue);
}

void frmColorDialog::DrawSafePicker(qint16 cell, bool erase) {
    if (cell < 1 || cell > 228) return;
    const RECT& c = PresetCellRects[std::size_t(cell)];
    // Cells are 15 wide and 17 apart, which leaves two pixels between them. A ring two pixels
    // outside the cell just fits there and covers neither the cell nor its neighbour.
    const RECT ring{c.Left - 2, c.Top - 2, c.Right + 2, c.Bottom + 2};
    // Erasing draws the outline in the background colour and unfilled, so the colour of the cell
    // stays.
    if (erase) DrawRectangle(Surface, ring, SurfaceBackColor, 0, false);
    else DrawEdge(Surface, ring, BDR_SUNKENOUTER);
}

// ---------------------------------------------------------------- custom colours and user palette
void frmColorDialog::cmdSaveColor_Click() {
    // The bound keeps the index within the thirty slots. Once no slot is empty the search gives
    // 30, so further saves overwrite slot 30 unless the user clicks another cell.
    CustomColors[std::size_t(qBound(1, int(CurrentCustomSlot), 30))] = CurrentColor();
    CurrentCustomSlot = GetFreeCustomColorSlot();
    DrawCustomColors();
}

void frmColorDialog::LoadUserColors() {
    ReadUserColors();
    ClearSurface(Surface);
    // Entry 0 has no cell. Cells 1 to 224 show the entries with the same number, and 225 to 228
    // stay blank.
    for (int i = 1; i < UserColorEntries; ++i)
        DrawRectangle(Surface, PresetCellRects[std::size_t(i)], 0, UserColors[std::size_t(i)] & 0xFFFFFF);
    DrawSafePicker(SelectedCell, false);
    Refresh();
}

void frmColorDialog::cmdADD_Click() {
    // Cells 225 to 228 have no palette entry.
    if (SelectedCell < 0 || SelectedCell >= UserColorEntries) return;
    const qint32 entry = lblADDColor->BackColor();
    // The new entry holds in memory and on the surface even when the file cannot be written; the
    // message below reports only that the copy on disk is the old one.
    UserColors[std::size_t(SelectedCell)] = entry;
    DrawSafePicker(SelectedCell, true);
    DrawRectangle(Surface, PresetCellRects[std::size_t(SelectedCell)], 0, entry & 0xFFFFFF);
    if (!WriteUserColors())
        ShowMessageBox(QStringLiteral("The user palette could not be saved in \"%1\"; the file there is unchanged.")
                           .arg(Constants::UserDataFolder() + QStringLiteral("/usercolors.cps")),
                       APIsConstants::vbExclamation, Title);
    DrawSafePicker(SelectedCell, false);
    setCurrentColor(entry);
    Refresh();
}

// ---------------------------------------------------------------- mouse on the surface
void frmColorDialog::mousePressEvent(QMouseEvent* e) {
    // A press that a control passed on is not one on the surface, even though the event arrives
    // here.
    if (childAt(e->position().toPoint())) return;
    Form_MouseDown(e->button(), e->position().x(), e->position().y());
    emit SurfaceMouse(e->buttons());
}

void frmColorDialog::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove(e->buttons(), e->position().x(), e->position().y());
    emit SurfaceMouse(e->buttons());
}

void frmColorDialog::mouseReleaseEvent(QMouseEvent* e) { Form_MouseUp(e->button(), e->position().x(), e->position().y()); }

// cmbPallete_Click calls this too, with the marker's place, so it must work without a real mouse
// event. The button argument is compared as a whole, and combinations of buttons do nothing.
void frmColorDialog::Form_MouseDown(Qt::MouseButtons button, double x, double y) {
    if (button != Qt::LeftButton) return;
    if (LastColorSwatchRect.ContainsInclusive(x, y)) {
        if (ColorMode < 6) {
            setCurrentColor(LastColor);
            LoadMode(ColorMode);
        }
        return;
    }
    if (LastColorButtonRect.ContainsInclusive(x, y)) {
        Refresh();
        // The press is merely noted. The colour is taken when the button is released over the same
        // rectangle, and moving off it first calls the press off.
        LastColorPressed = true;
        return;
    }
    if (Mode == 0) {
        if (FieldRect.ContainsInclusive(x, y)) {
            // Picking while "None" is chosen turns the dialog back to a colour; without this the
            // moves and the release that follow would be ignored.
            if (!ColorEnabled) ChooseOption(Option1);
            FieldDragging = true;
            setCursor(Qt::CrossCursor);
            PickFromField(x, y);
        }
        // The hit area reaches past the strip on the right and slightly above and below it. The
        // clamped y turns a press just above the strip into its top row.
        if (x >= StripRect.Left && x < StripRect.Right + 11 && y >= StripRect.Top - 2 && y < StripRect.Bottom + 3) {
            if (!ColorEnabled) ChooseOption(Option1);
            StripDragging = true;
            PickFromStrip(x, qBound<double>(StripRect.Top, y, StripRect.Bottom));
        }
        PickCustomColor(x, y);
    } else if (Mode == 2 || Mode == 3) {
        PickPresetCell(x, y, Mode);
    }
}

// Reacts with the left button held and no other. FieldDragging and StripDragging remember where
// the press began, so a drag goes on when the pointer leaves its area.
void frmColorDialog::Form_MouseMove(Qt::MouseButtons button, double x, double y) {
    if (!ColorEnabled || button != Qt::LeftButton) return;
    if (LastColorPressed && !LastColorButtonRect.ContainsInclusive(x, y)) {
        Refresh();
        LastColorPressed = false;
        return;
    }
    if (Mode == 0) {
        PickCustomColor(x, y);
        if (FieldDragging) {
            // Clamping lets the marker slide along the edge while the pointer is outside the
            // field.
            const double cx = qBound<double>(FieldRect.Left, x, FieldRect.Right);
            const double cy = qBound<double>(FieldRect.Top, y, FieldRect.Bottom);
            // Keep the pointer on the field while it is dragged.
            if ((cx != x || cy != y) && QGuiApplication::platformName() == QLatin1String("xcb"))
                QCursor::setPos(mapToGlobal(QPoint(int(cx), int(cy))));
            PickFromField(cx, cy);
        }
        if (StripDragging) PickFromStrip(StripRect.Left + 2, qBound<double>(StripRect.Top, y, StripRect.Bottom));
    } else if (Mode == 2 || Mode == 3) {
        PickPresetCell(x, y, Mode);
    }
}

void frmColorDialog::Form_MouseUp(Qt::MouseButtons, double x, double y) {
    if (!ColorEnabled) return;
    FieldDragging = false;
    unsetCursor();
    if (LastColorSwatchRect.ContainsInclusive(x, y)) {
        StripDragging = false;
        return;
    }
    if (LastColorPressed && LastColorButtonRect.ContainsInclusive(x, y)) {
        setCurrentColor(LastColor);
        LastColorPressed = false;
        Command1_Click();
        return;
    }
    // During the drag just the strip and the values follow. The field is repainted here, on
    // release, with the marker taken off first so that no inverted pixels are left behind.
    if (StripDragging) {
        ToggleFieldMarker();
        qint16 r, g, b;
        switch (ColorMode) {
        case 0: {
            ColorToRGB(pixel(StripRect.Left + 3, rnd(SliderPos)), r, g, b);
            DrawHueField(Surface, r, g, b);
            ToggleFieldMarker();
            const qint32 c2 = GetPixel(Surface, MarkerX, MarkerY);
            // Taken off again, because the toggle after the switch serves all modes and has to
            // leave the marker showing.
            ToggleFieldMarker();
            showColor(c2);
            break;
        }
        case 1: DrawSaturationField(Surface, number(txtS->text()) / 100); break;
        case 2: DrawBrightnessField(Surface, number(txtB->text()) / 100); break;
        case 3: DrawRedField(Surface, rnd(number(Text1->text()))); break;
        case 4:
            DrawGreenField(Surface, rnd(number(Text1->text())), rnd(number(Text2->text())), rnd(number(Text3->text())));
            break;
        case 5:
            DrawBlueField(Surface, rnd(number(Text1->text())), rnd(number(Text2->text())), rnd(number(Text3->text())));
            break;
        default: break;
        }
        ToggleFieldMarker();
    }
    Refresh();
    StripDragging = false;
}

void frmColorDialog::showColor(qint32 c) {
    qint16 r, g, b;
    ColorToRGB(c, r, g, b);
    setCurrentColor(c);
    WriteChannels(r, g, b);
    Text4->setText(ColorToHex(c));
}

void frmColorDialog::PickFromField(double x, double y) {
    // The marker has to come off before MarkerX and MarkerY change, or its old circle would stay
    // on the field.
    ToggleFieldMarker();
    MarkerX = rnd(x);
    MarkerY = rnd(y);
    ToggleFieldMarker();
    // The circle has a radius of five and does not touch its centre, so the pixel there can be
    // read while the marker is shown.
    const qint32 c = GetPixel(Surface, MarkerX, MarkerY);
    const int X = MarkerX, Y = MarkerY;
    qint16 pr, pg, pb;
    switch (ColorMode) {
    case 0:
        // Floored, so 100 is reached at the right edge alone: X = 137 with Left at 10 gives 127 *
        // 100 / 255 = 49.8 and shows 49.
        txtS->setText(dec(std::floor((X - FieldRect.Left) * 100.0 / 255)));
        txtB->setText(dec(std::floor((255 - Y + FieldRect.Top) * 100.0 / 255)));
        break;
    case 1:
        txtB->setText(dec(std::floor((255 - Y + FieldRect.Top) * 100.0 / 255)));
        txtH->setText(dec(std::floor((X - FieldRect.Left) * 360.0 / 255)));
        HSBToRGB({Conv::CSng(txtH->text()), 100, 100}, pr, pg, pb);
        // This strip depends on the hue and brightness just picked, so it is repainted with them.
        // In mode 0 the strip does not depend on the field and stays.
        DrawSaturationStrip(Surface, pr, pg, pb, number(txtB->text()) / 100);
        break;
    case 2:
        txtS->setText(dec(std::floor((FieldRect.Bottom - Y) * 100.0 / 255)));
        txtH->setText(dec(std::floor((X - FieldRect.Left) * 360.0 / 255)));
        HSBToRGB({Conv::CSng(txtH->text()), float(number(txtS->text())), 100}, pr, pg, pb);
        DrawBrightnessStrip(Surface, pr, pg, pb);
        break;
    default: {
        // In the channel modes the field has no axis for hue, saturation or brightness, so the
        // three are worked out from the picked pixel.
        const HSBColor h = RGBToHSB(c);
        txtB->setText(dec(rnd(h.Brightness)));
        txtH->setText(dec(rnd(h.Hue)));
        txtS->setText(dec(rnd(h.Saturation)));
        break;
    }
    }
    showColor(c);
    Refresh();
}

void frmColorDialog::PickFromStrip(double x, double y) {
    Q_UNUSED(x);
    // The old arrows have to be toggled off while SliderPos still holds their row; the new ones
    // are drawn at y before it is updated.
    drawArrows();
    ColorModule::DrawSliderArrows(Surface, rnd(y));
    SliderPos = float(y);
    const qint32 c = pixel(StripRect.Left + 5, y);
    qint16 r, g, b;
    ColorToRGB(c, r, g, b);
    // This is the height above the strip's lower edge, 255 at the top and 0 at the bottom. At y =
    // Top + 85 it is 170, which gives a hue of 170 * 360 / 255 = 240.
    const double fromTop = 255 - y + StripRect.Top;
    if (ColorMode == 0) {
        txtH->setText(dec(std::floor(fromTop * 360 / 255)));
        // The strip's hue mixed with the saturation and brightness in the boxes.
        const int s = rnd(number(txtS->text())), bb = rnd(number(txtB->text()));
        // Moves a channel towards 255 by the missing saturation, then scales it by the brightness.
        // A channel of 0 at saturation 50 and brightness 100 gives 127.5, rounded to 128.
        auto mix = [&](int v) { return rnd((double((255 - v) * (100 - s)) / 100 + v) * bb / 100); };
        setCurrentColor(RGBColor(mix(r), mix(g), mix(b)));
    } else {
        WriteChannels(r, g, b);
        setCurrentColor(c);
    }
    Text4->setText(ColorToHex(c));
    if (ColorMode == 1) txtS->setText(dec(std::floor(fromTop * 100 / 255)));
    if (ColorMode == 2) txtB->setText(dec(std::floor(fromTop * 100 / 255)));
    Refresh();
}

void frmColorDialog::PickCustomColor(double x, double y) {
    int hit = 0;
    for (int i = 1; i <= 30 && !hit; ++i)
        if (CustomCellRects[std::size_t(i)].ContainsExclusive(x, y)) hit = i;
    if (!hit) return;
    if (!ColorEnabled) ChooseOption(Option1);
    // The old slot is redrawn plain before the new one is marked. In this order a click on the
    // slot that is already current still leaves it marked.
    const int k = qBound(1, int(CurrentCustomSlot), 30);
    DrawRectangle(Surface, CustomCellRects[std::size_t(k)], 0, CustomColors[std::size_t(k)] & 0xFFFFFF);
    DrawEdge(Surface, CustomCellRects[std::size_t(k)], BDR_SUNKENINNER);
    DrawEdge(Surface, CustomCellRects[std::size_t(hit)], EDGE_SUNKEN);
    Refresh();
    CurrentCustomSlot = qint16(hit);
    // An empty slot becomes the place for the next save but leaves the selected colour alone.
    if (CustomColors[std::size_t(hit)] == EmptyCustomColor) return;
    setCurrentColor(CustomColors[std::size_t(hit)]);
    // In the picker the whole mode is repainted for the new colour. With a cell grid on the
    // surface that would wipe the grid, so just the line of values is rewritten.
    if (ColorMode < 6 && Mode == 0) LoadMode(ColorMode);
    else showValuesOf(CurrentColor());
}

void frmColorDialog::PickPresetCell(double x, double y, qint32 mode) {
    int hit = 0;
    for (int i = 1; i <= 228 && !hit; ++i)
        if (PresetCellRects[std::size_t(i)].ContainsExclusive(x, y)) hit = i;
    if (!hit) {
        // The custom cells lie outside the grid and can be picked in these modes too.
        PickCustomColor(x, y);
        return;
    }
    if (!ColorEnabled) ChooseOption(Option1);
    // The ring comes off the old cell while SelectedCell still names it; the number is updated
    // afterwards.
    DrawSafePicker(SelectedCell, true);
    DrawSafePicker(qint16(hit), false);
    Refresh();
    SelectedCell = qint16(hit);
    qint16 r = 0, g = 0, b = 0;
    QString text;
    if (mode == 2) {
        // Cells 225 to 228 can be selected here but have no entry in the user palette, so the
        // colour stays as it was.
        if (hit >= UserColorEntries) return;
        const qint32 c = UserColors[std::size_t(hit)];
        setCurrentColor(c);
        ColorToRGB(c, r, g, b);
        GetHexVal(r, g, b, text);
    } else {
        qint16 cell = qint16(hit);
        setCurrentColor(GetSafeColor(cell, r, g, b, text));
    }
    ShowColorValues(r, g, b, text);
}

void frmColorDialog::ShowColorValues(qint16 r, qint16 g, qint16 b, const QString& hex) {
    // The line takes the last 15 rows of the field's area, from T + 240. The twelfth row of cells
    // ends at T + 228, so the two do not meet.
    const int x0 = FieldRect.Left, y0 = FieldRect.Bottom - 15;
    // Wipes the numbers printed before; otherwise the new text would be drawn over them.
    FillColorRect(Surface, {x0, y0, x0 + 200, y0 + 15}, SurfaceBackColor & 0xFF, (SurfaceBackColor >> 8) & 0xFF,
                  (SurfaceBackColor >> 16) & 0xFF);
    {
        // The painter has a block of its own, so it has finished with Surface before the window is
        // refreshed.
        QPainter p(&Surface);
        QFont f = font();
        f.setPointSize(8);
        p.setFont(f);
        p.setPen(Qt::black);
        const QRect line(x0, y0, 200, 15);
        auto at = [&](int dx, const QString& t) { p.drawText(line.adjusted(dx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t); };
        // Numbers print with a blank for the sign before them.
        auto num = [](int v) { return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v) + QLatin1Char(' '); };
        at(0, QStringLiteral("R:"));
        at(10, num(r));
        at(70, QStringLiteral("G:"));
        at(80, num(g));
        at(140, QStringLiteral("B:"));
        at(150, num(b));
    }
    Text4->setText(hex);
    Refresh();
}

// ---------------------------------------------------------------- swatch clicks
void frmColorDialog::Label2_Click() {
    setCurrentColor(Label2->BackColor());
    if (ColorMode >= 6 || Mode != 0) showValuesOf(CurrentColor());
    else LoadMode(ColorMode);
}

void frmColorDialog::lblADDColor_Click() { showValuesOf(lblADDColor->BackColor()); }

void frmColorDialog::lblSelColor_Click() {
    if (Mode == 3) showValuesOf(CurrentColor());
}

// ---------------------------------------------------------------- typed entry
void frmColorDialog::SetColors() {
    const int r = rnd(number(Text1->text())), g = rnd(number(Text2->text())), b = rnd(number(Text3->text()));
    const HSBColor h = RGBToHSB(RGBColor(r, g, b));
    txtH->setText(dec(std::floor(h.Hue)));
    txtS->setText(dec(std::floor(h.Saturation)));
    txtB->setText(dec(std::floor(h.Brightness)));
    setCurrentColor(RGBColor(r, g, b));
    refreshPicker();
}

void frmColorDialog::rgbChange(ColorTextBox* box, bool numberTestFirst) {
    const QString t = box->text();
    // An empty box is allowed while typing; rgbValidate refuses it when the focus leaves.
    if (t.isEmpty()) return;
    // numberTestFirst is true for Text3: its text is tested for being a number even when no key
    // was pressed. The other two boxes react to typing alone.
    if (!numberTestFirst && !RgbTyped) return;
    double v = 0;
    if (!Conv::TryParseNumber(t, v)) {
        // Putting in the 0 must not enter this handler again.
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("0"));
        SetColors();
        Text4->setText(ColorToHex(CurrentColor()));
        RgbTyped = false;
        return;
    }
    if (!RgbTyped) return;
    // A number such as 300 changes nothing yet: the colour stays, and rgbValidate reports it when
    // the box is left.
    if (std::floor(v) == v && number(t) >= 0 && number(t) <= 255) {
        SetColors();
        Text4->setText(ColorToHex(CurrentColor()));
        RgbTyped = false;
    }
}

// A false result makes focusOutEvent bring the focus back to the box, so the user cannot move on
// with an unusable number.
bool frmColorDialog::rgbValidate(ColorTextBox* box) {
    const QString t = box->text();
    const double v = number(t);
    if (t.isEmpty() || std::floor(v) != v || v < 0 || v > 255) {
        ShowMessageBox(QStringLiteral("Enter an Integer between 0 and 255."), APIsConstants::vbOKOnly, Title);
        return false;
    }
    if (box->text() != dec(v)) box->setText(dec(v));
    return true;
}

bool frmColorDialog::hsbValidate(ColorTextBox* box, int maximum, const QString& title) {
    const QString t = box->text();
    const double v = number(t);
    if (t.isEmpty() || std::floor(v) != v || v < 0 || v > maximum) {
        ShowMessageBox(QStringLiteral("Enter an Integer between 0 and %1.").arg(maximum), APIsConstants::vbOKOnly, title);
        return false;
    }
    if (box->text() != dec(v)) box->setText(dec(v));
    return true;
}

// Runs on the release of keys that change nothing as well, such as the arrows. A text that is not
// a number becomes 0, and that 0 is applied at once.
void frmColorDialog::hsbKeyUp(ColorTextBox* box) {
    double v = 0;
    if (!Conv::TryParseNumber(box->text(), v)) {
        box->setText(QStringLiteral("0"));
        v = 0;
    }
    const float f = float(v);
    if (box == txtH) ApplyHueText(f);
    else if (box == txtS) ApplySaturationText(f);
    else ApplyBrightnessText(f);
}

void frmColorDialog::PickAtMarker() { showColor(GetPixel(Surface, MarkerX, MarkerY)); }

namespace {
enum class Typed { Hue, Saturation, Brightness };
}

// Carries a typed hue, saturation or brightness to the marker or the slider, whichever stands for
// it in the current mode. In modes 0 to 2 the new colour is then read back from the painted
// surface. A fraction or a number out of range is ignored here and left to hsbValidate.
static void applyTyped(frmColorDialog& d, Typed which, float v) {
    const double maximum = which == Typed::Hue ? 360 : 100;
    if (std::floor(v) != v || v < 0 || v > maximum) return;
    // Both marks come off before anything moves and go back on at the end, so the branches between
    // can repaint and move them freely.
    d.ToggleFieldMarker();
    DrawSliderArrows(d.Surface, int(Conv::RoundHalfEven(SliderPos)));
    // Reads SliderPos at the time of the call, so a branch that moves the slider or repaints the
    // strip must do so before using it.
    auto stripColor = [&d] { return GetPixel(d.Surface, StripRect.Left + 5, int(Conv::RoundHalfEven(SliderPos))); };
    auto show = [&d](qint32 c) {
        qint16 r, g, b;
        ColorToRGB(c, r, g, b);
        d.lblSelColor->SetBackColor(c);
        d.WriteChannels(r, g, b);
        d.Text4->setText(ColorToHex(c));
    };
    const double H = Conv::Val(d.txtH->text()), S = Conv::Val(d.txtS->text()), B = Conv::Val(d.txtB->text());
    qint16 r, g, b;
    const int mode = ColorMode;
    if (mode >= 3 && mode <= 5) {
        // The three boxes determine the colour by calculation here, since none of them is an axis
        // of the field or the strip.
        HSBToRGB({Conv::CSng(d.txtH->text()), Conv::CSng(d.txtS->text()), Conv::CSng(d.txtB->text())}, r, g, b);
        show(RGBColor(r, g, b));
        d.ChannelField(mode, r, g, b);
    } else if (which == Typed::Hue) {
        if (mode == 0) {
            // Counted from the bottom: hue 120 lies 120 * 255 / 360 = 85 rows above it. The field
            // then has to take the strip's new hue before the pixel at the marker is read.
            SliderPos = float(StripRect.Bottom - v * 255.0 / 360);
            ColorToRGB(stripColor(), r, g, b);
            DrawHueField(d.Surface, r, g, b);
            d.PickAtMarker();
        } else if (mode == 1) {
            MarkerX = int(Conv::RoundHalfEven(FieldRect.Left + v * 255.0 / 360));
            HSBToRGB({Conv::CSng(d.txtH->text()), 100, 100}, r, g, b);
            DrawSaturationStrip(d.Surface, r, g, b, B / 100);
            show(stripColor());
        } else if (mode == 2) {
            MarkerX = int(Conv::RoundHalfEven(FieldRect.Left + v * 255.0 / 360));
            // Hue is the field's horizontal axis in this mode, so the field needs no repaint; the
            // new colour is already there at the moved marker.
            const qint32 c = GetPixel(d.Surface, MarkerX, MarkerY);
            HSBToRGB({Conv::CSng(d.txtH->text()), float(S), 100}, r, g, b);
            DrawBrightnessStrip(d.Surface, r, g, b);
            show(c);
        }
    } else if (which == Typed::Saturation) {
        if (mode == 0) {
            MarkerX = int(Conv::RoundHalfEven(FieldRect.Left + v * 255.0 / 100));
            d.PickAtMarker();
        } else if (mode == 1) {
            // Saturation is the strip's axis here: the field is repainted at the new level, and
            // the slider moves along a strip that stays as it is.
            DrawSaturationField(d.Surface, S / 100);
            SliderPos = float(StripRect.Bottom - v * 255.0 / 100);
            show(stripColor());
        } else if (mode == 2) {
            MarkerY = int(Conv::RoundHalfEven(FieldRect.Bottom - v * 255.0 / 100));
            const qint32 c = GetPixel(d.Surface, MarkerX, MarkerY);
            HSBToRGB({Conv::CSng(d.txtH->text()), float(S), 100}, r, g, b);
            DrawBrightnessStrip(d.Surface, r, g, b);
            show(c);
        }
    } else {
        if (mode == 0) {
            MarkerY = int(Conv::RoundHalfEven(FieldRect.Bottom - v * 255.0 / 100));
            d.PickAtMarker();
        } else if (mode == 1) {
            MarkerY = int(Conv::RoundHalfEven(FieldRect.Bottom - v * 255.0 / 100));
            HSBToRGB({Conv::CSng(d.txtH->text()), 100, 100}, r, g, b);
            DrawSaturationStrip(d.Surface, r, g, b, B / 100);
            show(stripColor());
        } else if (mode == 2) {
            SliderPos = float(StripRect.Bottom - v * 255.0 / 100);
            DrawBrightnessField(d.Surface, v / 100.0);
            show(stripColor());
        }
    }
    Q_UNUSED(H);
    d.ToggleFieldMarker();
    DrawSliderArrows(d.Surface, int(Conv::RoundHalfEven(SliderPos)));
    d.Refresh();
}

void frmColorDialog::ApplyHueText(float v) { applyTyped(*this, Typed::Hue, v); }
void frmColorDialog::ApplySaturationText(float v) { applyTyped(*this, Typed::Saturation, v); }
void frmColorDialog::ApplyBrightnessText(float v) { applyTyped(*this, Typed::Brightness, v); }

void frmColorDialog::text4KeyUp(Qt::KeyboardModifiers mods) {
    // With Ctrl alone held the release ends a shortcut. A cut or paste has already been applied
    // through textEdited, and a copy changes nothing.
    if (Text4->isReadOnly() || (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier)
        return;
    applyHexText();
}

// The code in the hexadecimal box, padded on the right with zeros, becomes the
// colour; a code that does not convert gives black.  The box keeps its text.
void frmColorDialog::applyHexText() {
    QString t = Text4->text();
    // The sign is taken off here too, so the result does not depend on whether the textChanged
    // handler has already run.
    if (t.startsWith(QLatin1Char('#'))) t.remove(0, 1);
    // The code counts from its first digit on: "F8" is read as "F80000", red 248 with no green or
    // blue.
    t = t.leftJustified(6, QLatin1Char('0'));
    bool ok1, ok2, ok3;
    const int r = t.mid(0, 2).toInt(&ok1, 16), g = t.mid(2, 2).toInt(&ok2, 16), b = t.mid(4, 2).toInt(&ok3, 16);
    // toInt accepts more than digits, "+F" for one, so the characters are tested one by one as
    // well.
    const bool hexOnly = std::all_of(t.begin(), t.end(), [](QChar c) { return QStringLiteral("0123456789ABCDEFabcdef").contains(c); });
    if (!(ok1 && ok2 && ok3 && hexOnly)) {
        Text4->setText(QStringLiteral("000000"));
        WriteChannels(0, 0, 0);
    } else {
        WriteChannels(r, g, b);
    }
    SetColors();
}

void frmColorDialog::WriteChannels(int r, int g, int b) {
    // Lowered first so that rgbChange does not take these numbers for typing. Otherwise the first
    // setText would run SetColors while the other two boxes still hold the old channels.
    RgbTyped = false;
    Text1->setText(dec(r));
    Text2->setText(dec(g));
    Text3->setText(dec(b));
}

// ---------------------------------------------------------------- screen colour pick
void frmColorDialog::Command4_MouseUp() {
    // With a pick running, the button ends it instead of starting a second one.
    if (screen_ && screen_->isVisible()) {
        frmColorDialog::ColorDialogClosed = false;
        EndScreenPickFromDialog();
        return;
    }
    // The capture is taken on the user's press and lives only while the pick runs;
    // without an image (a desktop that refuses the grab) no pick starts.
    QImage image;
    if (screenSource()) image = screenSource()();
    else if (QScreen* s = QGuiApplication::primaryScreen()) image = s->grabWindow(0).toImage();
    if (image.isNull()) return;
    frmColorDialog::ColorDialogClosed = false;
    LastPaletteIndex = 0;
    SelectPalette(0);
    // Noted after SelectPalette, which can itself pick the colour anew at the marker; this is the
    // colour that EndScreenPickFromDialog puts back.
    ColorBeforeScreenPick = CurrentColor();
    hide();
    readout_ = new frmColorShow(this, MainWindowParent());
    screen_ = new frmScreen(this, readout_, image, MainWindowParent());
    screen_->show();
}

// deleteLater keeps the objects alive until control is back in the event loop, so a call that
// comes from one of these windows can still return into it. Clearing both pointers makes a second
// call do nothing.
void frmColorDialog::closeScreenWindows() {
    if (screen_) screen_->deleteLater();
    if (readout_) readout_->deleteLater();
    if (screen_) screen_->hide();
    if (readout_) readout_->hide();
    screen_ = nullptr;
    readout_ = nullptr;
}

// Qt applies a change of modality when a window is shown, so the dialog is hidden first.
void frmColorDialog::showModalAgain() {
    hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
}

void frmColorDialog::PickFromScreen(qint32 color) {
    const QString hex = hexOfColor(color);
    Text4->setText(hex);
    // The channels are read from the same code that Text4 shows, so both agree. They have to be
    // written before SetColors, which takes the colour from the boxes.
    WriteChannels(hex.mid(0, 2).toInt(nullptr, 16), hex.mid(2, 2).toInt(nullptr, 16), hex.mid(4, 2).toInt(nullptr, 16));
    SetColors();
    closeScreenWindows();
    showModalAgain();
}

void frmColorDialog::CancelScreenPick() {
    closeScreenWindows();
    showModalAgain();
}

void frmColorDialog::EndScreenPickFromDialog() {
    // Swatch and code go back to the colour noted when the pick began.
    setCurrentColor(ColorBeforeScreenPick);
    Text4->setText(hexOfColor(ColorBeforeScreenPick));
    closeScreenWindows();
}
