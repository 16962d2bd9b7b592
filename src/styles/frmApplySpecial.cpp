/*
 * Lets the user choose which copied property values to paste and onto which menu elements or
 * styles. The owner sets isItem, isStyle and LastSelect, then calls Initialize, which builds the
 * check boxes for the grid rows and fills the target tree. Row boxes and group boxes keep each
 * other in step under the SyncingChecks guard, while the tree nodes carry their own check flags
 * and are painted from them. Paste writes the chosen rows and target keys to static lists and sets
 * ApplyConfirmed; the lists also feed the Last Selection buttons next time.
 */
#include "styles/frmApplySpecial.h"
#include "editor/MenuEditor.h"
#include "editor/PickedValues.h"

#include "toolkit/DialogUnits.h"

#include "base/Constants.h"
#include "editor/GridEvents.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "editor/TreeViewAdapter.h"
#include "model/ItemObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "editor/StyleEditorState.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainWindowHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>
#include <functional>

// Static, so the choice outlives the dialog. The row lists are shared by the element view and the
// style view, while style names have a keys list of their own. ApplyConfirmed becomes true only
// through a Paste with at least one row and one target.
QList<qint16> frmApplySpecial::ApplyItemRows;
QList<qint16> frmApplySpecial::ApplyGroupRows;
QStringList frmApplySpecial::ApplyItemKeys;
QStringList frmApplySpecial::ApplyGroupKeys;
QStringList frmApplySpecial::ApplyStyleKeys;
bool frmApplySpecial::ApplyConfirmed = false;

namespace {

// Blue stands in the high byte and red in the low one: 0xDED2CC is blue DE, green D2, red CC.
constexpr qint32 kWindowColour = 0xDED2CC;  // #CCD2DE
constexpr qint32 kItemPanel = 0xFFECE3;     // #E3ECFF
constexpr qint32 kGroupPanel = 0xE3EFFA;    // #FAEFE3
const QColor kNoTargetText(0x80, 0x80, 0x80);

// Data roles on the tree nodes: the element key or style name, the check flag, and the icon kind.
// The full image name last drawn is kept one role further, at Qt::UserRole + 12.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kCheckedRole = Qt::UserRole + 10;
constexpr int kImageRole = Qt::UserRole + 11;

// Design geometry in twips (an 8-point font); scaled to the font in use.
constexpr int kMargin = 120;
constexpr int kColumnWidth = 3855;
constexpr int kMiddleWidth = 1200;
constexpr int kButtonHeight = 375;
constexpr int kRow = 240;
constexpr int kBoxIndent = 150;

// A group box: the user's click gives checked or unchecked, never grey.
class GroupCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Grey is set by code when a group is partly checked; a click on a grey box checks it and so
    // fills the enabled rows of the group.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// The tree's icons: the main menu a bar, a group a framed list, an item a
// line of text; "c" adds a check mark, "d" greys the picture out.
QIcon treeIcon(const QString& kind, QChar variant) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool off = variant == u'd';
    const QColor ink = off ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x2F, 0x4F, 0x8F);
    const QColor fill = off ? QColor(0xE8, 0xE8, 0xE8) : QColor(0xD8, 0xE4, 0xFF);
    p.setPen(QPen(ink, 1));
    if (kind == QLatin1String("mainmenu")) {
        p.setBrush(fill);
        p.drawRect(QRectF(1.5, 4.5, 13, 6));
        for (int x : {4, 8, 12}) p.drawLine(QPointF(x, 6.5), QPointF(x, 8.5));
    } else if (kind == QLatin1String("menu")) {
        p.setBrush(fill);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        for (int y : {5, 8, 11}) p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
    } else {
        p.setBrush(fill);
        p.drawRect(QRectF(1.5, 5.5, 13, 5));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
    }
    if (variant == u'c') {
        QPainterPath tick;
        tick.moveTo(7, 11);
        tick.lineTo(10, 14.5);
        tick.lineTo(15, 7);
        p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return QIcon(pm);
}

// A system colour as an active window shows it.
QColor systemColour(QPalette::ColorRole role) { return QApplication::palette().color(QPalette::Active, role); }

QString kindOfKey(const QString& key) {
    if (key.startsWith(u'I')) return QStringLiteral("item");
    if (key.startsWith(u'S')) return QStringLiteral("menu");
    return QStringLiteral("mainmenu");
}

