#pragma once
// The file dialog behind every Open and Save question: the caller sets the
// title, the filter ("Description|*.ext|Description|*.a; *.b"), the initial
// folder, a file name and flags, shows it, and reads FileName (full path) and
// FileTitle (name only).  With CancelError set, Cancel raises error 32755
// ("Cancel was selected") in the caller; otherwise it leaves FileName empty.
// Tests answer it through SetHandler, without a window.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

class CommonDialog {
public:
    enum FileFlags : qint32 {
        cdlOFNOverwritePrompt = 0x2,
        cdlOFNHideReadOnly = 0x4,
        cdlOFNAllowMultiselect = 0x200,
        cdlOFNPathMustExist = 0x800,
        cdlOFNFileMustExist = 0x1000,
        cdlOFNExplorer = 0x80000,
        cdlOFNLongNames = 0x200000,
    };
    static constexpr int cdlCancel = 32755;
    enum class Mode { Open, Save };

    QWidget* Owner = nullptr;
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;   // 1-based, as chosen last
    QString InitDir;
    QString FileName;
    QString FileTitle;
    // Every chosen full path, in the dialog's order (one unless
    // cdlOFNAllowMultiselect); FileName and FileTitle are those of the first.
    QStringList FileNames;
    QString DefaultExt;
    qint32 Flags = 0;
    bool CancelError = false;

    void ShowOpen();
    void ShowSave();

    // The filter as the dialog's name filters: "Image Files (*.gif *.jpg)".
    static QStringList NameFilters(const QString& filter);

    // Answers the dialog (tests): the chosen full path, or nullopt for Cancel.
    using Handler = std::function<std::optional<QString>(const CommonDialog& dialog, Mode mode)>;
    static void SetHandler(Handler handler);
    // Answers a multiple-selection Open (tests): the chosen full paths, or
    // nullopt for Cancel.  Without it such a dialog asks Handler for one path.
    using ListHandler = std::function<std::optional<QStringList>(const CommonDialog& dialog)>;
    static void SetListHandler(ListHandler handler);

private:
    void show(Mode mode);
};
