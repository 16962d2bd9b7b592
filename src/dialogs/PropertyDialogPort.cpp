/*
 * Opens the dialogs that the grids' row buttons ask for. The modeless ones follow one order: cell
 * text into PropertyValue, instance fetched, title and place set, Initialize, Present; their value
 * reaches the grid later, through the dialog's TargetGrid. The image manager and the
 * page-not-found notice run modally instead, and the image manager's answer comes back through
 * PropertyValue. The remaining functions look loaded dialogs up by name to query, raise or unload
 * them.
 */
#include "dialogs/PropertyDialogPort.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmAlignsWith.h"
#include "dialogs/frmAppearsHow.h"
#include "dialogs/frmAppearsWhere.h"
#include "dialogs/frmBorder.h"
#include "dialogs/frmFontSize.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmItemDimension.h"
#include "dialogs/frmItemSpacing.h"
#include "dialogs/frmMenuPosition.h"
#include "dialogs/frmMenuType.h"
#include "dialogs/frmPageNotFound.h"
#include "dialogs/frmSeparator.h"
#include "dialogs/frmTargetFrame.h"
#include "dialogs/frmTextDecoration.h"
#include "images/frmImageManager.h"
#include "toolkit/ModalForms.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/WindowHelpers.h"

namespace {

// The cell text goes to the program-wide PropertyValue (which the dialog
// reads as it loads), then the dialog is loaded, titled with the row's name
// and placed next to the grid's "..." button.  The caller initialises and
// presents it.
template <class Dialog>
Dialog* place(QWidget* button, const QString& cellText, const QString& title) {
    // The text is stored as given, while OpenNear trims it; a caller that needs it trimmed does so
    // before calling. It must be set before Instance, which may load the dialog.
    Constants::PropertyValue = cellText;
    auto* dialog = PropertyDialogs::Instance<Dialog>(QLatin1String(Dialog::FormName));
    dialog->setWindowTitle(title);
    APIsConstants::PositionFormNearWindow(button, dialog);
    return dialog;
}

// A group dialog that reads the cell text, binds to its calling grid and
// takes the keys.
template <class Dialog>
void openForCaller(QWidget* button, const QString& cellText, const QString& title,
                   const IPropertyDialogTarget* caller) {
    auto* dialog = place<Dialog>(button, cellText, title);
    dialog->Initialize(caller);
    // Present notes the open cell of TargetGrid, so the binding has to be done by then. With no
    // target it notes cell 0.
    dialog->Present();
}

// False both for a dialog that is not loaded and for one that is loaded but hidden.
bool shown(const char* name) {
    const QWidget* w = PropertyDialogs::Find(QLatin1String(name));
    return w && w->isVisible();
}

} // namespace

PropertyDialogPort& PropertyDialogPort::Program() {
    static PropertyDialogPort port;
    return port;
}

// OpenNear trims the text, then loads, places, initialises and presents the dialog in one go.
void PropertyDialogPort::OpenFontSize(QWidget* button, const QString& cellText, const QString& title) {
    PropertyDialogs::OpenNear<frmFontSize>(button, cellText, title);
}

void PropertyDialogPort::OpenItemDimension(QWidget* button, const QString& cellText, const QString& title) {
    PropertyDialogs::OpenNear<frmItemDimension>(button, cellText, title);
}

void PropertyDialogPort::OpenTextDecoration(QWidget* button, const QString& cellText, const QString& title) {
    PropertyDialogs::OpenNear<frmTextDecoration>(button, cellText, title);
}

void PropertyDialogPort::OpenTargetFrame(QWidget* button, const QString& cellText, const QString& title) {
    PropertyDialogs::OpenNear<frmTargetFrame>(button, cellText, title);
}

void PropertyDialogPort::OpenItemMargin(QWidget* button, const QString& cellText, const QString& title) {
    PropertyDialogs::OpenNear<frmItemMargin>(button, cellText, title);
}

void PropertyDialogPort::OpenItemPadding(QWidget* button, const QString& cellText, const QString& title) {
    PropertyDialogs::OpenNear<frmItemPadding>(button, cellText, title);
}

void PropertyDialogPort::OpenSeparator(QWidget* button, const QString& cellText, const QString& title) {
    // Trimmed here because place() keeps the text as it gets it.
    auto* dialog = place<frmSeparator>(button, cellText.trimmed(), title);
    dialog->Initialize();
    dialog->Present();
}