void paintBox(QWidget* box, const QColor& back, const QColor& text) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(box->backgroundRole(), back);  // a button fills with its own role
    // A disabled box keeps the style's grey text.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) pal.setColor(g, QPalette::WindowText, text);
    box->setPalette(pal);
    box->setAutoFillBackground(true);
}

} // namespace

frmApplySpecial::frmApplySpecial(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmApplySpecial"));
    setWindowTitle(QStringLiteral("Paste Values"));
    setSizeGripEnabled(true);
    SetBackColor(this, kWindowColour);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("You have previously picked item properties. Please select item properties "
                                            "to be applied:"));
    Label5 = label("Label5", QStringLiteral("You are in Menu Editor view."));
    Label2 = label("Label2", QStringLiteral("Select item(s) to apply properties to:"));
    Label3 = label("Label3", QStringLiteral("Hold the Ctrl key to also select all children elements."));
    cmdLInv = NamedButton(this, "cmdLInv", QStringLiteral("Inverse Selection"));
    cmdLLast = NamedButton(this, "cmdLLast", QStringLiteral("Last Selection"));
    cmdTInv = NamedButton(this, "cmdTInv", QStringLiteral("Inverse Selection"));
    cmdTLast = NamedButton(this, "cmdTLast", QStringLiteral("Last Selection"));
    cmdOK = NamedButton(this, "cmdOK", QStringLiteral("Paste \u00BB"));
    cmdCancel = NamedButton(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdHelp = NamedButton(this, "cmdHelp", QStringLiteral("Help"));
    // Return is handled by the event filter for the whole dialog, so no button may claim it as an
    // auto-default button.
    for (QPushButton* b : {cmdLInv, cmdLLast, cmdTInv, cmdTLast, cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto group = [this](const char* name, const QString& text) {
        auto* c = new GroupCheckBox(text, Picture1);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    chkAll = group("chkAll", QStringLiteral("All Properties"));
    chkContent = group("chkContent", QStringLiteral("All Content Properties"));
    chkStyle = group("chkStyle", QStringLiteral("All Style Properties"));

    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setColumnCount(1);
    // The tree's own selection stays off: checked nodes are drawn by RefreshNodeMarks from the
    // flag each node carries.
    tvTreeView->setSelectionMode(QAbstractItemView::NoSelection);
    tvTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTreeView->setRootIsDecorated(true);
    // Mouse events of an item view arrive at its viewport, not at the tree widget, so the filter
    // must sit there.
    tvTreeView->viewport()->installEventFilter(this);

    for (const char* kind : {"mainmenu", "item", "menu"}) {
        const QString k = QLatin1String(kind);
        imlTreeImages.insert(k, treeIcon(k, QChar()));
        imlTreeImages.insert(k + u'c', treeIcon(k, u'c'));
        imlTreeImages.insert(k + u'd', treeIcon(k, u'd'));
    }

    // stateChanged fires for changes made by code as well as by the user, and not when the state
    // stays the same. The handlers depend on both facts, which is why SyncingChecks and the detour
    // through grey exist.
    connect(chkAll, &QCheckBox::stateChanged, this, &frmApplySpecial::chkAll_Click);
    connect(chkContent, &QCheckBox::stateChanged, this, &frmApplySpecial::chkContent_Click);
    connect(chkStyle, &QCheckBox::stateChanged, this, &frmApplySpecial::chkStyle_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmApplySpecial::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmApplySpecial::cmdCancel_Click);
    connect(cmdLInv, &QPushButton::clicked, this, &frmApplySpecial::cmdLInv_Click);
    connect(cmdLLast, &QPushButton::clicked, this, &frmApplySpecial::cmdLLast_Click);
    connect(cmdTInv, &QPushButton::clicked, this, &frmApplySpecial::cmdTInv_Click);
    connect(cmdTLast, &QPushButton::clicked, this, &frmApplySpecial::cmdTLast_Click);
    connect(tvTreeView, &QTreeWidget::itemCollapsed, this, &frmApplySpecial::tvTreeView_Collapse);
    // Covers the widgets that exist by now; the row boxes made in Initialize are added there one
    // by one.
    for (QWidget* w : findChildren<QWidget*>()) watchKeys(w);

    // The design geometry grows with the font as every window's does, and a
    // box row is at least a box high.
    scale_ = qMax(DialogUnits::FontScale(font()).height(), chkContent->sizeHint().height() / (double(kRow) / 15.0));
    Form_Initialize();
    // Laid out before Initialize fills the rows, so that it never shows piled up.
    placeGroupBoxes();
    arrange();
}

// The three group boxes, one row each (Initialize moves "All Style Properties"
// to the style row's place).
void frmApplySpecial::placeGroupBoxes() {
    const int rowH = px(kRow);
    chkAll->setGeometry(px(90), px(60), chkAll->sizeHint().width(), rowH);
    chkContent->setGeometry(px(90), chkAll->y() + rowH, chkContent->sizeHint().width(), rowH);
    chkStyle->setGeometry(chkContent->x(), chkContent->y() + rowH, chkStyle->sizeHint().width(), rowH);
}

void frmApplySpecial::Form_Initialize() {
    isItem = false;
    isStyle = false;
    LastSelect = false;
    SyncingChecks = false;
}

// 15 twips make one pixel at scale 1: a row of 240 twips is 16 pixels, and 20 at scale 1.25.
int frmApplySpecial::px(int twips) const { return int(std::lround(twips / 15.0 * scale_)); }

void frmApplySpecial::watchKeys(QWidget* w) { w->installEventFilter(this); }

// ---------------------------------------------------------------- building

void frmApplySpecial::Initialize() {
    using namespace Constants;
    // isItem and isStyle must be set by now, because the texts, colours, rows and targets below
    // depend on them.
    if (isStyle) {
        Label2->setText(QStringLiteral("Select item style(s) to apply properties to:"));
        Label5->setText(QStringLiteral("You are in Style Editor view."));
    }
    panelColour_ = isItem ? kItemPanel : kGroupPanel;
    if (!isItem) {
        Label1->setText(Label1->text().replace(QLatin1String("item"), QLatin1String("group")));
        Label2->setText(Label2->text().replace(QLatin1String("item"), QLatin1String("group")));
    }
    SetBackColor(Picture1, panelColour_);
    for (QCheckBox* c : {chkAll, chkContent, chkStyle}) paintBox(c, ColorOf(panelColour_), systemColour(QPalette::WindowText));

    // One box per row with a value, in row order; the style row's place goes
    // to "All Style Properties", the style rows after it move one row down.
    QList<QPair<QString, QString>> rows;
    if (MainHost())
        rows = MainHost()->GridRowNames(isItem ? GridCommit::PropertyGrid::Item : GridCommit::PropertyGrid::Submenu);
    if (rows.isEmpty() && !isItem) rows = GridEvents::GroupRowNames();
    // Initialize can run again on the same dialog: the old boxes go first and the group boxes
    // return to their starting places, since a former run may have moved "All Style Properties".
    qDeleteAll(chkProps);
    chkProps.clear();
    placeGroupBoxes();
    const int rowH = px(kRow);
    styleRow_ = 1000;
    int k = 0;
    int shift = 0;
    QWidget* previous = chkStyle;
    for (const auto& [number, name] : rows) {
        // Rows named XXX get no box and leave no gap, because k is not raised for them.
        if (name == QLatin1String("XXX")) continue;
        ++k;
        const int row = number.toInt();
        QString caption = name.trimmed();
        if (caption == QLatin1String("Item Style") || caption == QLatin1String("Submenu Group Style")) {
            styleRow_ = row;
            // k counts the row boxes so far, and shift makes room for the group box. With the
            // style row as the fifth box, "All Style Properties" takes place 5, "Assigned Style"
            // place 6, and the next row, with k at 6, place 7.
            chkStyle->setGeometry(chkContent->x(), chkContent->y() + k * rowH, chkStyle->sizeHint().width(), rowH);
            shift = 1;
            caption = QStringLiteral("Assigned Style");
        }
        auto* box = new QCheckBox(caption, Picture1);
        box->setObjectName(QStringLiteral("chkProps%1").arg(row));
        box->setGeometry(chkContent->x() + px(kBoxIndent), chkContent->y() + (k + shift) * rowH,
                         box->sizeHint().width() + px(60), rowH);
        box->show();
        paintBox(box, ColorOf(panelColour_), systemColour(QPalette::WindowText));
        setTabOrder(previous, box);
        previous = box;
        watchKeys(box);
        // The style view does not offer the assigned style as a value to paste, so its box is
        // locked there.
        if (isStyle && row == styleRow_) box->setEnabled(false);
        chkProps.insert(row, box);
        connect(box, &QCheckBox::stateChanged, this, [this, row] { chkProps_Click(row); });
    }

    // Which boxes may be chosen.
    const bool fromStyle = isItem ? PickedValues::CopiedItemSource == 1 : PickedValues::CopiedGroupSource == 2;
    if (fromStyle || isStyle) {
        for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it)
            if (isContentRow(it.key())) it.value()->setEnabled(false);
        chkContent->setEnabled(false);
    }
    // With one picked value, its row is enabled and checked, while the other rows and the group
    // boxes are locked.
    if (PickedValues::ValuePicked) {
        for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it) it.value()->setEnabled(it.key() == PickedValues::PickedRow);
        if (QCheckBox* picked = chkProps.value(PickedValues::PickedRow)) picked->setChecked(true);
        for (QCheckBox* c : {chkAll, chkContent, chkStyle}) c->setEnabled(false);
    }
    if (!isItem && PickedValues::CopiedGroupSource == 0) {
        // The main menu has no such values.
        for (QCheckBox* box : std::as_const(chkProps)) {
            const QString t = box->text();
            if (t == QLatin1String("Appears - When") || t == QLatin1String("Appears - Where") ||
                t == QLatin1String("Appears - Aligned with"))
                box->setEnabled(false);
        }
    }
    // Must be skipped for a picked value: the button's handler first unchecks the enabled boxes,
    // the picked one included.
    if (!PickedValues::ValuePicked) cmdLLast_Click();

    // The targets.
    tvTreeView->clear();
    if (isStyle) {
        FillStyleTree();
        // Whatever was restored above, the style view starts with all enabled style rows checked.
        chkStyle->setCheckState(Qt::Checked);
        cmdLLast->hide();
        cmdTLast->hide();
        Label3->hide();
    } else {
        // Copies the menu tree node by node, parents before children, taking just text, key and
        // icon kind; checks made in this dialog stay on the copy.
        std::function<void(const MenuTreeNode*, QTreeWidgetItem*)> copy = [&](const MenuTreeNode* n,
                                                                                  QTreeWidgetItem* parent) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvTreeView);
            item->setText(0, n->Text());
            item->setData(0, kKeyRole, n->Key());
            item->setData(0, kImageRole, kindOfKey(n->Key()));
            for (const MenuTreeNode* c : n->ChildNodes()) copy(c, item);
        };
        for (const MenuTreeNode* root : TreeEditor::tvTreeView().Roots()) copy(root, nullptr);
        tvTreeView->expandAll();
        // The current element is checked to begin with. With LastSelect set, cmdTLast_Click then
        // clears that check and marks the targets of last time instead.
        if (QTreeWidgetItem* current = NodeByKey(CurrentNode)) {
            tvTreeView->scrollToItem(current);
            SetChecked(current, true);
        }
        if (LastSelect) cmdTLast_Click();
    }
    // Layout comes after the texts, boxes and hidden widgets are settled, since it measures them.
    arrange();
    RefreshNodeMarks();
}

