/*
 * Edits a "<caption>, <offset>" text through option buttons and an offset box. The constructor
 * builds the controls and fills them from Constants::PropertyValue; afterwards an option click or
 * the spin field's callback leads to ApplyValue, which joins the chosen caption and the box's text
 * and writes the result back. IsLoading holds that path shut while the starting value is filled
 * in.
 */
#include "dialogs/GroupSideDialog.h"

#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/SpinField.h"
#include "toolkit/PropertyValue.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// A parent group with one of its items, and a submenu group beside it.
QPixmap sidePicture() {
    QPixmap pm(64, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x80));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(2, 4, 26, 40);
    p.setBrush(QColor(0x90, 0xB0, 0xE0));
    p.drawRect(2, 16, 26, 10);
    p.setBrush(QColor(0xF0, 0xE0, 0xB0));
    // Its top is level with the item's, y 16, so the submenu appears to open from that item.
    p.drawRect(34, 16, 26, 28);
    return pm;
}
} // namespace

GroupSideDialog::GroupSideDialog(const char* formName, const QStringList& captions, int typingLimit)
    : PropertyDialog(QLatin1String(formName)), Image1(new QLabel(this)), txtAt(new QLineEdit(this)),
      scrollAt(new QScrollBar(Qt::Vertical, this)), Captions(captions), options_(new QButtonGroup(this)) {
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(sidePicture());
    txtAt->setObjectName(QStringLiteral("txtAt"));
    scrollAt->setObjectName(QStringLiteral("scrollAt"));
    const SpinField::Policy offset = SpinField::Policy::SignedOffset(typingLimit);
    At = new SpinField(txtAt, scrollAt, offset, [this] { ApplyValue(); }, this);

    auto* grid = new QGridLayout(this);
    // The picture spans one grid row per caption, which leaves row captions.size() free for the
    // offset.
    grid->addWidget(Image1, 0, 0, int(captions.size()), 1, Qt::AlignTop);
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The button's id is its caption's index; idClicked hands it to Option1_Click, and
        // ApplyValue uses it to look up the caption.
        options_->addButton(o, i);
        Option1.push_back(o);
        grid->addWidget(o, i, 1);
        auto* caption = new QLabel(captions[i], this);
        caption->setBuddy(o);
        grid->addWidget(caption, i, 2);
    }
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(new QLabel(QStringLiteral("Offset:"), this));
    offsetRow->addWidget(At->Pair(this));
    offsetRow->addWidget(new QLabel(QStringLiteral("px"), this));
    offsetRow->addStretch(1);
    grid->addLayout(offsetRow, int(captions.size()), 0, 1, 3);
    grid->setColumnStretch(2, 1);
    connect(options_, &QButtonGroup::idClicked, this, &GroupSideDialog::Option1_Click);

    // The starting value, untrimmed: "<caption>, <offset>".
    IsLoading = true;
    const QString v = Constants::PropertyValue;
    // Splits at the first ", ": "X, -4" gives the choice "X" and the offset "-4". Without a
    // separator the whole text is the choice and the box stays empty.
    const int comma = v.indexOf(QLatin1String(", "));
    const QString choice = comma < 0 ? v : v.left(comma);
    for (int i = 0; i < captions.size(); ++i)
        if (captions[i] == choice) {
            Option1[std::size_t(i)]->setChecked(true);
            // setChecked doesn't emit idClicked, so the handler is called directly to set
            // Selected. If no caption matches exactly, no button is checked and Selected stays 0.
            Option1_Click(i);
        }
    txtAt->setText(comma < 0 ? QString() : v.mid(comma + 2));
    IsLoading = false;
    adjustSize();
}

void GroupSideDialog::Initialize(const IPropertyDialogTarget* callerHwnd) {
    using PropertyDialogBinding::Grid;
    TargetGrid = PropertyDialogBinding::BindByCaller(callerHwnd, {Grid::MainSubmenu, Grid::StyleGroup});
}

void GroupSideDialog::Option1_Click(int index) {
    Selected = qint16(index);
    ApplyValue();
}

void GroupSideDialog::ApplyValue() {
    if (IsLoading) return;
    // The shared value is updated first, then passed on, so both hold the same text. Selected must
    // be a valid index into Captions.
    Constants::PropertyValue = Captions[Selected] + QStringLiteral(", ") + txtAt->text();
    WriteBack(Constants::PropertyValue);
}

// The box is validated before the base class handles the close, so a corrected offset is in place
// by then.
void GroupSideDialog::closeEvent(QCloseEvent* e) {
    // A lone "-" is no offset: the grid gets 0 rather than the dash.
    At->Box_Validate();
    PropertyDialog::closeEvent(e);
}
