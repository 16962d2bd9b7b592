/*
 * Runs a named task from inside the wait window's own display. Showing the window queues RunTask,
 * which picks the task by loadProcedure and calls the main window or the image manager. A
 * file-wide pointer to the current window lets the static members close it or change its text
 * without being handed it. The two image tasks are closed here, while the other three have to end
 * the display through Unload.
 */
#include "publish/frmWait.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "images/frmImageManager.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainWindowHost.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
frmWait* current = nullptr;
} // namespace

frmWait::frmWait(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("Please Wait"));
    SetBackColor(this, DialogBackColor);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 18, 24, 18);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(260);
    col->addWidget(Label1);
    current = this;
}

frmWait::~frmWait() {
    // An older window destroyed after a newer one took over must not clear the newer one's
    // pointer.
    if (current == this) current = nullptr;
}

frmWait* frmWait::Current() { return current; }

void frmWait::Unload() {
    // The pointer stays set after this; the destructor clears it.
    if (current) current->accept();
}

void frmWait::SetText(const QString& text) {
    if (!current) return;
    current->Label1->setText(text);
    // The task keeps the event loop busy, so the label is drawn at once. User input is held back
    // below, so a click cannot start something else in the middle of the task.
    current->Label1->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmWait::RunTask() {
    current = this;
    // The tasks report their own errors; one that escapes must not leave the
    // window up with nothing running.
    try {
        if (loadProcedure == QLatin1String("FormActivate")) {
            if (MainHost()) MainHost()->FPInitialize(c);
        } else if (loadProcedure == QLatin1String("GenerateMenu")) {
            if (MainHost()) MainHost()->FPGenerate();
        } else if (loadProcedure == QLatin1String("UpdateMenu")) {
            if (MainHost()) MainHost()->FPUpdate();
        } else if (loadProcedure == QLatin1String("LoadPictures")) {
            bool whole = false;
            // "12" loads category 12; an empty text or "12a" loads nothing, yet the window still
            // closes.
            const int category = c.toInt(&whole);
            if (whole) frmImageManager::Instance()->AddGalleryImages(category);
            accept();
        } else if (loadProcedure == QLatin1String("LoadAssets")) {
            frmImageManager::Instance()->RefreshAssetFolder();
            accept();
        }
    } catch (const OrvError& e) {
        // The modal wait window ends before the message box opens.
        accept();
        APIsConstants::ShowMessageBox(e.Description, APIsConstants::vbOKOnly | APIsConstants::vbCritical, QString());
    }
}

void frmWait::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window and its text are drawn before the task starts.
    QTimer::singleShot(0, this, &frmWait::RunTask);
}