// Lists the styles of the kind selected in the style editor, and notes the selected one in
// SourceStyleName, which Form_Activate later scrolls to and checks.
void frmApplySpecial::FillStyleTree() {
    tvTreeView->clear();
    const bool groups = StyleEditorFrame::SelectedType == 1;
    SourceStyleName = groups ? StyleEditorFrame::SelectedGroup : StyleEditorFrame::SelectedItem;
    RecordColl& styles = StyleEditorFrame::MyStylesColl();
    for (const QString& name : styles.Keys()) {
        const RecordPtr style = styles.Item(name);
        const bool isGroupStyle = dynamic_cast<SubmenuObj*>(style.get()) != nullptr;
        if (isGroupStyle != groups) continue;
        auto* item = new QTreeWidgetItem(tvTreeView);
        item->setText(0, name);
        item->setData(0, kKeyRole, name);
        item->setData(0, kImageRole, groups ? QStringLiteral("mainmenu") : QStringLiteral("item"));
    }
}

// Lays the window out from the panel's height.
void frmApplySpecial::arrange() {
    const int m = px(kMargin);
    int panelW = px(kColumnWidth);
    int panelContentH = chkContent->y() + chkContent->height();
    for (QCheckBox* c : std::as_const(chkProps)) {
        panelW = qMax(panelW, c->x() + c->width() + px(60));
        panelContentH = qMax(panelContentH, c->y() + c->height());
    }
    for (QCheckBox* c : {chkAll, chkContent, chkStyle}) panelW = qMax(panelW, c->x() + c->width() + px(60));
    const int btnH = qMax(px(kButtonHeight), cmdOK->sizeHint().height());
    const int treeW = qMax(px(kColumnWidth), Label3->fontMetrics().horizontalAdvance(Label2->text()) / 2);
    const int label3H = Label3->heightForWidth(treeW);
    // Tall enough for Paste and Cancel in the middle and Help below them,
    // level with the tree's foot.
    const int panelH = qMax(panelContentH + px(120), 4 * btnH + 2 * (Label3->isHidden() ? 0 : label3H) + px(360));
    const int middleW = std::max({px(kMiddleWidth), cmdOK->sizeHint().width(), cmdCancel->sizeHint().width()});
    const int treeLeft = m + panelW + m + middleW + m;

    Label1->setGeometry(m, m, panelW, Label1->heightForWidth(panelW));
    Label5->setGeometry(treeLeft, m, treeW, Label5->heightForWidth(treeW));
    Label2->setGeometry(treeLeft, Label5->geometry().bottom() + 1, treeW, Label2->heightForWidth(treeW));
    const int buttonsTop = qMax(Label1->geometry().bottom(), Label2->geometry().bottom()) + px(90);
    // Two buttons with one margin between them span the column: at scale 1 a 257-pixel panel and a
    // margin of 8 give (257 - 8) / 2 = 124 each, so 124 + 8 + 124 = 256.
    const int halfL = (panelW - m) / 2;
    const int halfT = (treeW - m) / 2;
    cmdLInv->setGeometry(m, buttonsTop, halfL, btnH);
    cmdLLast->setGeometry(m + halfL + m, buttonsTop, halfL, btnH);
    cmdTInv->setGeometry(treeLeft, buttonsTop, halfT, btnH);
    cmdTLast->setGeometry(treeLeft + halfT + m, buttonsTop, halfT, btnH);
    const int panelTop = buttonsTop + btnH + px(90);
    Picture1->setGeometry(m, panelTop, panelW, panelH);

    const int treeH = Label3->isHidden() ? panelH : panelH - label3H - px(60);
    tvTreeView->setGeometry(treeLeft, panelTop, treeW, treeH);
    Label3->setGeometry(treeLeft, panelTop + treeH + px(60), treeW, label3H);
    const int middleLeft = m + panelW + m;
    // Centres Paste and Cancel as a pair on the panel: with panelH 400, btnH 25 and a gap of 8
    // they start (400 - 50 - 8) / 2 = 171 pixels below its top.
    const int okTop = panelTop + (panelH - 2 * btnH - px(120)) / 2;
    cmdOK->setGeometry(middleLeft, okTop, middleW, btnH);
    cmdCancel->setGeometry(middleLeft, okTop + btnH + px(120), middleW, btnH);
    cmdHelp->setGeometry(middleLeft, panelTop + treeH - btnH, middleW, btnH);

    const QSize inner(treeLeft + treeW + m, panelTop + panelH + px(90));
    // The minimum is meant for the whole window, so the frame's share is taken off to get the
    // inner size Qt expects.
    setMinimumSize(QSize(MinWidthTwips / 15, MinHeightTwips / 15) - (frameGeometry().size() - size()));
    resize(inner.expandedTo(minimumSize()));
}

