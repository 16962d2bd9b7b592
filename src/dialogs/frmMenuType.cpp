/*
 * Offers the menu types as radio buttons beside a uniform tick box and sends the chosen text to
 * the calling grid. The constructor builds the rows and loads the starting choice; Initialize then
 * adapts the window to a submenu caller and binds the grid. Both read Constants::PropertyValue, so
 * its content has to be switched between the two calls. A user's click ends in ApplyValue, which
 * composes the text, stores it in PropertyValue and hands it to WriteBack.
 */
#include "dialogs/frmMenuType.h"

#include "dialogs/PropertyDialogBinding.h"
#include "toolkit/DialogLook.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/StandardIcons.h"
#include "toolkit/frmTooltip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const char* const kTypes[] = {"Vertical", "Horizontal", "MenuBar"};
const QString kUniform = QStringLiteral(" (with Uniform Items)");

// A small menu of the type: items stacked, side by side, or across the width.
QPixmap typePicture(int type) {
    // The outline of drawRect covers one pixel more than the width given, so 43 fills all 44
    // columns. The stacked items start at y 1, 7 and 13, and the last ends at 18, inside the
    // height of 20.
    QPixmap pm(44, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x80));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    if (type == 0) {
        for (int i = 0; i < 3; ++i) p.drawRect(14, 1 + i * 6, 16, 5);
    } else {
        const int width = type == 2 ? 43 : 30;
        p.drawRect(0, 6, width, 7);
        // Two dividers make three items: at x 10 and 20 for the width of 30, at 14 and 28 for 43
        // (integer division).
        for (int i = 1; i < 3; ++i) p.drawLine(i * width / 3, 6, i * width / 3, 13);
    }
    return pm;
}
} // namespace

frmMenuType::frmMenuType()
    : PropertyDialog(QLatin1String(FormName)), Frame1(new QGroupBox(QStringLiteral("Main Menu Type"), this)),
      Option1(new QRadioButton(QStringLiteral("Vertical"), Frame1)),
      Option2(new QRadioButton(QStringLiteral("Horizontal"), Frame1)),
      Option3(new QRadioButton(QStringLiteral("MenuBar"), Frame1)), Picture1(new LinkLabel(QString(), Frame1)),
      chkUniform(new QCheckBox(QStringLiteral("Uniform Items"), this)), Picture2(new LinkLabel(QString(), this)) {
    Frame1->setObjectName(QStringLiteral("Frame1"));
    chkUniform->setObjectName(QStringLiteral("chkUniform"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture1->setToolTip(QStringLiteral("Main Menu stretches across the browser window"));
    Picture2->setToolTip(QStringLiteral("All items have the same size, as determined by the biggest item"));
    const QPixmap info = StandardIcons::Get(style(), QStyle::SP_MessageBoxInformation).pixmap(16, 16);
    Picture1->setPixmap(info);
    Picture2->setPixmap(info);
    // The group keeps the three buttons exclusive. Qt does that by itself just for siblings, and
    // below each button moves into a row widget of its own. The ids 0 to 2 match the indexes of
    // kTypes.
    auto* options = new QButtonGroup(this);
    QRadioButton* buttons[] = {Option1, Option2, Option3};
    auto* frame = new QVBoxLayout(Frame1);
    frame->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        options->addButton(buttons[i], i);
        Image1[i] = new QLabel(Frame1);
        Image1[i]->setPixmap(typePicture(i));
        // Each choice takes one row of a fixed height, so the submenu flavour
        // is exactly one row shorter.
        rows_[i] = new QWidget(Frame1);
        rows_[i]->setFixedHeight(RowHeight);
        auto* row = new QHBoxLayout(rows_[i]);
        row->setContentsMargins(0, 0, 0, 0);
        buttons[i]->setParent(rows_[i]);
        Image1[i]->setParent(rows_[i]);
        row->addWidget(buttons[i]);
        row->addStretch(1);
        if (i == 2) {
            Picture1->setParent(rows_[i]);
            row->addWidget(Picture1);
        }
        row->addWidget(Image1[i]);
        frame->addWidget(rows_[i]);
    }
    auto* col = new QVBoxLayout(this);
    // The window follows its layout's size hint, so it shrinks when Initialize hides the MenuBar
    // row.
    col->setSizeConstraint(QLayout::SetFixedSize);
    col->addWidget(Frame1);
    auto* uniform = new QHBoxLayout;
    uniform->addWidget(chkUniform);
    uniform->addWidget(Picture2);
    uniform->addStretch(1);
    col->addLayout(uniform);
    // Measured while all three rows are in the frame, so the frame stays at least this wide when
    // one of them is hidden.
    Frame1->setMinimumWidth(Frame1->sizeHint().width() + 24);

    // These two signals come from user clicks, not from setChecked, so filling in the starting
    // value does not write to the grid.
    connect(options, &QButtonGroup::idClicked, this, [this] { ApplyValue(); });
    connect(chkUniform, &QCheckBox::clicked, this, [this] { ApplyValue(); });
    connect(Picture1, &LinkLabel::Clicked, this, &frmMenuType::Picture1_Click);
    connect(Picture2, &LinkLabel::Clicked, this, &frmMenuType::Picture2_Click);

    // The cell text, untrimmed; a later type word found wins.
    const QString v = Constants::PropertyValue;
    // A blank cell leaves no type chosen. "Horizontal (with Uniform Items)" checks Option2 and
    // ticks the uniform box; the search is case-sensitive.
    if (!v.trimmed().isEmpty()) {
        IsLoading = true;
        for (int i = 0; i < 3; ++i)
            if (v.contains(QLatin1String(kTypes[i]))) buttons[i]->setChecked(true);
        chkUniform->setChecked(v.contains(QLatin1String(" (with")));
        IsLoading = false;
    }
    adjustSize();
}

void frmMenuType::Initialize(const IPropertyDialogTarget* callerHwnd) {
    // "Submenu" takes away the MenuBar choice along with its hint icon, which sits in the same
    // row.
    if (Constants::PropertyValue == QLatin1String("Submenu")) {
        Picture1->hide();
        rows_[2]->hide();
        Frame1->setTitle(QStringLiteral("Submenu Type"));
        adjustSize();
    }
    using PropertyDialogBinding::Grid;
    TargetGrid =
        PropertyDialogBinding::BindByCaller(callerHwnd, {Grid::MainMenu, Grid::MainSubmenu, Grid::StyleGroup});
}

void frmMenuType::Picture1_Click() {
    frmTooltip::ShowHint(QStringLiteral("Main Menu stretches across\r\nthe browser window"), this);
}

void frmMenuType::Picture2_Click() {
    frmTooltip::ShowHint(QStringLiteral("All items have the same size,\r\nas determined by the biggest item"), this);
}

void frmMenuType::ApplyValue() {
    if (IsLoading) return;
    // Without a type there is nothing to write: the uniform size alone is no value.
    QString type;
    if (Option1->isChecked()) type = QLatin1String(kTypes[0]);
    if (Option2->isChecked()) type = QLatin1String(kTypes[1]);
    if (Option3->isChecked()) type = QLatin1String(kTypes[2]);
    // The tick is kept in its box and joins the value once a type is clicked.
    if (type.isEmpty()) return;
    // With the tick, "Vertical" becomes "Vertical (with Uniform Items)". The constructor
    // recognises the tick by " (with", so the two texts must stay in step.
    Constants::PropertyValue = chkUniform->isChecked() ? type + kUniform : type;
    WriteBack(Constants::PropertyValue);
}
