#pragma once
// The summary of a one-file compile, in its least form until the full
// summary is built: the flags of the add-in compiles, loading starts the
// update check that the user asked for before the compile, and its font
// (bold 8.25-point sans) measures texts for other windows.
#include <QDialog>

class frmCompileCompleted : public QDialog {
    Q_OBJECT
public:
    // The window's one instance, created and loaded (hidden) on first use.
    static frmCompileCompleted* Instance();
    static bool IsLoaded();
    static void Unload();

    // Set by the caller after loading: the summary follows a server-side or an
    // Actinic add-in compile (both false after an ordinary compile).
    bool isDynMenu = false;
    bool isActMenu = false;

    // Starts the requested update check.
    void Form_Load();
    // What both summaries do last when they load: a requested update check
    // (UpdateCheckRequested) is consumed and the main window's update-check
    // timer enabled.
    static void StartRequestedUpdateCheck();

    // The window's font, bold 8.25-point sans.
    static QFont SummaryFont();

private:
    explicit frmCompileCompleted(QWidget* owner);
};
