#include "dialogs/PropertyDialog.h"

#include "dialogs/PropertyDialogBinding.h"
#include "grids/GridCellCommands.h"
#include "toolkit/ModalForms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>

PropertyDialog::PropertyDialog(const QString& formName) : QWidget(nullptr, Qt::Tool) {
    setObjectName(formName);
    setWindowTitle(QString());
    // An open property dialog never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void PropertyDialog::Unload() {
    unloading_ = true;
    close();
}

void PropertyDialog::Present() {
    cell_ = TargetGrid ? TargetGrid->DialogCell() : 0;
    presented_ = true;
    show();
    raise();
    activateWindow();
    // The keys go to the dialog's first input, not to the grid behind it.
    if (!focusWidget()) focusNextChild();
}

int PropertyDialog::ShowOwnModal(QDialog& form) {
    PropertyDialogs::KeepOpen(this, -1);
    const int answer = ModalForms::ShowModal(form);
    // The activations the window manager hands round as the modal window
    // goes settle within a moment; the dialog asks for its own back.
    PropertyDialogs::KeepOpen(this, 2000);
    raise();
    activateWindow();
    return answer;
}

bool PropertyDialog::OnItsCell() const {
    // While the dialog opens, the grid is still on the cell that opens it.
    return TargetGrid && (!presented_ || TargetGrid->DialogCell() == cell_);
}

void PropertyDialog::Accept() {
    // Leaving the control that has the focus runs its checks, which may
    // write the value back once more.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (OnItsCell()) TargetGrid->AcceptDialogValue();
    Unload();
}

void PropertyDialog::Cancel() {
    if (OnItsCell()) TargetGrid->CancelDialogValue();
    Unload();
}

namespace {
// Esc or Enter, as the dialog answers it; 0 for any other key.
int dialogKey(QObject* watched, QEvent* e, bool acceptsOnEnter) {
    if (e->type() != QEvent::KeyPress) return 0;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Escape) return key;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && acceptsOnEnter &&
        !watched->property(PropertyDialog::KeepsEnter).toBool())
        return Qt::Key_Return;
    return 0;
}
} // namespace

bool PropertyDialog::answerKey(QObject* watched, QEvent* e) {
    switch (dialogKey(watched, e, AcceptsOnEnter())) {
    case Qt::Key_Escape:
        Cancel();
        return true;
    case Qt::Key_Return:
        Accept();
        return true;
    default:
        return false;
    }
}

void PropertyDialog::WriteBack(const QString& text) {
    if (!TargetGrid) return;
    // The cell it was opened on was left: the value belongs to no other cell.
    if (!OnItsCell()) {
        Unload();
        return;
    }
    TargetGrid->changeTxtEntry(text);
}

void PropertyDialog::BindAndRefill() {
    TargetGrid = PropertyDialogBinding::BindByActiveWindow();
    // Opened again while open (from the header and footer editor, whose
    // activation leaves the dialogs alone): the previous cell's controls must
    // not stay, and nothing is written back for the new one.
    if (initialized_) {
        IsLoading = true;
        ReadStartingValue();
        IsLoading = false;
    }
    initialized_ = true;
}

void PropertyDialog::SetInputLook(QWidget* input, bool enabled) {
    input->setEnabled(enabled);
    QPalette p = input->palette();
    const QColor back = enabled ? p.color(QPalette::Active, QPalette::Base) : p.color(QPalette::Active, QPalette::Button);
    p.setColor(QPalette::Disabled, QPalette::Base, back);
    input->setPalette(p);
}

bool PropertyDialog::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        activeSinceShown_ = true;
        Form_Activate();
        break;
    case QEvent::WindowDeactivate:
        if (leftForAnotherWindow()) Form_Deactivate();
        break;
    case QEvent::KeyPress:
        if (answerKey(this, e)) return true;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool PropertyDialog::leftForAnotherWindow() const {
    // The window that has the activation now; it is set before the window
    // that had it hears of its loss.
    const QWidget* now = QApplication::activeWindow();
    return activeSinceShown_ && now && now != this;
}

bool PropertyDialog::eventFilter(QObject* watched, QEvent* e) {
    // Esc and Enter reach the dialog before the control that has the focus.
    if (answerKey(watched, e)) return true;
    return QWidget::eventFilter(watched, e);
}

void PropertyDialog::showEvent(QShowEvent* e) {
    // Shown anew: not active yet, whatever it was the last time.
    if (!e->spontaneous()) activeSinceShown_ = false;
    // Controls of the dialog's own window only: a list's drop-down is a
    // window of its own and keeps Esc for closing itself.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this) w->installEventFilter(this);
    QWidget::showEvent(e);
}

void PropertyDialog::closeEvent(QCloseEvent* e) {
    // Closed by the user through the window's title bar: the value the dialog
    // wrote back stays, so the element takes it now rather than showing one
    // value in the cell and keeping another.  The program's own unloading
    // (Enter, Esc, the main window activated) decides for itself.
    if (!unloading_ && !PropertyDialogs::Unloading() && OnItsCell()) TargetGrid->AcceptDialogValue();
    PropertyDialogs::Forget(objectName(), this);
    QWidget::closeEvent(e);
    if (e->isAccepted()) deleteLater();
}
