// The style editor's window: layout and painting, the permanent list, a
// click on a style, and the main window's commands while the style tab is
// shown.  The grids' events are in StyleEditorEvents.cpp.
#include "styles/orvStyleEditor.h"
#include "editor/PickedValues.h"

#include "base/Constants.h"
#include "editor/RecordGridBinding.h"
#include "dialogs/PropertyDialogPort.h"
#include "editor/EditCommands.h"
#include "editor/GridEvents.h"
#include "editor/UndoCommands.h"
#include "grids/group/IGroupGrid.h"
#include "grids/item/orvItemGrid.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "styles/GroupStyleGrid.h"
#include "editor/StyleEditorState.h"
#include "styles/StyleList.h"
#include "toolkit/ItemChoice.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace StyleNames {
// New custom style names draw on these two counters, which start from zero at each program start
// and count group and item styles apart.
int NewGroupStyleCount = 0;
int NewItemStyleCount = 0;
} // namespace StyleNames

namespace {

// Design places in pixels.
constexpr int kGridLeft = 147;
constexpr int kGridTop = 3;
constexpr int kStripHeight = 21;
// 3 + 21 = 24, so the group grid begins one strip height lower than the item grid, which starts at
// kGridTop.
constexpr int kGroupGridTop = kGridTop + kStripHeight;
// The hex notes carry blue in the high byte and red in the low one: in &HCBBAB1, B1 is red 177, BA
// green 186 and CB blue 203, the reverse of QColor's argument order.
const QColor kBackColor(177, 186, 203);       // &HCBBAB1
const QColor kFrameColor(72, 84, 107);        // &H6B5448
const QColor kGroupStripColor(223, 207, 197);
const QColor kItemStripColor(154, 166, 187);

// A small square picture of one colour with a darker edge, for the list's icons.
QIcon swatchIcon(const QColor& fill) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(fill.darker(160));
    g.setBrush(fill);
    // The one-pixel outline makes this 11 by 11 rectangle cover pixels 2 to 13, which leaves two
    // transparent pixels on each side of the 16.
    g.drawRect(2, 2, 11, 11);
    return QIcon(p);
}

// The icons "item" and "mainmenu" of the lists.
const QIcon& listIcon(int smallIcon) {
    // Made on the first call and kept, not at program start: a QPixmap needs the application
    // object to exist.
    static const QIcon item = swatchIcon(kItemStripColor);
    static const QIcon mainmenu = swatchIcon(kGroupStripColor);
    return smallIcon == StyleEditorFrame::ItemIcon ? item : mainmenu;
}

// Returns the strip and hands its bold label back through the reference; both belong to the
// parent's widget tree. The shading is a Window brush, so it shows only because the strip fills
// its own background.
QWidget* titleStrip(QWidget* parent, const char* name, const QColor& colour, QLabel*& label, const char* labelName) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QLatin1String(name));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    QLinearGradient shade(0, 0, 0, kStripHeight);
    shade.setColorAt(0, colour.lighter(108));
    shade.setColorAt(1, colour.darker(106));
    pal.setBrush(QPalette::Window, shade);
    strip->setPalette(pal);
    label = new QLabel(strip);
    label->setObjectName(QLatin1String(labelName));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return strip;
}

// True for the widget itself and for its descendants. A null widget is outside: focusChanged
// passes null when the focus comes from or goes to no widget of the program.
bool within(const QWidget* outer, const QWidget* w) { return w && (w == outer || outer->isAncestorOf(w)); }

} // namespace

