/*
 * Turns a window features text into check boxes and number rows, and back again. The constructor
 * builds the controls, connects them and only then reads the opener's text into them. Ticking a
 * dimension row enables its box and scroll bar through chkDim_Click. Nothing reaches the opener
 * until OK stores the text from BuildFeaturesString; Cancel leaves the opener's text as it was.
 */
#include "dialogs/frmURLParameters.h"

#include "dialogs/PropertyDialog.h"
#include "dialogs/SpinField.h"
#include "dialogs/frmTargetFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The caption is what the user sees, the word is the key in the text with its equals sign, and
// ticked is the state a box keeps when the text does not say otherwise.
struct Feature {
    const char* caption;
    const char* word;
    bool ticked;
};
const Feature kFeatures[7] = {
    {"Display Toolbar ", "toolbar=", true},         {"Display Status Bar", "status=", true},
    {"Display Scrollbars", "scrollbars=", true},    {"Display Address Bar", "location=", true},
    {"Display Fullscreen (IE4+ only)", "fullscreen=", false}, {"Display Menubar", "menubar=", true},
    {"Allow Window Resize ", "resizable=", true},
};
struct Dimension {
    const char* caption;
    const char* word;
    const char* opening;
};
// The opening value fills a row that the text does not mention, so a row ticked later starts from
// a usable number. The order here gives the row index shared by chkDim, txtDim, scrDim and Dim.
const Dimension kDimensions[4] = {
    {"Height", "height=", "600"}, {"Width", "width=", "600"}, {"Top", "top=", "0"}, {"Left", "left=", "0"}};

void setRowLook(QLineEdit* box, QScrollBar* bar, bool on) {
    PropertyDialog::SetInputLook(box, on);
    bar->setEnabled(on);
}
} // namespace

frmURLParameters::frmURLParameters(frmTargetFrame* opener)
    : QDialog(opener), cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)), opener_(opener) {
    setObjectName(QStringLiteral("frmURLParameters"));
    setWindowTitle(QStringLiteral("Window Features"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setDefault(true);

    auto* col = new QVBoxLayout(this);
    auto* dims = new QGridLayout;
    // One policy serves all four rows: values from 0 to 9999, in at most four characters.
    SpinField::Policy size;
    size.Min = 0;
    size.Max = 9999;
    size.MaxLength = 4;
    size.EmptyKeyText = QStringLiteral("1");
    size.EmptyMeansZero = true;
    for (int i = 0; i < 4; ++i) {
        chkDim[i] = new QCheckBox(QLatin1String(kDimensions[i].caption), this);
        chkDim[i]->setObjectName(QStringLiteral("chkDim%1").arg(i));
        txtDim[i] = new QLineEdit(this);
        txtDim[i]->setObjectName(QStringLiteral("txtDim%1").arg(i));
        scrDim[i] = new QScrollBar(Qt::Vertical, this);
        scrDim[i]->setObjectName(QStringLiteral("scrDim%1").arg(i));
        // Nothing is written while the user edits; OK reads the boxes.
        Dim[i] = new SpinField(txtDim[i], scrDim[i], size, [] {}, this);
        dims->addWidget(chkDim[i], i, 0);
        dims->addWidget(Dim[i]->Pair(this), i, 1);
        dims->addWidget(new QLabel(QStringLiteral("px"), this), i, 2);
        // Each row starts disabled to match its unticked box. From then on the toggled signal
        // keeps the two in step, also when readFeatures ticks the box.
        setRowLook(txtDim[i], scrDim[i], false);
        connect(chkDim[i], &QCheckBox::toggled, this, [this, i] { chkDim_Click(i); });
    }
    dims->setColumnStretch(3, 1);
    col->addLayout(dims);
    for (int i = 0; i < 7; ++i) {
        Check[i] = new QCheckBox(QLatin1String(kFeatures[i].caption), this);
        Check[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        Check[i]->setChecked(kFeatures[i].ticked);
        col->addWidget(Check[i]);
    }
    auto* note = new QLabel(QStringLiteral("Note:"), this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    col->addWidget(note);
    auto* noteText =
        new QLabel(QStringLiteral("Some pop-up blockers may not open a new window if you choose to use parameters."), this);
    noteText->setWordWrap(true);
    col->addWidget(noteText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    col->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmURLParameters::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmURLParameters::cmdCancel_Click);

    // This has to follow the connections above, because readFeatures relies on the toggled signal
    // to enable the rows it ticks. Without an opener the empty text leaves the defaults standing.
    readFeatures(opener_ ? opener_->FrameParameters : QString());
    // The note wraps at the width of the check boxes, not at one long line.
    noteText->setMinimumWidth(qMax(Check[4]->sizeHint().width(), 260));
    adjustSize();
}

// Only the exact lower-case spelling of a word turns its box over.
void frmURLParameters::readFeatures(const QString& f) {
    for (int i = 0; i < 7; ++i) {
        // Only the opposite of the default is searched for. The toolbar box starts ticked, so
        // "toolbar=no" clears it, while "toolbar=yes" or no mention at all leaves it ticked.
        const QString flip = QLatin1String(kFeatures[i].word) + YesNo(!kFeatures[i].ticked);
        if (f.contains(flip)) Check[i]->setChecked(!kFeatures[i].ticked);
    }
    // The opening values go in first, so that a value found in the text below overwrites them.
    for (int i = 0; i < 4; ++i) txtDim[i]->setText(QLatin1String(kDimensions[i].opening));
    for (int i = 0; i < 4; ++i) {
        const QString word = QLatin1String(kDimensions[i].word);
        const int at = f.indexOf(word);
        if (at < 0) continue;
        chkDim[i]->setChecked(true);
        const int from = at + word.size();
        // The value runs to the next comma or to the end of the text. In "height=450, width=300"
        // the height starts at 7 and the comma is at 10, which gives "450"; width has no comma
        // after it and takes the rest, "300".
        const int comma = f.indexOf(u',', from);
        txtDim[i]->setText(comma < 0 ? f.mid(from) : f.mid(from, comma - from));
    }
}

// All seven features are written, as yes or no, in table order. With the default ticks the text
// starts "toolbar=yes, status=yes" and has "fullscreen=no" in fifth place. readFeatures can read
// the result back, as both use the same words.
QString frmURLParameters::BuildFeaturesString() const {
    QStringList words;
    for (int i = 0; i < 7; ++i) words << QLatin1String(kFeatures[i].word) + YesNo(Check[i]->isChecked());
    QString text = words.join(QStringLiteral(", "));
    // A dimension is added only when its row is ticked and its box holds something, so an empty
    // box never leaves a bare "height=" in the text. A ticked height of 600 adds ", height=600".
    for (int i = 0; i < 4; ++i)
        if (chkDim[i]->isChecked() && !txtDim[i]->text().isEmpty())
            text += QStringLiteral(", ") + QLatin1String(kDimensions[i].word) + txtDim[i]->text();
    return text;
}

void frmURLParameters::chkDim_Click(int index) { setRowLook(txtDim[index], scrDim[index], chkDim[index]->isChecked()); }

void frmURLParameters::cmdOK_Click() {
    if (opener_) opener_->FrameParameters = BuildFeaturesString();
    accept();
}

void frmURLParameters::cmdCancel_Click() { reject(); }
