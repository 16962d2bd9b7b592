/*
 * Edits the date, change frequency and priority of menu items for a Google or ROR sitemap and
 * writes the XML file into the site's root folder. The dialog's own tree is the working copy: an
 * item's row carries its settings as one string under TagRole and its mark under MarkRole. Clicks
 * and key moves go through MarkByMouse to RefreshMarkedItems, which shows the marked items' common
 * values in the controls; the controls write back through setPart. The item records change only in
 * cmdGenerate_Click, once the file is saved. For a ROR sitemap, isROR must be set before
 * Initialize is called.
 */
#include "publish/frmGenSitemap.h"

#include "toolkit/HelpTopics.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "compiler/frmProperties.h"
#include "editor/TreeEditor.h"
#include "model/ItemObj.h"
#include "platform/TreeNodes.h"
#include "publish/sitemaps/XmlSiteMap.h"
#include "toolkit/DialogLook.h"
#include "toolkit/StandardIcons.h"
#include "toolkit/ModalForms.h"
#include "toolkit/vcDTP.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// This text is also a state: the folder link is compared with it to decide whether the highlight
// shows, so both uses must share the constant.
const QString NotSpecified = QStringLiteral("not specified yet");
// Dates are stored in the settings string in this form, for example 2024-03-09, and the picker
// displays them the same way.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QString keyOf(const QTreeWidgetItem* node) { return node->data(0, TreeNodes::KeyRole).toString(); }
// The first letter of the key tells items from the other nodes. Only items carry settings; the
// rest are handled as groups.
bool isItem(const QTreeWidgetItem* node) { return keyOf(node).startsWith(u'I'); }
// Marks are the dialog's own selection, kept as data on the row because the tree's built-in
// selection is switched off. Setting one changes nothing on screen until RefreshMarkedItems
// repaints the rows.
bool marked(const QTreeWidgetItem* node) { return node->data(0, frmGenSitemap::MarkRole).toBool(); }
void mark(QTreeWidgetItem* node, bool on) { node->setData(0, frmGenSitemap::MarkRole, on); }
QString tagOf(const QTreeWidgetItem* node) { return node->data(0, TreeNodes::TagRole).toString(); }

// Gives null both for an unknown key and for an element that is not an ItemObj, so callers have to
// test the result.
std::shared_ptr<ItemObj> itemRecord(const QString& key) {
    if (!Constants::ElementColl.Contains(key)) return nullptr;
    return std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key));
}
// A URL of "n" stands for no link, and an item without a record counts as unlinked too.
bool hasLink(const QString& key) {
    const auto item = itemRecord(key);
    return item && item->URL != QLatin1String("n");
}

// Every node of the tree in its order, a node before its children.
QList<QTreeWidgetItem*> nodesOf(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << *it;
    return out;
}

// Shows the project's menu tree fully expanded: each node's text, picture,
// key and colours, as the main window's tree shows them.
void ShowMenuTree(const MenuTree& tree, QTreeWidget* view) {
    view->clear();
    const QStyle* style = QApplication::style();
    // Parents come before their children, so each row has its parent's row to go under.
    QHash<const MenuTreeNode*, QTreeWidgetItem*> rows;
    // A root's parent has no row in the hash, so the lookup gives null and the node becomes a
    // top-level row.
    for (const MenuTreeNode* root : tree.Roots())
        for (const MenuTreeNode* node : root->Branch()) {
            auto* row = new QTreeWidgetItem;
            row->setText(0, node->Text());
            row->setIcon(0, StandardIcons::MenuTreeImage(style, node->Image()));
            row->setData(0, TreeNodes::KeyRole, node->Key());
            if (node->BackColor().isValid()) row->setData(0, Qt::BackgroundRole, node->BackColor());
            if (node->ForeColor().isValid()) row->setData(0, Qt::ForegroundRole, node->ForeColor());
            row->setFlags(row->flags() | Qt::ItemIsEditable);
            if (QTreeWidgetItem* parent = rows.value(node->Parent()))
                parent->addChild(row);
            else
                view->addTopLevelItem(row);
            // Expanding works only on a row that already belongs to a tree, so it has to follow
            // the insertion above.
            row->setExpanded(true);
            rows.insert(node, row);
        }
}

