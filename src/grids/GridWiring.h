#pragma once
// The event wiring the item grid and the group grids have in common: the
// table's cell, key and mouse events, the cell editor's buttons and frame, and
// the style bar. Each grid adds the few connections that are its own.

#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "toolkit/orvButton.h"

#include <QObject>
#include <QPlainTextEdit>

struct GridWiring {
    template <class G>
    static void Connect(G* g) {
        g->timers_->DelayedAction = [g] { g->btnButton_Click(); };
        g->bar_->DriveFlashing(g->timers_);

        FlexGrid* grid = g->grid_;
        QObject::connect(grid, &FlexGrid::EnterCell, g, &G::Grid_EnterCell);
        QObject::connect(grid, &FlexGrid::LeaveCell, g, &G::Grid_LeaveCell);
        QObject::connect(grid, &FlexGrid::Scroll, g, &G::Grid_Scroll);
        QObject::connect(grid, &FlexGrid::KeyDown, g, &G::Grid_KeyDown);
        QObject::connect(grid, &FlexGrid::KeyUp, g, [g](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Shift) g->shiftDown_ = false;
        });
        QObject::connect(grid, &FlexGrid::MouseDown, g, &G::Grid_MouseDown);
        QObject::connect(grid, &FlexGrid::MouseMove, g, &G::Grid_MouseMove);
        QObject::connect(grid, &FlexGrid::DblClick, g, &G::Grid_DblClick);

        CellEditorOverlay* ed = g->ed_;
        QObject::connect(ed->btnButton, &orvButton::Click, g, [g] { g->btnButton_Click(); });
        // The keys go to the grid first: closing the cell then hides no
        // focused widget, so the focus never wanders out of the grid (into
        // the tree or the other grid, whose focus would commit or close
        // cells) before the next cell's editor takes it.
        QObject::connect(ed, &CellEditorOverlay::MovePressed, g, [g, ed, grid](int key, Qt::KeyboardModifiers shift) {
            if (ed->HasFocus()) grid->setFocus(Qt::TabFocusReason);
            // The key's own modifiers say whether Shift is down: a Shift the
            // grid saw pressed may have been let go in the editor.
            g->shiftDown_ = false;
            g->Grid_KeyDown(key, shift);
        });
        // Ctrl+Tab and Ctrl+Shift+Tab, in the grid or its open editor, leave
        // the grid for the control after or before it: the open cell is
        // committed first, as leaving any cell commits it, with the focus
        // parked on the grid so that closing the editor sends it nowhere else.
        const auto leave = [g, ed, grid](bool next) {
            if (ed->HasFocus()) grid->setFocus(Qt::TabFocusReason);
            g->LeaveCell();
            if (QWidget* to = CellEditorOverlay::ControlBeside(g, next))
                to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        };
        QObject::connect(ed, &CellEditorOverlay::LeavePressed, g, leave);
        QObject::connect(grid, &FlexGrid::KeyDown, g, [leave](int key, Qt::KeyboardModifiers shift) {
            const CellEditorOverlay::LeaveKey how = CellEditorOverlay::LeaveKeyOf(key, shift);
            if (how == CellEditorOverlay::LeaveKey::Next || how == CellEditorOverlay::LeaveKey::Previous)
                leave(how == CellEditorOverlay::LeaveKey::Next);
        });
        QObject::connect(ed, &CellEditorOverlay::ListClicked, g, &G::cmbList_Click);
        QObject::connect(ed, &CellEditorOverlay::AlignClicked, g, &G::lstAlign_Click);
        QObject::connect(ed, &CellEditorOverlay::FrameMouseDown, g, &G::txtFrame2_MouseDown);
        QObject::connect(ed, &CellEditorOverlay::FrameMouseUp, g, &G::txtFrame2_MouseUp);
        QObject::connect(ed, &CellEditorOverlay::FrameDblClick, g, &G::txtFrame2_DblClick);
        QObject::connect(ed, &CellEditorOverlay::FrameKeyUp, g, &G::txtFrame2_KeyUp);
        QObject::connect(ed, &CellEditorOverlay::HelpKey, g, &G::ShowRowHelp);
        // Esc gives the edit up and the keys back to the grid.
        QObject::connect(ed, &CellEditorOverlay::EscapePressed, g, [g, ed, grid] {
            g->CancelDialogValue();
            if (ed->txtEntry->hasFocus()) grid->setFocus();
        });
        QObject::connect(ed, &CellEditorOverlay::MarkPressed, g, &G::picGreen2_MouseDown);
        QObject::connect(ed, &CellEditorOverlay::SamplePressed, g, &G::PictBox2_MouseDown);

        StyleBar* bar = g->bar_;
        QObject::connect(bar->btnCustom, &orvButton::Click, g, [g] { g->btnCustom_Click(); });
        QObject::connect(bar->btnCustomHide, &orvButton::Click, g, [g] { g->btnCustomHide_Click(); });
        QObject::connect(bar->btnEditStyle, &orvButton::Click, g, [g] { g->btnEditStyle_Click(); });
        QObject::connect(bar, &StyleBar::HelpClicked, g, &G::btnHelp_Click);
    }
};
