/*
 * Builds a column of small number boxes with scroll bars beside an explanatory picture, and turns
 * their texts into one comma-joined value. The subclasses supply the captions, unit and picture.
 * TakeCellText has to store the cell text before Initialize runs, because Initialize reads it back
 * through StartingText and spreads it over the boxes. From then on each spin field calls
 * ApplyValue, which joins the boxes again and writes the result back. The order of Fields is the
 * order of the value in both directions.
 */
#include "dialogs/frmItemSpacing.h"

#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/SpinField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {
// Two characters hold the largest allowed number, 50. The same limit cuts loaded text, so "120,5"
// fills the margin boxes with "12" and "5".
constexpr int kBoxLength = 2;

// Spaces before and after an item's text.
QPixmap marginPicture() {
    QPixmap pm(96, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x80));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(0, 2, 95, 23);
    p.setBrush(Qt::white);
    p.drawRect(22, 7, 52, 13);
    p.setPen(Qt::black);
    p.drawText(QRect(22, 7, 52, 13), Qt::AlignCenter, QStringLiteral("Text"));
    p.drawLine(4, 13, 18, 13);
    p.drawLine(78, 13, 92, 13);
    return pm;
}

// Pixels between an item's content and its edges.
QPixmap paddingPicture() {
    // The dashed text box leaves 16 pixels free at the left and right and 14 above and below, and
    // that gap is the padding shown.
    QPixmap pm(80, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x80));
    p.setBrush(QColor(0xC8, 0xD8, 0xF0));
    p.drawRect(0, 0, 79, 59);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(16, 14, 47, 31);
    p.setPen(Qt::black);
    p.drawText(QRect(16, 14, 47, 31), Qt::AlignCenter, QStringLiteral("Text"));
    return pm;
}
} // namespace

SpacingDialog::SpacingDialog(const QString& formName, const QList<Box>& boxes, const QString& unit,
                             const QPixmap& picture)
    : PropertyDialog(formName), Image1(new QLabel(this)) {
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture);
    SpinField::Policy range;
    range.Min = 0;
    range.Max = 50;
    range.MaxLength = kBoxLength;
    range.CheckOnLeave = true;
    auto* grid = new QGridLayout;
    for (int i = 0; i < boxes.size(); ++i) {
        auto* edit = new QLineEdit(this);
        auto* scroll = new QScrollBar(Qt::Vertical, this);
        edit->setObjectName(QStringLiteral("txt") + QLatin1String(boxes[i].Name));
        scroll->setObjectName(QStringLiteral("scroll") + QLatin1String(boxes[i].Name));
        // The callback runs the virtual ApplyValue, so a subclass override would be used for edits
        // too.
        auto* field = new SpinField(edit, scroll, range, [this] { ApplyValue(); }, this);
        Fields << field;
        auto* caption = new QLabel(QLatin1String(boxes[i].Caption), this);
        caption->setBuddy(edit);
        grid->addWidget(caption, i, 0);
        grid->addWidget(field->Pair(this), i, 1);
        grid->addWidget(new QLabel(unit, this), i, 2);
    }
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid);
    row->addSpacing(8);
    row->addWidget(Image1, 0, Qt::AlignVCenter);
    adjustSize();  // its own size before it is placed beside the button
}

QLineEdit* SpacingDialog::box(int i) const { return Fields[i]->Box; }
QScrollBar* SpacingDialog::bar(int i) const { return Fields[i]->Bar; }

void SpacingDialog::Initialize() {
    // Marks the filling as loading, so that setting the boxes is not taken for an edit by the
    // user.
    IsLoading = true;
    TargetGrid = PropertyDialogBinding::BindByActiveWindow();
    // A dialog used again must not keep digits from the previous cell when the new text has fewer
    // pieces.
    for (SpinField* f : Fields) f->Box->clear();
    // The pieces between the commas in value order; the last box takes the
    // rest.  A text with fewer commas fills the first boxes and leaves the
    // others empty.
    const QString text = StartingText();
    if (!text.isEmpty()) {
        const QStringList pieces = text.split(u',');
        for (int i = 0; i < Fields.size() && i < pieces.size(); ++i) {
            const QString piece =
                i == Fields.size() - 1 ? pieces.mid(i).join(u',') : pieces[i];
            Fields[i]->Box->setText(piece.left(kBoxLength));
        }
    }
    IsLoading = false;
}

void SpacingDialog::Form_Activate() { Fields.first()->Box->setFocus(); }

void SpacingDialog::Form_Deactivate() { Unload(); }

void SpacingDialog::ApplyValue() {
    if (!MayApply()) return;
    QStringList texts;
    // An empty box still adds its piece, which keeps the positions fixed: left "2" with an empty
    // right box gives "2,".
    for (SpinField* f : Fields) texts << f->Box->text();
    WriteBack(texts.join(u','));
}

// The base constructor has filled Fields by the time box and bar are called here. Their indexes
// follow the order of the list passed to it, so both must change together.
frmItemMargin::frmItemMargin()
    : SpacingDialog(QLatin1String(FormName), {{"Left:", "Left"}, {"Right:", "Right"}}, QStringLiteral("spaces"),
                    marginPicture()),
      txtLeft(box(0)), scrollLeft(bar(0)), txtRight(box(1)), scrollRight(bar(1)) {}

frmItemPadding::frmItemPadding()
    : SpacingDialog(QLatin1String(FormName), {{"Left:", "Left"}, {"Top:", "Top"}, {"Right:", "Right"}, {"Bottom:", "Bottom"}},
                    QStringLiteral("px"), paddingPicture()),
      txtLeft(box(0)), scrollLeft(bar(0)), txtTop(box(1)), scrollTop(bar(1)), txtRight(box(2)), scrollRight(bar(2)),
      txtBottom(box(3)), scrollBottom(bar(3)) {}
