// Shell, dialog, window, tree and drawing helpers of APIsConstants.
#include "base/APIsConstants.h"

#include "base/FileHandling.h"
#include "platform/Instances.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <type_traits>

namespace APIsConstants {

// ---------------------------------------------------------------- shell and dialogs
namespace {
// The one handler shared by the whole process. As a local static it is built on first use, so it
// can be set even while other files' globals are still being initialised.
BrowseForFolderHandler& folderHandler() {
    static BrowseForFolderHandler h;
    return h;
}

} // namespace

// An empty handler brings back the standard folder dialog.
void SetBrowseForFolderHandler(BrowseForFolderHandler h) { folderHandler() = std::move(h); }

// A handler that has been set replaces the dialog entirely, but its answer gets the same clean-up.
// In the standard dialog rootFolder is just the starting place when initialFolder does not exist;
// it does not confine the user. Cancelling that dialog gives an empty text.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder,
                        const QString& rootFolder) {
    QString chosen;
    if (folderHandler()) {
        chosen = folderHandler()(BrowseForFolderRequest{owner, title, initialFolder, rootFolder});
    } else {
        const QString start = FolderExists(initialFolder) ? initialFolder : rootFolder;
        chosen = QFileDialog::getExistingDirectory(owner, title, ToLocalSeparators(start),
                                                   QFileDialog::ShowDirsOnly);
    }
    // Closing slashes are dropped, so "/home/maker/" becomes "/home/maker"; the length test in the
    // loop keeps "/" itself intact.
    chosen = ToLocalSeparators(StripNullChars(chosen));
    while (chosen.size() > 1 && chosen.endsWith(u'/')) chosen.chop(1);
    return chosen;
}

// Puts the form directly under the window, left edges aligned, and pushes it back where it would
// leave the work area. With a work area of 1000 by 800 at the origin, a window at (100, 300) sized
// 400 by 200 ends at 500; a form of 300 by 350 would reach 850, so it goes to (100, 450) and
// overlaps the window.
QPoint FormPositionNearWindow(const QRect& workArea, const QRect& window, const QSize& form) {
    // Edges as the platform gives them: right and bottom lie just outside the rectangle.
    const int windowBottom = window.y() + window.height();
    const int workBottom = workArea.y() + workArea.height();
    const int workRight = workArea.x() + workArea.width();
    const int y = windowBottom + form.height() <= workBottom ? windowBottom : workBottom - form.height();
    const int x = window.x() + form.width() <= workRight ? window.x() : workRight - form.width();
    return QPoint(x, y);
}

// The size is cut down before the position is chosen, which keeps the upper limit given to qBound
// from falling below the lower one. In an area from 0 to 1000, a rectangle 300 wide at 900 moves
// to 700.
QRect FitRectOntoArea(const QRect& workArea, const QRect& window) {
    if (workArea.isEmpty()) return window;
    QRect r(window.topLeft(), window.size().boundedTo(workArea.size()));
    r.moveLeft(qBound(workArea.left(), r.left(), workArea.left() + workArea.width() - r.width()));
    r.moveTop(qBound(workArea.top(), r.top(), workArea.top() + workArea.height() - r.height()));
    return r;
}

void FitWindowOntoScreen(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    // The fit is worked out for the window with its frame, but setGeometry takes the inner
    // rectangle, so the frame is added before fitting and removed again afterwards.
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    // Both rectangles are equal while no frame is known, such as before the window is first shown;
    // a title bar and a narrow border are assumed then.
    if (frame.isNull()) {
        const int border = 4;
        frame = QMargins(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border,
                         border, border);
    }
    const QSize room = work.size().shrunkBy(frame);
    // A minimum size larger than the room would stop the window from shrinking to the fitted size.
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    const QRect fitted = FitRectOntoArea(work, inner.marginsAdded(frame)).marginsRemoved(frame);
    if (fitted != inner) window->setGeometry(fitted);
}

void PositionFormNearWindow(QWidget* window, QWidget* form) {
    if (!window || !form) return;
    // The form's style is applied before its size is read.
    form->ensurePolished();
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect();
    // Global coordinates are needed for the comparison with the screen, and mapToGlobal gives them
    // for a child widget as well as for a top-level window.
    const QRect rect(window->mapToGlobal(QPoint(0, 0)), window->size());
    form->move(FormPositionNearWindow(work, rect, form->frameGeometry().size()));
}

