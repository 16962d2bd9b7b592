/*
 * Draws the popup menus of one attached window in place of their normal look. When a popup opens,
 * its items are read into a shared list of records and each action is marked with a record number,
 * counted from 1 so that 0 means no record. Measuring and drawing find an item's record by that
 * mark, while mnemonic keys are looked up by popup and position. When the menu loop ends the marks
 * are put back and the list is emptied, so a number holds for one loop only. Caption changes reach
 * the live objects through a static list.
 */
#include "toolkit/menus/orvMenu.h"

#include "base/APIsConstants.h"
#include "base/OrvError.h"
#include "toolkit/menus/MenuMessages.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionMenuItem>
#include <QWindowStateChangeEvent>
#include <cmath>

using MenuDrawing::ColorOfNumber;


namespace {
// System colours by number.
constexpr qint32 SysMenuText = qint32(0x80000007u);
constexpr qint32 SysHighlight = qint32(0x8000000Du);
constexpr qint32 SysButtonFace = qint32(0x8000000Fu);
constexpr qint32 SysButtonShadow = qint32(0x80000010u);
constexpr qint32 SysButtonHighlight = qint32(0x80000014u);

// The messages the object watches; palette, font and theme changes stand for
// the system's setting change.
const int kMessages[] = {QEvent::PaletteChange,       QEvent::FontChange,        QEvent::ThemeChange,
                         OrvMessages::DrawItem,       OrvMessages::MeasureItem,  OrvMessages::MenuChar,
                         OrvMessages::InitMenuPopup,  OrvMessages::ExitMenuLoop, QEvent::WindowStateChange};

constexpr int MinimumTrackSize = 500;

// The list is built on first use and holds guarded pointers, so an entry whose object has gone
// reads as null instead of dangling.
QList<QPointer<orvMenu>>& instances() {
    static QList<QPointer<orvMenu>> list;
    return list;
}

// Left, top, right and bottom as a rectangle (right and bottom just outside).
QRect ltrb(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

QColor colour(qint32 number) { return ColorOfNumber(MenuDrawing::TranslateColor(number)); }
} // namespace

orvMenu::orvMenu(QObject* parent) : ISubclass(parent) {
    // Without a primary screen 1024 is taken as the width. Either way this is just a starting
    // size, since OnDrawItem sizes the surface again for each item.
    const QScreen* screen = QGuiApplication::primaryScreen();
    surface_.SetWidth(screen ? screen->geometry().width() : 1024);
    surface_.SetHeight(24);
    ditherBrush_.Create();
    instances().append(this);
}

orvMenu::~orvMenu() {
    // The window may be going too (the object is its child): the dispatcher
    // drops this object's entries by itself, and the window is left alone.
    RestoreMenuItems();
    instances().removeAll(this);
    instances().removeAll(nullptr);
}

// ---------------------------------------------------------------- icons and colours
void orvMenu::SetImageList(const QList<QPixmap>& images) {
    images_ = images;
    // The first image alone decides the icon size, which feeds the item height and the icon's
    // centring. An empty list gives 0.
    iconSize_ = images_.isEmpty() ? 0 : images_.first().height();
}

void orvMenu::SetIconIndex(const QString& caption, int index) {
    if (index != -1) {
        icons_.insert(caption, index);
        return;
    }
    if (!icons_.remove(caption)) RaiseError(ErrNo::InvalidArgument);
}

void orvMenu::IconItemCaptionChanged(const QString& oldCaption, const QString& newCaption) {
    auto it = icons_.constFind(oldCaption);
    // A caption that already has an icon keeps it, and the old entry then stays too. The same test
    // stops a call where both captions are equal.
    if (it == icons_.constEnd() || icons_.contains(newCaption)) return;
    // The index is copied out first because removing the entry ends the iterator's validity.
    const int index = it.value();
    icons_.remove(oldCaption);
    icons_.insert(newCaption, index);
}

void orvMenu::CaptionChanged(const QString& oldText, const QString& newText) {
    // Icons go by the caption, without the accelerator text after a tab.
    const QString oldCaption = oldText.section(u'\t', 0, 0), newCaption = newText.section(u'\t', 0, 0);
    for (const QPointer<orvMenu>& m : std::as_const(instances()))
        if (m) m->IconItemCaptionChanged(oldCaption, newCaption);
}

// ---------------------------------------------------------------- attaching
void orvMenu::Attach(QWidget* window) {
    // Detaching first gives the former window its own minimum size back before previousMinimum_ is
    // overwritten. Passing null therefore simply detaches.
    Detach();
    window_ = window;
    if (!window) return;
    for (int m : kMessages) MSubclass::AttachMessage(this, window, m);
    MenuMessages::Watch(window);
    // Must be read before the next line sets the new minimum, or Detach would restore 500 x 500
    // instead of the window's own value.
    previousMinimum_ = window->minimumSize();
    window->setMinimumSize(MinimumTrackSize, MinimumTrackSize);
}

void orvMenu::Detach() {
    // The guarded pointer is null if the window was never set or has been destroyed, and then
    // there is nothing to undo.
    if (!window_) return;
    for (int m : kMessages) MSubclass::DetachMessage(this, window_, m);
    window_->setMinimumSize(previousMinimum_);
}

// The messages answered with 2 are the ones whose case in WindowProc never calls the old
// procedure. The others get 0 and call it themselves where they need it, so a message added here
// needs its case there to match.
long orvMenu::MsgResponse() {
    switch (MSubclass::CurrentMessage()) {
    case OrvMessages::InitMenuPopup:
    case OrvMessages::ExitMenuLoop:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ThemeChange: return 2;
    default: return 0;
    }
}

qintptr orvMenu::WindowProc(QObject* window, QEvent* message) {
    switch (static_cast<int>(message->type())) {
    case QEvent::WindowStateChange: {
        auto* w = qobject_cast<QWidget*>(window);
        if (w && w->isMinimized()) UnloadPropertyDialogs();
        return MSubclass::CallOldWindowProc(window, message);
    }
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ThemeChange: metrics_.GetMetrics(); return 0;
    case OrvMessages::DrawItem:
        if (OnDrawItem(static_cast<DrawItemEvent*>(message))) return 0;
        return MSubclass::CallOldWindowProc(window, message);
    case OrvMessages::MeasureItem:
        if (OnMeasureItem(static_cast<MeasureItemEvent*>(message))) return 0;
        return MSubclass::CallOldWindowProc(window, message);
    case OrvMessages::InitMenuPopup: OnInitMenuPopup(static_cast<InitMenuPopupEvent*>(message)->Popup); return 0;
    case OrvMessages::MenuChar: {
        auto* e = static_cast<MenuCharEvent*>(message);
        const qintptr answer = OnMenuChar(e->Popup, e->Character);
        // OnMenuChar gives 0 when no item matches, and the key then goes on to the old procedure.
        return answer > 0 ? answer : MSubclass::CallOldWindowProc(window, message);
    }
    case OrvMessages::ExitMenuLoop: RestoreMenuItems(); return 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------- records
bool orvMenu::RegisterPopup(QMenu* popup) {
    if (popupsSeen_.contains(popup)) return true;
    popupsSeen_.append(popup);
    return false;
}

// Finds the record by place, not by action, so an action put where another one stood takes over
// that record. The result counts from 1, with 0 for none.
int orvMenu::FindItemByPosition(QMenu* popup, int position) const {
    for (int i = 0; i < records_.size(); ++i)
        if (records_[i].Popup == popup && records_[i].Position == position) return i + 1;
    return 0;
}

// Appends a record and returns its number, which is the new list size. The existing mark is saved
// here, so the caller must set the new mark only afterwards. An action met in two popups gets two
// records but one connection, and the guarded pointer in the lambda turns null if the action is
// deleted.
int orvMenu::AddItemRecord(QMenu* popup, int position, QAction* action) {
    records_.append(ItemRecord{});
    ItemRecord& r = records_.last();
    r.SavedText = action->text();
    r.SavedData = action->data();
    r.SavedSeparator = action->isSeparator();
    r.SavedMark = MenuMessages::OwnerDrawRecord(action);
    const int number = static_cast<int>(records_.size());
    StoreItemRecord(number, popup, position, action);
    // An item the program changes while it is owner-drawn is read again.
    if (!actionWatch_.contains(action))
        actionWatch_.insert(action, connect(action, &QAction::changed, this,
                                            [this, a = QPointer<QAction>(action)] { ActionChanged(a); }));
    return number;
}

// Fills the parts that can be read again and leaves the saved ones alone. For example "&Open", a
// tab and "Ctrl+O" give the caption "&Open", the accelerator text "Ctrl+O" and the mnemonic "O".
// An ampersand at the very end gives no mnemonic.
void orvMenu::StoreItemRecord(int number, QMenu* popup, int position, QAction* action) {
    ItemRecord& r = records_[number - 1];
    r.Popup = popup;
    r.Position = position;
    r.Action = action;
    const QString text = MenuMessages::ItemText(action);
    const qsizetype tab = text.indexOf(u'\t');
    r.Caption = tab < 0 ? text : text.left(tab);
    r.AcceleratorText = tab < 0 ? QString() : text.mid(tab + 1);
    const qsizetype amp = r.Caption.indexOf(u'&');
    r.Mnemonic = amp >= 0 && amp + 1 < r.Caption.size() ? r.Caption.mid(amp + 1, 1).toUpper() : QString();
}

// Brings the records of one popup up to date, then measures its two text columns. It runs when the
// popup opens and again from ActionChanged, so it must cope with items that are already marked.
void orvMenu::OnInitMenuPopup(QMenu* popup) {
    if (!popup) return;
    const bool seen = RegisterPopup(popup);
    const QFontMetrics fm(popup->font());
    int widestCaption = 0, widestAccelerator = 0;
    const QList<QAction*> actions = popup->actions();
    for (int pos = 0; pos < actions.size(); ++pos) {
        QAction* a = actions[pos];
        int number = MenuMessages::OwnerDrawRecord(a);
        if (seen) {
            // In a popup seen before, a valid mark means the record still stands. A mark of 0, or
            // one beyond the list, sends the item through the search by position, and a new record
            // is added only if that finds nothing.
            if (number == 0 || number > records_.size()) {
                number = FindItemByPosition(popup, pos);
                if (number)
                    StoreItemRecord(number, popup, pos, a);
                else
                    number = AddItemRecord(popup, pos, a);
                MenuMessages::SetOwnerDrawRecord(a, number);
            }
        } else {
            // Every item of a new popup gets its own record, even if its action was already
            // marked, as when another popup shares it. Such an action keeps its earlier number.
            const int added = AddItemRecord(popup, pos, a);
            if (number == 0) {
                number = added;
                MenuMessages::SetOwnerDrawRecord(a, number);
            }
        }
        if (number < 1 || number > records_.size()) continue;
        const ItemRecord& r = records_[number - 1];
        const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
        // The flags match those used for drawing, so the ampersand of a mnemonic is not counted in
        // the width.
        widestCaption = std::max(widestCaption, fm.boundingRect(QRect(), flags, r.Caption).width() + 1);
        if (!r.AcceleratorText.isEmpty())
            widestAccelerator = std::max(widestAccelerator, fm.boundingRect(QRect(), flags, r.AcceleratorText).width() + 1);
        // With a font height of 16 and icons of 16 this is max(18, 15) = 18. Items then measure 18
        // + 10 = 28 high and the icon column is 18 + 8 = 26 wide.
        itemHeightBase_ = std::max(fm.height() + 2, iconSize_ - 1);
    }
    // The widest values are known only after the whole loop, so a second pass gives them to all
    // records of this popup. That is what lines up its columns.
    for (ItemRecord& r : records_)
        if (r.Popup == popup) {
            r.WidestCaption = widestCaption;
            r.WidestAccelerator = widestAccelerator;
        }
}

// QAction::changed also fires for changes such as enabling or checking, so the text is put
// together again from the record and compared. Only a new text or separator state leads to another
// reading.
void orvMenu::ActionChanged(QAction* action) {
    if (!action) return;
    const int number = MenuMessages::OwnerDrawRecord(action);
    if (number < 1 || number > records_.size() || records_[number - 1].Action != action) return;
    const ItemRecord& r = records_[number - 1];
    const QString shown = r.AcceleratorText.isEmpty() ? r.Caption : r.Caption + u'\t' + r.AcceleratorText;
    if (shown == MenuMessages::ItemText(action) && r.SavedSeparator == action->isSeparator()) return;
    // Replaced by the program: no longer owner-drawn, so its popup reads it again.
    MenuMessages::SetOwnerDrawRecord(action, 0);
    // The popup is copied out because r refers into records_, and OnInitMenuPopup may append to
    // that list and move its contents.
    QPointer<QMenu> popup = r.Popup;
    OnInitMenuPopup(popup);
    if (popup) {
        // A style change makes QMenu lay out its items again, so the new column widths are asked
        // for; a repaint alone would keep the old sizes.
        QEvent relayout(QEvent::StyleChange);
        QCoreApplication::sendEvent(popup, &relayout);
        popup->update();
    }
}

// Runs at the end of the menu loop and in the destructor. The marks and connections are dealt with
// before the lists are cleared, because the lists are what leads to them. Actions deleted
// meanwhile are skipped.
void orvMenu::RestoreMenuItems() {
    for (const ItemRecord& r : std::as_const(records_))
        if (r.Action) MenuMessages::SetOwnerDrawRecord(r.Action, r.SavedMark);
    for (const QMetaObject::Connection& c : std::as_const(actionWatch_)) disconnect(c);
    actionWatch_.clear();
    records_.clear();
    popupsSeen_.clear();
}

// Both sides are upper case, so "s" finds "&Save". Hidden items are passed over, and of two items
// with the same letter the first record wins. The added 0x20000 keeps a match at position 0 apart
// from the 0 that means no match: position 3 gives 0x20003.
qintptr orvMenu::OnMenuChar(QMenu* popup, QChar character) const {
    const QString letter = QString(character).toUpper();
    for (const ItemRecord& r : records_)
        if (r.Popup == popup && r.Action && r.Action->isVisible() && !r.Mnemonic.isEmpty() && r.Mnemonic == letter)
            return r.Position | 0x20000;
    return 0;
}

// ---------------------------------------------------------------- measuring and drawing
bool orvMenu::OnMeasureItem(MeasureItemEvent* e) {
    if (!qobject_cast<QMenu*>(e->Menu)) return false;
    const int number = MenuMessages::OwnerDrawRecord(e->Action);
    // An item without a record keeps the size it has.
    if (number < 1 || number > records_.size()) {
        e->Measured = true;
        return true;
    }
    const ItemRecord& r = records_[number - 1];
    // A widest caption of 120 gives 154 with no accelerators in the popup, and 212 when the widest
    // of them is 50. The extra 8 in the second case is the gap OnDrawItem leaves between the
    // columns, so both places must change together.
    const int width = r.WidestAccelerator == 0 ? r.WidestCaption + 34 : r.WidestCaption + r.WidestAccelerator + 42;
    const int height = e->Action && e->Action->isSeparator() ? 3 : itemHeightBase_ + 10;
    e->Size = QSize(width, height);
    e->Measured = true;
    return true;
}

// Paints the item on the off-screen surface and copies it over in one go. The order counts, since
// each layer covers the last: background, icon column, highlight, check box, icon, text. Returning
// false leaves the item to the old procedure.
bool orvMenu::OnDrawItem(DrawItemEvent* e) {
    auto* menu = qobject_cast<QMenu*>(e->Menu);
    if (!menu || !e->Option || !e->Painter) return false;
    const QRect item = e->Option->rect;
    const int w = item.width(), h = item.height();
    surface_.SetWidth(w + 1);
    surface_.SetHeight(h + 1);
    QImage& image = surface_.hDC();
    {
        QPainter p(&image);
        // Building the font for the image makes its size follow the image's resolution.
        p.setFont(QFont(menu->font(), &image));
        p.fillRect(image.rect(), colour(MenuBackgroundColor()));
        DrawIconColumn(p, ltrb(0, 0, itemHeightBase_ + 8, image.height()));

        QAction* action = e->Action;
        const int number = MenuMessages::OwnerDrawRecord(action);
        const bool valid = number >= 1 && number <= records_.size();
        const bool radio = action->actionGroup() && action->actionGroup()->isExclusive();
        const bool disabled = !action->isEnabled();
        const bool checked = action->isCheckable() && action->isChecked();
        const bool highlighted = e->Option->state & QStyle::State_Selected;

        if (action->isSeparator()) {
            // Equal top and bottom make DrawItemFrame draw a single line. At the measured height
            // of 3 it lies at y = 2, and it starts to the right of the icon column.
            DrawItemFrame(p, itemHeightBase_ + 12, 1 + (h - 3) / 2 + 1, w, 1 + (h - 3) / 2 + 1);
        } else {
            const QString caption = valid ? records_[number - 1].Caption : QString();
            const int icon = valid ? IconIndex(caption) : -1;
            if (highlighted && !disabled) {
                DrawHighlight(p, ltrb(1, 1, w - 1, h));
                DrawItemFrame(p, 1, 1, w - 1, h);
            }
            // For an item 28 high and icons of 16 this gives x = 1 + 11 / 2 = 6 and y = 1 + 12 / 2
            // = 7, in whole numbers.
            const int x = 1 + ((h - 1) - iconSize_) / 2;
            const int y = 1 + (h - iconSize_) / 2;
            const QRect box = ltrb(1, 1, h - 1, h);
            if (checked) {
                const QRect inner = box.adjusted(1, 1, -1, -1);
                const qint32 fill =
                    highlighted ? BlendColor(SysHighlight, MenuBackgroundColor(), 128)
                                : BlendColor(SysHighlight, BlendColor(MenuBackgroundColor(), SysButtonFace, 128), 40);
                p.fillRect(inner, ColorOfNumber(fill));
                // Left plus width lies one past the last pixel, as DrawItemFrame expects; QRect's
                // own right() would make the frame a pixel too small.
                DrawItemFrame(p, inner.left(), inner.top(), inner.left() + inner.width(), inner.top() + inner.height());
                if (icon >= 0) {
                    if (disabled)
                        DrawIconState(p, icon, x, y, iconSize_, false);
                    else
                        PaintMenuIcon(p, icon, x, y);
                } else {
                    // The check mark (or a radio item's dot), drawn as a path.
                    p.save();
                    p.setRenderHint(QPainter::Antialiasing);
                    const QColor mark = colour(disabled ? SysButtonShadow : SysMenuText);
                    const QPointF c = QRectF(box).center();
                    // The mark grows with the box but not below 4. A box 27 high gives 5.4, and a
                    // radio dot of radius 3.24.
                    const qreal s = std::max(4.0, box.height() / 5.0);
                    if (radio) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(mark);
                        p.drawEllipse(c, s * 0.6, s * 0.6);
                    } else {
                        QPainterPath tick;
                        tick.moveTo(c.x() - s, c.y());
                        tick.lineTo(c.x() - s / 3, c.y() + s * 0.7);
                        tick.lineTo(c.x() + s, c.y() - s * 0.8);
                        p.setPen(QPen(mark, 2));
                        p.setBrush(Qt::NoBrush);
                        p.drawPath(tick);
                    }
                    p.restore();
                }
            } else if (icon >= 0) {
                if (disabled) {
                    // A disabled, unchecked item takes its picture 19 places further on: icon 2
                    // draws image 21. If the list ends before that, nothing is drawn.
                    PaintMenuIcon(p, icon + 19, x, y);
                } else if (highlighted) {
                    // The shadow goes first, one pixel down and right, so that the icon, moved one
                    // pixel up and left, lies over it.
                    DrawIconState(p, icon, x + 1, y + 1, iconSize_, true);
                    PaintMenuIcon(p, icon, x - 1, y - 1);
                } else {
                    PaintMenuIcon(p, icon, x, y);
                }
            }
            if (valid) {
                const ItemRecord& r = records_[number - 1];
                p.setPen(colour(SysMenuText));
                const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
                PaintMenuText(p, r.Caption, ltrb(h + 6, 1, w, h), flags, disabled);
                // The offset uses the popup's widest caption, not this item's, so the accelerators
                // start at one x. With a height of 28 and a widest caption of 120 that is 28 + 6 +
                // 120 + 8 = 162, and 50 more ends exactly at the measured 212.
                if (!r.AcceleratorText.isEmpty())
                    PaintMenuText(p, r.AcceleratorText, ltrb(h + 6 + r.WidestCaption + 8, 1, w, h), flags, disabled);
            }
        }
    }
    // The inner block has closed its painter by now, so the image is finished before it is copied.
    e->Painter->drawImage(item.topLeft(), image, QRect(0, 0, w + 1, h));
    e->Drawn = true;
    return true;
}

// Works from the far edge, in the second colour, back to the near edge, in the first. Bands are
// one pixel until the size reaches 765; 1020 pixels give bands of 4.
void orvMenu::FillGradient(QPainter& p, const QRect& r, qint32 first, qint32 second, bool vertical) const {
    const int size = vertical ? r.height() : r.width();
    if (size <= 0) return;
    int band = size / 255;
    if (band < 3) band = 1;
    const QColor a = colour(first), b = colour(second);
    QColor c = b;
    p.save();
    // The last bands reach past the near edge, as the loop runs down to 0, and the clip cuts them
    // off.
    p.setClipRect(r);
    for (int i = size; i >= 0; i -= band) {
        const QRect part = vertical ? QRect(r.left(), r.top() + i - band, r.width(), band)
                                    : QRect(r.left() + i - band, r.top(), band, r.height());
        p.fillRect(part, c);
        const double f = double(size - i) / size;
        // Moves from y towards x by the share f: from 100 to 200 at 0.25 gives 125. The colour is
        // used by the next band.
        auto mix = [f](int x, int y) { return static_cast<int>(std::nearbyint(y + (x - y) * f)); };
        c = QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
    }
    p.restore();
}

void orvMenu::DrawIconColumn(QPainter& p, const QRect& r) {
    if (MenuDrawing::HighColourDisplay())
        FillGradient(p, r, 0xF0E8E4, 0xA99183, false);
    else
        ditherBrush_.RectangleNew(p, r.left(), r.top(), r.width() + 1, r.height() + 1, 1, MenuDrawing::PATCOPY, true,
                                  MenuBackgroundColor(), SysButtonHighlight);
}

void orvMenu::DrawHighlight(QPainter& p, const QRect& r) {
    if (MenuDrawing::HighColourDisplay())
        p.fillRect(r, ColorOfNumber(BlendColor(SysHighlight, MenuBackgroundColor(), 80)));
    else
        ditherBrush_.RectangleNew(p, r.left(), r.top(), r.width() + 1, r.height() + 1, 1, MenuDrawing::PATCOPY, true,
                                  MenuBackgroundColor(), SysButtonHighlight);
}

// Right and bottom lie just outside the frame, hence the subtracted ones. A bottom not below the
// top asks for a separator line in the shadow colour instead of a box in the highlight colour.
void orvMenu::DrawItemFrame(QPainter& p, int left, int top, int right, int bottom) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour(bottom <= top ? SysButtonShadow : SysHighlight), 1));
    if (bottom <= top) {
        p.drawLine(left, top, right - 1, top);
    } else {
        const QPoint corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        // A polygon is filled with the painter's current brush, so callers must arrive with none
        // set or the frame would cover what it surrounds.
        p.drawPolygon(corners, 4);
    }
    p.restore();
}

