#include "dialogs/ColourBoxKeys.h"

#include "dialogs/PropertyDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ColourBoxKeys {

namespace {
constexpr char16_t kBackspace = 8;
constexpr char16_t kCopy = 3;
constexpr char16_t kPaste = 22;

class Filter : public QObject {
public:
    explicit Filter(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != box_ || e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // Focus keys move on as in any box.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape) return false;
        const QString text = key->text();
        if (text.size() != 1) return false;
        // Qt gives Backspace, Ctrl+C and Ctrl+V their own keys; their
        // characters pass as the keys do.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) return false;
        const QChar typed = Typed(text.front());
        if (typed.isNull()) return false;
        box_->insert(QString(typed));
        return true;
    }

private:
    QLineEdit* box_;
};
} // namespace

QChar Typed(QChar c) {
    if (c == QChar(kBackspace) || c == QChar(kCopy) || c == QChar(kPaste)) return {};
    if (QStringLiteral("0123456789ABCDEF").contains(c.toUpper())) return {};
    return QLatin1Char('F');
}

void Install(QLineEdit* box) {
    box->installEventFilter(new Filter(box));
    // Enter types its digit here instead of accepting the dialog.
    box->setProperty(PropertyDialog::KeepsEnter, true);
}

} // namespace ColourBoxKeys
