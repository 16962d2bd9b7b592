/*
 * Lets the user pick an effect and, for the two unfolding effects, a direction, and joins both
 * into one text. The constructor splits Constants::PropertyValue over the two lists while
 * IsLoading holds ApplyValue back. Initialize then binds the target grid and runs lstAppear_Click,
 * so a recognised value is written back once straight after binding. From then on a choice in
 * either list goes through its click handler to ApplyValue, which sets Constants::PropertyValue
 * and calls WriteBack. The direction list depends on the effect list, which greys it and puts it
 * back to "Auto".
 */
#include "dialogs/frmAppearsHow.h"

#include "dialogs/PropertyDialogBinding.h"
#include "toolkit/ItemChoice.h"
#include "toolkit/PropertyValue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {
// An arrow in the direction's way; "Auto" gets a dot.
QIcon directionPicture(int position) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x90), 2));
    p.setBrush(QColor(0x20, 0x40, 0x90));
    // Position 0 has no vector in the table below, so it has to leave here; positions 1 to 8 use
    // entries 0 to 7.
    if (position == 0) {
        p.drawEllipse(QPointF(8, 8), 3, 3);
        return QIcon(pm);
    }
    // Right, Left, Downwards, Upwards, then the four diagonals.
    static const QPointF ways[] = {{1, 0},  {-1, 0},  {0, 1},  {0, -1},
                                   {1, 1},  {1, -1},  {-1, 1}, {-1, -1}};
    QPointF w = ways[position - 1];
    // Scaled to length 1, so that diagonal arrows come out as long as straight ones: (1, 1)
    // becomes about (0.71, 0.71).
    w /= std::hypot(w.x(), w.y());
    // For "Right" the shaft runs from (2, 8) to (14, 8), and the back corners of the head lie at
    // (10, 11) and (10, 5).
    const QPointF tip = QPointF(8, 8) + w * 6;
    p.drawLine(QPointF(8, 8) - w * 6, tip);
    const QPointF side(-w.y(), w.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - w * 4 + side * 3);
    head.lineTo(tip - w * 4 - side * 3);
    head.closeSubpath();
    // Without a pen the head is only filled, so the 2-pixel outline does not widen it.
    p.setPen(Qt::NoPen);
    p.drawPath(head);
    return QIcon(pm);
}
} // namespace

// The row numbers carry meaning: unfolding() tests for rows 1 and 2, and the constructor measures
// entry 15 for the list's width. The texts also go into the value as they stand, so values written
// with an old wording would no longer be found after a change.
const QStringList& frmAppearsHow::Effects() {
    static const QStringList names = {
        QStringLiteral("Instantly"), QStringLiteral("Unfolding 1"), QStringLiteral("Unfolding 2"),
        QStringLiteral("Barn (IE5.5+ only)"), QStringLiteral("Blinds (IE5.5+ only)"),
        QStringLiteral("Checker Board (IE5.5+ only)"), QStringLiteral("Fade (IE5.5+ only)"),
        QStringLiteral("Iris - Circle (IE5.5+ only)"), QStringLiteral("Iris - Cross (IE5.5+ only)"),
        QStringLiteral("Iris - Plus (IE5.5+ only)"), QStringLiteral("Iris - Square (IE5.5+ only)"),
        QStringLiteral("Iris - Star (IE5.5+ only)"), QStringLiteral("Pixelate (IE5.5+ only)"),
        QStringLiteral("Radial Wipe (IE5.5+ only)"), QStringLiteral("Random Bars (IE5.5+ only)"),
        QStringLiteral("Random Dissolve (IE5.5+ only)"), QStringLiteral("Slide (IE5.5+ only)"),
        QStringLiteral("Spiral (IE5.5+ only)"), QStringLiteral("Stretch (IE5.5+ only)"),
        QStringLiteral("Wheel (IE5.5+ only)"),
    };
    return names;
}

// The order must match the vectors in directionPicture, which gets the row number: row 6,
// "Right-Upwards", takes entry 5, (1, -1), with y growing downwards.
const QStringList& frmAppearsHow::Directions() {
    static const QStringList names = {
        QStringLiteral("Auto"),           QStringLiteral("Right"),         QStringLiteral("Left"),
        QStringLiteral("Downwards"),      QStringLiteral("Upwards"),       QStringLiteral("Right-Downwards"),
        QStringLiteral("Right-Upwards"),  QStringLiteral("Left-Downwards"), QStringLiteral("Left-Upwards"),
    };
    return names;
}