// The children are made first and the editor is registered with the store, UndoFeature and
// GridEvents towards the end, because calls that come back through these, such as ListsChanged or
// a request for the current row, use the list and the grids at once.
orvStyleEditor::orvStyleEditor(QWidget* parent) : QWidget(parent) {
    using namespace StyleEditorFrame;
    setObjectName(QStringLiteral("StyleEditorFrame"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackColor);
    setPalette(pal);

    Label1 = new QLabel(QStringLiteral("Available Styles"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(0, 4);
    Label1->resize(qMax(91, Label1->sizeHint().width()), qMax(13, Label1->sizeHint().height()));

    LView0 = new QListWidget(this);
    LView0->setObjectName(QStringLiteral("LView0"));
    LView0->setIconSize(QSize(16, 16));
    LView0->setFrameShape(QFrame::NoFrame);
    LView0->setSelectionMode(QAbstractItemView::SingleSelection);
    LView0->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Two filters are needed: mouse releases arrive at the list's viewport, key presses at the
    // list itself. eventFilter tells them apart by the watched object.
    LView0->viewport()->installEventFilter(this);
    LView0->installEventFilter(this);

    GroupStyleGrid group = CreateGroupStyleGrid(this);
    prctlGroupStyle = group.Widget;
    // Only the access object is moved out; group stays in use, as its Grid pointer is bound to the
    // records further down.
    groupAccess_ = std::move(group.Access);
    prctlItemStyle = new orvItemGrid(QStringLiteral("prctlItemStyle"), this, {{QStringLiteral("isStyleEditor"), true}});
    prctlItemStyle->SetDialogPort(&PropertyDialogPort::Program());
    itemAccess_ = std::make_unique<GridAccess<orvItemGrid>>(prctlItemStyle);
    // The group grid has no band of its own under its title strip (the item
    // grid has): it starts below the strip so that its first row shows.
    prctlGroupStyle->move(kGridLeft, kGroupGridTop);
    prctlItemStyle->move(kGridLeft, kGridTop);

    // Created after the grids, so that as later siblings the strips lie above them.
    picTitleLostGroup = titleStrip(this, "picTitleLostGroup", kGroupStripColor, lblGroup, "lblGroup");
    picTitleLostItem = titleStrip(this, "picTitleLostItem", kItemStripColor, lblItem, "lblItem");
    for (QLabel* l : {lblGroup, lblItem}) l->move(5, (kStripHeight - l->sizeHint().height()) / 2);
    picTitleLostGroup->setGeometry(kGridLeft + 1, 1, 200, kStripHeight);
    picTitleLostItem->setGeometry(kGridLeft + 1, kGridTop - 2, 200, kStripHeight);

    // The store's records are shown in these grids from now on.
    RecordGridBinding::SetStyleGrids(group.Grid, prctlItemStyle);
    // Styles may be in the store before this editor exists. Each group or item record is pointed
    // at the grid of its kind here, and the destructor takes that back.
    for (const RecordColl::Entry& e : StyleEditorFrame::MyStylesColl()) {
        if (auto* g = dynamic_cast<GroupRecord*>(e.Item.get())) g->RefObj = RecordGrid::GroupStyle;
        else if (auto* i = dynamic_cast<ItemObj*>(e.Item.get())) i->RefObj = RecordGrid::ItemStyle;
    }
    LastItemList = LastGroupList = LastList = 0;

    // While filling_ is set, a choice reported by the list comes from this class moving the
    // current row itself and must not select the style again.
    ItemChoice::Follow(LView0, [this](QListWidgetItem* item) {
        if (!filling_) LView_ItemClick(0, item->text());
    });
    connect(prctlItemStyle, &orvItemGrid::Change, this, &orvStyleEditor::prctlItemStyle_Change);
    connect(prctlItemStyle, &orvItemGrid::HelpPaneInfoChange, this, &orvStyleEditor::prctlItemStyle_HelpPaneInfoChange);
    // The group grid is held as a plain QWidget, so its signals can only be connected by name. The
    // compiler does not check these texts: renaming groupGridChange or groupGridHelp must be
    // followed here.
    connect(prctlGroupStyle, SIGNAL(Change(qint16)), this, SLOT(groupGridChange(qint16)));
    connect(prctlGroupStyle, SIGNAL(HelpPaneInfoChange()), this, SLOT(groupGridHelp()));
    // A grid counts as entered only when the focus comes from outside it; moving between two of
    // its own child widgets does not call the handler again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (within(prctlGroupStyle, now) && !within(prctlGroupStyle, old)) prctlGroupStyle_GotFocus();
        if (within(prctlItemStyle, now) && !within(prctlItemStyle, old)) prctlItemStyle_GotFocus();
    });

    StyleEditorFrame::SetView(this);
    UndoFeature::Window().StyleEditorFrame = this;
    // The main window's value commands read the style grids through these.
    GridEvents::StyleGridCurrentRow = [this](bool group) {
        return qint16(group ? groupAccess_->GetCurrentRow() : itemAccess_->GetCurrentRow());
    };
    GridEvents::StyleFocusOnItem = [] { return StyleEditorFrame::FocusOnItem; };
    fillPermanentList();
    UpdateStyleTitles();
    resize(600, 300);
}

// Runs while the list and the grids still exist, since QWidget deletes its children after this
// body. That is why the grid pointers can still be compared with the bound ones.
orvStyleEditor::~orvStyleEditor() {
    // Another editor may have registered itself since, so the view and the undo entry are
    // withdrawn only if they still name this one.
    if (StyleEditorFrame::View() == this) StyleEditorFrame::SetView(nullptr);
    if (UndoFeature::Window().StyleEditorFrame == this) UndoFeature::Window().StyleEditorFrame = nullptr;
    GridEvents::StyleGridCurrentRow = nullptr;
    GridEvents::StyleFocusOnItem = nullptr;
    // The store's records are shown in no grid once this editor's go.
    const bool itemsMine = RecordGridBinding::ItemGrid(RecordGrid::ItemStyle) == prctlItemStyle;
    // The bound grid is known by its IGroupGrid interface and the member is a QWidget, so the cast
    // is needed to compare the same kind of pointer.
    const bool groupsMine =
        RecordGridBinding::GroupGrid(RecordGrid::GroupStyle) == dynamic_cast<IGroupGrid*>(prctlGroupStyle);
    if (itemsMine || groupsMine) RecordGridBinding::SetStyleGrids(nullptr, nullptr);
    // The store's records outlive the editor. Those that still refer to a style grid of this
    // editor are set to None; a record with a different RefObj is left as it is.
    for (const RecordColl::Entry& e : StyleEditorFrame::MyStylesColl()) {
        if (auto* g = dynamic_cast<GroupRecord*>(e.Item.get()); g && groupsMine && g->RefObj == RecordGrid::GroupStyle)
            g->RefObj = RecordGrid::None;
        else if (auto* i = dynamic_cast<ItemObj*>(e.Item.get()); i && itemsMine && i->RefObj == RecordGrid::ItemStyle)
            i->RefObj = RecordGrid::None;
    }
}

quintptr orvStyleEditor::hwndG() const { return groupAccess_->hwnd(); }
quintptr orvStyleEditor::hwndI() const { return prctlItemStyle->hwnd(); }

// Relies on raise(), which moves a widget to the end of its parent's child list. After
// bringToFront(true) the item grid therefore has the higher index and is returned.
QWidget* orvStyleEditor::FrontGrid() const {
    // The later sibling is painted over the earlier one.
    const QObjectList& kids = children();
    return kids.indexOf(prctlItemStyle) > kids.indexOf(prctlGroupStyle) ? static_cast<QWidget*>(prctlItemStyle)
                                                                          : prctlGroupStyle;
}

// ---------------------------------------------------------------- IStyleEditor
RecordColl& orvStyleEditor::MyStylesColl() { return StyleEditorFrame::MyStylesColl(); }
int orvStyleEditor::SelectedType() const { return StyleEditorFrame::SelectedType; }
void orvStyleEditor::ClickListItem(const QString& styleName) { StyleEditorFrame::ClickListItem(styleName); }
void orvStyleEditor::ClickNextAvailableListItem(const QString& letter) {
    StyleEditorFrame::ClickNextAvailableListItem(letter);
}
void orvStyleEditor::DeleteStyleDirect(const QString& styleName) { StyleEditorFrame::DeleteStyleDirect(styleName); }
void orvStyleEditor::AddCustomGroupStyle(const QString& styleName) { StyleEditorFrame::AddCustomGroupStyle(styleName); }
void orvStyleEditor::AddCustomItemStyle(const QString& styleName) { StyleEditorFrame::AddCustomItemStyle(styleName); }
void orvStyleEditor::ChangeLViewText(const QString& oldName, const QString& newName) {
    StyleEditorFrame::ChangeLViewText(oldName, newName);
}
void orvStyleEditor::RefreshValuesOfStyleColl() { StyleEditorFrame::RefreshValuesOfStyleColl(); }

// ---------------------------------------------------------------- the lists
void orvStyleEditor::fillPermanentList() {
    // Reading the list first lets it catch up with the store.
    const QList<StyleEditorFrame::StyleListEntry> entries = StyleEditorFrame::LView(0);
    // Set before clear(), because emptying and refilling the list changes its current item, which
    // would otherwise be handled as a click.
    filling_ = true;
    LView0->clear();
    const QString selected = StyleEditorFrame::SelectedEntry(0);
    for (const StyleEditorFrame::StyleListEntry& e : entries) {
        // Passing LView0 to the constructor appends the item and gives it to the list, which
        // deletes it in clear().
        auto* item = new QListWidgetItem(listIcon(e.SmallIcon), e.Text, LView0);
        item->setData(Qt::UserRole, e.SmallIcon);
        if (e.Text == selected) LView0->setCurrentItem(item);
    }
    const int frame = 2 * LView0->frameWidth();
    // The height has room for at least four rows. Five rows of 18 pixels without a frame give 5 *
    // 18 + 0 + 2 = 92; an empty list assumes rows of 18 and gets 4 * 18 + 2 = 74.
    const int rows = qMax(4, LView0->count());
    const int rowHeight = LView0->count() ? LView0->sizeHintForRow(0) : 18;
    LView0->setGeometry(1, 25, 142, qMax(73, rows * rowHeight + frame + 2));
    filling_ = false;
    // The sunk frame is drawn by paintEvent around the list's geometry, so a new height needs the
    // editor itself repainted, not just the list.
    update();
}

void orvStyleEditor::ListsChanged() {
    fillPermanentList();
    // The band is painted only if the permanent list was the last one used; otherwise its
    // selection is kept but made invisible.
    HighlightListSelection(0, StyleEditorFrame::LastList != 0);
}

void orvStyleEditor::FocusList(int listIndex) {
    if (listIndex != 0) return;  // the custom list is never shown
    // Moving the current row here only follows the store's selection, so it must not pass as a new
    // choice. If no entry has the name, the current row stays where it was.
    filling_ = true;
    const QString name = StyleEditorFrame::SelectedEntry(0);
    for (int i = 0; i < LView0->count(); ++i)
        if (LView0->item(i)->text() == name) LView0->setCurrentRow(i);
    filling_ = false;
    LView0->setFocus();
}

void orvStyleEditor::HighlightListSelection(int list, bool plain) {
    if (list != 0) return;
    // An empty list has no band even when one is asked for, and BandShown() then reports false.
    bandShown_ = !plain && LView0->count() > 0;
    QPalette pal = LView0->palette();
    const QPalette system = QApplication::palette();
    // Both colour groups get the same colours, so the band does not fade when the focus moves to a
    // grid. A plain list uses its Base colour as highlight: the row stays selected without showing
    // it.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, bandShown_ ? system.color(QPalette::Active, QPalette::Highlight)
                                                         : pal.color(g, QPalette::Base));
        pal.setColor(g, QPalette::HighlightedText, bandShown_ ? system.color(QPalette::Active, QPalette::HighlightedText)
                                                               : system.color(QPalette::Active, QPalette::ButtonText));
    }
    LView0->setPalette(pal);
    LView0->viewport()->update();
}

