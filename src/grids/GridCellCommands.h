#pragma once
// Members of the property grids that the main window's commands and the
// property dialogs call on whichever grid is concerned: the clipboard commands
// of the in-place editor, and the write-back of a dialog's composed value.
#include <QString>
#include <QtGlobal>

class IGridTextCommands {
public:
    virtual ~IGridTextCommands() = default;
    // Copy, cut or paste the text of the grid's in-place editor (clipboard).
    virtual void CopyText() = 0;
    virtual void CutText() = 0;
    virtual void PasteText() = 0;
};

class IPropertyDialogTarget {
public:
    virtual ~IPropertyDialogTarget() = default;
    // Puts a property dialog's composed value into the grid's current cell.
    virtual void changeTxtEntry(const QString& text) = 0;
    // The dialog was closed with Enter or OK: the value it wrote back is
    // stored now, as one change, and the preview shows it.
    virtual void AcceptDialogValue() {}
    // The dialog was given up: the cell's editor shows the text it had when
    // the cell was entered.
    virtual void CancelDialogValue() {}
    // The open cell, as a number that differs for every opening of a cell;
    // 0 while no cell is open.  A dialog keeps the number of the cell it was
    // opened on and writes into no other.
    virtual quint64 DialogCell() const { return 0; }
};