// One value shared by the marked items, or mixed.
struct Common {
    QString Value;
    bool Set = false;
    bool Mixed = false;
    // The first value is kept and a differing one sets Mixed for good. Folding "0.5", "0.5" and
    // "0.8" leaves Value at "0.5" with Mixed true, so Value means something only while Mixed is
    // false.
    void Fold(const QString& v) {
        if (!Set) {
            Value = v;
            Set = true;
        } else if (v != Value) {
            Mixed = true;
        }
    }
};

QLabel* label(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QRadioButton* option(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

frmGenSitemap::frmGenSitemap(QWidget* owner)
    : QDialog(owner),
      tvTreeView(new QTreeWidget(this)),
      lblp{label(QStringLiteral("Last Modified Date:"), "lblp0", this),
           label(QStringLiteral("Change Frequency:"), "lblp1", this), label(QStringLiteral("Priority:"), "lblp2", this)},
      Option1(option(QStringLiteral("<default>"), "Option1", this)),
      Option3(option(QStringLiteral("<automatic>"), "Option3", this)),
      Option2(option(QStringLiteral("User select:"), "Option2", this)),
      DTPicker1(new vcDTP(this)),
      cmbFreq(new QComboBox(this)),
      cmbPriority(new QComboBox(this)),
      Label6(label(QStringLiteral("Note:"), "Label6", this)),
      Label5(label(QStringLiteral("Gray Items have no linked pages associated."), "Label5", this)),
      Label1(label(QStringLiteral("Base URL (root of website):"), "Label1", this)),
      txtWebsite(new QLineEdit(this)),
      Label2(label(QStringLiteral("Generated Google Sitemap file:"), "Label2", this)),
      Label3(label(QStringLiteral("sitemap.xml"), "Label3", this)),
      Label4(label(QStringLiteral("Location (Site_Root):"), "Label4", this)),
      lblWebRoot(new LinkLabel(QString(), this)),
      Shape1(new QFrame(this)),
      Timer1(new QTimer(this)),
      cmdGenerate(new QPushButton(QStringLiteral("Ok"), this)),
      cmdOK(new QPushButton(QStringLiteral("Help"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      dateModes_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("frmGenSitemap"));
    setWindowTitle(QStringLiteral("Create Google Sitemap"));
    setWindowIcon(QApplication::windowIcon());
    SetBackColor(this, DialogBackColor);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    cmbFreq->setObjectName(QStringLiteral("cmbFreq"));
    cmbPriority->setObjectName(QStringLiteral("cmbPriority"));
    txtWebsite->setObjectName(QStringLiteral("txtWebsite"));
    lblWebRoot->setObjectName(QStringLiteral("lblWebRoot"));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    tvTreeView->setHeaderHidden(true);
    tvTreeView->setSelectionMode(QAbstractItemView::NoSelection);
    // Long node texts scroll sideways rather than lose their settings to an ellipsis.
    tvTreeView->setTextElideMode(Qt::ElideNone);
    // Both header settings are needed for sideways scrolling: the column grows with its longest
    // text instead of being fitted to the width of the view.
    tvTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvTreeView->header()->setStretchLastSection(false);
    // Mouse events arrive at the viewport, key and focus events at the tree itself, so the filter
    // has to watch both.
    tvTreeView->viewport()->installEventFilter(this);
    tvTreeView->installEventFilter(this);
    dateModes_->addButton(Option1);
    dateModes_->addButton(Option3);
    dateModes_->addButton(Option2);
    {
        // The picker takes its display settings from a property bag. It starts disabled because
        // the date mode chosen at start-up is the default one, which needs no date.
        PropertyBag design;
        design.WriteProperty(QStringLiteral("format"), 3, QVariant());
        design.WriteProperty(QStringLiteral("customformat"), DateFormat, QVariant());
        design.WriteProperty(QStringLiteral("enabled"), false, QVariant());
        DTPicker1->ReadProperties(design);
    }
    cmbFreq->addItems(XmlSiteMap::Frequencies());
    cmbPriority->addItems(XmlSiteMap::Priorities());
    cmbPriority->setMaxVisibleItems(13);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    // A plain frame does not fill its background by itself; without this the blinking colour would
    // not be seen.
    Shape1->setAutoFillBackground(true);
    Shape1->hide();
    txtWebsite->installEventFilter(this);

    // The settings column at the right of the tree.
    auto* settings = new QGridLayout;
    settings->addWidget(lblp[0], 0, 0);
    settings->addWidget(Option1, 0, 1);
    settings->addWidget(Option3, 1, 1);
    settings->addWidget(Option2, 2, 1);
    settings->addWidget(DTPicker1, 3, 1);
    settings->addWidget(lblp[1], 4, 0);
    settings->addWidget(cmbFreq, 4, 1);
    settings->addWidget(lblp[2], 5, 0);
    settings->addWidget(cmbPriority, 5, 1);
    settings->setRowStretch(6, 1);
    auto* upper = new QHBoxLayout;
    upper->addWidget(tvTreeView, 1);
    upper->addLayout(settings);

    auto* note = new QHBoxLayout;
    note->addWidget(Label6);
    note->addWidget(Label5, 1);
    auto* rows = new QGridLayout;
    rows->addWidget(Label1, 0, 0);
    rows->addWidget(txtWebsite, 0, 1);
    rows->addWidget(Label2, 1, 0);
    rows->addWidget(Label3, 1, 1);
    rows->addWidget(Label4, 2, 0);
    // The highlight lies behind the folder's link.
    rows->addWidget(Shape1, 2, 1);
    rows->addWidget(lblWebRoot, 2, 1);
    // Link and highlight share one grid cell, so the link has to be on top to stay readable and to
    // receive the clicks.
    lblWebRoot->raise();
    rows->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdCancel);

    auto* column = new QVBoxLayout(this);
    column->addLayout(upper, 1);
    column->addLayout(note);
    column->addLayout(rows);
    column->addLayout(buttons);
    // At 15 twips to the pixel, 5500 gives 366.7 and 5000 gives 333.3, both rounded up.
    setMinimumSize(367, 334);  // 5500 by 5000 twips
    resize(640, 460);

    cmdGenerate->setDefault(true);
    connect(Option1, &QRadioButton::clicked, this, &frmGenSitemap::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmGenSitemap::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmGenSitemap::Option3_Click);
    // Without the flag, a date set by the program could be taken for the user's choice and written
    // into the marked items.
    connect(DTPicker1, &vcDTP::Change, this, [this] {
        if (!settingControls_) DTPicker1_Change();
    });
    connect(cmbFreq, &QComboBox::activated, this, &frmGenSitemap::cmbFreq_Click);
    connect(cmbPriority, &QComboBox::activated, this, &frmGenSitemap::cmbPriority_Click);
    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        node->setSelected(false);
        RefreshMarkedItems();
    });
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // Only a key's move: the mouse marks on its release, the program's own
        // moves (the first node made current as the tree takes the focus) none.
        if (!keyInTree_ || !node || QApplication::mouseButtons() != Qt::NoButton) return;
        // The modifiers are copied before the reset, which destroys the stored value. After the
        // reset, a further change of the current node marks nothing until another key press is
        // noted.
        const Qt::KeyboardModifiers keys = *keyInTree_;
        keyInTree_.reset();
        MarkByMouse(node, Qt::LeftButton, keys);
    });
    connect(lblWebRoot, &LinkLabel::Clicked, this, &frmGenSitemap::lblWebRoot_Click);
    connect(Timer1, &QTimer::timeout, this, &frmGenSitemap::Timer1_Timer);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmGenSitemap::cmdGenerate_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmGenSitemap::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Start-up.
    settingControls_ = true;
    // The picker starts on today's date, so choosing "User select:" has a date to apply at once.
    DTPicker1->setValue(QDate::currentDate().toString(DateFormat));
    settingControls_ = false;
    DTPicker1->setEnabled(false);
    Option1->setChecked(true);
    cmbFreq->setCurrentIndex(-1);
    cmbPriority->setCurrentIndex(-1);
    ShowMenuTree(TreeEditor::tvTreeView(), tvTreeView);
    bool first = true;
    for (QTreeWidgetItem* node : nodesOf(tvTreeView)) {
        node->setSelected(false);
        mark(node, false);
        if (!isItem(node)) continue;
        const auto item = itemRecord(keyOf(node));
        // The settings are copied from the record into the row, or the defaults are used when
        // there is no record. Later edits work on this copy.
        node->setData(0, TreeNodes::TagRole, item ? item->Google() : QLatin1String(XmlSiteMap::DefaultSettings));
        // Exactly the first item in tree order starts out marked, so the controls have something
        // to show; a tree without items has no mark.
        if (first) mark(node, true);
        first = false;
    }
    txtWebsite->setText(Constants::SitemapBaseURL);
    lblWebRoot->setText(siteRootText());
    Shape1->setVisible(lblWebRoot->text() == NotSpecified);
    if (txtWebsite->text().isEmpty()) txtWebsite->setText(QStringLiteral("http://"));
    setShapeColor(BlinkColor1);
    // This has to come after the tags and the first mark are set, since it builds the row texts
    // and fills the controls from them.
    RefreshMarkedItems();
    Timer1->start(1000);
}