// Does more than test: for a bad name it tells the user, then selects the text and returns the
// focus so that typing replaces it. True means the caller should not go on with the name. A
// missing box or an empty text gives false.
bool IsInvalidFolderName(QLineEdit* box) {
    if (!box) return false;
    static const QString forbidden = QStringLiteral(":*?\"<>|");
    const QString text = box->text();
    const bool invalid = std::any_of(text.begin(), text.end(), [](QChar c) { return forbidden.contains(c); });
    if (!invalid) return false;
    ShowMessageBox(QStringLiteral("A folder name cannot contain any of the following characters:\r"
                                  "/ : * ? \" < > |"),
                   vbCritical, QStringLiteral("Invalid character"));
    box->selectAll();
    box->setFocus();
    return true;
}

// Takes the plain text, even from a rich text editor, and leaves all of it selected in the box.
// The three editor classes need a branch each, as none derives from another. Any other widget gets
// the focus but leaves the clipboard unchanged.
void CopyTextToClipboard(QWidget* box) {
    if (!box) return;
    box->setFocus();
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        text = line->text();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->selectAll();
        text = plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->selectAll();
        text = rich->toPlainText();
    } else {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// ---------------------------------------------------------------- windows and trees
qint16 CountWindowsByTitle(const QString& text, bool exact) {
    // Without the placeholder, a window titled "Model[*]" matches "Model" exactly. Untitled
    // windows are refused first, since an empty search text would otherwise equal their title.
    auto matches = [&](QString title) {
        title.remove(QStringLiteral("[*]"));  // the placeholder of the modified mark
        if (title.isEmpty()) return false;
        return exact ? title.compare(text, Qt::CaseInsensitive) == 0 : title.contains(text, Qt::CaseInsensitive);
    };
    int count = 0;
    // Widgets that were built but have no native window yet are left out; hidden windows that have
    // one still count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->testAttribute(Qt::WA_WState_Created) && matches(w->windowTitle())) ++count;
    for (const QString& title : Instances::OtherInstanceTitles())
        if (matches(title)) ++count;
    // Capped because a larger count would not fit the 16-bit result.
    return static_cast<qint16>(std::min(count, 32767));
}

// The target is emptied even when there is no source to copy from.
void CopyTreeNodes(QTreeWidget* source, QTreeWidget* target) {
    if (!target) return;
    target->clear();
    if (!source) return;
    // Parents come before their children, so each copy has its parent's copy to go under.
    QHash<const QTreeWidgetItem*, QTreeWidgetItem*> copies;
    for (QTreeWidgetItemIterator it(source); *it; ++it) {
        const QTreeWidgetItem* node = *it;
        auto* copy = new QTreeWidgetItem(*node);  // every column and field, no children
        // A top-level node has no parent, and the null pointer is never a key in the table, so the
        // lookup gives null and the copy goes to the top level. Either way the target tree takes
        // ownership of the copy.
        if (QTreeWidgetItem* parent = copies.value(node->parent()))
            parent->addChild(copy);
        else
            target->addTopLevelItem(copy);
        // This has to follow the insertion, because an item outside a tree cannot be expanded.
        // Nodes that are collapsed in the source come out open too.
        copy->setExpanded(true);
        copies.insert(node, copy);
    }
}

// The codes 10 to 17 form four pairs that share a result: 12 and 15 both give 7. Any other code
// gives 0.
int HitTestToMousePointer(int hitTest) {
    switch (hitTest) {
    case 10: case 11: return 9;
    case 12: case 15: return 7;
    case 13: case 17: return 8;
    case 14: case 16: return 6;
    default: return 0;
    }
}

namespace {
// The two tables are read in parallel: entries at the same position belong together, so 20 pairs
// with 16. Values must stay unique within each table, or mapping there and back would not return
// the starting index.
constexpr qint16 IconMapFrom[] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr qint16 IconMapTo[] = {11, 12, 13, 16, 18, 19, 20, 21, 22, 23};
// The array references fix the length at 10, so a table of another length does not compile. An
// index that is not listed gives 0.
qint16 lookUp(const qint16 (&from)[10], const qint16 (&to)[10], qint16 index) {
    for (int i = 0; i < 10; ++i)
        if (from[i] == index) return to[i];
    return 0;
}
} // namespace

// The direction matters, as some numbers occur in both tables: 20 maps to 16 here, but unmapping
// 20 gives 23.
qint16 MapItemIconIndex(qint16 index) { return lookUp(IconMapFrom, IconMapTo, index); }
qint16 UnmapItemIconIndex(qint16 index) { return lookUp(IconMapTo, IconMapFrom, index); }

// The low half is masked so that the sign bits of a negative number do not spill into the high
// half: low -1 and high 2 give 0x0002FFFF. Bits of high above its lowest 16 are lost.
qint32 MakeLong(qint32 low, qint32 high) {
    return static_cast<qint32>((static_cast<quint32>(high) << 16) | (static_cast<quint32>(low) & 0xFFFFu));
}

// ---------------------------------------------------------------- drawing and colours
namespace {
// Red sits in the lowest byte, so 0x0000FF is pure red. numberOf is the reverse and drops the
// alpha value.
QColor colourOf(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
qint32 numberOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void paintBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    // Both roles are set so that a style painting from either one shows the colour.
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->update();
}

// Plain entries have no menu, so the null test ends the recursion. The set has to be filled before
// descending: it keeps a menu reached by two routes from being painted twice and a circular chain
// from recursing forever.
void paintMenuTree(QMenu* menu, const QColor& colour, QSet<QMenu*>& done) {
    if (!menu || done.contains(menu)) return;
    done.insert(menu);
    paintBackground(menu, colour);
    for (QAction* a : menu->actions()) paintMenuTree(a->menu(), colour, done);
}

QMenuBar* menuBarOf(QWidget* window) {
    // menuWidget is asked because QMainWindow::menuBar would create an empty bar where there is
    // none. Failing that, a bar anywhere among the window's children is taken.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) return bar;
    return window ? window->findChild<QMenuBar*>() : nullptr;
}
} // namespace

// A colour that cannot be translated becomes black; callers that must tell the two apart need
// TryTranslateColor.
qint32 TranslateColor(qint32 color) { return TryTranslateColor(color).value_or(0); }

// A top byte of 0 marks a plain colour, returned as it is. A top byte of 0x80 marks a system
// colour whose index is in the lower 24 bits: 0x8000000F is index 15, the button face. Any other
// top byte gives no result.
std::optional<qint32> TryTranslateColor(qint32 color) {
    const quint32 c = static_cast<quint32>(color);
    if ((c & 0xFF000000u) == 0) return color;
    if ((c & 0xFF000000u) != 0x80000000u) return std::nullopt;
    // System colour indexes, in their numbering, and the palette colour that plays each part here.
    struct Sys { QPalette::ColorGroup Group; QPalette::ColorRole Role; };
    // The position in the table is the index, so entries must not be reordered or left out; an
    // index without a colour keeps its place with NoRole.
    static const Sys table[] = {
        {QPalette::Active, QPalette::Window},          // 0 scroll bar
        {QPalette::Active, QPalette::Dark},            // 1 desktop
        {QPalette::Active, QPalette::Highlight},       // 2 active caption
        {QPalette::Active, QPalette::Mid},             // 3 inactive caption
        {QPalette::Active, QPalette::Window},          // 4 menu
        {QPalette::Active, QPalette::Base},            // 5 window
        {QPalette::Active, QPalette::Shadow},          // 6 window frame
        {QPalette::Active, QPalette::WindowText},      // 7 menu text
        {QPalette::Active, QPalette::Text},            // 8 window text
        {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
        {QPalette::Active, QPalette::Window},          // 10 active border
        {QPalette::Active, QPalette::Window},          // 11 inactive border
        {QPalette::Active, QPalette::Mid},             // 12 application workspace
        {QPalette::Active, QPalette::Highlight},       // 13 highlight
        {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
        {QPalette::Active, QPalette::Button},          // 15 button face
        {QPalette::Active, QPalette::Dark},            // 16 button shadow
        {QPalette::Disabled, QPalette::Text},          // 17 grey text
        {QPalette::Active, QPalette::ButtonText},      // 18 button text
        {QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
        {QPalette::Active, QPalette::Light},           // 20 button highlight
        {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
        {QPalette::Active, QPalette::Midlight},        // 22 3-D light
        {QPalette::Active, QPalette::ToolTipText},     // 23 tool-tip text
        {QPalette::Active, QPalette::ToolTipBase},     // 24 tool-tip background
        {QPalette::Active, QPalette::NoRole},          // 25 (none)
        {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
        {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
        {QPalette::Active, QPalette::Mid},             // 28 inactive caption gradient
        {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
        {QPalette::Active, QPalette::Window},          // 30 menu bar
    };
    const quint32 index = c & 0x00FFFFFFu;
    if (index >= std::size(table) || table[index].Role == QPalette::NoRole) return std::nullopt;
    // The palette is read at each call, so the answer follows later changes to the application's
    // colours.
    return numberOf(QApplication::palette().color(table[index].Group, table[index].Role));
}

void SetMenuBarColor(QWidget* window, qint32 color, bool withSubmenus) {
    QMenuBar* bar = menuBarOf(window);
    if (!bar) return;
    const QColor colour = colourOf(TranslateColor(color));
    if (withSubmenus) {
        // One set serves all entries of the bar, so a menu shared by two of them is painted once.
        QSet<QMenu*> done;
        for (QAction* a : bar->actions()) paintMenuTree(a->menu(), colour, done);
    }
    paintBackground(bar, colour);
}

void SetSystemMenuColor(QWidget* window, qint32 color) {
    if (!window) return;
    const QColor colour = colourOf(TranslateColor(color));
    QSet<QMenu*> done;
    // The search is recursive and may return submenus that are also reached through their parents;
    // the shared set skips the repeats.
    for (QMenu* menu : window->findChildren<QMenu*>()) paintMenuTree(menu, colour, done);
}

namespace {
// In C++ the remainder of a negative number is negative or zero: -3 % 8 is -3, which this turns
// into 5. The divisor must be positive, which tile checks first.
int positiveMod(int a, int b) { return ((a % b) + b) % b; }

template <class Picture>
void tile(QPainter& dest, int x, int y, int width, int height, const Picture& source, int tileWidth,
          int tileHeight, int verticalOffset) {
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) return;
    // The pattern is anchored at the painter's origin, not at the corner of the area, so areas
    // painted separately join without a seam. With x 10, width 20 and tiles 8 wide, the first
    // piece starts 2 pixels into the tile and the pieces are 6, 8 and 6 wide.
    const int phaseX = positiveMod(x, tileWidth);
    // Only the first row may start inside a tile. The step must use sy before it is reset to 0. A
    // positive verticalOffset moves the pattern up.
    for (int row = y, sy = positiveMod(y + verticalOffset, tileHeight); row < y + height;
         row += tileHeight - sy, sy = 0) {
        const int h = std::min(tileHeight - sy, y + height - row);
        for (int col = x, sx = phaseX; col < x + width; col += tileWidth - sx, sx = 0) {
            const int w = std::min(tileWidth - sx, x + width - col);
            if constexpr (std::is_same_v<Picture, QImage>)
                dest.drawImage(QRect(col, row, w, h), source, QRect(sx, sy, w, h));
            else
                dest.drawPixmap(QRect(col, row, w, h), source, QRect(sx, sy, w, h));
        }
    }
}
} // namespace

// Only the top left tileWidth by tileHeight pixels of the source are repeated, so a tile may be
// smaller than its picture.
void TileBitmap(QPainter& dest, int x, int y, int width, int height, const QPixmap& source, int tileWidth,
                int tileHeight, int verticalOffset) {
    tile(dest, x, y, width, height, source, tileWidth, tileHeight, verticalOffset);
}

void TileBitmap(QPainter& dest, int x, int y, int width, int height, const QImage& source, int tileWidth,
                int tileHeight, int verticalOffset) {
    tile(dest, x, y, width, height, source, tileWidth, tileHeight, verticalOffset);
}

// ---------------------------------------------------------------- model and preview support
QString BuildSubmenuOpenScript(const QString& indexList, bool skipFirst) {
    QStringList entries = indexList.split(u'!');
    // "4!7!" splits into "4", "7" and an empty rest, so 4 and 7 remain. Splitting an empty text
    // still gives one entry, so there is always something to remove.
    entries.removeLast();  // what follows the last "!" is not an entry
    if (skipFirst && !entries.isEmpty()) entries.removeFirst();
    QString opens;
    for (const QString& n : entries) {
        // Entries go into script: whole numbers only.
        const bool number = !n.isEmpty() && std::all_of(n.begin(), n.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!number) continue;
        // Each submenu is looked up before it is opened, so an index the page does not have leaves
        // the others working.
        opens += QStringLiteral("if (typeof(orvm[0].cn[") + n + QStringLiteral("])!='undefined') orvm[0].cn[") + n +
                 QStringLiteral("].show(2);");
    }
    // The script tries again every 50 milliseconds until orvm exists, so it may run before the
    // menu has been set up. The function is returned even when no entry was usable.
    return QStringLiteral("<script>function SubOpen() {if (typeof(orvm)!='undefined') {") + opens +
           QStringLiteral("}else setTimeout('SubOpen();',50);}setTimeout('SubOpen()',50);</script>");
}

} // namespace APIsConstants
