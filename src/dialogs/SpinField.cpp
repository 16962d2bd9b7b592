#include "dialogs/SpinField.h"

#include "base/APIsConstants.h"
#include "base/Conversions.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QValidator>

namespace {
// Limits what the user types, not what the program sets.
class TypingLimit : public QValidator {
public:
    TypingLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int&) const override { return input.size() <= limit_ ? Acceptable : Invalid; }

private:
    int limit_;
};
} // namespace

SpinField::Policy SpinField::Policy::SignedOffset(int maxLength) {
    Policy p;
    p.Min = -9999;
    p.Max = 9999;
    p.MaxLength = maxLength;
    p.Negated = true;
    p.CheckOnLeave = true;
    p.KeepLoneMinus = true;
    p.EmptyKeyText = QStringLiteral("1");
    return p;
}

SpinField::SpinField(QLineEdit* box, QScrollBar* bar, const Policy& policy, std::function<void()> apply,
                     QObject* parent)
    : QObject(parent), Box(box), Bar(bar), policy_(policy), apply_(std::move(apply)) {
    Bar->setOrientation(Qt::Vertical);
    if (policy_.Negated)
        Bar->setRange(-policy_.Max, -policy_.Min);
    else
        Bar->setRange(policy_.Min, policy_.Max);
    Bar->setSingleStep(1);
    Bar->setPageStep(1);
    {
        // The bar starts at the number 0 (or the range's end nearest to it).
        const QSignalBlocker block(Bar);
        Bar->setValue(valueOf(qBound(policy_.Min, 0, policy_.Max)));
    }
    if (policy_.MaxLength > 0) Box->setValidator(new TypingLimit(policy_.MaxLength, Box));
    connect(Bar, &QScrollBar::valueChanged, this, [this] {
        if (!settingBar_) Bar_Change();
    });
    connect(Box, &QLineEdit::textChanged, this, &SpinField::Box_Change);
    Box->installEventFilter(this);
}

QWidget* SpinField::Pair(QWidget* parent) const {
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int chars = qMax(2, QString::number(qMax(qAbs(policy_.Min), qAbs(policy_.Max))).size() +
                                  (policy_.Min < 0 ? 1 : 0));
    Box->setFixedWidth(Box->fontMetrics().horizontalAdvance(QString(chars + 1, u'0')) + 12);
    Bar->setFixedSize(Bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent), Box->sizeHint().height());
    row->addWidget(Box);
    row->addWidget(Bar);
    return pair;
}

// The range's far end less the number; with a range from 0 that is Max less
// the number.  The signed kind negates it.
int SpinField::valueOf(double number) const {
    const double v = policy_.Negated ? -number : double(policy_.Max) + policy_.Min - number;
    return int(Conv::RoundHalfEven(v));
}

double SpinField::numberOf(int value) const {
    return policy_.Negated ? -double(value) : double(policy_.Max) + policy_.Min - value;
}

void SpinField::Bar_Change() {
    Box->setText(Conv::CStr(numberOf(Bar->value())));
    Box->setFocus();
}

void SpinField::reject() {
    if (!policy_.Message.isEmpty())
        APIsConstants::ShowMessageBox(policy_.Message, APIsConstants::vbOKOnly, policy_.MessageTitle);
    Box->setText(policy_.RejectText);
}

void SpinField::Box_Change() {
    const QString text = Box->text();
    double n = 0;
    if (text.isEmpty()) {
        if (policy_.EmptyMeansZero) {
            settingBar_ = true;
            Bar->setValue(valueOf(qBound(policy_.Min, 0, policy_.Max)));
            settingBar_ = false;
        }
    } else if (policy_.KeepLoneMinus && text == QLatin1String("-")) {
        apply_();
        return;
    } else if (!Conv::TryParseNumber(text, n) || n < policy_.Min || n > policy_.Max) {
        reject();
    } else {
        // Setting the value the bar already has raises nothing, and a value
        // set from here does not rewrite the box: the pair stays finite and
        // the box keeps what was typed (2.5 stays 2.5).
        settingBar_ = true;
        Bar->setValue(valueOf(n));
        settingBar_ = false;
        apply_();
        return;
    }
    if (policy_.WriteEveryChange) apply_();
}

void SpinField::Box_KeyDown(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down) return;
    if (Box->text().isEmpty()) {
        Box->setText(policy_.EmptyKeyText);
        return;
    }
    double n = 0;
    if (!Conv::TryParseNumber(Box->text(), n)) return;
    if (key == Qt::Key_Up && n < policy_.Max)
        Box->setText(Conv::CStr(n + 1));
    else if (key == Qt::Key_Down && n > policy_.Min)
        Box->setText(Conv::CStr(n - 1));
}

void SpinField::Box_Validate() {
    const QString text = Box->text().trimmed();
    if ((policy_.CheckOnLeave && text.isEmpty()) || (policy_.KeepLoneMinus && text == QLatin1String("-")))
        Box->setText(policy_.LeaveText);
}

bool SpinField::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Box) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                Box_KeyDown(key);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Only a move to another control of the dialog checks the box, not
            // a switch to another window or an opening drop-down.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) Box_Validate();
        }
    }
    return QObject::eventFilter(watched, e);
}
