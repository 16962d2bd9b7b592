/*
 * Lets the user pick a group, an event, two corners and two offsets, and turns them into an id
 * attribute, a trigger attribute and the group's Anchor string. Changes by the user end in
 * ApplyAnchor, which composes both texts and writes the record at once, so there is nothing to
 * cancel. A change of group first runs loadAnchor, with IsLoading set to hold ApplyAnchor back
 * until the controls are filled. ShowAnchorExample redraws the sketch when a list is used, and
 * Timer1 ends the short flash that marks new texts.
 */
#include "dialogs/frmAnchor.h"

#include "toolkit/HelpTopics.h"
#include "publish/frmLiveExamples.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "dialogs/Corners.h"
#include "dialogs/SpinField.h"
#include "model/MenuTree.h"
#include "editor/TreeEditor.h"
#include "model/GroupRecord.h"
#include "model/RecordColl.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Sizes of the sketch are kept in twips and divided by this to get pixels, so 1110 twips is pixel
// 74.
constexpr int TwipsPerPixel = 15;
const QColor kLightBlue(227, 236, 255);
const QColor kFlash(128, 0, 0);

// A sketch of a page with its sample element at 1110, 1110 twips.
QPixmap pagePicture() {
    // 3090 by 2895 twips gives a picture of 206 by 193 pixels.
    QPixmap pm(3090 / TwipsPerPixel, 2895 / TwipsPerPixel);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    // The lines stand for page text and leave a gap around the element, which spans pixels 74 to
    // 119. Lines are drawn at 12 to 62 and again at 132 to 182; those at 72 to 122 are left out.
    for (int y = 12; y < pm.height() - 8; y += 10)
        if (y < 1110 / TwipsPerPixel - 6 || y > (1110 + 675) / TwipsPerPixel + 6) p.drawLine(10, y, pm.width() - 10, y);
    p.setPen(QColor(0x30, 0x50, 0x90));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(1110 / TwipsPerPixel, 1110 / TwipsPerPixel, 870 / TwipsPerPixel, 675 / TwipsPerPixel);
    return pm;
}

// An empty anchor gives one empty field, not an empty list, so callers must still check that a
// field holds a number.
QStringList anchorFields(const QString& anchor) { return anchor.split(u','); }
} // namespace

