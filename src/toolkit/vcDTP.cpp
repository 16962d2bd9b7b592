/*
 * A composite widget keeps its date in value_ and mirrors it in an inner date-time editor. Dates
 * set by the program go into value_ first and then into the picker with settingPicker_ raised; a
 * date changed in the picker comes back through dateTimeChanged, which updates value_ and raises
 * Change. Mouse events of the picker and its line edit reach WindowProc through the hook and
 * become the control's own signals, while eventFilter handles the keys and the calendar's showing
 * and hiding. ReadProperties loads through the ordinary setters and then forgets the changes they
 * recorded.
 */
#include "toolkit/vcDTP.h"

#include "base/Constants.h"
#include "toolkit/MSubclass.h"
#include "toolkit/menus/MenuDrawing.h"
#include "toolkit/WindowHelpers.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QDateTime DefaultMin(QDate(1751, 1, 1), QTime(0, 0));
const QDateTime DefaultMax(QDate(9999, 12, 31), QTime(0, 0));
constexpr qint32 DefaultColors[5] = {qint32(0x80000008), qint32(0x80000002), qint32(0x80000009),
                                     qint32(0x80000005), qint32(0x80000011)};
// The keys, DefaultColors and monthColors_ share one index order. Loading and saving walk them in
// step, so reordering one alone would store a colour under another's key.
const char* const ColorKeys[5] = {"MonthForeColor", "MonthTitleBackColor", "MonthTitleForeColor", "MonthBackColor",
                                  "MonthTrailingForeColor"};

// A negative translation becomes an invalid QColor, which applyMonthColors takes as a sign to
// leave that palette entry alone.
QColor colorOf(qint32 color) {
    const qint32 rgb = MenuDrawing::TranslateColor(color);
    return rgb < 0 ? QColor() : MenuDrawing::ColorOfNumber(rgb);
}

// Cuts the milliseconds: 10:15:30.250 becomes 10:15:30. Both setValue and shownValue go through
// here, so a fraction of a second cannot make the picker's date differ from value_ and raise
// Change.
QDateTime toSeconds(const QDateTime& d) {
    return d.isValid() ? QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second())) : d;
}

// A date, a date and time, or a date text; invalid when it is none of them.
QDateTime dateOf(const QVariant& v) {
    // Typed dates are taken as they are; everything else is tried as text, the fixed patterns
    // before the locale's short format. "2024-03-05 14:30" fails the first pattern for want of
    // seconds and matches the second. A null value gives an empty text and so an invalid date.
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString text = v.toString().trimmed();
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(pattern));
        if (d.isValid()) return d;
    }
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    if (iso.isValid()) return iso;
    const QDate local = QLocale().toDate(text, QLocale::ShortFormat);
    return local.isValid() ? QDateTime(local, QTime(0, 0)) : QDateTime();
}

bool navigationKey(int key) {
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End:
    case Qt::Key_Home: case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down: return true;
    default: return false;
    }
}
} // namespace

// The drop-down calendar: the days of the neighbouring months in their own colour.
class vcDTP::Calendar : public QCalendarWidget {
public:
    QColor Trailing;
protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
        // The base class draws the shown month, and all days when Trailing is invalid. A day drawn
        // below gets its number only, without the base class's background or selection.
        if (date.month() == monthShown() || !Trailing.isValid()) return QCalendarWidget::paintCell(painter, rect, date);
        painter->save();
        painter->setPen(Trailing);
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    }
};

// The control's messages through the subclassing service; the previous
// handling runs first for every one of them.
class vcDTP::Hook : public ISubclass {
public:
    explicit Hook(vcDTP* owner) : owner_(owner) { SetMsgResponse(2); }
    qintptr WindowProc(QObject* window, QEvent* message) override { return owner_->WindowProc(window, message); }
private:
    vcDTP* owner_;
};

