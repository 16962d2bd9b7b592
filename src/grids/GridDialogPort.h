#pragma once
// How a property grid opens the windows behind its "..." buttons.  The grids
// know those windows only through this port: whoever makes a grid gives it
// one (the program's property dialogs, or a test's own), and a grid that was
// given none opens nothing.
//
// Each opening hands the dialog the cell's text and the row's name for its
// title, places it next to the button that was pressed and shows it
// modeless; the dialog then writes its value back to the grid it binds to,
// through the grid's IPropertyDialogTarget side.  The questions are answered
// as return values.
#include <QString>
#include <QtGlobal>

class IPropertyDialogTarget;
class QWidget;

class GridDialogPort {
public:
    virtual ~GridDialogPort() = default;

    // ---- the item grid's rows
    virtual void OpenFontSize(QWidget* button, const QString& cellText, const QString& title) = 0;
    virtual void OpenItemDimension(QWidget* button, const QString& cellText, const QString& title) = 0;
    virtual void OpenTextDecoration(QWidget* button, const QString& cellText, const QString& title) = 0;
    virtual void OpenTargetFrame(QWidget* button, const QString& cellText, const QString& title) = 0;
    virtual void OpenItemMargin(QWidget* button, const QString& cellText, const QString& title) = 0;
    virtual void OpenItemPadding(QWidget* button, const QString& cellText, const QString& title) = 0;
    virtual void OpenSeparator(QWidget* button, const QString& cellText, const QString& title) = 0;

    // ---- both kinds of grid: the border of an item (isItem) or of a group,
    // bound to the grid whose handle is callerHwnd.
    virtual void OpenBorder(QWidget* button, const QString& cellText, const QString& title, bool isItem,
                            quintptr callerHwnd) = 0;

    // ---- the group grids' rows; caller is the grid the dialog serves.
    // The menu type: callerKind ("Menu" or "Submenu") chooses its form.
    virtual void OpenMenuType(QWidget* button, const QString& cellText, const QString& title,
                              const QString& callerKind, const IPropertyDialogTarget* caller) = 0;
    virtual void OpenAppearsHow(QWidget* button, const QString& cellText, const QString& title,
                                const IPropertyDialogTarget* caller) = 0;
    virtual void OpenAppearsWhere(QWidget* button, const QString& cellText, const QString& title,
                                  const IPropertyDialogTarget* caller) = 0;
    virtual void OpenAlignsWith(QWidget* button, const QString& cellText, const QString& title,
                                const IPropertyDialogTarget* caller) = 0;
    virtual void OpenMenuPosition(QWidget* button, const QString& cellText, const QString& title) = 0;
    // The header (header true) or footer editor for the group of caller.
    virtual void OpenHeaderFooter(QWidget* button, const QString& cellText, IPropertyDialogTarget* caller,
                                  bool header) = 0;

    // ---- the image rows: the image manager, modal, for an image of the kind
    // typeOfImage (0 to 6), starting from the cell's text.  Returns the
    // value it leaves for the cell.
    virtual QString PickImage(int typeOfImage, const QString& title, const QString& cellText) = 0;

    // ---- the Link row's test: the notice that the page cannot be found,
    // modal over owner.
    virtual void ShowPageNotFound(QWidget* owner) = 0;

    // ---- questions
    // True while the border or the separator dialog shows (a hover must not
    // commit a cell under it).
    virtual bool BorderOrSeparatorShown() = 0;
    // Raises the padding dialog when it shows; false when it does not.
    virtual bool RaisePaddingShown() = 0;

    // The open cell of grid was left (a click or key in the grid, another
    // element shown): a dialog that writes to that cell goes, as it does
    // when it loses activation, so that it never writes into another cell.
    virtual void OpenCellLeft(const IPropertyDialogTarget& grid) { Q_UNUSED(grid); }

    // The port of a grid that was given none (a NoGridDialogs).
    static GridDialogPort& None();
};

// Opens nothing, answers false and leaves an image cell as it was: the port of
// a grid that was given none, and a base for a test's port that answers only
// the calls it is about.
class NoGridDialogs : public GridDialogPort {
public:
    void OpenFontSize(QWidget*, const QString&, const QString&) override {}
    void OpenItemDimension(QWidget*, const QString&, const QString&) override {}
    void OpenTextDecoration(QWidget*, const QString&, const QString&) override {}
    void OpenTargetFrame(QWidget*, const QString&, const QString&) override {}
    void OpenItemMargin(QWidget*, const QString&, const QString&) override {}
    void OpenItemPadding(QWidget*, const QString&, const QString&) override {}
    void OpenSeparator(QWidget*, const QString&, const QString&) override {}
    void OpenBorder(QWidget*, const QString&, const QString&, bool, quintptr) override {}
    void OpenMenuType(QWidget*, const QString&, const QString&, const QString&,
                      const IPropertyDialogTarget*) override {}
    void OpenAppearsHow(QWidget*, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenAppearsWhere(QWidget*, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenAlignsWith(QWidget*, const QString&, const QString&, const IPropertyDialogTarget*) override {}
    void OpenMenuPosition(QWidget*, const QString&, const QString&) override {}
    void OpenHeaderFooter(QWidget*, const QString&, IPropertyDialogTarget*, bool) override {}
    QString PickImage(int, const QString&, const QString& cellText) override { return cellText; }
    void ShowPageNotFound(QWidget*) override {}
    bool BorderOrSeparatorShown() override { return false; }
    bool RaisePaddingShown() override { return false; }
};