frmAppearsHow::frmAppearsHow()
    : PropertyDialog(QLatin1String(FormName)), Label1(new QLabel(QStringLiteral("Appearance method:"), this)),
      lstAppear(new QListWidget(this)), Label2(new QLabel(QStringLiteral("Unfolding Direction:"), this)),
      Picture1(new QWidget(this)), ListView(new QListWidget(Picture1)) {
    lstAppear->setObjectName(QStringLiteral("lstAppear"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setIconSize(QSize(16, 16));
    auto* inner = new QVBoxLayout(Picture1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(ListView);
    const int lineHeight = lstAppear->fontMetrics().lineSpacing() + 2;
    lstAppear->setMinimumWidth(lstAppear->fontMetrics().horizontalAdvance(Effects()[15]) + 40);
    ListView->setMinimumWidth(ListView->fontMetrics().horizontalAdvance(Directions()[5]) + 48);
    // Room for the nine directions, with rows of at least 18 pixels for the 16-pixel icons, so the
    // height is never below 18 * 9 + 6 = 168.
    ListView->setFixedHeight(qMax(lineHeight, 18) * 9 + 6);
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(lstAppear);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(Picture1);
    right->addStretch(1);
    row->addLayout(left);
    row->addLayout(right);

    // The cell text, untrimmed: "<effect>, <direction>".
    IsLoading = true;
    const QString v = Constants::PropertyValue;
    // "Unfolding 1, Left" has its comma at 11, so the effect is the first 11 characters and the
    // direction starts at 13. Without a comma the whole text is the effect and the direction stays
    // empty.
    const int comma = v.indexOf(QLatin1String(", "));
    const QString effect = comma < 0 ? v : v.left(comma);
    const QString direction = comma < 0 ? QString() : v.mid(comma + 2);
    lstAppear->addItems(Effects());
    // Ten whole rows, none cut at the bottom.
    lstAppear->setFixedHeight(lstAppear->sizeHintForRow(0) * 10 + 2 * lstAppear->frameWidth());
    // An unknown effect gives -1, which leaves no current row; ApplyValue then writes nothing
    // until an effect is picked.
    lstAppear->setCurrentRow(int(Effects().indexOf(effect)));
    // ListView is still empty here, so this run only settles whether it is enabled.
    lstAppear_Click();
    for (int i = 0; i < Directions().size(); ++i) ListView->addItem(new QListWidgetItem(Directions()[i]));
    if (unfolding()) ListView->setCurrentRow(int(Directions().indexOf(direction)));
    // Now that the rows exist, this run gives them their arrows or, for an effect without
    // direction, selects "Auto".
    lstAppear_Click();
    IsLoading = false;

    // An entry chosen by the keyboard is chosen as by a click.
    ItemChoice::Follow(lstAppear, [this](QListWidgetItem*) { lstAppear_Click(); });
    ItemChoice::Follow(ListView, [this](QListWidgetItem*) { ListView_Click(); });
    adjustSize();
}

bool frmAppearsHow::unfolding() const {
    const int effect = lstAppear->currentRow();
    return lstAppear->currentItem() && (effect == 1 || effect == 2);
}

void frmAppearsHow::Initialize(const IPropertyDialogTarget* callerHwnd) {
    using PropertyDialogBinding::Grid;
    TargetGrid =
        PropertyDialogBinding::BindByCaller(callerHwnd, {Grid::MainMenu, Grid::MainSubmenu, Grid::StyleGroup});
    // Has to follow the binding: loading is over, so this run composes the value and hands it to
    // WriteBack. "Instantly, Left" goes out as "Instantly, Auto".
    lstAppear_Click();
}

void frmAppearsHow::lstAppear_Click() {
    const bool on = unfolding();
    // Greyed and deaf while the effect has no direction of its own.
    Picture1->setEnabled(on);
    // The list is disabled before its row moves, so a ListView_Click set off by the move writes
    // nothing and the value goes out once, at the end. An earlier direction is lost: "Unfolding 1,
    // Left", then "Instantly", then "Unfolding 2" gives "Unfolding 2, Auto".
    if (!on && ListView->count() > 0) ListView->setCurrentRow(0);
    for (int i = 0; i < ListView->count(); ++i) ListView->item(i)->setIcon(on ? directionPicture(i) : QIcon());
    ApplyValue();
}

void frmAppearsHow::ListView_Click() {
    // The greyed list's "Auto" is set by the effect list, which writes the
    // value itself.
    if (ListView->isEnabled()) ApplyValue();
}

void frmAppearsHow::ApplyValue() {
    if (IsLoading) return;
    // An effect the dialog does not know, or an unfolding without a known
    // direction, is no value to hand back.
    const QListWidgetItem* effect = lstAppear->currentItem();
    if (!effect) return;
    if (!unfolding()) {
        Constants::PropertyValue = effect->text() + QStringLiteral(", Auto");
    } else {
        const QListWidgetItem* direction = ListView->currentItem();
        if (!direction) return;
        Constants::PropertyValue = effect->text() + QStringLiteral(", ") + direction->text();
    }
    WriteBack(Constants::PropertyValue);
}
