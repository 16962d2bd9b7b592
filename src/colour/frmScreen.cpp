/*
 * Two windows carry out a screen colour pick: one covers the primary screen with a frozen image,
 * the other shows the colour under the dropper's tip. Pointer moves over the image label arrive
 * through frmScreen's event filter, which reads the pixel and passes it to the readout. A press
 * reads the pixel again and hands the readout's stored colour to the dialog. Escape in either
 * window ends in the dialog's CancelScreenPick. Both windows hold plain pointers to the dialog,
 * and the screen window also to the readout, so these must outlive the pick.
 */
#include "colour/frmScreen.h"

#include "colour/ColorDialogModule.h"
#include "colour/frmColorDialog.h"
#include "toolkit/DialogLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

// ---------------------------------------------------------------- readout
frmColorShow::frmColorShow(frmColorDialog* dialog, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), dialog_(dialog) {
    setObjectName(QStringLiteral("frmColorShow"));
    // Closing by the title bar only hides the window, so the pointer frmScreen keeps to it stays
    // valid.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Pick Color"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    setAutoFillBackground(true);
    SetBackColor(this, ColorModule::SurfaceBackColor);
    setFixedSize(114, 50);
    Label1 = new QLabel(QStringLiteral("Hex Code"), this);
    Label1->setGeometry(4, 4, 66, 15);
    txtColor = new QLineEdit(this);
    txtColor->setGeometry(4, 22, 62, 20);
    txtColor->setReadOnly(true);
    // The text box takes no focus, so keys go to Picture1, and the label lets Escape travel on to
    // keyPressEvent here.
    txtColor->setFocusPolicy(Qt::NoFocus);
    Picture1 = new QLabel(this);
    Picture1->setGeometry(73, 8, 35, 35);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    ShowColor(0);
}

void frmColorShow::ShowColor(qint32 color) {
    // The stored number, the swatch and the hex text change together; frmScreen reads the number
    // back through Color() at the press.
    color_ = color;
    SetBackColor(Picture1, color);
    qint16 r, g, b;
    ColorModule::ColorToRGB(color, r, g, b);
    txtColor->setText(ColorModule::HexOf(r, g, b));
}

void frmColorShow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) dialog_->CancelScreenPick();
    else QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- frozen screen
// An eyedropper whose tip lies on the left edge, 15 pixels below the top.
QPixmap EyedropperPicture() {
    QPixmap pic(32, 32);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    // The wide white line lies under the narrow black one, leaving a light edge that keeps the
    // dropper visible on dark pixels.
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(1, 15, 12, 4);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(1, 15, 12, 4);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(14, 2.5), 3, 2.5);
    return pic;
}

frmScreen::frmScreen(frmColorDialog* dialog, frmColorShow* readout, const QImage& image, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), dialog_(dialog), readout_(readout), image_(image) {
    setObjectName(QStringLiteral("frmScreen"));
    QRect area(0, 0, image.width(), image.height());
    if (QScreen* s = QGuiApplication::primaryScreen()) area = s->geometry();
    setGeometry(area);
    Picture1 = new QLabel(this);
    Picture1->setGeometry(0, 0, area.width(), area.height());
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(QPixmap::fromImage(image_));
    // Without tracking, the label would report moves only while a button is held and the readout
    // would not follow the pointer.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    // The hot spot is the picture's top left corner, while the tip is drawn 15 pixels lower; hence
    // TipOffset is added to y. A pointer at (100, 200) reads pixel (100, 215).
    setCursor(QCursor(EyedropperPicture(), 0, 0));
}

void frmScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    readout_->show();
    readout_->Picture1->setFocus();
}

void frmScreen::ShowColorAt(int x, int y) {
    // With an image 1080 high, a pointer at y 1065 asks for row 1080 and is ignored.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    const QRgb p = image_.pixel(x, y);
    readout_->ShowColor(ColorModule::RGBColor(qRed(p), qGreen(p), qBlue(p)));
}

void frmScreen::Picture1_MouseMove(int x, int y) {
    // Each move gives the focus back to the readout, so Escape keeps working there.
    readout_->Picture1->setFocus();
    ShowColorAt(x, y + TipOffset);
}

void frmScreen::Picture1_MouseDown(int x, int y) {
    // The pixel is read afresh, as a press need not follow a move to the same point. Off the
    // image, the colour last shown is handed over.
    ShowColorAt(x, y + TipOffset);
    dialog_->PickFromScreen(readout_->Color());
}

bool frmScreen::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Picture1) {
        if (e->type() == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(e);
            Picture1_MouseMove(int(m->position().x()), int(m->position().y()));
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            Picture1_MouseDown(int(m->position().x()), int(m->position().y()));
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        dialog_->CancelScreenPick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmScreen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) dialog_->CancelScreenPick();
    else QWidget::keyPressEvent(e);
}