void orvStyleEditor::bringToFront(bool itemStyle) {
    // The grid behind would show through the other's edges: only the front one is shown.
    prctlItemStyle->setVisible(itemStyle);
    prctlGroupStyle->setVisible(!itemStyle);
    // The strip is raised after its grid, as it overlaps the item grid's top. The other strip is
    // not hidden; it has the same place and is covered. FrontGrid reads the order made here.
    if (itemStyle) {
        prctlItemStyle->raise();
        picTitleLostItem->raise();
    } else {
        prctlGroupStyle->raise();
        picTitleLostGroup->raise();
    }
}

void orvStyleEditor::ItemClick(int listIndex, const QString& name) { LView_ItemClick(listIndex, name); }

// The one path for choosing a style, taken by a user's choice in the list and by the store through
// ItemClick. It leaves the cells, moves the band, selects the style in the store, then brings the
// commands, the front grid and the titles into line with it.
void orvStyleEditor::LView_ItemClick(int index, const QString& name) {
    using namespace StyleEditorFrame;
    if (index != 0 && index != 1) return;
    // Must come before SelectStyle, so that the cells are left while the style they belong to is
    // still the selected one.
    LeaveCells();
    for (int i = 0; i < LView0->count(); ++i)
        LView0->item(i)->setForeground(QApplication::palette().color(QPalette::ButtonText));
    // The clicked list gets the band and the other loses it; 1 - index turns 0 into 1 and 1 into
    // 0. The call for list 1 does nothing, so a click there just takes the band off the permanent
    // list.
    HighlightListSelection(index, false);
    HighlightListSelection(1 - index, true);
    const bool itemStyle = IconOf(name) == ItemIcon;
    SelectStyle(index, name);
    if (index == 0) {
        // The handled entry is the list's selection, whoever clicked it.
        SetSelectedEntry(0, name);
        // Without the guard, setCurrentRow would report a choice and enter this method again.
        filling_ = true;
        for (int i = 0; i < LView0->count(); ++i) {
            if (LView0->item(i)->text() != name) continue;
            LView0->item(i)->setForeground(QApplication::palette().color(QPalette::HighlightedText));
            LView0->setCurrentRow(i);
        }
        filling_ = false;
    }
    if (RefreshFlag) UndoFeature::PreviewStyles();
    // Called after SelectStyle because the commands depend on the store's SelectedType, not on the
    // name passed in.
    EnableDisableMenuItems();
    bringToFront(itemStyle);
    UpdateStyleTitles();
}

