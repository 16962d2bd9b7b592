/*
 * Callers exchange a colour with the one shared dialog through this control: they assign Color,
 * call Show and read Color again. Color has no storage of its own but reads and writes
 * ColorModule::DialogColor, so pickers share one value. Show reloads the dialog, places it,
 * selects the side and option for the mode, then waits in a local event loop. NotifyDialogClosed
 * ends that wait once ColorDialogClosed is set. A handler, when installed, answers in place of the
 * dialog.
 */
#include "colour/orvColorPicker.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "colour/ColorDialogModule.h"
#include "colour/frmColorDialog.h"
#include "toolkit/MainWindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

namespace {
orvColorPicker::Handler& handler() {
    static orvColorPicker::Handler h;
    return h;
}
// The wait of the Show under way (one at a time).
QEventLoop*& waiting() {
    // Null while no Show waits. The pointer serves both as the guard against a nested Show and as
    // the loop NotifyDialogClosed quits.
    static QEventLoop* loop = nullptr;
    return loop;
}
int rnd(double v) { return int(Conv::RoundHalfEven(v)); }
} // namespace

// ---------------------------------------------------------------- stored settings
// ---------------------------------------------------------------- the control
orvColorPicker::orvColorPicker(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("orvColorPicker"));
    ColorModule::ColorMode = qint16(mode_);
}

// The dialog is shared, so destroying a picker deletes it for other users too; the next Instance
// call builds a new one.
orvColorPicker::~orvColorPicker() { frmColorDialog::Release(); }

orvColorPicker::ColorProperty::operator qint32() const { return ColorModule::DialogColor; }

orvColorPicker::ColorProperty& orvColorPicker::ColorProperty::operator=(qint32 color) {
    // A negative colour is kept only as the flag, and the number becomes 0. Assigning -1 and
    // reading Color at once therefore gives 0; negative results appear only when DialogColor is
    // written directly, as Show does for a refusal.
    ColorModule::DialogColorIsNone = color < 0;
    ColorModule::DialogColor = color < 0 ? 0 : color;
    owner->changed("Color");
    return *this;
}

void orvColorPicker::SetDialogLeft(qint32 v) { dialogLeft_ = v; changed("DialogLeft"); }
void orvColorPicker::SetDialogTop(qint32 v) { dialogTop_ = v; changed("DialogTop"); }
void orvColorPicker::SetAdjustPosition(bool v) { adjustPosition_ = v; changed("AdjustPosition"); }
void orvColorPicker::SetDialogStartUpPosition(qint32 v) { startUpPosition_ = v; changed("DialogStartUpPosition"); }
void orvColorPicker::SetMode(qint32 v) { mode_ = v; changed("Mode"); }
bool orvColorPicker::WebColors() const { return ColorModule::UseWebColors; }
void orvColorPicker::SetWebColors(bool v) { ColorModule::UseWebColors = v; changed("WebColors"); }

void orvColorPicker::SetIcon(const StdPicture& picture) {
    // A refused picture leaves the earlier icon and the set of changed keys untouched.
    if (picture.Type != StdPicture::Icon) {
        APIsConstants::ShowMessageBox(QStringLiteral("Not an Icon"), APIsConstants::vbInformation, QStringLiteral("Orvanta"));
        return;
    }
    icon_ = picture;
    changed("Icon");
}

void orvColorPicker::ReadProperties(const PropertyBag& bag) {
    // Values go straight into the fields and the colour module, not through the setters, so
    // loading the stored set marks no key as changed.
    ColorModule::DialogColor = bag.ReadProperty(QStringLiteral("Color"), 0).toInt();
    const QVariant icon = bag.ReadProperty(QStringLiteral("Icon"), QVariant());
    // A missing, foreign or null picture leaves icon_ as it was.
    if (icon.canConvert<QPixmap>() && !icon.value<QPixmap>().isNull()) icon_ = {StdPicture::Icon, icon.value<QPixmap>()};
    dialogLeft_ = bag.ReadProperty(QStringLiteral("DialogLeft"), 0).toInt();
    dialogTop_ = bag.ReadProperty(QStringLiteral("DialogTop"), 0).toInt();
    adjustPosition_ = bag.ReadProperty(QStringLiteral("AdjustPosition"), true).toBool();
    startUpPosition_ = bag.ReadProperty(QStringLiteral("DialogStartUpPosition"), 0).toInt();
    mode_ = bag.ReadProperty(QStringLiteral("Mode"), 0).toInt();
    ColorModule::UseWebColors = bag.ReadProperty(QStringLiteral("WebColors"), false).toBool();
    attachToDialog();
}

