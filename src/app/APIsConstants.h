#pragma once
// Shared services: message boxes, window helpers, image property values and
// colour texts.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace APIsConstants {

// ---------------------------------------------------------------- message boxes
// Answers of a message box.
enum MsgBoxAnswer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
// Style parts: button set (low 4 bits), icon, default button.
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum class MsgIcon { None, Critical, Question, Warning, Information };

// What a message box is asked to show; tests answer it through a handler.
struct MessageBoxRequest {
    QString Prompt;
    int Style = 0;
    QString Title;
    QString HelpFile;
    bool HasHelpContext = false;   // a context goes with the box only with a help file
    qint32 HelpContext = 0;
    // Decoded from the style:
    QList<int> Buttons;            // answers of the buttons, in order
    MsgIcon Icon = MsgIcon::None;
    int DefaultAnswer = vbOK;
};
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
// Replaces the interactive box (tests); an empty handler restores it.
void SetMessageBoxHandler(MessageBoxHandler handler);
MessageBoxRequest DecodeMessageBoxStyle(const QString& prompt, int style, const QString& title);

int ShowMessageBox(const QString& prompt, int style = 0, const QString& title = QString(),
                   const QString& helpFile = QString(), const QString& helpContext = QString());

// ---------------------------------------------------------------- folders
// The user's application-data folder, without a trailing separator; a test or
// the ORVANTA_APPDATA environment variable can put it elsewhere.
QString GetAppDataFolder();
void SetAppDataFolderOverride(const QString& folder);

// ---------------------------------------------------------------- image property values
QString GetItemImageName(const QString& value);
QString GetSubmenuImageName(const QString& value);
QString GetImagePlacement(const QString& value);
QString GetBackgroundImageName(const QString& value);
QString GetImageFileName(const QString& value);
QString GetImageDimensions(const QString& value);

// The image folder of the theme selected in the theme gallery, with a
// trailing '/': "Theme Gallery/<theme>-images/" for an older style theme,
// "-assets/" otherwise; the user's copy of the folder wins over the program's.
QString GetThemeAssetFolder();

// ---------------------------------------------------------------- colour texts
void NormalizeHtmlColor(QString& color);
QString ColorToHex(qint32 color);
QString ColorToHtml(qint32 color);
// Raises a type mismatch when the text holds a character that is not a hex digit.
qint32 HexToColor(const QString& hex);

} // namespace APIsConstants

using namespace APIsConstants;
