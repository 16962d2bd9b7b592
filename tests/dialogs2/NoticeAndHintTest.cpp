// The page-not-found notice over the main window, and the hint window.
#include "../mainwin/MainWindowFixture.h"

#include "compiler/frmProperties.h"
#include "dialogs/frmPageNotFound.h"
#include "toolkit/DialogLook.h"
#include "toolkit/frmTooltip.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using PageNotFoundTest = MainWindowTest;

// One handler answers both dialogs and is entered twice. While it is still handling the notice,
// the click on Label5 opens the properties dialog, which calls the handler again. The order in
// shown therefore proves that the second dialog opened from inside the first.
TEST_F(PageNotFoundTest, CompilePropertiesOpenOverTheNoticeWhichStays) {
    QStringList shown;
    // Starts at a value the dialog would not give, so the empty text expected at the end proves
    // that the properties branch really ran.
    QString action = QStringLiteral("unset");
    bool noticeStayed = false;
    ModalForms::SetHandler([&](QDialog& form) {
        shown << form.objectName();
        if (auto* notice = qobject_cast<frmPageNotFound*>(&form)) {
            EXPECT_EQ(notice->windowTitle(), QStringLiteral("The page cannot be found"));
            EXPECT_EQ(notice->parentWidget(), w.get());
            emit notice->Label5->Clicked();
            noticeStayed = notice->result() == 0 && notice->findChild<QPushButton*>(QStringLiteral("Command1"));
        } else if (auto* properties = qobject_cast<frmProperties*>(&form)) {
            action = properties->actionToDo;
        }
        // Both dialogs are reported as rejected, so neither caller goes on to act on an accepted
        // result.
        return int(QDialog::Rejected);
    });
    frmPageNotFound::ShowNotice();
    frmProperties::Unload();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmPageNotFound"), QStringLiteral("frmProperties")}));
    EXPECT_EQ(action, QString());
    EXPECT_TRUE(noticeStayed);
}

// A fresh notice for each way out: 0 is the button, 1 the Return key and 2 Esc. The notice is
// shown without a modal run, so being hidden afterwards is the sign that it closed.
TEST_F(PageNotFoundTest, CloseEnterAndEscCloseTheNotice) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        frmPageNotFound notice(w.get());
        notice.show();
        if (way == 0) notice.Command1->click();
        if (way == 1) QTest::keyClick(&notice, Qt::Key_Return);
        if (way == 2) QTest::keyClick(&notice, Qt::Key_Escape);
        EXPECT_FALSE(notice.isVisible());
    }
}

TEST(HintWindow, ANewHintReplacesTheOldAtThePointerAndGoesByItsTimer) {
    // Fixes the pointer at a known point, so the position can be checked exactly. The source is
    // cleared again at the end, as it would otherwise outlast this test.
    frmTooltip::SetPointerSource([] { return QPoint(300, 400); });
    const QString text = QStringLiteral("All grey values are values\r\nof the Assigned Style");
    // QPointer turns null when its window is destroyed, which lets the test see the first hint go
    // without touching a dead object.
    QPointer<frmTooltip> first = frmTooltip::ShowHint(text, nullptr);
    QPointer<frmTooltip> second = frmTooltip::ShowHint(text, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(frmTooltip::Loaded(), second.data());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->Label1->text(), text);
    // Bottom-left at the pointer, with room for both lines.
    EXPECT_EQ(second->x(), 300);
    EXPECT_EQ(second->y() + second->height(), 400);
    EXPECT_GE(second->Label1->height(), 2 * second->Label1->fontMetrics().lineSpacing());
    // Two seconds from its loading, once.
    EXPECT_TRUE(second->Timer1->isActive());
    EXPECT_TRUE(second->Timer1->isSingleShot());
    EXPECT_EQ(second->Timer1->interval(), 2000);
    // Fires the timer by hand rather than waiting. The empty braces build the private argument Qt
    // gives this signal. The window is then deleted by a posted event, so the next line has to
    // deliver it.
    emit second->Timer1->timeout({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(frmTooltip::IsLoaded());
    frmTooltip::SetPointerSource({});
}