void orvColorPicker::WriteProperties(PropertyBag& bag) const {
    // The last argument is the key's default and must equal the one in ReadProperties, or a value
    // could come back different after being stored and read.
    bag.WriteProperty(QStringLiteral("Color"), qint32(Color), 0);
    bag.WriteProperty(QStringLiteral("Icon"), icon_.Type == StdPicture::Icon ? QVariant(icon_.Image) : QVariant(),
                      QVariant());
    bag.WriteProperty(QStringLiteral("DialogLeft"), dialogLeft_, 0);
    bag.WriteProperty(QStringLiteral("DialogTop"), dialogTop_, 0);
    bag.WriteProperty(QStringLiteral("AdjustPosition"), adjustPosition_, true);
    bag.WriteProperty(QStringLiteral("DialogStartUpPosition"), startUpPosition_, 0);
    bag.WriteProperty(QStringLiteral("Mode"), mode_, 0);
    bag.WriteProperty(QStringLiteral("WebColors"), WebColors(), false);
}

// The dialog's surface presses and moves with the left button held raise ColorChange.
void orvColorPicker::attachToDialog() {
    frmColorDialog* dialog = frmColorDialog::Instance();
    // The old connection goes first; otherwise a second ReadProperties would make one mouse event
    // raise ColorChange twice.
    disconnect(dialogMouse_);
    dialogMouse_ = connect(dialog, &frmColorDialog::SurfaceMouse, this, [this, dialog](Qt::MouseButtons buttons) {
        // The comparison is exact: with left and right held together nothing is raised.
        if (buttons == Qt::LeftButton) emit ColorChange(dialog->lblSelColor->BackColor());
    });
}

void orvColorPicker::SetHandler(Handler h) { handler() = std::move(h); }

void orvColorPicker::NotifyDialogClosed() {
    // The flag must be set before this is called. A dialog that merely hides for a screen pick
    // leaves the flag false, and the wait goes on.
    if (waiting() && frmColorDialog::ColorDialogClosed) waiting()->quit();
}

