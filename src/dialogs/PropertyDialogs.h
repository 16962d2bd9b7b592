#pragma once
// The open property dialogs, by name.  Each property dialog registers its one
// instance here when it is created; UnloadPropertyDialogs closes them all at
// once (when the main window is minimised, and when the header-and-footer
// window closes; as the main window becomes active, all that the user has
// left for it), so that the next opening starts afresh.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace PropertyDialogs {
// True while the border or the separator dialog is loaded.
extern bool PropertyDialogOpen;


// The fifteen property dialogs, in the order they are unloaded.
const QStringList& Names();
// The header-and-footer window: hidden by UnloadAll, its instance kept.
inline constexpr const char* HeaderFooterName = "frmHeaderFooter";

void Register(const QString& name, QWidget* dialog);
// The registered instance, or nullptr when the dialog is not loaded.
QWidget* Find(const QString& name);
// The dialog's instance, created (not shown) when it is not loaded.
template <class T>
T* Instance(const QString& name) {
    if (T* d = dynamic_cast<T*>(Find(name))) return d;
    T* d = new T();
    Register(name, d);
    return d;
}
// Closes every loaded dialog and releases its instance (deleted later, once
// control returns to the event loop); the header-and-footer window is only
// closed.  A failing dialog does not stop the others.  A call made while the
// dialogs are being closed (from a dialog's close handler) does nothing.
void UnloadAll();
// The main window became active: closes the loaded dialogs as UnloadAll
// does, but leaves one that shows and has not yet been active.  The user
// cannot have left such a dialog for the main window: an activation of the
// main window that reaches it then was asked for before the dialog showed and
// comes late (PropertyDialog::HasBeenActive).
void UnloadLeftForMainWindow();
// True while UnloadAll closes the dialogs.
bool Unloading();
// A dialog that shows a modal window of its own (the window features, the
// frames wizard): the window manager may hand the activation to the main
// window while that window shows or as it goes, and the main window's
// activation closes the dialogs.  UnloadAll leaves this dialog open for ms
// milliseconds (ms < 0: until KeepOpen is called again).
void KeepOpen(QWidget* dialog, qint64 ms);
// Forgets the instance registered under the name when it is this dialog (a
// dialog that closes itself), so that the next access creates a fresh one.
void Forget(const QString& name, const QWidget* dialog);

} // namespace PropertyDialogs
