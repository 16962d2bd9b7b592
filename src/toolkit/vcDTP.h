#pragma once
// The program's date and time picker: one date-time editor filling the
// control, with a drop-down calendar (none for UpDown or the time format) and
// an optional leading check box with which no date is chosen.  Value keeps the
// control's own copy of the date; Change comes when the user changes the date
// to another one, after Value has taken it.  A value that is no date (a
// malformed date from a project file) leaves the old value as it was.  While
// the picker has the focus, Enter and the navigation keys stay in it and never
// reach the window's default button or focus chain; Tab moves on.
#include "toolkit/PropertyBag.h"

#include <QDateTime>
#include <QSet>
#include <QVariant>
#include <QWidget>
#include <memory>

class QCheckBox;
class QDateTimeEdit;

class vcDTP : public QWidget {
    Q_OBJECT
public:
    explicit vcDTP(QWidget* parent = nullptr);
    ~vcDTP() override;

    // The inner editor (what the user types into and clicks).
    QDateTimeEdit* Picker() const { return picker_; }

    bool IsLeapYear() const;
    int WeekNumber() const;
    int Quarter() const;

    qint32 MonthTrailingForeColor() const { return monthColors_[4]; }
    void setMonthTrailingForeColor(qint32 color) { setMonthColor(4, color, "MonthTrailingForeColor"); }
    qint32 MonthTitleBackColor() const { return monthColors_[1]; }
    void setMonthTitleBackColor(qint32 color) { setMonthColor(1, color, "MonthTitleBackColor"); }
    qint32 MonthTitleForeColor() const { return monthColors_[2]; }
    void setMonthTitleForeColor(qint32 color) { setMonthColor(2, color, "MonthTitleForeColor"); }
    qint32 MonthBackColor() const { return monthColors_[3]; }
    void setMonthBackColor(qint32 color) { setMonthColor(3, color, "MonthBackColor"); }
    qint32 MonthForeColor() const { return monthColors_[0]; }
    void setMonthForeColor(qint32 color) { setMonthColor(0, color, "MonthForeColor"); }

    // The date shown: null while the check box is cleared.
    QVariant Value() const;
    // A date, a date and time, or a date text ("yyyy-MM-dd", with or without
    // the time); anything else keeps the old value.
    void setValue(const QVariant& value);
    QDateTime MaxDate() const { return maxDate_; }
    void setMaxDate(const QDateTime& date);
    QDateTime MinDate() const { return minDate_; }
    void setMinDate(const QDateTime& date);
    // 0 short date, 1 long date, 2 time, 3 CustomFormat.
    int Format() const { return format_; }
    void setFormat(int format);
    // Qt's format letters ("yyyy-MM-dd").
    QString CustomFormat() const { return customFormat_; }
    void setCustomFormat(const QString& format);
    bool CheckBox() const { return checkBox_; }
    void setCheckBox(bool on);
    bool RightAlign() const { return rightAlign_; }
    void setRightAlign(bool on);
    bool Checked() const;
    void setChecked(bool on);
    bool UpDown() const { return upDown_; }
    void setUpDown(bool on);
    bool Enabled() const { return isEnabled(); }
    void setEnabledProperty(bool on);

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    const QSet<QString>& ChangedProperties() const { return changed_; }

signals:
    void Click(int Button);
    void Change();
    void CloseUp();
    void DropDown(QWidget* calendar);
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void PropertyChanged(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Hook;
    class Calendar;
    friend class Hook;
    void mark(const char* key);
    void setMonthColor(int index, qint32 color, const char* key);
    void applyMonthColors();
    void ApplyFormat();
    void SetPickerTime();
    bool WindowProc(QObject* window, QEvent* message);
    QDateTime shownValue() const;

    QCheckBox* box_;
    QDateTimeEdit* picker_;
    Calendar* calendar_;
    std::unique_ptr<Hook> hook_;
    bool checkBox_ = false;
    QString customFormat_;
    int format_ = 0;
    QDateTime maxDate_;
    QDateTime minDate_;
    qint32 monthColors_[5];  // fore, title back, title fore, back, trailing
    bool rightAlign_ = false;
    bool upDown_ = false;
    QDateTime value_;
    bool settingPicker_ = false;
    QSet<QString> changed_;
};