vcDTP::vcDTP(QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(this)), picker_(new QDateTimeEdit(this)), calendar_(new Calendar),
      hook_(std::make_unique<Hook>(this)) {
    std::copy(std::begin(DefaultColors), std::end(DefaultColors), monthColors_);
    minDate_ = DefaultMin;
    maxDate_ = DefaultMax;
    // value_ must be set before ApplyFormat and SetPickerTime, since both copy it into the picker.
    value_ = QDateTime(QDate::currentDate(), QTime(0, 0));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(box_);
    row->addWidget(picker_, 1);
    box_->hide();
    box_->setChecked(true);
    box_->setFocusPolicy(Qt::NoFocus);
    picker_->setMinimumDateTime(minDate_);
    picker_->setMaximumDateTime(maxDate_);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(picker_);
    ApplyFormat();
    SetPickerTime();
    applyMonthColors();

    // The line edit inside the picker gets the mouse events over the text, so both are hooked.
    // Mouse tracking makes moves arrive with no button held.
    QWidget* edit = picker_->findChild<QLineEdit*>();
    if (edit) edit->setMouseTracking(true);
    picker_->setMouseTracking(true);
    for (QObject* w : {static_cast<QObject*>(picker_), static_cast<QObject*>(edit)}) {
        if (!w) continue;
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove})
            MSubclass::AttachMessage(hook_.get(), w, t);
        w->installEventFilter(this);
    }
    MSubclass::AttachMessage(hook_.get(), this, QEvent::FocusIn);
    calendar_->installEventFilter(this);

    connect(picker_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // Loads by the control itself stop here. The comparison below also drops a signal that
        // leaves the date the same to the second.
        if (settingPicker_) return;
        const QDateTime shown = shownValue();
        if (shown == value_) return;
        value_ = shown;
        emit Change();
    });
    // A cleared box leaves no date to edit; the picker follows the control's enabled state.
    connect(box_, &QCheckBox::toggled, picker_, [this](bool on) { picker_->setReadOnly(!on); });
}

// Detaches the same pairs of object and event type that the constructor attached. The body runs
// before hook_ is freed and before QWidget deletes the children, so both ends of each link still
// exist.
vcDTP::~vcDTP() {
    for (QObject* w : {static_cast<QObject*>(picker_), static_cast<QObject*>(picker_->findChild<QLineEdit*>())})
        if (w)
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove})
                MSubclass::DetachMessage(hook_.get(), w, t);
    MSubclass::DetachMessage(hook_.get(), this, QEvent::FocusIn);
}

void vcDTP::mark(const char* key) {
    const QString name = QString::fromLatin1(key);
    changed_.insert(name);
    emit PropertyChanged(name);
}

// ---------------------------------------------------------------- messages

bool vcDTP::WindowProc(QObject* window, QEvent* message) {
    if (window == this) {
        if (message->type() == QEvent::FocusIn) picker_->setFocus();
        return false;
    }
    const QEvent::Type type = message->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(message);
    // Positions are reported relative to the picker whichever widget got the event: with the line
    // edit 3 pixels in, its x of 10 becomes 13.
    const QPointF at = window == picker_ ? mouse->position()
                                         : QPointF(static_cast<QWidget*>(window)->mapTo(picker_, mouse->position().toPoint()));
    // Shift counts 1 and Ctrl 2, so both together give 3.
    const int shift = (mouse->modifiers() & Qt::ShiftModifier ? 1 : 0) + (mouse->modifiers() & Qt::ControlModifier ? 2 : 0);
    const float x = float(at.x() * Constants::TwipsPerPixelX), y = float(at.y() * Constants::TwipsPerPixelY);
    auto buttonOf = [](Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 0; };
    switch (type) {
    case QEvent::MouseButtonPress:
        if (const int b = buttonOf(mouse->button())) emit MouseDown(b, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        if (const int b = buttonOf(mouse->button())) {
            emit MouseUp(b, shift, x, y);
            emit Click(b);
        }
        break;
    case QEvent::MouseMove:
        emit MouseMove(mouse->buttons() & Qt::LeftButton ? 1 : mouse->buttons() & Qt::RightButton ? 2 : 0, shift, x, y);
        break;
    default: break;
    }
    return false;
}

bool vcDTP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendar_) {
        if (event->type() == QEvent::Show) {
            // Right-aligned: the calendar's right edge under the picker's.
            QWidget* popup = calendar_->window();
            // The window check keeps the host window from being moved if the calendar is shown
            // inside it. With the picker's right edge at 500 and a popup 300 wide, the popup's
            // left edge goes to 200.
            if (rightAlign_ && popup != window()) {
                const QPoint corner = picker_->mapToGlobal(QPoint(picker_->width(), picker_->height()));
                popup->move(corner.x() - popup->width(), popup->y());
            }
            emit DropDown(calendar_);
        }
        else if (event->type() == QEvent::Hide) emit CloseUp();
        return false;
    }
    // Enter and the navigation keys belong to the picker while it has the focus.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!navigationKey(key->key())) return false;
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // firing a shortcut bound to it.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return false;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter commits the typed text and is then swallowed, so it cannot press a default
            // button. The other navigation keys fall through to the picker.
            picker_->interpretText();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- date functions