// ---------------------------------------------------------------- the property boxes

int frmApplySpecial::ContentGroupState() const {
    int checked = 0, all = 0;
    for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it) {
        if (!isContentRow(it.key())) continue;
        ++all;
        if (it.value()->isChecked()) ++checked;
    }
    return checked == 0 ? 0 : checked == all ? 1 : 2;
}

// Same numbers as the content state, but locked boxes are left out: of 8 style rows with one
// locked, 7 checked ones give 1 (all) and not 2.
int frmApplySpecial::StyleGroupState() const {
    int checked = 0, all = 0;
    for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it) {
        if (isContentRow(it.key()) || !it.value()->isEnabled()) continue;
        ++all;
        if (it.value()->isChecked()) ++checked;
    }
    return checked == 0 ? 0 : checked == all ? 1 : 2;
}

namespace {
// Not a plain cast: in Qt 1 is PartiallyChecked and 2 is Checked, the reverse of the numbers used
// here.
Qt::CheckState stateOf(int value) {
    return value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked;
}
} // namespace

// "All Properties" by the two group boxes.
void frmApplySpecial::setAllFromGroups() {
    // In the style view the content rows are locked, so the style box alone decides. Elsewhere two
    // equal states give that state and two different ones give grey.
    if (isStyle)
        chkAll->setCheckState(chkStyle->checkState());
    else
        chkAll->setCheckState(chkContent->checkState() == chkStyle->checkState() ? chkContent->checkState()
                                                                                 : Qt::PartiallyChecked);
}