// The constructor sets the Google texts, as isROR is not known to it; this replaces them for the
// other format. cmdGenerate_Click reads isROR itself for the file name and the messages.
void frmGenSitemap::Initialize() {
    if (!isROR) return;
    setWindowTitle(QStringLiteral("Create ROR Sitemap"));
    Label2->setText(QStringLiteral("Generated ROR Sitemap file:"));
    Label3->setText(QStringLiteral("ror.xml"));
    HelpContextID = 3470;
}

// Searches the whole tree in order and gives null when no row has the key.
QTreeWidgetItem* frmGenSitemap::Node(const QString& key) const {
    for (QTreeWidgetItem* node : nodesOf(tvTreeView))
        if (keyOf(node) == key) return node;
    return nullptr;
}

void frmGenSitemap::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    tvTreeView->setFocus();
}

bool frmGenSitemap::eventFilter(QObject* watched, QEvent* e) {
    if (watched == tvTreeView && e->type() == QEvent::KeyPress) {
        // The filter runs before the tree handles the key, so the modifiers are ready when the
        // current node changes. Arrow keys can carry the keypad flag on some platforms; it is
        // removed because MarkByMouse compares the modifiers exactly.
        keyInTree_ = static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier;
    } else if (watched == tvTreeView && (e->type() == QEvent::KeyRelease || e->type() == QEvent::FocusOut)) {
        // A key that moved nothing must not leave its modifiers behind for a later change of the
        // current node.
        keyInTree_.reset();
    } else if (watched == tvTreeView->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        MarkByMouse(tvTreeView->itemAt(me->position().toPoint()), me->button(), me->modifiers());
    } else if (watched == txtWebsite && e->type() == QEvent::FocusOut) {
        txtWebsite_Validate();
    }
    return QDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------- marks

void frmGenSitemap::MarkByMouse(QTreeWidgetItem* node, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    // A group replaces the marks with itself and the items below it, whatever keys are held. An
    // item replaces them on a plain click and joins them with Ctrl, which does not unmark an item
    // already marked. With other modifiers or buttons, or beside the rows, the marks stay as they
    // are.
    if (node && button == Qt::LeftButton) {
        if (!isItem(node)) {
            for (QTreeWidgetItem* n : nodesOf(tvTreeView)) mark(n, false);
            mark(node, true);
            MarkGroupItems(node, true);
        } else if (keys == Qt::NoModifier) {
            for (QTreeWidgetItem* n : nodesOf(tvTreeView)) mark(n, false);
            mark(node, true);
        } else if (keys == Qt::ControlModifier) {
            mark(node, true);
        }
    }
    RefreshMarkedItems();
}

// Copies the group's own mark to its items, so the caller must mark the group first. With
// recursion it also goes into the first child of an item that has children. Take a group with Home
// and Products, where Products holds a submenu group with Phones: marking the outer group marks
// Home, Products, the submenu group and Phones.
void frmGenSitemap::MarkGroupItems(QTreeWidgetItem* node, bool recursive) {
    if (isItem(node)) return;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (isItem(child)) mark(child, marked(node));
        if (recursive && child->childCount() > 0) {
            mark(child->child(0), marked(node));
            MarkGroupItems(child->child(0), true);
        }
    }
}