bool vcDTP::IsLeapYear() const { return Checked() && QDate::isLeapYear(value_.date().year()); }

// Week 1 is the one containing January 1, and weeks start on the locale's first day. For 2024,
// January 1 is a Monday (1); with Sunday (7) first, back is (1 - 7 + 7) % 7 = 1 and counting
// starts on December 31. January 6 is 6 days on, so week 1; January 7 is 7 days on, so week 2.
// With the box cleared the result is 0.
int vcDTP::WeekNumber() const {
    if (!Checked()) return 0;
    const QDate date = value_.date();
    const QDate first(date.year(), 1, 1);
    const int firstDay = int(QLocale().firstDayOfWeek());
    const int back = (first.dayOfWeek() - firstDay + 7) % 7;
    return 1 + int(first.addDays(-back).daysTo(date) / 7);
}

// Integer division groups the months in threes: May gives (5 - 1) / 3 + 1 = 2.
int vcDTP::Quarter() const { return Checked() ? (value_.date().month() - 1) / 3 + 1 : 0; }

// ---------------------------------------------------------------- properties

void vcDTP::setMonthColor(int index, qint32 color, const char* key) {
    monthColors_[index] = color;
    applyMonthColors();
    mark(key);
}

void vcDTP::applyMonthColors() {
    QPalette pal = calendar_->palette();
    const QColor back = colorOf(monthColors_[3]), fore = colorOf(monthColors_[0]);
    if (back.isValid()) pal.setColor(QPalette::Base, back);
    if (fore.isValid()) pal.setColor(QPalette::Text, fore);
    calendar_->setPalette(pal);
    calendar_->Trailing = colorOf(monthColors_[4]);
    // The title bar is found by the object name Qt gives it internally; should the name not be
    // found, the title colours are skipped and the rest still applies.
    QWidget* bar = calendar_->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    if (bar) {
        QPalette title = bar->palette();
        const QColor titleBack = colorOf(monthColors_[1]), titleFore = colorOf(monthColors_[2]);
        if (titleBack.isValid()) title.setColor(QPalette::Window, titleBack);
        if (titleFore.isValid()) {
            title.setColor(QPalette::WindowText, titleFore);
            title.setColor(QPalette::ButtonText, titleFore);
        }
        bar->setAutoFillBackground(true);
        bar->setPalette(title);
    }
    calendar_->update();
}

QDateTime vcDTP::shownValue() const { return toSeconds(picker_->dateTime()); }

QVariant vcDTP::Value() const { return Checked() ? QVariant(shownValue()) : QVariant(); }

void vcDTP::setValue(const QVariant& value) {
    const QDateTime d = toSeconds(dateOf(value));
    // Not a date: the control keeps what it had.
    if (!d.isValid()) return;
    value_ = d;
    SetPickerTime();
    mark("Value");
}

// Loads value_ without raising Change. The box is checked as well, because setting a date also
// means that one is chosen.
void vcDTP::SetPickerTime() {
    settingPicker_ = true;
    picker_->setDateTime(value_);
    box_->setChecked(true);
    settingPicker_ = false;
}

void vcDTP::setMaxDate(const QDateTime& date) {
    maxDate_ = date;
    picker_->setMaximumDateTime(date);
    mark("MaxDate");
}

void vcDTP::setMinDate(const QDateTime& date) {
    minDate_ = date;
    picker_->setMinimumDateTime(date);
    mark("MinDate");
}

