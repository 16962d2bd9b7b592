/*
 * Edits a border as the text "none" or as colour, style and width, with the three input controls
 * as the working state. The constructor fills them from Constants::PropertyValue through
 * ReadStartingValue, and Initialize binds the grid only after that. A change runs the control's
 * handler, which may correct this or another control and so set off further handlers, and ends in
 * ApplyValue, which composes the text anew and calls WriteBack. IsLoading holds back the colour
 * and style handlers during filling, but not the width handler. The style "none" and the width 0
 * stand for the same state, and the handlers keep the two in step.
 */
#include "dialogs/frmBorder.h"
#include "dialogs/PropertyDialogs.h"

#include "toolkit/HelpTopics.h"
#include "base/Conversions.h"
#include "base/HelpService.h"
#include "colour/orvColorPicker.h"
#include "dialogs/ColourBoxKeys.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/SpinField.h"
#include "grids/orvImageList.h"
#include "toolkit/DialogLook.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/frmTooltip.h"
#include "toolkit/WindowHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Colours are packed with red in the lowest byte: 0xE3EFFA is blue E3, green EF, red FA. setSwatch
// and the picker use the same packing.
constexpr qint32 kGroupBack = 0xE3EFFA;  // RGB(250, 239, 227)
constexpr qint32 kItemBack = 0xFFECE3;   // RGB(227, 236, 255)
// Divided by the twips per pixel to get the swatch's side: at 15 twips per pixel it is 18 pixels.
constexpr int kSwatchTwips = 270;
const QString kNone = QStringLiteral("none");
// The position of a style also picks its picture in the constructor, and its text serves as the
// key for selectStyle and as the word written into the value. New styles therefore need a picture
// at the same place.
const QStringList kStyles = {QStringLiteral("none"), QStringLiteral("solid"), QStringLiteral("outset"),
                             QStringLiteral("inset")};

// One handler shared by all border dialogs, empty until SetHintHandler fills it. As a local static
// it is created at first use, whatever the start-up order.
frmBorder::HintHandler& hintHandler() {
    static frmBorder::HintHandler h;
    return h;
}

// The pieces of a starting value.  The exact form, "#" + six characters +
// ", " + one of the styles + ", " + width, is read by position; anything else
// is read as well as it goes: its pieces split at commas and blanks, a colour
// only when it is hexadecimal, an unknown style as "solid", a missing width
// as "1".
struct BorderParts {
    QString Colour;
    QString Style;
    QString Width;
};

BorderParts readBorderValue(const QString& value) {
    // "#FF0000, solid, 2" gives "FF0000", "solid" and "2". The six characters are not checked for
    // being hexadecimal here; ReadStartingValue does that for the swatch.
    static const QRegularExpression exact(QStringLiteral("^#(.{6}), ([^,]*), (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = exact.match(value);
    // The style is compared with its case here, so "#FF0000, Solid, 2" goes on to the loose
    // reading, which lowers it to "solid".
    if (m.hasMatch() && kStyles.contains(m.captured(2))) return {m.captured(1), m.captured(2), m.captured(3)};

    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList pieces = value.split(separators, Qt::SkipEmptyParts);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,6}$"));
    // These stay in place for whatever the loop does not find; a piece that fits nothing is
    // skipped.
    BorderParts parts{QStringLiteral("000000"), QStringLiteral("solid"), QStringLiteral("1")};
    // The order of the pieces does not matter, and a later piece of the same kind replaces an
    // earlier one. "2 dashed #F00" gives colour "F00", style "solid" and width "2". A colour needs
    // its "#", since digits alone are read as a width.
    for (const QString& piece : pieces) {
        const QString bare = piece.startsWith(u'#') ? piece.mid(1) : piece;
        double n = 0;
        if (kStyles.contains(piece.toLower()) && piece.toLower() != kNone)
            parts.Style = piece.toLower();
        else if (piece.startsWith(u'#') && hex.match(bare).hasMatch())
            parts.Colour = bare;
        else if (Conv::TryParseNumber(piece, n))
            parts.Width = piece;
    }
    return parts;
}

QPixmap infoPicture() {
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x50, 0xA0), 1));
    p.setBrush(QColor(0x40, 0x80, 0xE0));
    p.drawEllipse(1, 1, 16, 16);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, QStringLiteral("i"));
    return pm;
}

} // namespace