void frmApplySpecial::chkProps_Click(int row) {
    QCheckBox* box = chkProps.value(row);
    if (!box) return;
    if (box->isChecked())
        paintBox(box, systemColour(QPalette::Highlight), systemColour(QPalette::HighlightedText));
    else
        paintBox(box, ColorOf(panelColour_), systemColour(QPalette::WindowText));
    // The colour is set before this return, so boxes ticked by a group box are repainted as well.
    // Just the step back to the group boxes is skipped, or the two would set each other in turn.
    if (SyncingChecks) return;
    SyncingChecks = true;
    if (isContentRow(row))
        chkContent->setCheckState(stateOf(ContentGroupState()));
    else
        chkStyle->setCheckState(stateOf(StyleGroupState()));
    setAllFromGroups();
    SyncingChecks = false;
}

void frmApplySpecial::chkContent_Click() {
    if (SyncingChecks) return;
    SyncingChecks = true;
    // Grey is a result of the rows and is not handed down to them. Locked rows keep their state.
    if (chkContent->checkState() != Qt::PartiallyChecked)
        for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it)
            if (isContentRow(it.key()) && it.value()->isEnabled()) it.value()->setCheckState(chkContent->checkState());
    setAllFromGroups();
    SyncingChecks = false;
}

void frmApplySpecial::chkStyle_Click() {
    if (SyncingChecks) return;
    SyncingChecks = true;
    if (chkStyle->checkState() != Qt::PartiallyChecked)
        for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it)
            if (!isContentRow(it.key()) && it.value()->isEnabled()) it.value()->setCheckState(chkStyle->checkState());
    setAllFromGroups();
    SyncingChecks = false;
}

