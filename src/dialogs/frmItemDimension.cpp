/*
 * Edits an item's minimum width and height as one text of two parts, "width,height", where each
 * part is "Auto" or a number. ReadStartingValue splits the text and lets setPart choose an option
 * for each part through the same click handlers the user triggers. Those handlers switch the
 * number inputs on or off and end in ApplyValue, as do edits in the two spin fields. ApplyValue
 * rebuilds the whole pair from the controls and writes it back, so the controls hold the state
 * between edits.
 */
#include "dialogs/frmItemDimension.h"

#include "dialogs/SpinField.h"
#include "toolkit/PropertyValue.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Serves both as the caption of the automatic options and as the word stored in the value, so
// rewording the caption would also change what is written and recognised. The comparison is exact,
// including case.
const QString kAuto = QStringLiteral("Auto");

// An item's background area with its width and height marked.
QPixmap sizePicture() {
    QPixmap pm(72, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x80), 1));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(2, 2, 50, 30);
    p.setPen(QPen(Qt::black, 1));
    // The width mark spans the rectangle's x range, 2 to 52, and the height mark its y range, 2 to
    // 32; a change to the rectangle has to move both.
    p.drawLine(2, 42, 52, 42);
    p.drawLine(2, 38, 2, 46);
    p.drawLine(52, 38, 52, 46);
    p.drawLine(62, 2, 62, 32);
    p.drawLine(58, 2, 66, 2);
    p.drawLine(58, 32, 66, 32);
    return pm;
}

// The options arrive as children of the dialog; laying them out here makes them children of the
// box. The empty fourth column takes the spare width, which keeps the inputs at the left.
QGroupBox* group(const QString& title, QRadioButton* autoOption, QRadioButton* atLeast, QWidget* pair,
                 QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(autoOption, 0, 0, 1, 3);
    grid->addWidget(atLeast, 1, 0);
    grid->addWidget(pair, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("px"), box), 1, 2);
    grid->setColumnStretch(3, 1);
    return box;
}
} // namespace

frmItemDimension::frmItemDimension()
    : PropertyDialog(QLatin1String(FormName)), Option1(new QRadioButton(kAuto, this)),
      Option2(new QRadioButton(QStringLiteral("At least:"), this)), txtWidth(new QLineEdit(this)),
      scrollWidth(new QScrollBar(Qt::Vertical, this)), Option3(new QRadioButton(kAuto, this)),
      Option4(new QRadioButton(QStringLiteral("At least:"), this)), txtHeight(new QLineEdit(this)),
      scrollHeight(new QScrollBar(Qt::Vertical, this)), Image1(new QLabel(this)),
      widthOptions_(new QButtonGroup(this)), heightOptions_(new QButtonGroup(this)) {
    // Stays set until Form_Activate, so filling the controls below does not pull the focus into a
    // number box.
    IsLoading = true;
    const char* names[] = {"Option1", "Option2", "Option3", "Option4"};
    QRadioButton* options[] = {Option1, Option2, Option3, Option4};
    for (int i = 0; i < 4; ++i) options[i]->setObjectName(QLatin1String(names[i]));
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    scrollWidth->setObjectName(QStringLiteral("scrollWidth"));
    scrollHeight->setObjectName(QStringLiteral("scrollHeight"));
    // One group for each dimension, so that choosing a width option never clears the height's
    // choice.
    widthOptions_->addButton(Option1);
    widthOptions_->addButton(Option2);
    heightOptions_->addButton(Option3);
    heightOptions_->addButton(Option4);

    SpinField::Policy size;
    size.Min = 0;
    size.Max = 999;
    size.MaxLength = 3;
    size.WriteEveryChange = true;
    // Either field's callback rewrites the complete pair, because the value cannot be stored by
    // halves.
    Width = new SpinField(txtWidth, scrollWidth, size, [this] { ApplyValue(); }, this);
    Height = new SpinField(txtHeight, scrollHeight, size, [this] { ApplyValue(); }, this);

    Frame1 = group(QStringLiteral("Minimum Width"), Option1, Option2, Width->Pair(this), this);
    Frame2 = group(QStringLiteral("Minimum Height"), Option3, Option4, Height->Pair(this), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(sizePicture());
    auto* row = new QHBoxLayout(this);
    auto* frames = new QVBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);
    row->addLayout(frames);
    row->addWidget(Image1, 0, Qt::AlignTop);

    connect(Option1, &QRadioButton::clicked, this, &frmItemDimension::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmItemDimension::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmItemDimension::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &frmItemDimension::Option4_Click);
    for (QLineEdit* box : {txtWidth, txtHeight}) SetInputLook(box, false);
    for (QScrollBar* bar : {scrollWidth, scrollHeight}) bar->setEnabled(false);

    // Must follow the creation of Width and Height: the click handlers run from here use both
    // fields.
    ReadStartingValue();
    adjustSize();  // its own size before it is placed beside the button
}

