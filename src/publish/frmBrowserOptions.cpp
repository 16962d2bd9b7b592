/*
 * Runs a small frameless panel of preview settings that hides itself when it loses activation.
 * Activation reads the current settings into the controls; a change by the user is written to the
 * shared constants or handed to a main action at once, so there is no OK step. HideOnDeactivate
 * links the handlers: it is off while the panel is being filled or the colour picker is open, and
 * otherwise lets the panel close.
 */
#include "publish/frmBrowserOptions.h"

#include "base/Constants.h"
#include "colour/orvColorPicker.h"
#include "compiler/frmProperties.h"
#include "toolkit/DialogLook.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {
// In twips, like the row positions in the constructor; the right-hand edges of the rows are
// derived from it.
constexpr long PanelWidth = 4800;
} // namespace

frmBrowserOptions* frmBrowserOptions::Instance() {
    if (!FormInstanceSlot<frmBrowserOptions>()) FormInstanceSlot<frmBrowserOptions>() = new frmBrowserOptions(MainWindowParent());
    return FormInstanceSlot<frmBrowserOptions>();
}

bool frmBrowserOptions::IsLoaded() { return !FormInstanceSlot<frmBrowserOptions>().isNull(); }

// Hiding keeps the instance and its encoding list; this call destroys both. Deleting a null
// pointer is harmless, so it may be called when nothing is loaded.
void frmBrowserOptions::Unload() { delete FormInstanceSlot<frmBrowserOptions>().data(); }

frmBrowserOptions::frmBrowserOptions(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), picColor(new QFrame(this)), btnColor(new QToolButton(this)),
      lblColor(new QLabel(QStringLiteral("Background Color"), this)),
      chkRefreshAuto(new QCheckBox(QStringLiteral("Automatically Refresh Preview"), this)),
      chkOptimize(new QCheckBox(this)), lblPosition(new LinkLabel(QStringLiteral("Modify"), this)),
      cmbEncode(new QComboBox(this)), txtEncode(new QLabel(this)), btnCombo(new QToolButton(this)) {
    setObjectName(QStringLiteral("frmBrowserOptions"));
    setWindowTitle(QStringLiteral("Preview Options"));
    SetBackColor(this, 0xBBA69A);
    picColor->setObjectName(QStringLiteral("picColor"));
    picColor->setFrameShape(QFrame::Box);
    picColor->setAutoFillBackground(true);
    picColor->installEventFilter(this);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnColor->setToolTip(QStringLiteral("Background Color"));
    btnColor->setAutoFillBackground(true);
    btnColor->hide();
    lblColor->setObjectName(QStringLiteral("lblColor"));
    chkRefreshAuto->setObjectName(QStringLiteral("chkRefreshAuto"));
    chkOptimize->setObjectName(QStringLiteral("chkOptimize"));
    // The dialog never acts on this box: the setting is changed through "Modify".
    chkOptimize->setEnabled(false);
    auto* optimize = new QLabel(QStringLiteral("Ignore all [Mouse Click] values for faster menu building speed"), this);
    optimize->setObjectName(QStringLiteral("lblOptimize"));
    optimize->setWordWrap(true);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    auto* encoding = new QLabel(QStringLiteral("Encoding:"), this);
    cmbEncode->setObjectName(QStringLiteral("cmbEncode"));
    txtEncode->setObjectName(QStringLiteral("txtEncode"));
    txtEncode->setAutoFillBackground(true);
    txtEncode->setFrameShape(QFrame::StyledPanel);
    txtEncode->installEventFilter(this);
    btnCombo->setObjectName(QStringLiteral("btnCombo"));
    btnCombo->setArrowType(Qt::DownArrow);
    SetBackColor(txtEncode, 0xFFFFFF);

    // Rows in twips: colour row (placed by FixBGColorControls), optimisation,
    // encoding; the list lies under the label that shows its choice.
    const auto X = [this](long twips) { return DialogUnits::ToPixelsX(twips, this); };
    const auto Y = [this](long twips) { return DialogUnits::ToPixelsY(twips, this); };
    const int w = X(PanelWidth), margin = X(120), box = X(240);
    chkRefreshAuto->setGeometry(margin, Y(480), w - 2 * margin, Y(285));
    chkOptimize->setGeometry(margin, Y(840), box, box);
    optimize->setGeometry(margin + box + X(60), Y(800), w - 2 * margin - box - X(60), Y(420));
    lblPosition->setGeometry(margin + box + X(60), Y(1230), X(900), Y(240));
    encoding->setGeometry(margin, Y(1620), X(900), Y(300));
    // In twips the list starts at 120 + 900 = 1020 and is 4800 - 1020 - 120 = 3660 wide. The label
    // takes 3330 of that and the arrow button the last 330, from 4350. The button's width goes
    // through Y as well, which keeps it square in pixels.
    const int listLeft = margin + X(900), listWidth = w - listLeft - margin;
    cmbEncode->setGeometry(listLeft, Y(1590), listWidth, Y(330));
    txtEncode->setGeometry(listLeft, Y(1590), listWidth - Y(330), Y(330));
    btnCombo->setGeometry(listLeft + listWidth - Y(330), Y(1590), Y(330), Y(330));
    // Label and button lie on top of the combo box, which supplies the popup and holds the choice;
    // they must be above it to be seen and clicked.
    txtEncode->raise();
    btnCombo->raise();
    setFixedSize(w, Y(2070));
    FixBGColorControls(false);

    connect(btnColor, &QToolButton::clicked, this, &frmBrowserOptions::btnColor_Click);
    connect(chkRefreshAuto, &QCheckBox::toggled, this, &frmBrowserOptions::chkRefreshAuto_Click);
    connect(lblPosition, &LinkLabel::Clicked, this, &frmBrowserOptions::lblPosition_Click);
    connect(btnCombo, &QToolButton::clicked, cmbEncode, &QComboBox::showPopup);
    connect(cmbEncode, &QComboBox::activated, this, &frmBrowserOptions::cmbEncode_Click);
}