frmBorder::frmBorder()
    : PropertyDialog(QLatin1String(FormName)), lblStyle(new QLabel(QStringLiteral("Border Style:"), this)),
      lstBorder(new QComboBox(this)), Label1(new QLabel(QStringLiteral("Border Color: #"), this)),
      txtColor(new QLineEdit(this)), picColor(new QLabel(this)), btnColor(new QToolButton(this)),
      Label2(new QLabel(QStringLiteral("Border Width:"), this)), txtWidth(new QLineEdit(this)),
      scrollLeft(new QScrollBar(Qt::Vertical, this)), Picture1(new QLabel(this)) {
    // Stays set until ReadStartingValue ends, so filling the colour box and choosing the style do
    // not apply half a value.
    IsLoading = true;
    PropertyDialogs::PropertyDialogOpen = true;
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    lstBorder->setObjectName(QStringLiteral("lstBorder"));
    Label1->setObjectName(QStringLiteral("Label1"));
    txtColor->setObjectName(QStringLiteral("txtColor"));
    picColor->setObjectName(QStringLiteral("picColor"));
    btnColor->setObjectName(QStringLiteral("btnColor"));
    Label2->setObjectName(QStringLiteral("Label2"));
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    scrollLeft->setObjectName(QStringLiteral("scrollLeft"));
    Picture1->setObjectName(QStringLiteral("Picture1"));

    // The style list shows the border pictures on its own background.
    orvImageList shown = orvImageList::BorderStyles();
    const QColor base = lstBorder->palette().color(QPalette::Base);
    // Packs the colour with red in the lowest byte, as the constants above have it.
    shown.SetBackColor(qint32(base.red() | (base.green() << 8) | (base.blue() << 16)));
    // ListImages counts from 1, the style list from 0. The third argument is the item data that
    // selectStyle searches.
    for (int i = 0; i < kStyles.size(); ++i) lstBorder->addItem(QIcon(shown.ListImages(i + 1)), kStyles[i], kStyles[i]);

    // Seven characters leave room for a pasted "#FF0000"; txtColor_Change takes the "#" off again.
    txtColor->setMaxLength(7);
    ColourBoxKeys::Install(txtColor);
    // At least 1, so that the division below cannot be by zero.
    const int tpp = qMax<int>(1, Constants::TwipsPerPixelX);
    const int side = kSwatchTwips / tpp;
    for (QWidget* s : {static_cast<QWidget*>(picColor), static_cast<QWidget*>(btnColor)}) s->setFixedSize(side, side);
    picColor->setAutoFillBackground(true);
    picColor->setFrameShape(QFrame::Box);
    // Without tracking, mouse moves arrive only while a button is held, and hovering would not
    // bring up the picker button.
    picColor->setMouseTracking(true);
    picColor->installEventFilter(this);
    btnColor->setAutoRaise(false);
    btnColor->setCursor(Qt::PointingHandCursor);
    btnColor->setToolTip(QStringLiteral("Pick a color"));
    btnColor->hide();

    // Zero has to stay within the range, because width_Change turns it into the style "none".
    SpinField::Policy width;
    width.Min = 0;
    width.Max = 50;
    width.MaxLength = 2;
    width.CheckOnLeave = true;
    width.RejectText = width.EmptyKeyText = width.LeaveText = QStringLiteral("1");
    Width = new SpinField(txtWidth, scrollLeft, width, [this] { width_Change(); }, this);

    Picture1->setPixmap(infoPicture());
    Picture1->setToolTip(
        QStringLiteral("The <Distance Between Items> property found in Group properties also yields a solid border effect"));
    Picture1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter turns the mouse release into Picture1_Click.
    Picture1->installEventFilter(this);
    Picture1->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblStyle, 0, 0);
    grid->addWidget(lstBorder, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 0);
    auto* colourRow = new QHBoxLayout;
    colourRow->setSpacing(4);
    colourRow->addWidget(txtColor);
    // The picker button lies exactly over the swatch; hovering the swatch shows it.
    auto* swatchPlace = new QWidget(this);
    swatchPlace->setFixedSize(side, side);
    picColor->setParent(swatchPlace);
    btnColor->setParent(swatchPlace);
    picColor->move(0, 0);
    btnColor->move(0, 0);
    colourRow->addWidget(swatchPlace);
    grid->addLayout(colourRow, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Width->Pair(this), 2, 1, Qt::AlignLeft);
    grid->addWidget(Picture1, 2, 2, Qt::AlignRight | Qt::AlignVCenter);
    txtColor->setFixedWidth(txtColor->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDD")) + 12);
    // Lets mouseMoveEvent run without a pressed button, which is what hides the picker button
    // again.
    setMouseTracking(true);
    SetBackColor(this, kGroupBack);

    // The activated signal comes only from the user's choice. Code that calls selectStyle has to
    // call lstBorder_Click itself where its effects are wanted.
    connect(lstBorder, &QComboBox::activated, this, [this] { lstBorder_Click(); });
    connect(txtColor, &QLineEdit::textChanged, this, [this] { txtColor_Change(); });
    connect(btnColor, &QToolButton::clicked, this, [this] { btnColor_Click(); });
    txtColor->installEventFilter(this);

    // Comes after the connections, because the filling relies on the handlers, for instance to
    // turn a width of 0 into "none".
    ReadStartingValue();
    adjustSize();
}