// Members are built in the order the class declares them, and Picture3 has to stay ahead of Image1
// and Image2, which take it as their parent. The body then lays out and connects the controls,
// fills them under IsLoading, and composes the texts once at the end.
frmAnchor::frmAnchor(QWidget* owner)
    : QDialog(owner), cmbGroup(new QComboBox(this)), cmbEvent(new QComboBox(this)), cmbAnchor(new QComboBox(this)),
      cmbPos(new QComboBox(this)), txtLeft(new QLineEdit(this)), scrollLeft(new QScrollBar(Qt::Vertical, this)),
      txtTop(new QLineEdit(this)), scrollTop(new QScrollBar(Qt::Vertical, this)), txtID(new QLineEdit(this)),
      Command1(NamedButton(this, "Command1", QStringLiteral("Copy"))), txtTrigger(new QLineEdit(this)),
      Command2(NamedButton(this, "Command2", QStringLiteral("Copy"))),
      Label5(new LinkLabel(QStringLiteral("Live Example"), this)), Label6(new LinkLabel(QStringLiteral("Help"), this)),
      cmdClose(NamedButton(this, "cmdClose", QStringLiteral("Close"))), Picture3(new QLabel(this)),
      Image1(new QLabel(Picture3)), Image2(new QLabel(Picture3)), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmAnchor"));
    setWindowTitle(QStringLiteral("\"ID\" and \"Trigger Code\" for selected Groups"));
    setWindowIcon(QApplication::windowIcon());
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbEvent->setObjectName(QStringLiteral("cmbEvent"));
    cmbAnchor->setObjectName(QStringLiteral("cmbAnchor"));
    cmbPos->setObjectName(QStringLiteral("cmbPos"));
    txtID->setObjectName(QStringLiteral("txtID"));
    txtTrigger->setObjectName(QStringLiteral("txtTrigger"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    for (QLineEdit* box : {txtID, txtTrigger}) {
        box->setReadOnly(true);
        box->setAutoFillBackground(true);
        paintBox(box, false);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 56);
    }

    // Five characters are enough for the longest whole number in range, -9999.
    const SpinField::Policy offset = SpinField::Policy::SignedOffset(5);
    // The callback runs for a number in range and for a lone "-", but not for an emptied box. The
    // record then keeps its last offset until the box gets a new text or is left, which puts "0"
    // there.
    OffsetX = new SpinField(txtLeft, scrollLeft, offset, [this] { ApplyAnchor(); }, this);
    OffsetY = new SpinField(txtTop, scrollTop, offset, [this] { ApplyAnchor(); }, this);

    Picture3->setPixmap(pagePicture());
    Picture3->setFixedSize(Picture3->pixmap().size());
    // ShowAnchorExample reads the sizes of this box and of the marker back from the labels, so a
    // new size here also changes the placing.
    Image1->setPixmap(Corners::FramedBox(QSize(40, 52), QColor(0xF0, 0xE0, 0xB0), QColor(0x80, 0x60, 0x20)));
    Image1->setFixedSize(40, 52);
    Image2->setPixmap(Corners::FramedBox(QSize(8, 8), QColor(0xC0, 0, 0), QColor(0x60, 0, 0)));
    Image2->setFixedSize(8, 8);

    // The upper box: the positioning parameters.
    auto* upper = new QGroupBox(QStringLiteral(" Choose your positioning parameters "), this);
    auto* form = new QGridLayout(upper);
    form->addWidget(new QLabel(QStringLiteral("Group to trigger as popup menu"), upper), 0, 0);
    form->addWidget(cmbGroup, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Trigger Event"), upper), 1, 0);
    form->addWidget(cmbEvent, 1, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Group Corner"), upper), 2, 0);
    form->addWidget(cmbAnchor, 2, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Element Corner"), upper), 3, 0);
    form->addWidget(cmbPos, 3, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Offset X"), upper), 4, 0);
    form->addWidget(OffsetX->Pair(upper), 4, 1);
    form->addWidget(new QLabel(QStringLiteral("px"), upper), 4, 2);
    form->addWidget(new QLabel(QStringLiteral("Offset Y"), upper), 5, 0);
    form->addWidget(OffsetY->Pair(upper), 5, 1);
    form->addWidget(new QLabel(QStringLiteral("px"), upper), 5, 2);
    form->setColumnStretch(2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(upper, 1);
    top->addWidget(Picture3, 0, Qt::AlignTop);

    // The lower box: the generated texts.
    auto* lower = new QGroupBox(QStringLiteral(" Generated \"ID\" and \"Trigger Code\" "), this);
    auto* gen = new QGridLayout(lower);
    gen->addWidget(WrappedLabel(
                       QStringLiteral("\"ID\" generated for attaching the selected popup Group to a page element:"), lower),
                   0, 0, 1, 2);
    gen->addWidget(txtID, 1, 0);
    gen->addWidget(Command1, 1, 1);
    gen->addWidget(WrappedLabel(QStringLiteral("\"Trigger Code\" generated for showing the popup Group at the "
                                               "specified \"ID\" location:"),
                                lower),
                   2, 0, 1, 2);
    gen->addWidget(txtTrigger, 3, 0);
    gen->addWidget(Command2, 3, 1);
    gen->addWidget(WrappedLabel(QStringLiteral("Do not forget to Copy and Paste the above 'ID\" and \"Trigger Code\" to "
                                               "your HTML page in order for the selected popup group to appear."),
                                lower),
                   4, 0, 1, 2);
    auto* links = new QHBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Click for info on where to add the above code to your HTML page:"), lower));
    links->addWidget(Label6);
    links->addSpacing(12);
    links->addWidget(Label5);
    links->addStretch(1);
    gen->addLayout(links, 5, 0, 1, 2);

    auto* col = new QVBoxLayout(this);
    col->addLayout(top);
    col->addWidget(lower);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    col->addLayout(buttons);
    cmdClose->setDefault(true);
    // An auto-default button takes over the Enter key while it has the focus. With that off, Enter
    // still closes the dialog after a copy button was used.
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    // The activated signal comes from the user's choice, not from addItems or setCurrentIndex, so
    // filling the lists in code does not call these handlers.
    connect(cmbGroup, &QComboBox::activated, this, &frmAnchor::cmbGroup_Click);
    for (QComboBox* list : {cmbEvent, cmbAnchor, cmbPos}) connect(list, &QComboBox::activated, this, &frmAnchor::Option_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAnchor::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAnchor::Command2_Click);
    connect(Label5, &LinkLabel::Clicked, this, &frmAnchor::Label5_Click);
    connect(Label6, &LinkLabel::Clicked, this, &frmAnchor::Label6_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &frmAnchor::Timer1_Timer);

    // Opening marks the project changed, whatever is changed after.
    firstComposition_ = true;
    // Setting the offset boxes raises textChanged even from code, and that reaches ApplyAnchor.
    // The flag makes it return before it writes half-loaded values into a record.
    IsLoading = true;
    Constants::IsDirty = true;
    cmbEvent->addItems({QStringLiteral("On Mouse Over"), QStringLiteral("On Mouse Click")});
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        if (node->Key().startsWith(u'I') || !Constants::ElementColl.Contains(node->Key())) continue;
        // groupName takes the name back out of this text, so the " (" between name and header must
        // stay the same in both places.
        if (auto g = std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(node->Key())))
            cmbGroup->addItem(g->GroupName + QStringLiteral(" (") + g->HeaderText() + u')');
    }
    for (QComboBox* list : {cmbAnchor, cmbPos}) {
        list->addItems(Corners::Names());
        // All nine corners show without scrolling.
        list->setMaxVisibleItems(13);
    }
    if (Constants::ElementColl.Contains(QStringLiteral("M0")))
        if (auto main = std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(QStringLiteral("M0"))))
            loadAnchor(main->Anchor);
    // The flag has to be down before ApplyAnchor, which would otherwise return at once and leave
    // both generated boxes empty.
    IsLoading = false;
    ApplyAnchor();
    ShowAnchorExample();
}

void frmAnchor::ShowAnchor() {
    frmAnchor dialog(MainWindowParent());
    ModalForms::ShowModal(dialog);
}

// Fields that are missing or are no corner leave their controls as they are.
void frmAnchor::loadAnchor(const QString& anchor) {
    // With "2,5,-3,8" the group corner becomes 2, the element corner 5, and the offsets -3 and 8.
    // Callers set IsLoading first, since each setText below triggers ApplyAnchor.
    const QStringList f = anchorFields(anchor);
    QComboBox* corners[] = {cmbAnchor, cmbPos};
    for (int i = 0; i < 2 && i < f.size(); ++i) {
        bool ok = false;
        const int corner = f[i].toInt(&ok);
        if (ok && corner >= 0 && corner <= 8) corners[i]->setCurrentIndex(corner);
    }
    // The text passes through the SpinField, which moves the bar to match and replaces a text that
    // is no number in range with "0".
    if (f.size() > 2) txtLeft->setText(f[2]);
    if (f.size() > 3) txtTop->setText(f[3]);
}

// Cuts at the first " (", so a header with brackets of its own does no harm: "Tools (Edit (old))"
// gives "Tools". An empty list gives an empty name.
QString frmAnchor::groupName() const {
    const QString text = cmbGroup->currentText();
    const int cut = text.indexOf(QLatin1String(" ("));
    return cut < 0 ? text : text.left(cut);
}

// The comparison is exact, and where two groups share a name the first in tree order is returned.
// The result is null when no group matches, so callers test it.
std::shared_ptr<GroupRecord> frmAnchor::findGroup(const QString& name) {
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        if (node->Key().startsWith(u'I') || !Constants::ElementColl.Contains(node->Key())) continue;
        auto g = std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(node->Key()));
        if (g && g->GroupName == name) return g;
    }
    return nullptr;
}