// Lays out the colour row for one of two uses. For the style preview the row moves down from 120
// to 300 twips and the refresh box disappears. The colour button gets the swatch's exact
// rectangle, so it covers the swatch when shown.
void frmBrowserOptions::FixBGColorControls(bool forStylePreview) {
    const auto X = [this](long twips) { return DialogUnits::ToPixelsX(twips, this); };
    const auto Y = [this](long twips) { return DialogUnits::ToPixelsY(twips, this); };
    const int top = Y(forStylePreview ? 300 : 120), margin = X(120), box = X(360);
    picColor->setGeometry(margin, top, box, Y(240));
    btnColor->setGeometry(picColor->geometry());
    lblColor->setGeometry(margin + box + X(120), Y(forStylePreview ? 330 : 150), X(2400), Y(240));
    chkRefreshAuto->setVisible(!forStylePreview);
}

void frmBrowserOptions::showColour(qint32 colour) {
    SetBackColor(picColor, colour);
    SetBackColor(btnColor, colour);
    // btnColor_Click reads the colour back from this property, so it has to change together with
    // the two backgrounds.
    picColor->setProperty("colour", colour);
}

void frmBrowserOptions::Form_Activate() {
    // Setting the refresh box below may emit toggled, and chkRefreshAuto_Click would then hide the
    // panel just as it opens. With the flag off it stores the value and rebuilds the preview but
    // leaves the panel visible.
    HideOnDeactivate = false;
    // A new state of the box counts as a click: stored again, preview rebuilt.
    chkRefreshAuto->setChecked(Constants::AutoRefresh == 1);
    chkOptimize->setChecked(Constants::IgnoreThirdState != 0);
    showColour(Constants::PreviewBGColor);
    HideOnDeactivate = true;
}

void frmBrowserOptions::Form_Deactivate() {
    if (HideOnDeactivate) hide();
}

