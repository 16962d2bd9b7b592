#pragma once
// Shared services: message boxes, window helpers, image property values and
// colour texts.  The windows behind the message box and the window helpers
// are supplied by the platform floor (src/platform); this floor only names them.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QUrl;

namespace APIsConstants {

// ---------------------------------------------------------------- message boxes
// Answers of a message box.
enum MsgBoxAnswer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
// Style parts: button set (low 4 bits), icon, default button.
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbMsgBoxHelpButton = 16384   // a Help button: opens the help topic and leaves the question open
};
enum class MsgIcon { None, Critical, Question, Warning, Information };

// What a message box is asked to show; tests answer it through a handler.
struct MessageBoxRequest {
    QString Prompt;
    int Style = 0;
    QString Title;
    QString HelpFile;
    bool HasHelpContext = false;   // a context goes with the box only with a help file
    bool HelpButton = false;       // the style asks for a Help button
    qint32 HelpContext = 0;
    // Decoded from the style:
    QList<int> Buttons;            // answers of the buttons, in order
    MsgIcon Icon = MsgIcon::None;
    int DefaultAnswer = vbOK;
};
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
// Replaces the interactive box (tests); an empty handler restores it.
void SetMessageBoxHandler(MessageBoxHandler handler);
// The handler set by SetMessageBoxHandler, empty when the interactive box answers.
const MessageBoxHandler& CurrentMessageBoxHandler();
MessageBoxRequest DecodeMessageBoxStyle(const QString& prompt, int style, const QString& title);

int ShowMessageBox(const QString& prompt, int style = 0, const QString& title = QString(),
                   const QString& helpFile = QString(), const QString& helpContext = QString());
// The window that asks a box's question when no handler answers it.  The
// windows install theirs when they load; without one (the document core on
// its own) a box answers with its default button at once.
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
// Opens the help topic of a box's Help button (help file, context number);
// the program's help viewer unless another opener is set (tests).  An empty
// opener puts the help viewer back.
using HelpTopicOpener = std::function<void(const QString& helpFile, qint32 context)>;
void SetHelpTopicOpener(HelpTopicOpener opener);
const HelpTopicOpener& CurrentHelpTopicOpener();

// ---------------------------------------------------------------- folders
// The user's application-data folder, without a trailing separator; a test or
// the ORVANTA_APPDATA environment variable can put it elsewhere.
QString GetAppDataFolder();
void SetAppDataFolderOverride(const QString& folder);
// The user's documents folder, where a project from the program folder is
// offered to be saved; a test or ORVANTA_DOCUMENTS can put it elsewhere.
QString GetDocumentsFolder();
void SetDocumentsFolderOverride(const QString& folder);

// ---------------------------------------------------------------- shell and dialogs
// Opens a web page (http, https), a mail address (mailto) or an existing
// document or folder with the user's default application.  Anything else
// (another scheme, a missing file, a program) is ignored: nothing is ever run
// and nothing is reported.
void OpenWithShell(const QString& target);
// The address OpenWithShell would open, or an empty URL when it refuses the target.
QUrl ShellTarget(const QString& target);
using ShellOpenHandler = std::function<void(const QUrl&)>;
// Receives what OpenWithShell opens (tests); an empty handler restores the desktop's.
void SetShellOpenHandler(ShellOpenHandler handler);


// ---------------------------------------------------------------- image property values
QString GetItemImageName(const QString& value);
QString GetSubmenuImageName(const QString& value);
QString GetImagePlacement(const QString& value);
QString GetBackgroundImageName(const QString& value);
QString GetImageFileName(const QString& value);
QString GetImageDimensions(const QString& value);

// ---------------------------------------------------------------- colour texts
void NormalizeHtmlColor(QString& color);
QString ColorToHex(qint32 color);
QString ColorToHtml(qint32 color);
// Raises a type mismatch when the text holds a character that is not a hex digit.
qint32 HexToColor(const QString& hex);

} // namespace APIsConstants

using namespace APIsConstants;