bool orvColorPicker::Show() {
    // The handler's answer is stored as it comes, -1 and -2 included, and no dialog is created or
    // touched.
    if (handler()) {
        ColorModule::DialogColor = handler()(*this);
        return false;
    }
    // A Show from an event run while another waits would reload the dialog
    // under the first caller: it is refused as a cancel.
    if (waiting()) {
        ColorModule::DialogColor = -2;
        return false;
    }
    using namespace ColorModule;
    // The fallback of 15 twips a pixel (1440 twips an inch at 96 dots) keeps the divisions below
    // from meeting zero.
    const int tx = Constants::TwipsPerPixelX > 0 ? Constants::TwipsPerPixelX : 15;
    const int ty = Constants::TwipsPerPixelY > 0 ? Constants::TwipsPerPixelY : 15;
    // Override cursors stack, so this needs exactly one restore; a return added before the restore
    // below would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    frmColorDialog* dlg = frmColorDialog::Instance();
    dlg->Unload();
    if (ShowNone) {
        // At 15 twips a pixel this is 750 / 15 = 50. Without the "None" row its height comes off
        // as well: a row of 20 would give 30. The value is set between Unload and Load.
        dlg->TOP_OF_COLORBOX = qint16(rnd(750.0 / tx));
    } else {
        dlg->TOP_OF_COLORBOX = qint16(rnd(750.0 / tx - frmColorDialog::NoneRowHeight));
        dlg->ResizeForm();
    }
    dlg->Load();
    dlg->lblSelColor->SetBackColor(DialogColor);
    dlg->Label2->SetBackColor(DialogColor);

    // Placement, in twips, on the dialog's frame.
    auto place = [&] {
        QWidget* holder = qobject_cast<QWidget*>(parent());
        if (!holder) holder = MainWindowParent();
        const QRect frame = dlg->frameGeometry();
        const double w = double(frame.width()) * tx, h = double(frame.height()) * ty;
        double X = 0, Y = 0;
        switch (startUpPosition_) {
        case 0:
            if (holder) {
                const QRect r = holder->frameGeometry();
                // Dividing twips by 30 gives half the width in pixels at 15 twips each. A holder
                // 1000 wide at left 100 and a dialog of 400 pixels (6000 twips) give 500 + 100 -
                // 200 = 400 pixels, or 6000 twips.
                X = rnd((r.width() / 2.0 + r.left() - w / 30) * 15);
                Y = rnd((r.height() / 2.0 + r.top() - h / 30) * 15);
            }
            break;
        case 1:
            if (QScreen* s = QGuiApplication::primaryScreen()) {
                // On a screen 1920 wide, a 400 pixel dialog at 15 twips gets 14400 - 3000 = 11400
                // twips, which is pixel 760.
                X = s->geometry().width() * double(tx) / 2 - w / 2;
                Y = s->geometry().height() * double(ty) / 2 - h / 2;
            }
            break;
        case 2:
            X = double(tx) * dialogLeft_;
            Y = double(ty) * dialogTop_;
            break;
        default: break;
        }
        if (adjustPosition_) {
            if (QScreen* s = QGuiApplication::primaryScreen()) {
                const QRect work = s->availableGeometry();
                // The right and bottom limits come after the zero limits and so have the last
                // word. With a work area ending at 1920, a dialog 400 wide starts at 1520 at most.
                if (X < 0) X = 0;
                if (Y < 0) Y = 0;
                const double right = double(tx) * (work.x() + work.width()), bottom = double(ty) * (work.y() + work.height());
                if (X > right - w) X = right - w;
                if (Y > bottom - h) Y = bottom - h;
            }
        }
        dlg->move(rnd(X / tx), rnd(Y / ty));
    };
    place();
    dlg->Option2->setText(NoneCaption);
    dlg->LoadMode(qint16(rnd(mode_)));
    switch (mode_) {
    case 0:
    case 1:
    case 2:
        // Command3_Click runs only when the dialog is not yet on the side this mode needs.
        if (dlg->Mode != 0) dlg->Command3_Click();
        // The flag must be up before ChooseOption, which runs the option's handler even when the
        // choice does not change; it is lowered after the switch.
        SuppressModeClick = true;
        dlg->ChooseOption(mode_ == 0 ? dlg->optH : (mode_ == 1 ? dlg->optS : dlg->optB));
        break;
    case 3:
    case 4:
        if (dlg->Mode == 0) dlg->Command3_Click();
        dlg->SelectPreset(mode_ == 3 ? 1 : 2);
        break;
    default: break;
    }
    QGuiApplication::restoreOverrideCursor();
    SuppressModeClick = false;
    // The flag of the last close is cleared here, where the window shows,
    // since this wait does not block inside the show.
    frmColorDialog::ColorDialogClosed = false;
    if (!dlg->isVisible()) {
        if (icon_.Type == StdPicture::Icon) dlg->setWindowIcon(QIcon(icon_.Image));
        dlg->setWindowModality(Qt::ApplicationModal);
        // Placement depends on the frame size, so a size that changes on showing calls for a
        // second placing.
        const QSize before = dlg->frameGeometry().size();
        dlg->show();
        // The window frame is known only once the window shows.
        if (dlg->frameGeometry().size() != before) place();
    }
    // A dialog already closed during show must not be waited for, since its notification came
    // before there was a loop to quit.
    if (!frmColorDialog::ColorDialogClosed) {
        // Ends when the dialog closes, not when it hides for a screen pick.
        QEventLoop loop;
        // The loop lives on this stack frame, so the shared pointer is cleared as soon as exec
        // returns.
        waiting() = &loop;
        loop.exec();
        waiting() = nullptr;
    }
    return false;
}

orvColorPicker* orvColorPicker::OfMainWindow() {
    // The guarded pointer turns null when the main window deletes its child, and a changed main
    // window also leads to a new picker.
    static QPointer<orvColorPicker> picker;
    QObject* owner = MainWindowParent();
    if (!picker || picker->parent() != owner) {
        picker = new orvColorPicker(owner);
        PropertyBag stored;
        stored.WriteProperty(QStringLiteral("DialogStartUpPosition"), 2, 0);
        // Only the start position is stored; the other keys take their defaults, and reading also
        // connects the dialog's mouse signal.
        picker->ReadProperties(stored);
    }
    return picker;
}

bool PickColorAtCursor(qint32& color) {
    orvColorPicker* picker = orvColorPicker::OfMainWindow();
    const QPoint mouse = QCursor::pos();
    picker->SetDialogLeft(mouse.x());
    picker->SetDialogTop(mouse.y());
    picker->Color = color;
    picker->ShowNone = false;
    picker->Show();
    // Both -1 and -2 end here, leaving the caller's colour unchanged.
    if (picker->Color < 0) return false;
    color = picker->Color;
    return true;
}