// 113 is the code eventFilter passes for F2. Only list 1 reacts, so F2 in the permanent list
// renames nothing.
void orvStyleEditor::LView_KeyDown(int index, int keyCode, int /*shift*/) {
    if (index == 1 && keyCode == 113) BeginCustomStyleRename();
}

void orvStyleEditor::BeginCustomStyleRename() {
    // The custom list is never shown, so its labels are never edited in place;
    // a rename arrives through LView_AfterLabelEdit.
    if (StyleEditorFrame::LastList != 1) return;
    FocusList(1);
}

void orvStyleEditor::LView_MouseUp(int index, Qt::MouseButton button) {
    using namespace StyleEditorFrame;
    // A release in the custom list while the permanent list holds the current style drops the
    // custom list's entry and returns the focus, so that only one list has a selection.
    if (index == 1 && LastList == 0 && !LView(1).isEmpty()) {
        SetSelectedEntry(1, QString());
        LView0->setFocus();
    }
    // Only the right button opens the popup, and only where the main window has registered its
    // style commands.
    if (button != Qt::RightButton || !MainActions::Find(QStringLiteral("mnuStylePickStyle"))) return;
    EnableDisableMenuItems();
    // The lambda that hides these commands again runs when the popup closes and therefore captures
    // the array by value, not by reference.
    QAction* commands[] = {MainActions::Find(QStringLiteral("mnuStylePickStyle")),
                           MainActions::Find(QStringLiteral("mnuStyleApplySpecial"))};
    for (QAction* a : commands) a->setVisible(true);
    // The commands go when the popup closes.
    MainActions::ShowPopup(QStringLiteral("mnuStyle"), [commands] {
        for (QAction* a : commands) a->setVisible(false);
    });
}