void frmAnchor::cmbGroup_Click() {
    if (IsLoading) return;
    IsLoading = true;
    if (auto g = findGroup(groupName())) loadAnchor(g->Anchor);
    IsLoading = false;
    // Must be set before ApplyAnchor, which reads it to flash the id box as well and then clears
    // it.
    groupChanged_ = true;
    ApplyAnchor();
    ShowAnchorExample();
}

// Serves the event list and both corner lists. Offset changes go straight to ApplyAnchor instead,
// because the sketch depends on the corners and not on the offsets.
void frmAnchor::Option_Click() {
    if (IsLoading) return;
    ApplyAnchor();
    ShowAnchorExample();
}

void frmAnchor::paintBox(QLineEdit* box, bool flash) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, flash ? kFlash : kLightBlue);
    p.setColor(QPalette::Text, flash ? QColor(Qt::white) : QApplication::palette().color(QPalette::WindowText));
    box->setPalette(p);
}

void frmAnchor::ApplyAnchor() {
    // Stopping the timer here and starting it again at the end keeps the flash on during quick
    // changes; it ends 100 ms after the last one.
    Timer1->stop();
    if (IsLoading) return;
    const QString menu = Constants::CompiledMenuName.isEmpty() ? QStringLiteral("menu") : Constants::CompiledMenuName;
    const QString name = groupName();
    // The group corner comes first and the element corner second, the order in which loadAnchor
    // reads them back.
    const QString corners =
        QString::number(cmbAnchor->currentIndex()) + u',' + QString::number(cmbPos->currentIndex());
    // The box texts are used as typed, so 2.5 stays 2.5, and a lone "-" stands in the record until
    // Box_Validate turns it into 0.
    const QString offsets = txtLeft->text() + u',' + txtTop->text();
    txtID->setText(QStringLiteral("id=\"orvAnchor-") + menu + u'-' + name + u'"');
    const QString event = cmbEvent->currentIndex() == 0 ? QStringLiteral("onmouseover") : QStringLiteral("onmouseclick");
    // For group Sub1 with no compiled menu name, corners 2 and 5 and offsets -3 and 8, this gives
    // onmouseover="orvShowGroup('menu-Sub1',2,5,-3,8);" and the record gets "2,5,-3,8".
    txtTrigger->setText(event + QStringLiteral("=\"orvShowGroup('") + menu + u'-' + name + QStringLiteral("',") +
                        corners + u',' + offsets + QStringLiteral(");\""));
    if (auto g = findGroup(name)) g->Anchor = corners + u',' + offsets;
    // The composition made while the dialog opens fills the boxes without a flash, since the user
    // has changed nothing yet.
    if (firstComposition_) {
        firstComposition_ = false;
        return;
    }
    paintBox(txtTrigger, true);
    if (groupChanged_) paintBox(txtID, true);
    Timer1->start();
    groupChanged_ = false;
}

