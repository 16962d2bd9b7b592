// File > Open on an X server: the project shows before its previews are
// built, in one paint of the window.  Each paint of a window that holds a
// browser view copies the whole window out to the server, so every further
// one is a wait of its own.  The paint the open asks for goes out within the
// command, or, where the window already awaits its next frame (its browser
// view drew one just before), with that frame: either way it is the first
// one after the open, and it shows the whole project.
#include "../mainwin/MainWindowFixture.h"
#include "Waits.h"
#include "PrivateDesktop.h"

#include "platform/CommonDialog.h"

#include <QSet>
#include <QTreeWidget>

namespace {

// Counts, while installed, the window's paints that go out to the screen
// (each a synchronous update of the window) and notes which widgets painted
// in the first of them.
class WindowPaints : public QObject {
public:
    explicit WindowPaints(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~WindowPaints() override { qApp->removeEventFilter(this); }
    int Flushes = 0;
    QSet<QObject*> Painted;
    // Whether the menu preview was still to be built at the first paint.
    bool PreviewToCome = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && watched == window_ && ++Flushes == 1)
            PreviewToCome = Constants::PreviewOutdated;
        if (event->type() == QEvent::Paint && Flushes == 1) Painted.insert(watched);
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

class OpenPaintTest : public MainWindowTest {};

TEST_F(OpenPaintTest, FileOpenShowsTheProjectInOnePaintOfTheWindow) {
    w->showNormal();
    ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
    ASSERT_TRUE(TestSupport::WaitFramed(w.get()));
    const QString project = TestSupport::FixturePath(QStringLiteral("projects/roundtrip.orv"));
    // Each part the open shows, the tree and the grid of the node shown,
    // paints within the command, before the previews are built.
    for (const char* node : {"", "I1"}) {
        SCOPED_TRACE(node);
        if (*node) w->SelectNode(QLatin1String(node));
        // Ctrl+O is the window's shortcut: it needs the window active.
        ASSERT_TRUE(TestSupport::WaitKeysTo(w->tvTreeView));
        bool asked = false;
        CommonDialog::SetHandler([&](const CommonDialog&, CommonDialog::Mode) {
            asked = true;
            return std::optional<QString>(project);
        });
        QCoreApplication::sendPostedEvents();
        // Marked outdated until a preview is built, whenever that is.
        Constants::PreviewOutdated = true;
        WindowPaints paints(w.get());
        QTest::keyClick(w->tvTreeView, Qt::Key_O, Qt::ControlModifier);
        CommonDialog::SetHandler({});
        ASSERT_TRUE(asked) << "Ctrl+O did not reach File > Open";
        EXPECT_LE(paints.Flushes, 1) << "the open painted the window more than once";
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return paints.Flushes >= 1; }, QStringLiteral("the window's next paint")));
        EXPECT_TRUE(paints.PreviewToCome) << "the preview was built before the project showed";
        QList<QWidget*> parts{w->tvTreeView->viewport()};
        for (QWidget* grid : {static_cast<QWidget*>(w->prctlMenu), static_cast<QWidget*>(w->prctlSubmenu),
                              static_cast<QWidget*>(w->prctlItem)})
            if (grid->isVisible()) parts << grid;
        EXPECT_GE(parts.size(), 2);
        for (QWidget* part : parts) {
            bool painted = paints.Painted.contains(part);
            for (QObject* p : paints.Painted)
                if (auto* widget = qobject_cast<QWidget*>(p); widget && part->isAncestorOf(widget)) painted = true;
            EXPECT_TRUE(painted) << qPrintable(part->objectName());
        }
        EXPECT_EQ(Constants::ProjectFileName, QStringLiteral("roundtrip.orv"));
    }
}