frmBorder::~frmBorder() {
    // A newer border dialog may be loaded already; the flag is its now.
    if (!PropertyDialogs::Find(QLatin1String(FormName))) PropertyDialogs::PropertyDialogOpen = false;
}

void frmBorder::closeEvent(QCloseEvent* e) {
    // The base class decides first, since a refused close leaves the dialog loaded and the flag
    // has to stay set.
    PropertyDialog::closeEvent(e);
    // Unloaded: the grids follow the mouse again.
    if (e->isAccepted()) PropertyDialogs::PropertyDialogOpen = false;
}

frmBorder* frmBorder::Open(QWidget* button, const QString& cellText, bool isItem, quintptr callerHwnd) {
    // Has to be set before Instance, since a newly created dialog reads it in its constructor.
    Constants::PropertyValue = cellText.trimmed();
    // Looked up before Instance creates a dialog; afterwards an old and a new one could not be
    // told apart.
    auto* open = dynamic_cast<frmBorder*>(PropertyDialogs::Find(QLatin1String(FormName)));
    frmBorder* dialog = PropertyDialogs::Instance<frmBorder>(QLatin1String(FormName));
    if (open) {
        // Still open from another cell: the new cell's value is read as a new
        // window would read it, unbound, so that nothing is written back.
        dialog->TargetGrid = nullptr;
        dialog->ReadStartingValue();
    }
    APIsConstants::PositionFormNearWindow(button, dialog);
    // Binding comes after the reading, so the grid is not written to while the controls are being
    // filled.
    dialog->Initialize(isItem, callerHwnd);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void frmBorder::ReadStartingValue() {
    IsLoading = true;
    // The controls as a new window has them.
    selectStyle(QString());
    txtColor->clear();
    txtWidth->clear();
    SetInputLook(txtColor, true);
    SetInputLook(txtWidth, true);
    scrollLeft->setEnabled(true);
    btnColor->hide();
    picColor->show();
    const QString value = Constants::PropertyValue;
    if (value.trimmed().isEmpty() || value == kNone) {
        selectStyle(kNone);
        // Called by hand because selectStyle emits no activated signal; it greys the colour and
        // width boxes. IsLoading keeps it from applying.
        lstBorder_Click();
        picColor->hide();
    } else {
        const BorderParts parts = readBorderValue(value);
        txtColor->setText(parts.Colour);
        // Style and colour have to be in place before the width. For "#FF0000, solid, 0" the width
        // handler changes "solid" to "none"; set afterwards, the style would undo that.
        selectStyle(parts.Style);
        // The width box's handler does not wait for the loading to end: a
        // width of 0 turns the style to "none" and PropertyValue follows.
        txtWidth->setText(parts.Width);
        picColor->show();
        const QString colour = txtColor->text();
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        // txtColor_Change leaves the swatch alone while loading, so it is coloured here. Anything
        // but six hexadecimal digits, such as "F00", shows as black.
        setSwatch(hex.match(colour).hasMatch() ? APIsConstants::HexToColor(colour) : 0);
    }
    IsLoading = false;
}

void frmBorder::setLook(bool isItem) {
    SetBackColor(this, isItem ? kItemBack : kGroupBack);
    Picture1->setVisible(isItem);
    HelpContextID = isItem ? 1430 : 1260;
}

// Binding alone writes nothing; the grid gets a text with the next change of a control.
void frmBorder::Initialize(bool isItem, quintptr callerHwnd) {
    setLook(isItem);
    using G = PropertyDialogBinding::Grid;
    TargetGrid = PropertyDialogBinding::BindByHandle(
        callerHwnd, {G::MainItem, G::MainMenu, G::MainSubmenu, G::HeaderFooterItem, G::StyleGroup, G::StyleItem});
}

// A key that is not in the list gives -1 and so no selection, which ReadStartingValue uses to
// blank the list.
void frmBorder::selectStyle(const QString& key) {
    const int i = lstBorder->findData(key);
    lstBorder->setCurrentIndex(i);
}

// The button lies over the swatch, so both take the colour, and swatch_ keeps it as the starting
// colour for the picker.
void frmBorder::setSwatch(qint32 colour) {
    swatch_ = colour;
    SetBackColor(picColor, colour);
    SetBackColor(btnColor, colour);
    btnColor->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #404040; }")
                                .arg(ColorOf(colour).name()));
}

void frmBorder::ApplyValue() {
    // Called while loading too: with no grid bound yet only PropertyValue
    // takes the composed text.
    const QString w = txtWidth->text();
    // The width is compared as text, so "00" would not count as zero here; width_Change rewrites
    // such a text to "0".
    if (lstBorder->currentText() == kNone || w == QLatin1String("0")) {
        Constants::PropertyValue = kNone;
    } else {
        QString colour = txtColor->text();
        APIsConstants::NormalizeHtmlColor(colour);
        // Colour "FF0000", style "solid" and width "2" become "#FF0000, solid, 2". Only the local
        // copy is normalised; the box keeps what was typed.
        Constants::PropertyValue = colour + QStringLiteral(", ") + lstBorder->currentText() + QStringLiteral(", ") + w;
    }
    WriteBack(Constants::PropertyValue);
}

