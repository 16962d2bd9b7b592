#pragma once
// The summary of a compile that wrote one menu file: after an ordinary
// compile, and after the server-side and Actinic add-in compiles, which the
// caller tells through isDynMenu and isActMenu after loading it.  The way on
// leads to page linking, or to the add-ins' linking windows.
#include "compiler/CompileSummary.h"

class frmCompileCompleted : public CompileSummary {
    Q_OBJECT
public:
    // The loaded window, created (and loaded, hidden) when none is loaded.
    static frmCompileCompleted* Instance();
    static bool IsLoaded();
    static void Unload();

    // Set by the caller after loading: the summary follows a server-side or
    // an Actinic add-in compile (both false after an ordinary compile).
    bool isDynMenu = false;
    bool isActMenu = false;

    // After an add-in compile the libraries are the add-in's ("orv*.js"); an
    // Actinic menu names no folders.
    void Form_Resize();
    void btnAttach_Click() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    explicit frmCompileCompleted(QWidget* owner);
};
