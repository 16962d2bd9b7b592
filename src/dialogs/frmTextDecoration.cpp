#include "dialogs/frmTextDecoration.h"

#include "dialogs/PropertyDialogBinding.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/orvButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const char* const kWords[] = {"bold", "italic", "underlined"};
const char* const kTips[] = {"Bold", "Italic", "Underlined"};

// A toggle's face: its letter in its own style, sunk in when pressed.
QPixmap face(int index, bool pressed, const QFont& base) {
    const int size = qMax(22, base.pointSize() * 2 + 6);
    QPixmap pm(size, size);
    pm.fill(pressed ? QColor(0xB8, 0xC8, 0xE0) : QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&pm);
    p.setPen(pressed ? QColor(0x60, 0x60, 0x80) : QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(0, 0, size - 1, size - 1);
    QFont f = base;
    f.setPixelSize(size * 3 / 5);
    f.setBold(index == 0);
    f.setItalic(index == 1);
    f.setUnderline(index == 2);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QLatin1Char("BIU"[index])));
    return pm;
}
} // namespace

frmTextDecoration::frmTextDecoration()
    : PropertyDialog(QLatin1String(FormName)), Label1(new QLabel(QStringLiteral("Text Decoration"), this)) {
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    {
        // Room for the sample in its widest look, so toggling never resizes the window.
        QFont widest = Label1->font();
        widest.setBold(true);
        widest.setItalic(true);
        Label1->setMinimumWidth(QFontMetrics(widest).horizontalAdvance(Label1->text()) + 8);
    }
    auto* col = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 3; ++i) {
        Img0[i] = face(i, false, font());
        Img1[i] = face(i, true, font());
        auto* b = new orvButton(i, this);
        b->setObjectName(QStringLiteral("chkBIU%1").arg(i));
        b->setToolTip(QLatin1String(kTips[i]));
        b->Tag = QStringLiteral("0");
        b->setFixedSize(Img0[i].size());
        b->setPictureBackground(Img0[i]);
        // A dark frame on both edges while the pointer is over a toggle.
        b->setColor1(0x460000);
        b->setColor2(0x460000);
        connect(b, &orvButton::Click, this, &frmTextDecoration::chkBIU_Click);
        chkBIU[i] = b;
        row->addWidget(b);
    }
    row->addStretch();
    col->addLayout(row);
    col->addWidget(Label1);
    showSample();
    adjustSize();  // its own size before it is placed beside the button
}

void frmTextDecoration::Initialize() {
    IsLoading = true;
    TargetGrid = PropertyDialogBinding::BindByActiveWindow();
    // Every toggle follows the value, released ones too: a dialog opened
    // again on another cell must not keep the words of the previous one.
    for (int i = 0; i < 3; ++i) {
        const bool on = Constants::PropertyValue.contains(QLatin1String(kWords[i]));
        chkBIU[i]->Tag = on ? QStringLiteral("1") : QStringLiteral("0");
        chkBIU[i]->setPictureBackground(on ? Img1[i] : Img0[i]);
    }
    showSample();
    IsLoading = false;
}

void frmTextDecoration::chkBIU_Click(int index) {
    orvButton* b = chkBIU[index];
    if (b->Tag == QLatin1String("1")) {
        b->setPictureBackground(Img0[index]);
        b->Tag = QStringLiteral("0");
    } else {
        b->setPictureBackground(Img1[index]);
        b->Tag = QStringLiteral("1");
    }
    if (!IsLoading) ApplyValue();
}

void frmTextDecoration::showSample() {
    QFont f = Label1->font();
    f.setBold(chkBIU[0]->Tag == QLatin1String("1"));
    f.setItalic(chkBIU[1]->Tag == QLatin1String("1"));
    f.setUnderline(chkBIU[2]->Tag == QLatin1String("1"));
    Label1->setFont(f);
}

void frmTextDecoration::ApplyValue() {
    if (IsLoading) return;
    showSample();
    QStringList words;
    for (int i = 0; i < 3; ++i)
        if (chkBIU[i]->Tag == QLatin1String("1")) words << QLatin1String(kWords[i]);
    Constants::PropertyValue = words.isEmpty() ? QStringLiteral("none") : words.join(QStringLiteral(", "));
    WriteBack(Constants::PropertyValue);
}
