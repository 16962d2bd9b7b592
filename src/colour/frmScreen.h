#pragma once
// The screen colour pick: a frozen image of the screen in a borderless
// full-screen window, and a small "Pick Color" readout beside it.  The image
// lives only while the pick runs.
#include <QImage>
#include <QLabel>
#include <QWidget>

class QLineEdit;
class QPixmap;
class frmColorDialog;

// The eyedropper picture of the pick button and the pick pointer.
QPixmap EyedropperPicture();

class frmColorShow : public QWidget {
    Q_OBJECT
public:
    explicit frmColorShow(frmColorDialog* dialog, QWidget* owner);
    QLabel* Label1;
    QLineEdit* txtColor;
    QLabel* Picture1;
    qint32 Color() const { return color_; }
    void ShowColor(qint32 color);
protected:
    void keyPressEvent(QKeyEvent* e) override;
private:
    frmColorDialog* dialog_;
    qint32 color_ = 0;
};

class frmScreen : public QWidget {
    Q_OBJECT
public:
    frmScreen(frmColorDialog* dialog, frmColorShow* readout, const QImage& image, QWidget* owner);
    QLabel* Picture1;
    // The colour of the image at the dropper's tip for a pointer at (x, y):
    // the readout shows it; a point off the image leaves the readout as it is.
    void ShowColorAt(int x, int y);
    void Picture1_MouseMove(int x, int y);
    void Picture1_MouseDown(int x, int y);
    // Pixels between the pointer's hot spot and the dropper's tip.
    static constexpr int TipOffset = 15;
protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
private:
    frmColorDialog* dialog_;
    frmColorShow* readout_;
    QImage image_;
};
