#pragma once
// A number box paired with a vertical scroll bar.  The scroll bar carries the
// range; the box shows the number, which rises as the scroll bar's value
// falls, so its up arrow counts up.  A text that is a number in range moves
// the scroll bar and is written back; any other text becomes "0", or the
// dialog's own reset text (after the dialog's message, where it has one).  Up
// and Down in the box step the number by one within the range; on an empty
// box they put the reset text there.
//
// Numbers are read the program's one way (Conv::TryParseNumber): blanks
// around, a sign, '.' as the decimal point, ',' between digit groups, an
// exponent.  Halves round to even.
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QScrollBar;
class QWidget;

class SpinField : public QObject {
    Q_OBJECT
public:
    struct Policy {
        int Min = 0;
        int Max = 0;
        // Characters the user may type into the box (0: no limit).  Text the
        // program puts there is never cut.
        int MaxLength = 0;
        // Every outcome of a text change writes back, an empty box included.
        bool WriteEveryChange = false;
        // Leaving a box whose trimmed text is empty puts LeaveText into it.
        bool CheckOnLeave = false;
        QString LeaveText = QStringLiteral("0");
        // What replaces a text that is not a number in range.
        QString RejectText = QStringLiteral("0");
        // What Up or Down put into an empty box.
        QString EmptyKeyText = QStringLiteral("0");
        // An emptied box moves the scroll bar to the number 0.
        bool EmptyMeansZero = false;
        // A lone "-" (a negative number being typed) stays and is written
        // back; leaving the box turns it into LeaveText.
        bool KeepLoneMinus = false;
        // The scroll bar's value is minus the number (a signed field), instead
        // of the range's far end less the number.
        bool Negated = false;
        // Shown (OK only) before a bad text is replaced by "0"; empty: none.
        QString Message;
        QString MessageTitle;

        // A signed pixel offset from -9999 to 9999: the scroll bar holds the
        // negated number, Up or Down on an empty box give "1", a lone "-"
        // stays while typed and becomes "0" when the box is left, as does
        // an empty box.
        static Policy SignedOffset(int maxLength);
    };

    // `apply` is the dialog's ApplyValue.
    SpinField(QLineEdit* box, QScrollBar* bar, const Policy& policy, std::function<void()> apply,
              QObject* parent = nullptr);

    QLineEdit* Box;
    QScrollBar* Bar;

    // The box and its scroll bar side by side, for the dialog's layout.
    QWidget* Pair(QWidget* parent) const;

    // The handlers, public so that tests drive them as the controls do.
    void Bar_Change();
    void Box_Change();
    void Box_KeyDown(int key);
    void Box_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int valueOf(double number) const;
    double numberOf(int value) const;
    void reject();

    Policy policy_;
    std::function<void()> apply_;
    bool settingBar_ = false;
};