void frmApplySpecial::chkAll_Click() {
    if (SyncingChecks || chkAll->checkState() == Qt::PartiallyChecked) return;
    // Passing through grey makes each group box hand the value on even when it had it already.
    const Qt::CheckState value = chkAll->checkState();
    // Setting a group box runs its handler, which recomputes chkAll; that is why value was read
    // beforehand. Checking All from an empty start with both groups enabled, chkAll turns grey
    // while the first group changes and is checked again once the style box is set too.
    if (chkContent->isEnabled()) {
        chkContent->setCheckState(Qt::PartiallyChecked);
        chkContent->setCheckState(value);
    }
    chkStyle->setCheckState(Qt::PartiallyChecked);
    chkStyle->setCheckState(value);
}

void frmApplySpecial::cmdLInv_Click() {
    for (QCheckBox* box : std::as_const(chkProps))
        if (box->isEnabled()) box->setChecked(!box->isChecked());
}

// The group boxes do the work through their handlers. Grey comes first because setting an already
// unchecked box would raise no signal and leave the rows as they are.
void frmApplySpecial::ClearPropertyChecks() {
    for (QCheckBox* c : {chkContent, chkStyle}) {
        c->setCheckState(Qt::PartiallyChecked);
        c->setCheckState(Qt::Unchecked);
    }
}

// Restores the rows saved by the last Paste for this kind. Saved rows that have no box now or are
// locked are skipped.
void frmApplySpecial::cmdLLast_Click() {
    ClearPropertyChecks();
    const QList<qint16>& last = isItem ? frmApplySpecial::ApplyItemRows : frmApplySpecial::ApplyGroupRows;
    for (qint16 row : last)
        if (QCheckBox* box = chkProps.value(row); box && box->isEnabled()) box->setChecked(true);
    // The default choice: every style row that may be chosen.
    if (last.isEmpty()) chkStyle->setCheckState(Qt::Checked);
}

// ---------------------------------------------------------------- the target tree

QList<QTreeWidgetItem*> frmApplySpecial::nodes() const {
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tvTreeView); *it; ++it) out << *it;
    return out;
}

QTreeWidgetItem* frmApplySpecial::NodeByKey(const QString& key) const {
    for (QTreeWidgetItem* n : nodes())
        if (KeyOf(n) == key) return n;
    return nullptr;
}