void vcDTP::ApplyFormat() {
    const QLocale locale;
    switch (format_) {
    case 0: picker_->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat)); break;
    case 1: picker_->setDisplayFormat(locale.dateFormat(QLocale::LongFormat)); break;
    case 2: picker_->setDisplayFormat(locale.timeFormat(QLocale::LongFormat)); break;
    default: picker_->setDisplayFormat(customFormat_.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : customFormat_);
    }
    // The time format and UpDown step with arrows; the others drop a calendar down.
    picker_->setCalendarPopup(!upDown_ && format_ != 2);
    // Qt accepts a calendar widget only while calendarPopup is on, so this must follow the line
    // above.
    if (picker_->calendarPopup() && picker_->calendarWidget() != calendar_) picker_->setCalendarWidget(calendar_);
    settingPicker_ = true;
    picker_->setDateTime(value_);
    settingPicker_ = false;
}

void vcDTP::setFormat(int format) {
    if (format < 0 || format > 255) return;
    format_ = format;
    ApplyFormat();
    mark("Format");
}

void vcDTP::setCustomFormat(const QString& format) {
    customFormat_ = format;
    mark("CustomFormat");
}

void vcDTP::setCheckBox(bool on) {
    checkBox_ = on;
    box_->setVisible(on);
    // Checking the hidden box also lifts the picker's read-only state through toggled; otherwise a
    // box hidden while cleared would leave the date locked.
    if (!on) box_->setChecked(true);
    mark("CheckBox");
}

void vcDTP::setRightAlign(bool on) {
    rightAlign_ = on;
    mark("RightAlign");
}

bool vcDTP::Checked() const { return !checkBox_ || box_->isChecked(); }

void vcDTP::setChecked(bool on) {
    // Checking reloads the picker from value_. Clearing has no effect on the state without a check
    // box, since Checked is then true regardless.
    if (on) SetPickerTime();
    else if (checkBox_) box_->setChecked(false);
    mark("Checked");
}

void vcDTP::setUpDown(bool on) {
    upDown_ = on;
    ApplyFormat();
}

void vcDTP::setEnabledProperty(bool on) { setEnabled(on); }

void vcDTP::ReadProperties(const PropertyBag& bag) {
    auto read = [&bag](const char* key, const QVariant& fallback) {
        return bag.ReadProperty(QString::fromLatin1(key), fallback);
    };
    // The order matters: setCustomFormat only stores its text, so it comes before setFormat, which
    // applies it. The date limits come before Value, so that the picker receives the date with its
    // final range in place. The setters mark each key they load, hence the clear at the end.
    setCheckBox(read("CheckBox", false).toBool());
    setCustomFormat(read("CustomFormat", QString()).toString());
    setEnabledProperty(read("Enabled", true).toBool());
    setFont(read("Font", font()).value<QFont>());
    setFormat(read("Format", 0).toInt());
    setMaxDate(read("MaxDate", DefaultMax).toDateTime());
    setMinDate(read("MinDate", DefaultMin).toDateTime());
    for (int i = 0; i < 5; ++i) setMonthColor(i, read(ColorKeys[i], DefaultColors[i]).toInt(), ColorKeys[i]);
    setRightAlign(read("RightAlign", false).toBool());
    setUpDown(read("UpDown", false).toBool());
    setValue(read("Value", QDateTime(QDate::currentDate(), QTime(0, 0))));
    changed_.clear();
}

void vcDTP::WriteProperties(PropertyBag& bag) const {
    auto write = [&bag](const char* key, const QVariant& value, const QVariant& fallback) {
        bag.WriteProperty(QString::fromLatin1(key), value, fallback);
    };
    write("CheckBox", checkBox_, false);
    write("CustomFormat", customFormat_, QString());
    write("Enabled", isEnabled(), true);
    write("Format", format_, 0);
    write("MaxDate", maxDate_, DefaultMax);
    write("MinDate", minDate_, DefaultMin);
    for (int i = 0; i < 5; ++i) write(ColorKeys[i], monthColors_[i], DefaultColors[i]);
    write("RightAlign", rightAlign_, false);
    write("UpDown", upDown_, false);
    // value_ is written rather than Value(), so the date is saved even while the box is cleared.
    write("Value", value_, QDateTime(QDate::currentDate(), QTime(0, 0)));
}
