#pragma once
// The summary of a cross-frame compile (a menu file and a submenus file), in
// its least form: loading it starts the update check the user asked for
// before the compile.
#include <QDialog>

class frmCompileCompletedCF : public QDialog {
    Q_OBJECT
public:
    // The window's one instance, created and loaded (hidden) on first use.
    static frmCompileCompletedCF* Instance();
    static bool IsLoaded();
    static void Unload();

    // Starts the requested update check (as the one-file summary does).
    void Form_Load();

private:
    explicit frmCompileCompletedCF(QWidget* owner);
};