void frmGenSitemap::UpdateNodeText(QTreeWidgetItem* node) {
    const QString key = keyOf(node);
    // The text starts from the main tree's node, not from this row, which already bears the
    // additions; otherwise each refresh would append them again. Home with the URL index.html
    // becomes "Home [index.html] (...)", with the settings string in the parentheses.
    const MenuTreeNode* main = TreeEditor::tvTreeView().Find(key);
    QString text = main ? main->Text() : node->text(0);
    if (const auto item = itemRecord(key); item && item->URL != QLatin1String("n"))
        text += QStringLiteral(" [") + item->URL + u']';
    node->setText(0, text + QStringLiteral(" (") + tagOf(node) + u')');
}

// Works in two passes: the rows are repainted while the marked items' values are folded together,
// then the controls are set from the result. The handlers called at the end go to setPart, which
// does not call back here, so there is no loop.
void frmGenSitemap::RefreshMarkedItems() {
    const QPalette pal = tvTreeView->palette();
    const QColor grey(128, 128, 128);
    Common date, freq, prio;
    bool any = false;
    for (QTreeWidgetItem* node : nodesOf(tvTreeView)) {
        node->setForeground(0, pal.color(QPalette::Text));
        node->setBackground(0, pal.color(QPalette::Base));
        if (!isItem(node)) {
            node->setForeground(0, grey);
            continue;
        }
        QString settings = tagOf(node);
        const XmlSiteMap::SitemapSettings s = XmlSiteMap::ParseSitemapSettings(settings);
        UpdateNodeText(node);
        if (marked(node)) {
            any = true;
            node->setBackground(0, pal.color(QPalette::Highlight));
            node->setForeground(0, pal.color(QPalette::HighlightedText));
            date.Fold(s.Date);
            freq.Fold(s.Freq);
            // Only marked items are folded; marked groups were skipped above because they have no
            // settings.
            prio.Fold(s.Prio);
        } else if (!hasLink(keyOf(node))) {
            node->setForeground(0, grey);
        }
    }
    // With no item marked, the controls keep what they showed.
    if (!any) return;

    // The controls show the common values, and, as a user's choice would,
    // write them back into the marked items.
    if (date.Mixed) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for a moment. No handler runs in this branch, and the differing dates of the
        // marked items are kept.
        dateModes_->setExclusive(false);
        for (QAbstractButton* b : dateModes_->buttons()) b->setChecked(false);
        dateModes_->setExclusive(true);
        DTPicker1->setEnabled(false);
    } else if (date.Value == QLatin1String(XmlSiteMap::DefaultValue)) {
        Option1->setChecked(true);
        Option1_Click();
    } else if (date.Value == QLatin1String(XmlSiteMap::AutomaticDate)) {
        Option3->setChecked(true);
        Option3_Click();
    } else {
        // The flag covers just the setting of the date; Option2_Click below then writes it through
        // DTPicker1_Change.
        settingControls_ = true;
        DTPicker1->setValue(date.Value);
        settingControls_ = false;
        Option2->setChecked(true);
        Option2_Click();
    }
    const auto show = [](QComboBox* list, const Common& common) {
        // The index is -1 for mixed values and also when the list lacks the value. In both cases
        // the result is false and no handler runs, so items with "daily" and "weekly" keep their
        // own values.
        list->setCurrentIndex(common.Mixed ? -1 : list->findText(common.Value));
        return list->currentIndex() >= 0;
    };
    if (show(cmbPriority, prio)) cmbPriority_Click();
    if (show(cmbFreq, freq)) cmbFreq_Click();
}