// Both boxes go back to light blue, whether or not the id box took part in the flash.
void frmAnchor::Timer1_Timer() {
    paintBox(txtID, false);
    paintBox(txtTrigger, false);
    Timer1->stop();
}

void frmAnchor::ShowAnchorExample() {
    Image1->hide();
    Image2->hide();
    // Placing is worked out in twips: half of the 8 pixel marker is 60, and the 40 by 52 pixel
    // group is 600 by 780.
    const QSizeF half(std::round(Image2->width() * TwipsPerPixel / 2.0), std::round(Image2->height() * TwipsPerPixel / 2.0));
    const QSizeF group(Image1->width() * TwipsPerPixel, Image1->height() * TwipsPerPixel);
    // The element corner is passed before the group corner, the reverse of their order in the
    // Anchor string.
    const Corners::AnchorExample place =
        Corners::PlaceAnchorExample(cmbPos->currentIndex(), cmbAnchor->currentIndex(), half, group);
    // The results are turned back into pixels and rounded to the nearest one. Both labels stay
    // hidden until they are in place, so no mixed position shows.
    Image2->move((place.Marker / TwipsPerPixel).toPoint());
    Image1->move((place.Group / TwipsPerPixel).toPoint());
    Image1->show();
    Image2->show();
}

void frmAnchor::Command1_Click() { CopyTextToClipboard(txtID); }
void frmAnchor::Command2_Click() { CopyTextToClipboard(txtTrigger); }

// The example window is closed for real first, so that it opens afresh over this dialog.
void frmAnchor::Label5_Click() {
    frmLiveExamples::Unload();
    frmLiveExamples::ShowExample(QStringLiteral("LE_group_positioning_option_2.html"), QStringLiteral("Positioning"));
}

void frmAnchor::Label6_Click() { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, 1041, true); }

// A lone "-" is no offset: the record and the code get 0 before the dialog goes.
void frmAnchor::done(int result) {
    // Box_Validate puts "0" into an empty box too, and the text change runs ApplyAnchor, so the
    // record is right before the base class ends the dialog. Boxes that hold a number are left as
    // they are.
    OffsetX->Box_Validate();
    OffsetY->Box_Validate();
    QDialog::done(result);
}

// For a visible dialog the base handler calls reject, which leads to done and a second check. That
// one finds numbers in the boxes and changes nothing.
void frmAnchor::closeEvent(QCloseEvent* e) {
    OffsetX->Box_Validate();
    OffsetY->Box_Validate();
    QDialog::closeEvent(e);
}