void PropertyDialogPort::OpenBorder(QWidget* button, const QString& cellText, const QString& title, bool isItem,
                                    quintptr callerHwnd) {
    auto* dialog = place<frmBorder>(button, cellText.trimmed(), title);
    // The calling grid arrives as a number here, not as a pointer as in the openers that take a
    // caller.
    dialog->Initialize(isItem, callerHwnd);
    dialog->Present();
}

void PropertyDialogPort::OpenMenuType(QWidget* button, const QString& cellText, const QString& title,
                                      const QString& callerKind, const IPropertyDialogTarget* caller) {
    // The window reads the cell text as it loads; Initialize then reads the
    // caller's kind from the same place.
    auto* dialog = place<frmMenuType>(button, cellText, title);
    // This has to follow place(), which writes the cell text into the same variable and would
    // overwrite the kind.
    Constants::PropertyValue = callerKind;
    dialog->Initialize(caller);
    dialog->Present();
}

void PropertyDialogPort::OpenAppearsHow(QWidget* button, const QString& cellText, const QString& title,
                                        const IPropertyDialogTarget* caller) {
    openForCaller<frmAppearsHow>(button, cellText, title, caller);
}

void PropertyDialogPort::OpenAppearsWhere(QWidget* button, const QString& cellText, const QString& title,
                                          const IPropertyDialogTarget* caller) {
    openForCaller<frmAppearsWhere>(button, cellText, title, caller);
}

void PropertyDialogPort::OpenAlignsWith(QWidget* button, const QString& cellText, const QString& title,
                                        const IPropertyDialogTarget* caller) {
    openForCaller<frmAlignsWith>(button, cellText, title, caller);
}

void PropertyDialogPort::OpenMenuPosition(QWidget* button, const QString& cellText, const QString& title) {
    auto* dialog = place<frmMenuPosition>(button, cellText, title);
    dialog->Initialize();
    dialog->Present();
}

void PropertyDialogPort::OpenHeaderFooter(QWidget* button, const QString& cellText, IPropertyDialogTarget* caller,
                                          bool header) {
    // This window does its own opening: place() is not used and no title is handed over.
    frmHeaderFooter::Open(button, cellText, caller, header);
}

QString PropertyDialogPort::PickImage(int typeOfImage, const QString& title, const QString& cellText) {
    // The manager reads the cell's text from PropertyValue as it opens and
    // leaves its answer there.
    Constants::PropertyValue = cellText;
    frmImageManager* manager = frmImageManager::Instance();
    manager->TypeOfImage = typeOfImage;
    manager->setWindowTitle(title);
    manager->InitializeForm();
    // Blocks until the manager closes, so PropertyValue is read only afterwards. The result of
    // ShowModal is not looked at: if the manager leaves PropertyValue alone, the caller gets its
    // own cell text back.
    ModalForms::ShowModal(*manager);
    return Constants::PropertyValue;
}

void PropertyDialogPort::ShowPageNotFound(QWidget* owner) {
    // The notice lives on the stack and is gone when this function returns, which the modal call
    // delays until it is closed.
    frmPageNotFound notice(owner);
    ModalForms::ShowModal(notice);
}

bool PropertyDialogPort::BorderOrSeparatorShown() {
    return shown(frmBorder::FormName) || shown(frmSeparator::FormName);
}

void PropertyDialogPort::OpenCellLeft(const IPropertyDialogTarget& grid) {
    // The loop runs over the fixed list of names, not over the registry, because Unload closes the
    // dialog and its closeEvent removes the registry entry meanwhile.
    for (const QString& name : PropertyDialogs::Names()) {
        // The cast gives nullptr for a name with no loaded dialog as well as for a window that is
        // not a PropertyDialog; both are passed over.
        auto* dialog = dynamic_cast<PropertyDialog*>(PropertyDialogs::Find(name));
        // Dialogs bound to another grid stay open. Unload marks the closing as the program's own,
        // so closeEvent does not make the grid accept the value.
        if (dialog && dialog->TargetGrid == &grid) dialog->Unload();
    }
}

bool PropertyDialogPort::RaisePaddingShown() {
    QWidget* padding = PropertyDialogs::Find(QLatin1String(frmItemPadding::FormName));
    // The caller learns from false that there was nothing to raise; a loaded but hidden dialog is
    // not shown by this.
    if (!padding || !padding->isVisible()) return false;
    padding->raise();
    return true;
}
