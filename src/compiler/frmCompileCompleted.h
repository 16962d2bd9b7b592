#pragma once
// The compile summary, in the least form the rest of the program needs until
// the compiler builds the real one: loading it starts the update check that
// the user asked for before the compile, and its font (bold 8.25-point sans)
// measures texts for other windows.
#include <QDialog>

class frmCompileCompleted : public QDialog {
    Q_OBJECT
public:
    // The window's one instance, created and loaded (hidden) on first use.
    static frmCompileCompleted* Instance();
    static bool IsLoaded();
    static void Unload();

    // Clears UpdateCheckRequested and enables the main window's Timer2 when
    // the user asked for an update check.
    void Form_Load();

    // The window's font, bold 8.25-point sans.
    static QFont SummaryFont();

private:
    explicit frmCompileCompleted(QWidget* owner);
};