bool orvStyleEditor::eventFilter(QObject* watched, QEvent* e) {
    if (watched == LView0->viewport() && e->type() == QEvent::MouseButtonRelease)
        LView_MouseUp(0, static_cast<QMouseEvent*>(e)->button());
    else if (watched == LView0 && e->type() == QEvent::KeyPress)
        LView_KeyDown(0, static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 ? 113 : 0, 0);
    // The handlers above only watch: the event goes on to the base class, so the list still does
    // its own mouse and key handling.
    return QWidget::eventFilter(watched, e);
}

void orvStyleEditor::UpdateStyleTitles() {
    lblGroup->setText(StyleEditorFrame::SelectedGroupStyleName);
    lblItem->setText(StyleEditorFrame::SelectedItemStyleName);
    for (QLabel* l : {lblGroup, lblItem}) {
        // The label starts 5 pixels in, and 10 are kept free in all. In a strip of 200 there is
        // room for 190: a name 240 wide is cut to 190, one 80 wide keeps its 80. The lower bound
        // of 1 covers very narrow strips.
        const int room = l->parentWidget()->width() - 10;
        l->resize(qMax(1, qMin(room, l->sizeHint().width())), l->sizeHint().height());
    }
}

// ---------------------------------------------------------------- the grids
void orvStyleEditor::LeaveCells() {
    itemAccess_->LeaveCell();
    groupAccess_->LeaveCell();
}