void frmBrowserOptions::btnColor_Click() {
    // Without this, the panel would vanish as soon as the picker took activation from it.
    HideOnDeactivate = false;
    btnColor->hide();
    // The choice is held in a local variable: if the panel is reactivated as the picker closes,
    // Form_Activate resets the swatch from the stored colour, and showColour below then puts the
    // chosen one back.
    qint32 colour = picColor->property("colour").toInt();
    const bool chosen = PickColorAtCursor(colour);
    // Restored before the test, so a cancelled pick also leaves a panel that hides normally; it
    // just stays open with its old colour.
    HideOnDeactivate = true;
    if (!chosen) return;
    showColour(colour);
    Constants::PreviewBGColor = colour;
    if (MainHost()) {
        MainHost()->CreatePreviewFile();
        MainHost()->CreateStylePreviewFile();
    }
    hide();
}

// Runs for the user's clicks and for a state change made by Form_Activate; HideOnDeactivate tells
// the two apart.
void frmBrowserOptions::chkRefreshAuto_Click() {
    Constants::AutoRefresh = chkRefreshAuto->isChecked() ? 1 : 0;
    if (MainHost()) MainHost()->CreatePreviewFile();
    if (HideOnDeactivate) hide();
}

// Connected to activated, which Qt emits for a choice by the user and not for setCurrentIndex.
// Filling or presetting the list therefore does not run the action.
void frmBrowserOptions::cmbEncode_Click() {
    if (NoExecutionCode) return;
    MainActions::Run(QStringLiteral("EncodeChanged"));
    // Read after the action, so the label shows whichever entry is current by then.
    txtEncode->setText(EncodeText());
    hide();
}

// Qt selects the first entry added to an empty list, moving the index from -1 to 0. Putting the
// old index back keeps "nothing chosen" until a choice is really made.
void frmBrowserOptions::AddEncoding(const QString& description) {
    const int selected = cmbEncode->currentIndex();
    cmbEncode->addItem(description);
    cmbEncode->setCurrentIndex(selected);
}

QString frmBrowserOptions::EncodeText() const { return cmbEncode->currentIndex() < 0 ? QString() : cmbEncode->currentText(); }

// The match is exact, including case. An unknown description leaves the earlier choice in place.
void frmBrowserOptions::SetEncodeText(const QString& description) {
    const int i = cmbEncode->findText(description, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) cmbEncode->setCurrentIndex(i);
}

void frmBrowserOptions::lblPosition_Click() {
    frmProperties* properties = frmProperties::Load();
    properties->actionToDo.clear();
    hide();
    // Selected before the modal call, so that the window opens on this node. A setting changed
    // there reaches the disabled box at the next Form_Activate.
    properties->SelectNode(QStringLiteral("A33"));
    ModalForms::ShowModal(*properties);
}

// The panel's own handling comes first, then QDialog still gets the event.
bool frmBrowserOptions::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate) Form_Deactivate();
    return QDialog::event(e);
}

void frmBrowserOptions::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Where the window system does not activate a tool window on showing,
    // the panel still shows the current settings.
    if (!isActiveWindow()) Form_Activate();
}

bool frmBrowserOptions::eventFilter(QObject* watched, QEvent* e) {
    // The colour button shows while the pointer is over the swatch.
    if (watched == picColor && e->type() == QEvent::Enter) btnColor->show();
    // The label hides the list box beneath it, so a click on the label has to open the popup
    // itself.
    if (watched == txtEncode && e->type() == QEvent::MouseButtonRelease && !NoExecutionCode) cmbEncode->showPopup();
    return QDialog::eventFilter(watched, e);
}

void frmBrowserOptions::keyPressEvent(QKeyEvent* e) {
    // Hides directly instead of letting QDialog reject, so Escape sends no finished or rejected
    // signal.
    if (e->key() == Qt::Key_Escape) return hide();
    QDialog::keyPressEvent(e);
}
