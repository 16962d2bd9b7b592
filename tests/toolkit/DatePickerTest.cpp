// The date picker: values, date functions, formats, the check box and mouse events.
#include "TestSupport.h"
#include "toolkit/vcDTP.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// A picker in the site-map dialog's design.
std::unique_ptr<vcDTP> Picker(const QString& format) {
    // The format is stored the way a saved design holds it and is read back through
    // ReadProperties, so every test that uses this helper also goes through the picker's loading.
    // Format 3 goes together with the customformat text, and a caller sees its dates in that text.
    auto p = std::make_unique<vcDTP>();
    PropertyBag design;
    design.WriteProperty(QStringLiteral("format"), 3, QVariant());
    design.WriteProperty(QStringLiteral("customformat"), format, QVariant());
    p->ReadProperties(design);
    p->resize(150, 22);
    return p;
}
} // namespace

TEST(DatePicker, ValueShowsInTheCustomFormatAndBadTextsKeepIt) {
    auto p = Picker(QStringLiteral("yyyy-MM-dd"));
    p->setValue(QStringLiteral("2024-02-29"));
    EXPECT_EQ(p->Picker()->text(), "2024-02-29");
    EXPECT_TRUE(p->IsLeapYear());
    EXPECT_EQ(p->Quarter(), 1);
    // A month 13, an empty text and a word are no dates. Each is refused without an error and the
    // last good date stays, so the three can run in a row against the same 2024-02-29.
    for (const char* bad : {"2024-13-45", "", "soon"}) {
        p->setValue(QString::fromLatin1(bad));
        EXPECT_EQ(p->Value().toDateTime().date(), QDate(2024, 2, 29)) << bad;
    }
    p->setValue(QStringLiteral("2023-11-02"));
    EXPECT_FALSE(p->IsLeapYear());
    EXPECT_EQ(p->Quarter(), 4);

    // Weeks start on the locale's first day.
    const QLocale before;
    // 2024-01-07 is a Sunday. January 1 was a Monday, so a German week runs from the 1st to the
    // 7th and the date is still in week 1; an American week begins on Sunday, so the 7th opens
    // week 2.
    p->setValue(QStringLiteral("2024-01-07"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(p->WeekNumber(), 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(p->WeekNumber(), 2);
    // The default locale belongs to the whole process; left changed, it would reach the tests that
    // run later.
    QLocale::setDefault(before);
}

TEST(DatePicker, ChangeComesOnceForANewDateWithTheValueAlreadyNew) {
    auto p = Picker(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p->setValue(QStringLiteral("2024-05-06 10:20:30"));
    QList<QVariant> seen;
    // The handler reads Value() while the signal is running, so the list shows what a listener
    // would find at that moment and not only that a signal came.
    QObject::connect(p.get(), &vcDTP::Change, [&] { seen << p->Value(); });
    p->setValue(QStringLiteral("2024-05-07"));  // set in code: no Change
    p->setValue(QStringLiteral("2024-05-06 10:20:30"));
    EXPECT_TRUE(seen.isEmpty());
    // Setting the inner editor stands for the user's edit. It differs from the value by one
    // second, which is enough for a Change.
    p->Picker()->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(10, 20, 31)));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 20, 31)));
    p->Picker()->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(10, 20, 31)));
    EXPECT_EQ(seen.size(), 1);
}

TEST(DatePicker, ClearedCheckBoxMeansNoDate) {
    auto p = Picker(QStringLiteral("yyyy-MM-dd"));
    p->setValue(QStringLiteral("2024-08-15"));
    p->setCheckBox(true);
    QCheckBox* box = p->findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    box->click();
    EXPECT_TRUE(p->Value().isNull());
    EXPECT_FALSE(p->Checked());
    EXPECT_FALSE(p->IsLeapYear());
    // Without a date the numbers are 0, which no real week or quarter has.
    EXPECT_EQ(p->WeekNumber(), 0);
    EXPECT_EQ(p->Quarter(), 0);
    // Checking the box again brings back the date from before it was cleared, so clearing must
    // hide the date and not drop it.
    p->setChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(p->Value().toDateTime().date(), QDate(2024, 8, 15));

    // The time format steps with arrows; the date formats drop a calendar.
    p->setFormat(2);
    EXPECT_FALSE(p->Picker()->calendarPopup());
    p->setFormat(0);
    EXPECT_TRUE(p->Picker()->calendarPopup());
    p->setUpDown(true);
    EXPECT_FALSE(p->Picker()->calendarPopup());
}

TEST(DatePicker, MouseEventsCarryButtonShiftAndTwips) {
    auto p = Picker(QStringLiteral("yyyy-MM-dd"));
    p->show();
    QSignalSpy down(p.get(), &vcDTP::MouseDown);
    QSignalSpy up(p.get(), &vcDTP::MouseUp);
    QSignalSpy click(p.get(), &vcDTP::Click);
    QWidget* picker = p->Picker();
    // The event goes to the inner editor, which covers the control, and the signals are awaited
    // from the control around it.
    auto send = [picker](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(10, 5), QPointF(picker->mapToGlobal(QPoint(10, 5))), Qt::RightButton, held,
                      Qt::ControlModifier);
        QApplication::sendEvent(picker, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton);
    ASSERT_EQ(down.count(), 1);
    // Button 2 is the right one, shift 2 is Ctrl, and 15 twips to the pixel make (10, 5) into
    // (150, 75).
    EXPECT_EQ(down[0], (QList<QVariant>{2, 2, 150.0f, 75.0f}));
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up[0], (QList<QVariant>{2, 2, 150.0f, 75.0f}));
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toInt(), 2);
}

TEST(DatePicker, StoredSetRoundTripsAgainstItsDefaults) {
    auto p = Picker(QStringLiteral("yyyy-MM-dd"));
    p->setMonthTrailingForeColor(0x00FF00);
    PropertyBag bag;
    p->WriteProperties(bag);
    vcDTP q;
    q.ReadProperties(bag);
    EXPECT_EQ(q.Format(), 3);
    EXPECT_EQ(q.CustomFormat(), "yyyy-MM-dd");
    EXPECT_EQ(q.MonthTrailingForeColor(), 0x00FF00);
    // This colour was never set, so the default must come back. The cast is needed because the
    // number has its top bit set and is negative as a qint32.
    EXPECT_EQ(q.MonthBackColor(), qint32(0x80000005));
    EXPECT_EQ(q.MinDate().date(), QDate(1751, 1, 1));
}