int orvStyleEditor::GetCurrentRow() {
    return StyleEditorFrame::SelectedType == 0 ? itemAccess_->GetCurrentRow() : groupAccess_->GetCurrentRow();
}

// ---------------------------------------------------------------- layout and painting
void orvStyleEditor::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // At 600 by 300 this gives 292 high and 453 wide. The item grid runs from 3 to 295, and the
    // group grid from 24 with 292 - 21 = 271, so both end 5 pixels above the bottom edge.
    const int gridHeight = height() - kGridTop - 5;
    const int gridWidth = width() - kGridLeft;
    prctlItemStyle->move(kGridLeft, kGridTop);
    picTitleLostItem->move(kGridLeft + 1, kGridTop - 2);
    // A size the grids cannot take leaves them as they were.
    if (gridHeight > 0 && gridWidth > 2) {
        prctlGroupStyle->setGeometry(kGridLeft, kGroupGridTop, gridWidth, qMax(1, gridHeight - (kGroupGridTop - kGridTop)));
        prctlItemStyle->resize(gridWidth - 2, gridHeight);
        for (QWidget* strip : {picTitleLostGroup, picTitleLostItem}) strip->resize(qMax(1, gridWidth - 3), kStripHeight);
    }
    // A type other than 1 brings the item grid forward, as EnableDisableMenuItems also decides it.
    bringToFront(StyleEditorFrame::SelectedType != 1);
    // Has to follow the resizing of the strips, because the room for each name is taken from the
    // strip's width.
    UpdateStyleTitles();
}

void orvStyleEditor::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // The permanent list sits sunk into the control; the custom list has no frame.
    const QRect r = LView0->geometry();
    // The frame lies one pixel outside the list. For a list at 1, 25 that is 142 wide and 92 high,
    // the edges are left 0, top 24, right 143 and bottom 117.
    const int top = r.top() - 1, left = r.left() - 1, bottom = r.top() + r.height(), right = r.left() + r.width();
    QPainter p(this);
    // Dark lines at the left and top with white ones at the bottom and right make the list look
    // sunk.
    p.setPen(kFrameColor);
    p.drawLine(left, top, left, bottom);
    p.drawLine(right, top, left, top);
    p.setPen(Qt::white);
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(right, bottom, right, top - 1);
}

// ---------------------------------------------------------------- the main window's commands
void orvStyleEditor::EnableDisableMenuItems() {
    // Without a main window, as when the editor stands alone, there are no commands to set.
    if (!MainHost()) return;
    const bool itemStyle = StyleEditorFrame::SelectedType != 1;
    // True when the picked row is the style row or when no single value is picked.
    const bool wholeOrStyleRow = PickedValues::PickedRowIsStyle || !PickedValues::ValuePicked;
    // Paste needs a copy of the same kind as the selected style: kind 1 for items, 2 for groups.
    // With a group copied (2) and an item style selected, paste is off.
    const bool paste = itemStyle ? PickedValues::CopiedElementKind == 1 && wholeOrStyleRow && PickedValues::ItemCopied
                                 : PickedValues::CopiedElementKind == 2 && wholeOrStyleRow && PickedValues::GroupCopied;
    MainHost()->ShowStyleCommands(itemStyle, paste);
}