// Replaces one of the three settings in each marked item and keeps the other two, by splitting the
// string and joining it again. The change stays in the row's tag, and the row text is rebuilt to
// match.
void frmGenSitemap::setPart(Part part, const QString& value) {
    for (QTreeWidgetItem* node : nodesOf(tvTreeView)) {
        if (!isItem(node) || !marked(node)) continue;
        QString settings = tagOf(node);
        XmlSiteMap::SitemapSettings s = XmlSiteMap::ParseSitemapSettings(settings);
        (part == Date ? s.Date : part == Freq ? s.Freq : s.Prio) = value;
        node->setData(0, TreeNodes::TagRole, XmlSiteMap::JoinSitemapSettings(s.Date, s.Freq, s.Prio));
        UpdateNodeText(node);
    }
}

// ---------------------------------------------------------------- handlers

void frmGenSitemap::Option1_Click() {
    DTPicker1->setEnabled(false);
    setPart(Date, QLatin1String(XmlSiteMap::DefaultValue));
}

void frmGenSitemap::Option3_Click() {
    DTPicker1->setEnabled(false);
    setPart(Date, QLatin1String(XmlSiteMap::AutomaticDate));
}

void frmGenSitemap::Option2_Click() {
    DTPicker1->setEnabled(true);
    // The date on display is applied at once, without waiting for the user to change it.
    DTPicker1_Change();
}

