#pragma once
// The windows' share of the platform stand-ins: folder browser, placing and
// fitting windows, text boxes, window counts, tree copies, menu colours,
// tiling and the preview's reopening script.  Declared here, below every
// window folder, and defined with the platform's other stand-ins (the
// property dialogs' closing with the dialogs).  The document core has none of
// them.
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
class QWidget;

namespace APIsConstants {

// Closes every open property dialog (the header-and-footer window is only hidden).
void UnloadPropertyDialogs();
// As the main window becomes active: closes them as UnloadPropertyDialogs
// does, but a dialog that shows and has not yet been active stays.  An
// activation of the main window that reaches it then is a late one, asked for
// before the dialog showed, not the user leaving the dialog.
void UnloadPropertyDialogsLeftForMainWindow();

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

} // namespace APIsConstants