QString frmApplySpecial::KeyOf(const QTreeWidgetItem* node) { return node->data(0, kKeyRole).toString(); }

bool frmApplySpecial::Checked(const QTreeWidgetItem* node) { return node->data(0, kCheckedRole).toBool(); }

void frmApplySpecial::SetChecked(QTreeWidgetItem* node, bool checked) { node->setData(0, kCheckedRole, checked); }

QString frmApplySpecial::ImageOf(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole + 12).toString(); }

// Item nodes are no targets for group values. For item values a group node can be checked too,
// because CheckChildNodes passes its flag on to the items below it.
bool frmApplySpecial::Checkable(const QTreeWidgetItem* node) const {
    return isStyle || isItem || !KeyOf(node).startsWith(u'I');
}

// Repaints the whole tree from the check flags, so it must run after changes to them. For item
// values a checked group node gets neither highlight nor tick, just the greyed icon: its image
// name goes from "menu" to "menuc" and ends as "menud".
void frmApplySpecial::RefreshNodeMarks() {
    for (QTreeWidgetItem* n : nodes()) {
        const QString key = KeyOf(n);
        const QString kind = isStyle ? n->data(0, kImageRole).toString() : kindOfKey(key);
        const bool checked = Checked(n);
        QString image = kind;
        bool highlight = checked;
        if (checked) {
            image += u'c';
            if (!isStyle && isItem && !key.startsWith(u'I')) highlight = false;
        }
        n->setBackground(0, highlight ? QBrush(systemColour(QPalette::Highlight)) : QBrush());
        n->setForeground(0, systemColour(highlight ? QPalette::HighlightedText : QPalette::Text));
        if (!isStyle) {
            if (!isItem && key.startsWith(u'I')) {
                n->setForeground(0, kNoTargetText);
                image = QStringLiteral("itemd");
            } else if (isItem && !key.startsWith(u'I')) {
                n->setForeground(0, kNoTargetText);
                image = kind + u'd';
            }
        }
        n->setIcon(0, imlTreeImages.value(image));
        n->setData(0, Qt::UserRole + 12, image);
    }
}

void frmApplySpecial::UncheckAllNodes() {
    for (QTreeWidgetItem* n : nodes()) SetChecked(n, false);
}

// Gives the node's flag to its direct children. With deep set it also goes through each child's
// first child, the group below an item, and on down: from a group to its items, to an item's own
// group, to the items of that group. Called on an item node of the menu tree, it returns at once.
void frmApplySpecial::CheckChildNodes(QTreeWidgetItem* node, bool deep) {
    if (KeyOf(node).startsWith(u'I')) return;
    const bool state = Checked(node);
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (Checkable(child)) SetChecked(child, state);
        if (deep && child->childCount() > 0) {
            QTreeWidgetItem* group = child->child(0);
            SetChecked(group, state);
            CheckChildNodes(group, true);
        }
    }
}

// Runs before tvTreeView_MouseUp on the same release, so the flag that CheckChildNodes copies is
// the new one.
void frmApplySpecial::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    if (Checkable(node)) SetChecked(node, !Checked(node));
    tvTreeView->clearSelection();
    RefreshNodeMarks();
}

void frmApplySpecial::tvTreeView_MouseUp(int button, int shift, int x, int y) {
    QTreeWidgetItem* node = tvTreeView->itemAt(x, y);
    if (node && !isStyle && !isItem && KeyOf(node).startsWith(u'I')) return;
    // A plain click carries the flag to the direct children; value 2 is the Ctrl key of the Label3
    // hint and goes all the way down. With any other modifier the children stay as they are.
    if (node && button == 1) {
        if (shift == 0)
            CheckChildNodes(node, false);
        else if (shift == 2)
            CheckChildNodes(node, true);
    }
    RefreshNodeMarks();
}

void frmApplySpecial::tvTreeView_NodeCheck(QTreeWidgetItem*) { RefreshNodeMarks(); }

// Opens the node again at once, so the tree stays fully expanded.
void frmApplySpecial::tvTreeView_Collapse(QTreeWidgetItem* node) { node->setExpanded(true); }

void frmApplySpecial::cmdTInv_Click() {
    for (QTreeWidgetItem* n : nodes())
        if (Checkable(n)) SetChecked(n, !Checked(n));
    RefreshNodeMarks();
}

