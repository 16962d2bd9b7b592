/*
 * Supplies one shared port that does nothing, built on first use.
 */
#include "grids/GridDialogPort.h"

GridDialogPort& GridDialogPort::None() {
    static NoGridDialogs none;
    return none;
}
