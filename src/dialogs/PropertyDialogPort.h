/*
 * Declares the grids' way to the dialogs, as overrides of GridDialogPort. The Open functions take
 * the button to place the dialog by and the cell text to start from. They do not return a value: a
 * modeless dialog hands its text to its target grid as the user works. PickImage is the one call
 * that returns the new text itself.
 */
#pragma once
// The program's property dialogs behind the grids' "..." buttons: the port
// the main window, the style editor and the header and footer editor give
// the grids they make.  One instance serves every grid; it keeps no state.
#include "grids/GridDialogPort.h"

class PropertyDialogPort final : public GridDialogPort {
public:
    // The one instance.
    static PropertyDialogPort& Program();

    void OpenFontSize(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenItemDimension(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenTextDecoration(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenTargetFrame(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenItemMargin(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenItemPadding(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenSeparator(QWidget* button, const QString& cellText, const QString& title) override;
    // callerHwnd is a grid's handle as a number; 0 stands for no grid in the binding functions.
    void OpenBorder(QWidget* button, const QString& cellText, const QString& title, bool isItem,
                    quintptr callerHwnd) override;
    // callerKind is passed to the dialog through PropertyValue, after the dialog has loaded with
    // cellText.
    void OpenMenuType(QWidget* button, const QString& cellText, const QString& title, const QString& callerKind,
                      const IPropertyDialogTarget* caller) override;
    void OpenAppearsHow(QWidget* button, const QString& cellText, const QString& title,
                        const IPropertyDialogTarget* caller) override;
    void OpenAppearsWhere(QWidget* button, const QString& cellText, const QString& title,
                          const IPropertyDialogTarget* caller) override;
    void OpenAlignsWith(QWidget* button, const QString& cellText, const QString& title,
                        const IPropertyDialogTarget* caller) override;
    void OpenMenuPosition(QWidget* button, const QString& cellText, const QString& title) override;
    void OpenHeaderFooter(QWidget* button, const QString& cellText, IPropertyDialogTarget* caller,
                          bool header) override;
    // Returns after the modal image manager has closed, with whatever text PropertyValue then
    // holds.
    QString PickImage(int typeOfImage, const QString& title, const QString& cellText) override;
    void ShowPageNotFound(QWidget* owner) override;
    bool BorderOrSeparatorShown() override;
    bool RaisePaddingShown() override;
    // Unloads the dialogs whose target is this very grid object, compared by address, without
    // accepting their values.
    void OpenCellLeft(const IPropertyDialogTarget& grid) override;
};
