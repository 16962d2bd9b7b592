/*
 * Edits a font size in one of three forms: a number with a unit ("12px"), a percentage ("150%") or
 * a keyword ("medium"). The checked radio button decides which controls count. ReadStartingValue
 * sorts Constants::PropertyValue into one of the forms and sets the button and its inputs. Later
 * changes reach ApplyValue, which first asks MayApply, then composes the text for the checked form
 * and calls WriteBack. IsLoading is set in the constructor and cleared only in Form_Activate, once
 * the focus is placed.
 */
#include "dialogs/frmFontSize.h"

#include "base/Conversions.h"
#include "dialogs/SpinField.h"
#include "toolkit/PropertyValue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Fills cmbBrowserSize in this order, so a position found here is also the row to select there.
const QStringList& keywords() {
    static const QStringList k = {QStringLiteral("xx-large"), QStringLiteral("x-large"), QStringLiteral("large"),
                                  QStringLiteral("medium"),   QStringLiteral("small"),   QStringLiteral("x-small"),
                                  QStringLiteral("xx-small")};
    return k;
}
// Must keep the order of the cmbCSSUnits entries, as a row there is looked up here. Each suffix
// has two characters, which ReadStartingValue relies on when it cuts the unit off.
const QStringList& unitSuffixes() {
    static const QStringList s = {QStringLiteral("pt"), QStringLiteral("px"), QStringLiteral("cm"),
                                  QStringLiteral("mm"), QStringLiteral("in")};
    return s;
}
// The row of "px" in both unit lists, taken when no known unit is given.
constexpr int kPixels = 1;

// A whole percentage from 10 to 1600 before the "%" of the text.
bool isPercentInRange(const QString& text) {
    double n = 0;
    if (!text.endsWith(u'%') || !Conv::TryParseNumber(text.chopped(1), n)) return false;
    // Only the test uses the rounded number; the text itself is left alone. "9.6%" rounds to 10
    // and passes, "9.4%" rounds to 9 and fails.
    const double r = Conv::RoundHalfEven(n);
    return r >= 10 && r <= 1600;
}
} // namespace

