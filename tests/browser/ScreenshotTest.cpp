// Screenshots of the sample menu from the embedded view, closed and with its
// group reopened as a rebuilt preview does; kept in the build folder.
#include "MenuTest.h"

#include "TestSupport.h"
#include "Waits.h"

using namespace BrowserTest;

class ScreenshotTest : public MenuTest {
protected:
    // The view as it stays: once the page has drawn its frames, shots are
    // taken until two in a row are the same.
    QImage SettledShot() {
        EXPECT_TRUE(browser->Drawn());
        QImage last = browser->Screenshot();
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                const QImage next = browser->Screenshot();
                const bool same = next == last;
                last = next;
                return same;
            },
            QStringLiteral("the view to stay the same")));
        return last;
    }
};

TEST_F(ScreenshotTest, SampleClosedAndReopened) {
    Open(MenuSite::Body(QStringLiteral("sample.js")));
    ASSERT_TRUE(WaitShown(0));
    const QImage closed = SettledShot();
    Js(Group(1) + QStringLiteral(".show(2)"));
    ASSERT_TRUE(WaitShown(1));
    const QImage open = SettledShot();
    ASSERT_FALSE(closed.isNull());
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(closed.save(TestSupport::ProgramDir() + QStringLiteral("/menu-closed.png")));
    EXPECT_TRUE(open.save(TestSupport::ProgramDir() + QStringLiteral("/menu-open.png")));

    // The main group's header, and the reopened group's header only when open.
    const QRect main = browser->Box(ItemEl(0, 0));
    const QPoint header(main.left() + 3, main.center().y());
    const QRect sub = browser->Box(ItemEl(1, 0));
    const QPoint subHeader(sub.left() + 3, sub.center().y());
    EXPECT_EQ(closed.pixelColor(header), QColor(0, 85, 229));
    EXPECT_EQ(open.pixelColor(header), QColor(0, 85, 229));
    EXPECT_EQ(open.pixelColor(subHeader), QColor(0, 85, 229));
    EXPECT_EQ(closed.pixelColor(subHeader), QColor(255, 255, 255));
}