void frmGenSitemap::DTPicker1_Change() { setPart(Date, DTPicker1->Value().toDateTime().toString(DateFormat)); }

void frmGenSitemap::cmbFreq_Click() {
    // An index of -1 means that nothing is selected, and writing the empty text would wipe the
    // setting of the marked items.
    if (cmbFreq->currentIndex() >= 0) setPart(Freq, cmbFreq->currentText());
}

void frmGenSitemap::cmbPriority_Click() {
    if (cmbPriority->currentIndex() >= 0) setPart(Prio, cmbPriority->currentText());
}

void frmGenSitemap::txtWebsite_Validate() {
    if (XmlSiteMap::HasWebScheme(txtWebsite->text())) return;
    txtWebsite->setText(QStringLiteral("http://") + txtWebsite->text());
    Constants::IsDirty = true;
}

QString frmGenSitemap::siteRootText() const {
    return Constants::SiteRootFolder.isEmpty() ? NotSpecified : Constants::SiteRootFolder;
}

void frmGenSitemap::showSiteRoot() {
    // With no folder set, both the label and its highlight stay as they are.
    if (Constants::SiteRootFolder.isEmpty()) return;
    lblWebRoot->setText(Constants::SiteRootFolder);
    if (lblWebRoot->text() != NotSpecified) Shape1->hide();
}

void frmGenSitemap::lblWebRoot_Click() {
    frmProperties::PropertiesConfirmed = false;
    frmProperties* properties = frmProperties::Load();
    properties->actionToDo = QStringLiteral("openurl");
    properties->SelectNode(QStringLiteral("A31"));
    // The properties window points out the missing folder only while none is set; a click made to
    // change an existing folder opens it without that highlight.
    if (lblWebRoot->text() == NotSpecified) properties->Shape1->setVisible(true);
    ModalForms::ShowModal(*properties);
    showSiteRoot();
}

void frmGenSitemap::askSiteRoot() {
    // The flag is static and outlives the window, so it is cleared first. Otherwise a confirmation
    // from an earlier use would count for this one.
    frmProperties::PropertiesConfirmed = false;
    frmProperties* properties = frmProperties::Load();
    properties->actionToDo = QStringLiteral("openurl");
    properties->SelectNode(QStringLiteral("A31"));
    properties->Shape1->setVisible(true);
    ModalForms::ShowModal(*properties);
    if (frmProperties::PropertiesConfirmed) showSiteRoot();
}

// The colour is remembered because Timer1_Timer decides from it which of the two comes next.
void frmGenSitemap::setShapeColor(qint32 color) {
    shapeColor_ = color;
    SetBackColor(Shape1, color);
}