frmFontSize::frmFontSize()
    : PropertyDialog(QLatin1String(FormName)),
      optCSSSizing(new QRadioButton(QStringLiteral("Use CSS Sizing (recommended)"), this)),
      optPercent(new QRadioButton(QStringLiteral("Use Percentage Sizing"), this)),
      optBrowserSizing(new QRadioButton(QStringLiteral("Use Browser-Relative Sizing"), this)),
      txtCSSSize(new QLineEdit(this)), scrollLeft(new QScrollBar(Qt::Vertical, this)),
      cmbCSSUnits(new QComboBox(this)), cmbPercent(new QComboBox(this)), cmbBrowserSize(new QComboBox(this)),
      options_(new QButtonGroup(this)) {
    IsLoading = true;
    optCSSSizing->setObjectName(QStringLiteral("optCSSSizing"));
    optPercent->setObjectName(QStringLiteral("optPercent"));
    optBrowserSizing->setObjectName(QStringLiteral("optBrowserSizing"));
    txtCSSSize->setObjectName(QStringLiteral("txtCSSSize"));
    scrollLeft->setObjectName(QStringLiteral("scrollLeft"));
    cmbCSSUnits->setObjectName(QStringLiteral("cmbCSSUnits"));
    cmbPercent->setObjectName(QStringLiteral("cmbPercent"));
    cmbBrowserSize->setObjectName(QStringLiteral("cmbBrowserSize"));
    for (QRadioButton* o : {optCSSSizing, optPercent, optBrowserSizing}) options_->addButton(o);

    cmbCSSUnits->addItems({QStringLiteral("points"), QStringLiteral("pixels"), QStringLiteral("centimeters"),
                           QStringLiteral("milimeters"), QStringLiteral("inches")});
    cmbPercent->setEditable(true);
    // Keeps typed percentages from being added to the list when Enter is pressed.
    cmbPercent->setInsertPolicy(QComboBox::NoInsert);
    cmbPercent->addItems({QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                          QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%"),
                          QStringLiteral("200%"), QStringLiteral("400%"), QStringLiteral("800%"),
                          QStringLiteral("1600%")});
    cmbBrowserSize->addItems(keywords());

    SpinField::Policy size;
    size.Min = 0;
    size.Max = 9999;
    size.Message = QStringLiteral("Please specify a value between 0 and 9999.");
    size.MessageTitle = QStringLiteral("Incorrect Values");
    CSSSize = new SpinField(txtCSSSize, scrollLeft, size, [this] { ApplyValue(); }, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(optCSSSizing, 0, 0, 1, 3);
    grid->addWidget(CSSSize->Pair(this), 1, 1);
    grid->addWidget(cmbCSSUnits, 1, 2);
    grid->addWidget(optPercent, 2, 0, 1, 3);
    grid->addWidget(cmbPercent, 3, 1, 1, 2);
    grid->addWidget(optBrowserSizing, 4, 0, 1, 3);
    grid->addWidget(cmbBrowserSize, 5, 1, 1, 2);
    grid->setColumnMinimumWidth(0, 12);
    grid->setColumnStretch(2, 1);

    connect(optCSSSizing, &QRadioButton::clicked, this, &frmFontSize::optCSSSizing_Click);
    connect(optPercent, &QRadioButton::clicked, this, &frmFontSize::optPercent_Click);
    connect(optBrowserSizing, &QRadioButton::clicked, this, &frmFontSize::optBrowserSizing_Click);
    connect(cmbCSSUnits, &QComboBox::activated, this, [this] { ApplyValue(); });
    connect(cmbBrowserSize, &QComboBox::activated, this, [this] { ApplyValue(); });
    connect(cmbPercent, &QComboBox::activated, this, [this] { ApplyValue(); });
    // Comes with each keystroke and also when code sets the text, unlike activated, which only the
    // user's choice sends.
    connect(cmbPercent, &QComboBox::editTextChanged, this, [this] { ApplyValue(); });
    cmbPercent->lineEdit()->installEventFilter(this);

    // Comes last, since it needs the filled lists, the button group and CSSSize.
    ReadStartingValue();
    adjustSize();  // its own size before it is placed beside the button
}

void frmFontSize::choose(QRadioButton* option) {
    // Checking a button from code sends no clicked signal, so the handler has to be called below.
    option->setChecked(true);
    // A state set here runs the click handler as the user's click does.
    if (option == optCSSSizing)
        optCSSSizing_Click();
    else if (option == optPercent)
        optPercent_Click();
    else
        optBrowserSizing_Click();
}

void frmFontSize::ReadStartingValue() {
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all three are cleared.
    options_->setExclusive(false);
    for (QAbstractButton* o : options_->buttons()) o->setChecked(false);
    options_->setExclusive(true);
    // Blank text and row -1 mean "nothing chosen yet" to enableForm, which then fills in its
    // defaults.
    txtCSSSize->clear();
    cmbCSSUnits->setCurrentIndex(-1);
    cmbPercent->setEditText(QStringLiteral("100%"));
    cmbBrowserSize->setCurrentIndex(-1);

    const QString v = Constants::PropertyValue;
    if (keywords().contains(v)) {
        choose(optBrowserSizing);
        // Has to follow choose(), whose handler puts "medium" into the still empty list.
        cmbBrowserSize->setCurrentIndex(keywords().indexOf(v));
    } else if (v.contains(u'%')) {
        choose(optPercent);
        cmbPercent->setEditText(v);
    } else {
        choose(optCSSSizing);
        double n = 0;
        // "14pt" splits into "14" and "pt". An empty value, or one of two characters or fewer, has
        // no number before a unit and becomes 12. The box takes whole numbers, so "12.6px" shows
        // 13.
        if (v.size() > 2 && Conv::TryParseNumber(v.chopped(2), n))
            txtCSSSize->setText(Conv::CStr(Conv::RoundHalfEven(n)));
        else
            txtCSSSize->setText(QStringLiteral("12"));
        const int unit = unitSuffixes().indexOf(v.right(2));
        // An unknown suffix, also that of an empty value, selects pixels, so an empty value shows
        // as 12 pixels.
        cmbCSSUnits->setCurrentIndex(unit < 0 ? kPixels : unit);
    }
}

void frmFontSize::Initialize() { BindAndRefill(); }

void frmFontSize::Form_Activate() {
    if (optBrowserSizing->isChecked())
        cmbBrowserSize->setFocus();
    else if (optCSSSizing->isChecked())
        txtCSSSize->setFocus();
    else
        cmbPercent->setFocus();
    // Cleared after the focus has moved, so that whatever the move sets off still counts as
    // loading.
    IsLoading = false;
}

// Enables the inputs of the chosen form, greys the others and fills blanks with a default, so that
// ApplyValue finds something to compose.
void frmFontSize::enableForm(const QRadioButton* chosen) {
    SetInputLook(txtCSSSize, chosen == optCSSSizing);
    SetInputLook(cmbCSSUnits, chosen == optCSSSizing);
    SetInputLook(cmbPercent, chosen == optPercent);
    SetInputLook(cmbBrowserSize, chosen == optBrowserSizing);
    if (chosen == optCSSSizing) {
        if (txtCSSSize->text().isEmpty()) txtCSSSize->setText(QStringLiteral("12"));
        if (cmbCSSUnits->currentIndex() < 0) cmbCSSUnits->setCurrentIndex(kPixels);
    } else if (cmbBrowserSize->currentIndex() < 0) {
        cmbBrowserSize->setCurrentIndex(keywords().indexOf(QStringLiteral("medium")));
    }
    ApplyValue();
}

void frmFontSize::optCSSSizing_Click() { enableForm(optCSSSizing); }
void frmFontSize::optPercent_Click() { enableForm(optPercent); }
void frmFontSize::optBrowserSizing_Click() { enableForm(optBrowserSizing); }

void frmFontSize::ApplyValue() {
    if (!MayApply()) return;
    if (optCSSSizing->isChecked()) {
        double n = 0;
        // Four characters are enough for the largest size, 9999. A longer text or one that is no
        // number is replaced by 12 in the box.
        if (txtCSSSize->text().size() > 4 || !Conv::TryParseNumber(txtCSSSize->text(), n))
            txtCSSSize->setText(QStringLiteral("12"));
        if (cmbCSSUnits->currentIndex() < 0) cmbCSSUnits->setCurrentIndex(kPixels);
        // Parsed again because the text may just have been replaced. "12.6" with pixels goes out
        // as "13px".
        if (!Conv::TryParseNumber(txtCSSSize->text(), n)) return;
        WriteBack(Conv::CStr(Conv::RoundHalfEven(n)) + unitSuffixes().at(cmbCSSUnits->currentIndex()));
    } else if (optBrowserSizing->isChecked()) {
        if (!keywords().contains(cmbBrowserSize->currentText()))
            cmbBrowserSize->setCurrentIndex(keywords().indexOf(QStringLiteral("medium")));
        WriteBack(cmbBrowserSize->currentText());
    } else {
        const QString typed = cmbPercent->currentText();
        // While the box is empty the last written value stays; cmbPercent_Validate fills the box
        // later.
        if (typed.isEmpty()) return;
        QString text = typed;
        // Typing "50" passes through "5", which makes "5%", is below 10 and sends "100%"; the next
        // key sends "50%".
        if (Conv::IsNumeric(typed)) text += u'%';
        // The combo keeps what the user typed; the grid gets a whole text.
        WriteBack(isPercentInRange(text) ? text : QStringLiteral("100%"));
    }
}

// Brings the box in line with what ApplyValue sends, once typing is over. "200" becomes "200%";
// "5" becomes "5%" and then, out of range, "100%".
void frmFontSize::cmbPercent_Validate() {
    const QString typed = cmbPercent->currentText();
    if (typed.isEmpty()) {
        cmbPercent->setEditText(QStringLiteral("100%"));
        ApplyValue();
        return;
    }
    if (Conv::IsNumeric(typed)) {
        cmbPercent->setEditText(typed + u'%');
        ApplyValue();
    }
    if (!isPercentInRange(cmbPercent->currentText())) cmbPercent->setEditText(QStringLiteral("100%"));
    ApplyValue();
}

bool frmFontSize::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cmbPercent->lineEdit() && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or to a popup, such as the combo's own list, does not end
        // the typing, so the text is left as it is.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) cmbPercent_Validate();
    }
    return PropertyDialog::eventFilter(watched, e);
}
