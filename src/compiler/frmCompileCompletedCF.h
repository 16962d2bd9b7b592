#pragma once
// The summary of a cross-frame compile: a menu file with the main menu and a
// submenus file with every submenu, both to be linked into the pages.
#include "compiler/CompileSummary.h"

class frmCompileCompletedCF : public CompileSummary {
    Q_OBJECT
public:
    // The loaded window, created (and loaded, hidden) when none is loaded.
    static frmCompileCompletedCF* Instance();
    static bool IsLoaded();
    static void Unload();

private:
    explicit frmCompileCompletedCF(QWidget* owner);
};