void frmGenSitemap::Timer1_Timer() { setShapeColor(shapeColor_ == BlinkColor1 ? BlinkColor2 : BlinkColor1); }

// Despite its name this button bears the caption "Help"; "Ok" is cmdGenerate.
void frmGenSitemap::cmdOK_Click() { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, HelpContextID); }

void frmGenSitemap::cmdGenerate_Click() {
    const QString format = isROR ? QStringLiteral("ROR") : QStringLiteral("Google");
    txtWebsite->setText(txtWebsite->text().trimmed());
    const QString base = XmlSiteMap::NormaliseBaseURL(txtWebsite->text());
    if (base.isEmpty()) {
        ShowMessageBox(QStringLiteral("The Base URL is empty.\r\n\r\nPlease specify the Base URL for your ") + format +
                           QStringLiteral(" Sitemap."),
                       vbOKOnly | vbExclamation, QStringLiteral("Empty Base URL"));
        txtWebsite->setFocus();
        txtWebsite->setCursorPosition(int(txtWebsite->text().size()));
        return;
    }
    txtWebsite->setText(base);
    if (Constants::SiteRootFolder.isEmpty()) {
        // Generation does not continue after the folder is asked for; the user presses Ok again
        // once it is set.
        askSiteRoot();
        return;
    }
    Constants::SitemapBaseURL = base;
    const QString name = XmlSiteMap::FileNameOf(isROR);
    const QString path = AddBackslash(Constants::SiteRootFolder) + name;
    if (FileExists(path)) {
        const int answer = ShowMessageBox(QStringLiteral("The file \"") + name +
                                                     QStringLiteral("\" you specified already exists. Overwrite?"),
                                                 vbYesNo | vbQuestion | vbDefaultButton2,
                                                 QStringLiteral("File already exists"));
        // Anything but Yes stops here. The second button, No, is the default, so pressing Enter
        // does not overwrite the file.
        if (answer != vbYes) return;
    }

    QList<XmlSiteMap::Item> items;
    // The rows are remembered beside the list, so that the settings can be stored in the records
    // after the file is saved.
    QList<QTreeWidgetItem*> itemNodes;
    for (QTreeWidgetItem* node : nodesOf(tvTreeView)) {
        if (!isItem(node)) continue;
        const auto record = itemRecord(keyOf(node));
        // The settings come from the row, not from the record, so the file contains the edits made
        // in this window. An item without a record is passed on as unlinked.
        items.append({tagOf(node), record ? record->URL : QStringLiteral("n")});
        itemNodes << node;
    }
    const XmlSiteMap::Site site{base, Constants::SiteRootFolder, Constants::MenuSubfolder, isROR};
    // An empty text from SaveFile counts as success.
    const QString error = XmlSiteMap::SaveFile(path, XmlSiteMap::Generate(site, items));
    if (!error.isEmpty()) {
        // The edits stay in the window: the user can free the place and try again.
        ShowMessageBox(QStringLiteral("Your ") + format +
                           QStringLiteral(" Sitemap could not be saved to the following location:\r\n\r\n") + path +
                           QStringLiteral("\r\n\r\n") + error,
                       vbOKOnly | vbExclamation, format + QStringLiteral(" Sitemap not saved"));
        return;
    }
    // The settings reach the records only now. Cancelling the window or a failed save leaves the
    // records as they were.
    for (QTreeWidgetItem* node : itemNodes)
        if (const auto record = itemRecord(keyOf(node))) record->Google(tagOf(node));
    Constants::IsDirty = true;
    const int answer = ShowMessageBox(
        QStringLiteral("Your ") + format +
            QStringLiteral(" Sitemap has been successfully created at the following location:\r\n\r\n") + path +
            QStringLiteral("\r\n\r\nWould you also like to view the xml file on your browser?"),
        vbYesNo | vbExclamation | vbDefaultButton2, format + QStringLiteral(" Sitemap generated"));
    // The file is opened only on Yes, and the window closes with either answer.
    if (answer == vbYes) OpenWithShell(path);
    accept();
}