// setChecked does not emit clicked, so the handler is called directly to set the inputs' state.
// The handler is picked by comparing with the width's options; another button counts as the
// height's.
void frmItemDimension::setPart(const QString& part, QRadioButton* autoOption, QRadioButton* atLeast,
                               QLineEdit* box) {
    if (part == kAuto) {
        autoOption->setChecked(true);
        autoOption == Option1 ? Option1_Click() : Option3_Click();
    } else {
        atLeast->setChecked(true);
        atLeast == Option2 ? Option2_Click() : Option4_Click();
        // Set after the handler, which puts "0" into an empty box; the part then replaces that
        // zero.
        box->setText(part);
    }
}

void frmItemDimension::ReadStartingValue() {
    for (QButtonGroup* g : {widthOptions_, heightOptions_}) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // both options are cleared.
        g->setExclusive(false);
        for (QAbstractButton* o : g->buttons()) o->setChecked(false);
        g->setExclusive(true);
    }
    txtWidth->clear();
    txtHeight->clear();

    QString v = Constants::PropertyValue.trimmed();
    if (v.isEmpty()) v = QStringLiteral("Auto,Auto");
    // Splits at the first comma: "120,Auto" gives width 120 and an automatic height, and "80"
    // gives width 80 with the same height. Both parts are cut from the local copy before setPart
    // runs, since its handlers end in ApplyValue, which can assign PropertyValue.
    const int comma = v.indexOf(u',');
    // A value without a comma gives the width only; the height stays automatic.
    const QString width = (comma < 0 ? v : v.left(comma)).trimmed();
    const QString height = comma < 0 ? kAuto : v.mid(comma + 1).trimmed();
    setPart(width, Option1, Option2, txtWidth);
    setPart(height, Option3, Option4, txtHeight);
}

void frmItemDimension::Initialize() { BindAndRefill(); }

void frmItemDimension::Form_Activate() { IsLoading = false; }

// The number stays in the box; ApplyValue ignores it while the automatic option is chosen, and
// going back to "At least:" brings it into use again.
void frmItemDimension::autoClick(SpinField* field) {
    SetInputLook(field->Box, false);
    field->Bar->setEnabled(false);
    ApplyValue();
}

void frmItemDimension::atLeastClick(SpinField* field) {
    SetInputLook(field->Box, true);
    field->Bar->setEnabled(true);
    // Filled before ApplyValue, which would take an empty box for "Auto" despite the option just
    // chosen.
    if (field->Box->text().isEmpty()) field->Box->setText(QStringLiteral("0"));
    if (!IsLoading) field->Box->setFocus();
    ApplyValue();
}

void frmItemDimension::Option1_Click() { autoClick(Width); }
void frmItemDimension::Option2_Click() { atLeastClick(Width); }
void frmItemDimension::Option3_Click() { autoClick(Height); }
void frmItemDimension::Option4_Click() { atLeastClick(Height); }

void frmItemDimension::ApplyValue() {
    if (!MayApply()) return;
    // A number counts only if its option is chosen and its box is not blank; otherwise the part is
    // "Auto". With 120 entered for the width and the height automatic, the result is "120,Auto",
    // the form ReadStartingValue splits again.
    const QString width = Option2->isChecked() && !txtWidth->text().trimmed().isEmpty() ? txtWidth->text() : kAuto;
    const QString height =
        Option4->isChecked() && !txtHeight->text().trimmed().isEmpty() ? txtHeight->text() : kAuto;
    Constants::PropertyValue = width + u',' + height;
    WriteBack(Constants::PropertyValue);
}