void frmBorder::lstBorder_Click() {
    const bool none = lstBorder->currentText() == kNone;
    scrollLeft->setEnabled(!none);
    SetInputLook(txtWidth, !none);
    SetInputLook(txtColor, !none);
    picColor->setVisible(!none);
    if (none) btnColor->hide();
    if (!none) {
        if (txtColor->text().isEmpty()) txtColor->setText(QStringLiteral("000000"));
        // A width of 0 has to go when a real style is chosen, or ApplyValue would compose "none"
        // again. Outside loading, setting these texts already applies the value through their own
        // handlers.
        if (txtWidth->text() == QLatin1String("0") || txtWidth->text().isEmpty()) txtWidth->setText(QStringLiteral("1"));
    }
    if (!IsLoading) ApplyValue();
}

void frmBorder::width_Change() {
    double n = 0;
    if (Conv::TryParseNumber(txtWidth->text(), n) && n == 0) {
        selectStyle(kNone);
        lstBorder_Click();
        // Turns a text like "00" into "0". The change runs this handler once more, and there the
        // same text is set again, which signals nothing, so the recursion ends.
        txtWidth->setText(QStringLiteral("0"));
    }
    ApplyValue();
}

void frmBorder::txtColor_Change() {
    const QString text = txtColor->text();
    // An emptied box applies nothing, so a user can clear it and type afresh.
    if (text.isEmpty()) return;
    // Each correction changes the text, which runs this handler first.
    if (text.startsWith(u'#')) {
        // "#00FF00" becomes "00FF00", and the nested run applies it and colours the swatch. Going
        // on here would do that work twice.
        txtColor->setText(text.mid(1));  // that run did the rest
        return;
    }
    // Seven characters without "#" are no colour; the text is dropped, not cut to six.
    if (text.size() > 6) txtColor->clear();
    if (IsLoading) return;
    ApplyValue();
    QString c = txtColor->text();
    APIsConstants::NormalizeHtmlColor(c);
    // Takes off the leading "#" that the normalised colour carries.
    setSwatch(APIsConstants::HexToColor(c.mid(1)));
}

void frmBorder::txtColor_Validate() {
    QString c = txtColor->text();
    if (c.startsWith(u'#')) c = c.mid(1);
    APIsConstants::NormalizeHtmlColor(c);
    // Puts the normalised colour into the box itself. If that changes the text, txtColor_Change
    // applies it; if not, nothing is written.
    txtColor->setText(c.mid(1));
}

void frmBorder::btnColor_Click() {
    btnColor->hide();
    qint32 colour = swatch_;
    // The picker starts from the swatch's colour. When it returns false the box stays as it is;
    // otherwise setting the text lets txtColor_Change do the rest.
    if (!PickColorAtCursor(colour)) return;
    txtColor->setText(APIsConstants::ColorToHex(colour));
}

QString frmBorder::HintText() const {
    QString text = Picture1->toolTip();
    return text.replace(QStringLiteral("Group"), QStringLiteral("\r\nGroup"));
}

void frmBorder::SetHintHandler(HintHandler handler) { hintHandler() = std::move(handler); }

void frmBorder::Picture1_Click() {
    // The picture shows only for an item's border, so a direct call for a group's does nothing.
    if (!Picture1->isVisible()) return;
    const QPoint pointer = QCursor::pos();
    if (hintHandler()) {
        hintHandler()(HintText(), pointer);
        return;
    }
    // The hint window, its bottom-left corner at the pointer.
    frmTooltip::ShowHint(QString(HintText()).remove(u'\r'), this);
}

bool frmBorder::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picColor && e->type() == QEvent::MouseMove && picColor->isVisible()) {
        // Raised above the swatch, so the click that follows lands on the button.
        btnColor->show();
        btnColor->raise();
    } else if (watched == Picture1 && e->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Picture1_Click();
        return true;
    } else if (watched == txtColor && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Switching windows or opening a popup, such as the box's context menu, is not leaving the
        // box; a half-typed colour must not be completed then.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) txtColor_Validate();
    }
    return PropertyDialog::eventFilter(watched, e);
}

void frmBorder::mouseMoveEvent(QMouseEvent* e) {
    // Over the window's background the picker button gives way to the swatch.
    btnColor->hide();
    PropertyDialog::mouseMoveEvent(e);
}

void frmBorder::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, HelpContextID);
        return;
    }
    PropertyDialog::keyPressEvent(e);
}
