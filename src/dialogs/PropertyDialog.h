#pragma once
// What every grid-opened property dialog shares: a small tool window titled
// with the property it edits, bound to the grid it writes to (TargetGrid),
// quiet while it fills its controls (IsLoading), composing the whole value
// text at every change (ApplyValue) and handing it to the grid's editor at
// once.  Enter anywhere in the dialog accepts: the grid stores the value as
// one change and the preview shows it.  Esc gives the value up: the grid's
// editor shows its text from before.  Either closes the dialog; the dialog
// sees the keys before its controls do.  Closing it by its title bar keeps
// the value as Enter does.  Unloading closes the window and releases the one
// instance, so the next opening builds it afresh.
//
// The dialog takes the keys as it opens, and it writes only into the cell it
// was opened on: once that cell is left, the dialog goes (the grid tells its
// port), and a value composed after all is dropped, the dialog going too.
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "dialogs/PropertyDialogs.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/WindowHelpers.h"

#include <QWidget>

class IPropertyDialogTarget;
class QDialog;
class QLineEdit;

class PropertyDialog : public QWidget {
    Q_OBJECT
public:
    // `formName` is the dialog's name in the registry of property dialogs.
    explicit PropertyDialog(const QString& formName);

    // The grid that receives the value text; nullptr: nothing is written back.
    IPropertyDialogTarget* TargetGrid = nullptr;
    // True while the controls are being filled; ApplyValue does nothing then.
    bool IsLoading = false;

    // Closes the window and releases the instance.
    void Unload();
    // After Initialize: keeps the target grid's open cell as the one to
    // write to, shows the dialog and gives it the keys.
    void Present();
    // True while the dialog may write to its target grid: it has one, and
    // from the dialog's presentation on, the grid's open cell is still the
    // one the dialog was opened on.
    bool OnItsCell() const;
    // Shows a modal window of the dialog's own; the dialog stays open while
    // it shows and when it closes, and takes the activation back.
    int ShowOwnModal(QDialog& form);
    // Enter: the controls' pending checks run, the target grid stores the
    // value, and the dialog unloads.  Esc: the target grid's editor gets its
    // text back, and the dialog unloads.
    void Accept();
    void Cancel();
    // A widget with this property set true keeps Enter for itself (the
    // colour boxes, where Enter types a digit).
    static constexpr const char* KeepsEnter = "keepsEnter";
    // What the dialog does when it becomes active, and when the user leaves
    // it for another window of the program after it had been active.
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // True once the dialog has been active since it last showed.  Only then
    // can the user have left it: the window system hands activations round
    // late and out of order on a busy machine, so that a dialog may see a
    // deactivation, or the main window an activation asked for before the
    // dialog showed, before its own first activation arrives.
    bool HasBeenActive() const { return activeSinceShown_; }
    // The cell text the grid hands over before Initialize (margin, padding).
    virtual void TakeCellText(const QString& /*text*/) {}

    // Enables or disables an input, with the window colour when enabled and
    // the button-face colour when not.
    static void SetInputLook(QWidget* input, bool enabled);

protected:
    // Composes the value text from all controls and writes it back.
    virtual void ApplyValue() = 0;
    // True when a composed value may be written back now.
    bool MayApply() const { return !IsLoading && TargetGrid; }
    // Puts the text into the target grid's cell editor, when bound.
    void WriteBack(const QString& text);
    // For the dialogs that read their starting value when their window is
    // created: binds to the grid of the window that opened the dialog (kind a),
    // and when the dialog was opened before and is still open, reads the new
    // cell's value afresh, writing nothing.
    void BindAndRefill();
    virtual void ReadStartingValue() {}
    // False for a dialog whose own controls use Enter (an embedded grid).
    virtual bool AcceptsOnEnter() const { return true; }

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Esc cancels, Enter accepts; true when the key was one of them.
    bool answerKey(QObject* watched, QEvent* e);
    // At a deactivation: the dialog had been active, and the activation went
    // to another window of the program.  A deactivation before the dialog's
    // first activation, or one that hands the activation to no window (another
    // program, or the window system between two windows), is not the user
    // leaving it.
    bool leftForAnotherWindow() const;

    bool initialized_ = false;
    bool unloading_ = false;  // closed by the program, not by the user
    bool presented_ = false;  // the cell below is known
    bool activeSinceShown_ = false;
    quint64 cell_ = 0;        // the target grid's cell the dialog writes to
};

namespace PropertyDialogs {

// The grid's side of a row's "..." button: the trimmed cell text goes into
// PropertyValue, the dialog is loaded (its load reads that text), titled with
// the property's name and placed next to the button, the margin and padding
// dialogs get the text as well, Initialize binds and fills, and the dialog is
// shown modeless.  A dialog that is already open is found again and filled
// anew.
template <class T>
T* OpenNear(QWidget* button, const QString& cellText, const QString& title = QString()) {
    Constants::PropertyValue = cellText.trimmed();
    T* dialog = Instance<T>(QLatin1String(T::FormName));
    dialog->setWindowTitle(title);
    APIsConstants::PositionFormNearWindow(button, dialog);
    dialog->TakeCellText(Constants::PropertyValue);
    dialog->Initialize();
    dialog->Present();
    return dialog;
}

} // namespace PropertyDialogs
