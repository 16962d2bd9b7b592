/*
 * Edits a separator's settings and writes them as one comma-separated text whenever a control
 * changes. The constructor sets default values, lays the parts of Constants::PropertyValue over
 * them and holds IsLoading meanwhile, so that the handlers it sets off update the look without
 * writing. Later changes run through the tick box handlers, the two SpinField callbacks or
 * ColorBox_Change, and all of these end in ApplyValue. The colour boxes also pass through
 * eventFilter, which controls what can be typed and tidies the text when the focus leaves.
 */
#include "dialogs/frmSeparator.h"
#include "dialogs/PropertyDialogs.h"

#include "dialogs/ColourBoxKeys.h"

#include "toolkit/PropertyValue.h"
#include "toolkit/SettingsPages.h"
#include "base/OrvError.h"
#include "colour/orvColorPicker.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/SpinField.h"
#include "toolkit/DialogLook.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The colour of a box's text, black when the text is not one.
qint32 colourOf(const QString& hex) {
    // ColorBox_Change comes here while the user is still typing, so a half-finished colour is an
    // ordinary case and must not let the exception out.
    try {
        return HexToColor(hex);
    } catch (const OrvError&) {
        return 0;
    }
}

// Hands back the same label, so it can be named inside the constructor's initializer list.
QLabel* named(QLabel* l, const char* name) {
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

frmSeparator::frmSeparator()
    : PropertyDialog(QLatin1String(FormName)), chkSep(new QCheckBox(QStringLiteral("Has Separator"), this)),
      txtWidth(new QLineEdit(this)), scrollWidth(new QScrollBar(Qt::Vertical, this)), txtColor(new QLineEdit(this)),
      chkShadow(new QCheckBox(QStringLiteral("Shadow Color #"), this)), txtShadow(new QLineEdit(this)),
      txtMargin(new QLineEdit(this)), ScrollMargin(new QScrollBar(Qt::Vertical, this)),
      lblWidth(named(new QLabel(QStringLiteral("Separator Width   %"), this), "lblWidth")),
      lblColor(named(new QLabel(QStringLiteral("Separator Color"), this), "lblColor")),
      lblMargin(named(new QLabel(QStringLiteral("Separator Margin"), this), "lblMargin")),
      lblPx(named(new QLabel(QStringLiteral("px"), this), "lblPx")) {
    // Stays set until the end of the constructor. The setText and setChecked calls below fire the
    // connected handlers, and without the flag these would write half-loaded values to the grid.
    IsLoading = true;
    PropertyDialogs::PropertyDialogOpen = true;
    chkSep->setObjectName(QStringLiteral("chkSep"));
    chkShadow->setObjectName(QStringLiteral("chkShadow"));
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    scrollWidth->setObjectName(QStringLiteral("scrollWidth"));
    txtColor->setObjectName(QStringLiteral("txtColor"));
    txtShadow->setObjectName(QStringLiteral("txtShadow"));
    txtMargin->setObjectName(QStringLiteral("txtMargin"));
    ScrollMargin->setObjectName(QStringLiteral("ScrollMargin"));

    SpinField::Policy width;
    width.Min = 0;
    width.Max = 101;
    width.MaxLength = 3;
    width.CheckOnLeave = true;
    width.LeaveText = width.RejectText = QStringLiteral("1");
    width.EmptyKeyText = QStringLiteral("100");
    // The margin starts as a copy, so the leave, reject and empty-key texts set above hold for
    // both fields. Settings meant for the width alone must come after this line.
    SpinField::Policy margin = width;
    margin.Max = 100;
    margin.MaxLength = 2;
    Width = new SpinField(txtWidth, scrollWidth, width, [this] { ApplyValue(); }, this);
    Margin = new SpinField(txtMargin, ScrollMargin, margin, [this] { ApplyValue(); }, this);

    const QSize swatch(18, 18);
    // The pick buttons are handed back through the last argument, so these calls must come before
    // anything that uses btnColor or btnShadow.
    picColor = SettingsPages::MakeColorSwatch(this, this, swatch, btnColor);
    picShadow = SettingsPages::MakeColorSwatch(this, this, swatch, btnShadow);
    picShadow->setObjectName(QStringLiteral("picShadow"));
    btnShadow->setObjectName(QStringLiteral("btnShadow"));
    const int colourWidth = txtColor->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12;
    for (QLineEdit* box : {txtColor, txtShadow}) {
        // Seven places hold "#" and six digits. With six, a pasted "#808080" would be cut to
        // "#80808" before ColorBox_Change could strip the sign.
        box->setMaxLength(7);
        box->setFixedWidth(colourWidth);
        box->installEventFilter(this);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(chkSep, 0, 0, 1, 4);
    grid->addWidget(lblWidth, 1, 0);
    grid->addWidget(Width->Pair(this), 1, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblColor, 2, 0);
    auto* colourRow = new QHBoxLayout;
    colourRow->setSpacing(4);
    colourRow->addWidget(new QLabel(QStringLiteral("#"), this));
    colourRow->addWidget(txtColor);
    colourRow->addWidget(picColor);
    grid->addLayout(colourRow, 2, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(chkShadow, 3, 0);
    auto* shadowRow = new QHBoxLayout;
    shadowRow->setSpacing(4);
    shadowRow->addWidget(txtShadow);
    shadowRow->addWidget(picShadow);
    grid->addLayout(shadowRow, 3, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(lblMargin, 4, 0);
    grid->addWidget(Margin->Pair(this), 4, 1, Qt::AlignLeft);
    grid->addWidget(lblPx, 4, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    auto* col = new QVBoxLayout(this);
    col->addLayout(grid);
    auto* note = new QLabel(QStringLiteral("Note:"), this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    col->addWidget(note);
    col->addWidget(WrappedLabel(QStringLiteral("The separator uses the Background of the Group it belongs to."), this));
    // Makes move events arrive without a pressed button; mouseMoveEvent needs them to hide the
    // pick buttons.
    setMouseTracking(true);

    connect(chkSep, &QCheckBox::toggled, this, &frmSeparator::chkSep_Click);
    connect(chkShadow, &QCheckBox::toggled, this, &frmSeparator::chkShadow_Click);
    connect(txtColor, &QLineEdit::textChanged, this, [this] { ColorBox_Change(txtColor); });
    connect(txtShadow, &QLineEdit::textChanged, this, [this] { ColorBox_Change(txtShadow); });
    connect(btnColor, &orvButton::Click, this, &frmSeparator::btnColor_Click);
    connect(btnShadow, &orvButton::Click, this, &frmSeparator::btnShadow_Click);

    // The opening values, then the starting value over them.
    txtWidth->setText(QStringLiteral("90"));
    txtColor->setText(QStringLiteral("808080"));
    txtShadow->setText(QStringLiteral("C0C0C0"));
    txtMargin->setText(QStringLiteral("3"));
    // "Yes, 90, #808080, , 3" gives five parts: "Yes", "90", "#808080", an empty one and "3". "No"
    // gives one, so the defaults stay in the boxes and chkSep stays unticked. The first part is
    // not examined: two or more parts count as a separator.
    const QStringList parts = Constants::PropertyValue.split(QStringLiteral(", "));
    if (parts.size() >= 2) {
        chkSep->setChecked(true);
        txtWidth->setText(parts[1]);
        if (parts.size() > 2) {
            txtColor->setText(parts[2].mid(1));
            paintSwatch(txtColor, colourOf(parts[2].mid(1)));
        }
        // An empty shadow place means no shadow; the box then keeps C0C0C0 for when the user ticks
        // it.
        if (parts.size() > 3 && !parts[3].mid(1).isEmpty()) {
            chkShadow->setChecked(true);
            txtShadow->setText(parts[3].mid(1));
            paintSwatch(txtShadow, colourOf(parts[3].mid(1)));
        }
        if (parts.size() > 4) txtMargin->setText(parts[4]);
    }
    // Called directly because toggled fires just on a change: for "No" the box was never ticked,
    // and the fields would otherwise look enabled. IsLoading is still set, so nothing is written.
    chkSep_Click();
    IsLoading = false;
    adjustSize();
}

frmSeparator::~frmSeparator() { PropertyDialogs::PropertyDialogOpen = false; }

void frmSeparator::closeEvent(QCloseEvent* e) {
    PropertyDialog::closeEvent(e);
    // Clears the flag as soon as the close is accepted, as the object may outlive its window; the
    // destructor covers the case where no close event came.
    if (e->isAccepted()) PropertyDialogs::PropertyDialogOpen = false;
}

void frmSeparator::Initialize() {
    TargetGrid = PropertyDialogBinding::BindFixed(PropertyDialogBinding::Grid::MainItem);
}

void frmSeparator::chkSep_Click() {
    const bool on = chkSep->isChecked();
    for (QLineEdit* box : {txtWidth, txtMargin, txtColor, txtShadow}) SetInputLook(box, on);
    for (QWidget* w : std::initializer_list<QWidget*>{chkShadow, scrollWidth, ScrollMargin}) w->setEnabled(on);
    picColor->setVisible(on);
    picShadow->setVisible(on);
    // The labels are recoloured through their palettes and not disabled, so they just look greyed.
    const QColor text = on ? QApplication::palette().color(QPalette::WindowText)
                           : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    for (QLabel* l : {lblWidth, lblColor, lblMargin, lblPx}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, text);
        l->setPalette(p);
    }
    // Must follow the loops above: they switch the shadow box and swatch on together with the
    // rest, and this takes them back if the shadow is unticked. With the separator off it is
    // skipped, so the shadow fields stay off whatever their own tick says.
    if (on) chkShadow_Click();
    ApplyValue();
}

void frmSeparator::chkShadow_Click() {
    const bool on = chkShadow->isChecked();
    SetInputLook(txtShadow, on);
    picShadow->setVisible(on);
    ApplyValue();
}

// Colours the swatch and its pick button alike. The button's colour matters beyond its look, since
// pick starts the colour chooser from it.
void frmSeparator::paintSwatch(QLineEdit* box, qint32 color) {
    const bool colour = box == txtColor;
    SetBackColor(colour ? picColor : picShadow, color);
    (colour ? btnColor : btnShadow)->setBackColor(color);
}

void frmSeparator::ColorBox_Change(QLineEdit* box) {
    const QString text = box->text();
    // An emptied box writes nothing, so the grid keeps its last value while the user retypes.
    if (text.isEmpty()) return;
    // A pasted "#" goes; the change that follows does the rest.
    if (text.startsWith(u'#')) {
        box->setText(text.mid(1));
        return;
    }
    // The seventh place is meant for "#" alone, so seven characters without it empty the box. The
    // nested change that clear sets off returns at the check above.
    if (text.size() > 6) box->clear();
    ApplyValue();
    // Normalises a copy, so the swatch can follow the typing while the user's text stays as it is;
    // ColorBox_Validate puts the normalised form into the box later.
    QString colour = box->text();
    NormalizeHtmlColor(colour);
    paintSwatch(box, colourOf(colour.mid(1)));
}

void frmSeparator::ColorBox_Validate(QLineEdit* box) {
    QString colour = box->text();
    NormalizeHtmlColor(colour);
    // If this alters the text, textChanged leads back to ColorBox_Change, which writes the tidied
    // colour to the grid.
    box->setText(colour.mid(1));
}

QString frmSeparator::ColorKeyText(int key, Qt::KeyboardModifiers modifiers, const QString& typed) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Has to come before the next test, whose Ctrl+A to Ctrl+Z range includes C and V: copy and
    // paste are left to the box, while Ctrl+Z enters "F".
    if (key == Qt::Key_Backspace || (ctrl && (key == Qt::Key_C || key == Qt::Key_V))) return {};
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z))
        return QStringLiteral("F");
    // Keys without printable text, such as the arrows, go to the box untouched.
    if (typed.isEmpty() || !typed.at(0).isPrint()) return {};
    const QChar entered = ColourBoxKeys::Typed(typed.at(0));
    // A null character means that the typed one needs no replacement.
    return entered.isNull() ? typed : QString(entered);
}

void frmSeparator::pick(QLineEdit* box, orvButton* button) {
    button->hide();
    qint32 colour = button->BackColor();
    // A cancelled choice leaves text and swatch as they were.
    if (!PickColorAtCursor(colour)) return;
    // The new text sets off ColorBox_Change, which writes the value and repaints the swatch, so
    // neither is done here.
    box->setText(ColorToHex(colour));
    box->setFocus();
}

void frmSeparator::btnColor_Click() { pick(txtColor, btnColor); }
void frmSeparator::btnShadow_Click() { pick(txtShadow, btnShadow); }

bool frmSeparator::eventFilter(QObject* watched, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == txtColor || box == txtShadow) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Escape goes on to the base class and is not turned into text.
            if (k->key() != Qt::Key_Escape) {
                const QString entered = ColorKeyText(k->key(), k->modifiers(), k->text());
                if (!entered.isEmpty()) {
                    // insert replaces a selection and respects the length limit, as typing would.
                    // Returning true keeps the box from entering the key a second time.
                    box->insert(entered);
                    return true;
                }
            }
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another window or opening the context menu is not leaving the box, so
            // an unfinished colour is not rewritten then.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) ColorBox_Validate(box);
        }
    } else if (e->type() == QEvent::MouseMove && (watched == picColor || watched == picShadow)) {
        (watched == picColor ? btnColor : btnShadow)->show();
    } else if (e->type() == QEvent::MouseButtonPress && watched == picShadow) {
        btnShadow->hide();
    }
    return PropertyDialog::eventFilter(watched, e);
}

void frmSeparator::mouseMoveEvent(QMouseEvent* e) {
    // Over the dialog's own surface both pick buttons go.
    btnColor->hide();
    btnShadow->hide();
    PropertyDialog::mouseMoveEvent(e);
}

// Width 90, colour 808080, no shadow and margin 3 give "Yes, 90, #808080, , 3"; with shadow C0C0C0
// the fourth part is "#C0C0C0". The shadow's place is kept even when empty, because the
// constructor finds the margin by its position. Unticking the separator writes "No", but the boxes
// keep their contents, so ticking it again brings the old values back.
void frmSeparator::ApplyValue() {
    if (IsLoading) return;
    if (chkSep->isChecked()) {
        const QString shadow = chkShadow->isChecked() ? QStringLiteral(", #") + txtShadow->text() : QStringLiteral(", ");
        Constants::PropertyValue = QStringLiteral("Yes, ") + txtWidth->text() + QStringLiteral(", #") +
                                   txtColor->text() + shadow + QStringLiteral(", ") + txtMargin->text();
    } else {
        Constants::PropertyValue = QStringLiteral("No");
    }
    WriteBack(Constants::PropertyValue);
}
