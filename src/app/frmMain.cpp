#include "app/frmMain.h"

#include "app/Constants.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(CaptionBase());
    resize(900, 675);
    if (!MainForm) MainForm = this;
}

frmMain::~frmMain() {
    if (MainForm == this) MainForm = nullptr;
}

QString frmMain::CaptionBase() {
    return Constants::AppTitle() + QStringLiteral(" ver ") + Constants::AppVersionText();
}
