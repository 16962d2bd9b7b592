/*
 * Shows a frameless tool window with one row per browser and copies its X and Y offsets into the
 * current project's settings. The constructor fills the boxes from those settings, and a SpinField
 * keeps each box in step with its scroll bar while the user types. Nothing is stored until
 * WriteBack compares the boxes with the settings, which happens when the window loses activation
 * or closes.
 */
#include "dialogs/frmAdvMenuPosition.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "dialogs/SpinField.h"
#include "project/Project.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {
// The position in this list is also the index into OffsetX and OffsetY, so a new order would put
// stored offsets beside the wrong names.
const char* const kBrowsers[frmAdvMenuPosition::Browsers] = {
    "Internet Explorer", "Mozilla, NS6.x+", "Netscape 4.x", "Opera", "IE for MAC", "Safari", "Konqueror"};

// The box's number as a 16-bit whole number, halves to even; nothing when it holds none.
bool offsetOf(const QLineEdit* box, qint16& value) {
    double n = 0;
    if (!Conv::TryParseNumber(box->text(), n)) return false;
    // Rounding comes before the range test, so the test sees the value that is cast: 2.5 becomes
    // 2, and 32767.5 becomes 32768 and is refused.
    const double r = Conv::RoundHalfEven(n);
    if (r < -32768 || r > 32767) return false;
    value = qint16(r);
    return true;
}
} // namespace

frmAdvMenuPosition::frmAdvMenuPosition() : PropertyDialog(QLatin1String(FormName)) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Hor. Offset (X)"), frame), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vert. Offset (Y)"), frame), 0, 3, 1, 2);
    const SpinField::Policy offset = SpinField::Policy::SignedOffset(5);
    for (int i = 0; i < Browsers; ++i) {
        grid->addWidget(new QLabel(QLatin1String(kBrowsers[i]), frame), i + 1, 0);
        txtX[i] = new QLineEdit(frame);
        txtY[i] = new QLineEdit(frame);
        scrX[i] = new QScrollBar(Qt::Vertical, frame);
        scrY[i] = new QScrollBar(Qt::Vertical, frame);
        txtX[i]->setObjectName(QStringLiteral("txtX%1").arg(i));
        txtY[i]->setObjectName(QStringLiteral("txtY%1").arg(i));
        // The boxes write nothing while typed; the table is written as a whole.
        auto* x = new SpinField(txtX[i], scrX[i], offset, [] {}, this);
        auto* y = new SpinField(txtY[i], scrY[i], offset, [] {}, this);
        grid->addWidget(x->Pair(frame), i + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("px"), frame), i + 1, 2);
        grid->addWidget(y->Pair(frame), i + 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("px"), frame), i + 1, 4);
        // Filled after the SpinFields exist, so that Box_Change moves the bars as well: a stored
        // -20 puts its bar at 20.
        txtX[i]->setText(QString::number(CurrentProject().Settings.OffsetX[std::size_t(i)]));
        txtY[i]->setText(QString::number(CurrentProject().Settings.OffsetY[std::size_t(i)]));
    }
    adjustSize();
}

void frmAdvMenuPosition::WriteBack() {
    Project::SettingValues& settings = CurrentProject().Settings;
    bool changed = false;
    for (int i = 0; i < Browsers; ++i) {
        qint16 v = 0;
        // An unreadable box ends the test early and its entry stays. A typed 2.4 against a stored
        // 2 rounds to 2 and counts as no change.
        if (offsetOf(txtX[i], v) && v != settings.OffsetX[std::size_t(i)]) {
            settings.OffsetX[std::size_t(i)] = v;
            changed = true;
        }
        if (offsetOf(txtY[i], v) && v != settings.OffsetY[std::size_t(i)]) {
            settings.OffsetY[std::size_t(i)] = v;
            changed = true;
        }
    }
    // The offsets are saved with the project: a real change is a change of the project.
    if (changed) Constants::IsDirty = true;
}

void frmAdvMenuPosition::Form_Deactivate() {
    WriteBack();
    Unload();
}

// After Form_Deactivate has written the boxes, a second pass here finds equal values and leaves
// IsDirty alone.
void frmAdvMenuPosition::closeEvent(QCloseEvent* e) {
    WriteBack();
    PropertyDialog::closeEvent(e);
}
