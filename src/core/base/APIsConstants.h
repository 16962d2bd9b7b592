#pragma once
// Shared services: message boxes, window helpers, image property values and
// colour texts.  The windows behind the message box and the window helpers
// are supplied by the platform floor (src/platform); this floor only names them.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QImage;
class QLineEdit;
class QPainter;
class QPixmap;
class QPoint;
class QRect;
class QSize;
class QTreeWidget;
class QUrl;
class QWidget;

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

// Closes every open property dialog (the header-and-footer window is only hidden).
void UnloadPropertyDialogs();

// The folder the user picks, without a trailing separator, or the empty text
// on cancel.  The browser starts in initialFolder when it exists, else in rootFolder.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder,
                        const QString& rootFolder);
struct BrowseForFolderRequest {
    QWidget* Owner = nullptr;
    QString Title;
    QString InitialFolder;
    QString RootFolder;
};
using BrowseForFolderHandler = std::function<QString(const BrowseForFolderRequest&)>;
// Answers the folder browser (tests); an empty handler restores the dialog.
void SetBrowseForFolderHandler(BrowseForFolderHandler handler);

// Moves `form` under `window` (a button, say), inside the screen's work area:
// below the window when it fits above the work area's bottom, else with its
// bottom on it; left-aligned with the window when it fits, else with its
// right edge on the work area's right.
void PositionFormNearWindow(QWidget* window, QWidget* form);
// The rule itself, in pixels: the top-left corner the form goes to.
QPoint FormPositionNearWindow(const QRect& workArea, const QRect& window, const QSize& form);
// A window's rectangle brought onto the work area: shrunk to it where larger,
// then moved to lie wholly inside it.  A rectangle that fits is unchanged.
QRect FitRectOntoArea(const QRect& workArea, const QRect& window);
// A top-level window with its frame brought onto its screen's work area (its
// minimum size lowered where the work area is smaller).  Before the window
// shows, its frame is guessed from the style's title bar height.
void FitWindowOntoScreen(QWidget* window);

// True, after telling the user and selecting the box's text, when the text
// holds a character no folder name may hold.  '\' and '/' both pass: a
// relative subfolder path is allowed.
bool IsInvalidFolderName(QLineEdit* box);
// Selects all of a text box (line edit, plain or rich text edit) and puts its
// text on the clipboard as plain text.
void CopyTextToClipboard(QWidget* box);

// ---------------------------------------------------------------- windows and trees
// Number of top-level windows whose title equals (exact, ignoring case) or
// contains (ignoring case) the text: this process's windows and the main
// windows of the user's other running instances.  An empty title never counts.
qint16 CountWindowsByTitle(const QString& text, bool exact);
// Makes the target a fully expanded copy of the source's nodes (texts, keys,
// images and every other field of a node).
void CopyTreeNodes(QTreeWidget* source, QTreeWidget* target);
// Mouse pointer for a border hit-test code: 9 west-east, 7 north-south,
// 8 north-west to south-east, 6 north-east to south-west, 0 default.
int HitTestToMousePointer(int hitTest);
// Menu-tree icon indexes: 17..26 map to 11, 12, 13, 16, 18..23; Unmap is the
// inverse; any other index gives 0.
qint16 MapItemIconIndex(qint16 index);
qint16 UnmapItemIconIndex(qint16 index);
// High word `high`, low word `low` taken without sign extension.
qint32 MakeLong(qint32 low, qint32 high);

// ---------------------------------------------------------------- drawing and colours
// A colour number, or a system colour index (0x80000000 + index) turned into
// the colour the current palette gives it; 0 when it cannot be translated.
qint32 TranslateColor(qint32 color);
// The same, with no value for a number that names no colour.
std::optional<qint32> TryTranslateColor(qint32 color);
// Background of the window's menu bar and, when asked, of all its menus.
void SetMenuBarColor(QWidget* window, qint32 color, bool withSubmenus);
// The window manager draws the title-bar menu here; the window's own menus
// (the menu bar's drop-downs and its popup menus) take the colour instead.
void SetSystemMenuColor(QWidget* window, qint32 color);
// Fills the rectangle by repeating the source tile.  Tiles line up with the
// destination's coordinates (shifted down by verticalOffset), so rectangles
// painted separately join without seams.  Nothing is drawn for an empty
// rectangle or tile.
void TileBitmap(QPainter& dest, int x, int y, int width, int height, const QPixmap& source, int tileWidth,
                int tileHeight, int verticalOffset);
void TileBitmap(QPainter& dest, int x, int y, int width, int height, const QImage& source, int tileWidth,
                int tileHeight, int verticalOffset);

// ---------------------------------------------------------------- model and preview support
// Script block that reopens the listed submenus ("3!8!": every entry ends in
// "!") once the preview's menu exists.  Entries that are not whole numbers,
// and text after the last "!", are left out.
QString BuildSubmenuOpenScript(const QString& indexList, bool skipFirst);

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