void orvMenu::PaintMenuText(QPainter& p, const QString& text, const QRect& r, int flags, bool disabled) const {
    p.save();
    if (disabled) p.setPen(colour(SysButtonShadow));
    p.drawText(r, flags, text);
    p.restore();
}

void orvMenu::PaintMenuIcon(QPainter& p, int index, int x, int y) const {
    // Index -1 and indexes past the list draw nothing, so callers need not check the image count.
    if (index < 0 || index >= images_.size()) return;
    p.drawPixmap(x, y, images_[index]);
}

void orvMenu::DrawIconState(QPainter& p, int index, int x, int y, int size, bool shadow) const {
    if (index < 0 || index >= images_.size()) return;
    // Scaling yields a separate pixmap, so the changes below leave the stored image as it was.
    QPixmap icon = images_[index].scaled(size, size);
    if (shadow) {
        QPainter mono(&icon);
        // SourceIn keeps the icon's transparency and replaces its colours, which leaves a
        // silhouette in the shadow colour.
        mono.setCompositionMode(QPainter::CompositionMode_SourceIn);
        mono.fillRect(icon.rect(), colour(SysButtonShadow));
    } else {
        QStyleOption opt;
        icon = QApplication::style()->generatedIconPixmap(QIcon::Disabled, icon, &opt);
    }
    p.drawPixmap(x, y, icon);
}

qint32 orvMenu::BlendColor(qint32 first, qint32 second, int weight) {
    return MenuDrawing::BlendColor(first, second, weight);
}