// Drops the present checks first, so the result is exactly the saved keys that still have a node.
void frmApplySpecial::cmdTLast_Click() {
    UncheckAllNodes();
    for (const QString& key : isItem ? frmApplySpecial::ApplyItemKeys : frmApplySpecial::ApplyGroupKeys)
        if (QTreeWidgetItem* n = NodeByKey(key)) SetChecked(n, true);
    RefreshNodeMarks();
}

// ---------------------------------------------------------------- Paste, Cancel, keys, size

void frmApplySpecial::cmdOK_Click() {
    using namespace Constants;
    // The saved rows are replaced on each Paste, even by an empty list; the old keys list is
    // replaced only if at least one row is checked.
    QList<qint16>& rows = isItem ? ApplyItemRows : ApplyGroupRows;
    rows.clear();
    for (auto it = chkProps.cbegin(); it != chkProps.cend(); ++it)
        if (it.value()->isChecked()) rows << qint16(it.key());
    ApplyConfirmed = !rows.isEmpty();
    if (ApplyConfirmed) {
        ApplyConfirmed = false;
        QStringList& keys = isStyle ? ApplyStyleKeys : isItem ? ApplyItemKeys : ApplyGroupKeys;
        keys.clear();
        for (QTreeWidgetItem* n : nodes())
            if (Checked(n)) keys << KeyOf(n);
        ApplyConfirmed = !keys.isEmpty();
    }
    // Closes as accepted even when nothing was chosen, so ApplyConfirmed and not the dialog's
    // result tells whether to paste.
    accept();
}

void frmApplySpecial::cmdCancel_Click() {
    // The saved rows and keys are left alone, so Last Selection still offers the earlier choice.
    frmApplySpecial::ApplyConfirmed = false;
    reject();
}

void frmApplySpecial::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        cmdCancel_Click();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        cmdOK_Click();
}

void frmApplySpecial::Form_Activate() {
    tvTreeView->setFocus();
    // Runs on showing and again whenever the window becomes active, and checks the source style
    // each time.
    if (isStyle) {
        if (QTreeWidgetItem* source = NodeByKey(SourceStyleName)) {
            tvTreeView->scrollToItem(source);
            SetChecked(source, true);
        }
        RefreshNodeMarks();
    }
}

void frmApplySpecial::Form_Resize() {
    const QSize frame = frameGeometry().size() - size();
    const QSize least(MinWidthTwips / 15 - frame.width(), MinHeightTwips / 15 - frame.height());
    // The resize raises another resize event, which lays the window out at the allowed size; going
    // on here would place the widgets for a size about to change.
    if (width() < least.width() || height() < least.height()) {
        resize(size().expandedTo(least));
        return;
    }
    const int onePx = qMax(1, int(std::lround(scale_)));
    // The panel grows with the window but keeps its height when the window shrinks, because its
    // present height is the lower bound.
    Picture1->resize(Picture1->width(), qMax(Picture1->height(), height() - Picture1->y() - 6 * onePx));
    Label3->move(Label3->x(), height() - Label3->height() - 2 * onePx);
    // Label3 has to be at its new place by now, because the tree's height is measured up to it.
    const int treeH = Label3->isHidden() ? Picture1->height() : Label3->y() - tvTreeView->y() - 2 * onePx;
    tvTreeView->resize(width() - tvTreeView->x() - 8 * onePx, treeH);
    Label3->resize(tvTreeView->width(), Label3->height());
}

void frmApplySpecial::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmApplySpecial::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmApplySpecial::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange comes when the window stops being active as well, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

bool frmApplySpecial::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps these keys from the focused widget, so Return pastes and Escape
        // cancels whichever watched widget has the focus.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            Form_KeyDown(key);
            return true;
        }
    }
    if (watched == tvTreeView->viewport()) {
        // Presses are swallowed so that the tree neither collapses nor selects by itself; the
        // release does the work. A double click sends two releases and so flips a checkable node
        // twice, back to where it was.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint p = m->position().toPoint();
            const int shift = TreeViewAdapter::ShiftBits(m->modifiers());
            const int button = TreeViewAdapter::ButtonCode(m->button());
            if (button == 1)
                if (QTreeWidgetItem* node = tvTreeView->itemAt(p)) tvTreeView_NodeClick(node);
            tvTreeView_MouseUp(button, shift, p.x(), p.y());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
