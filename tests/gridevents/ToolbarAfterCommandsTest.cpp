// The toolbar after commands typed at the keyboard: every button shows its
// whole face (the strip's ground, its icon and caption, greyed while it is
// disabled); Ctrl+Y redoes beside the desktop's Redo key; the title marks
// unsaved changes.
#include "GridEventsTestSupport.h"
#include "app/frmMain.h"

#include "toolkit/orvButton.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdlib>

namespace {

// The button's own background colour fills what no face covers.
bool ShowsBareBackground(const orvButton* b) {
    const QRgb bare = QColor(0xB1, 0xBA, 0xCB).rgb();
    const QImage& s = b->Surface();
    int bareCount = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) bareCount += s.pixel(x, y) == bare;
    return bareCount > s.width() * s.height() / 10;
}

// Ink that stands out from the strip's ground in the caption's band, below
// the icon: a caption greyed to the ground's own shade cannot be read.
bool ShowsCaption(const orvButton* b) {
    const QImage& s = b->Surface();
    for (int y = s.height() * 3 / 5; y < s.height(); ++y) {
        const int ground = qGray(s.pixel(1, y));
        for (int x = 0; x < s.width(); ++x)
            if (std::abs(qGray(s.pixel(x, y)) - ground) >= 48) return true;
    }
    return false;
}

} // namespace

class ToolbarAfterCommandsTest : public GridEventsTest {
protected:
    void CheckToolbar(const char* after) {
        QCoreApplication::processEvents();
        for (orvButton* b : w->ButtonBar) {
            if (!b || !b->isVisible()) continue;
            SCOPED_TRACE(std::string(after) + ": " + b->objectName().toStdString() +
                         (b->Enable() ? " (enabled)" : " (disabled)"));
            EXPECT_FALSE(ShowsBareBackground(b)) << "a blank box in place of the button's face";
            if (!b->text().isEmpty() && b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                EXPECT_TRUE(ShowsCaption(b)) << "the caption is gone";
            }
        }
    }
    void RenameByF2(const QString& text) {
        QTest::keyClick(w->tvTreeView, Qt::Key_F2);
        auto* editor = w->tvTreeView->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ToolbarAfterCommandsTest, EveryButtonKeepsItsWholeFaceAfterF2UndoAndRedo) {
    frmMain::ShowButtonText = 1;
    w->ApplyLayout();
    Select(QStringLiteral("I1"));
    const QString before = NodeText(QStringLiteral("I1"));
    CheckToolbar("selecting an item");
    RenameByF2(QStringLiteral("Products"));
    CheckToolbar("F2");
    w->activateWindow();
    QTest::keyClick(w->tvTreeView, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NodeText(QStringLiteral("I1")), before);
    CheckToolbar("Ctrl+Z");
    Select(QStringLiteral("M0"));
    CheckToolbar("selecting the main group");
    // Pointer over a disabled button and away again: still the greyed face.
    orvButton* cut = w->ButtonBar[3];
    ASSERT_FALSE(cut->Enable());
    const QImage greyed = cut->Surface();
    cut->Timer1_Timer();
    EXPECT_EQ(cut->Surface(), greyed);
}

TEST_F(ToolbarAfterCommandsTest, CtrlYRedoesAndTheTitleMarksUnsavedChanges) {
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[*]")));
    EXPECT_FALSE(w->isWindowModified());
    Select(QStringLiteral("I1"));
    const QString before = NodeText(QStringLiteral("I1"));
    RenameByF2(QStringLiteral("Products"));
    EXPECT_TRUE(w->isWindowModified());
    w->activateWindow();
    QTest::keyClick(w->tvTreeView, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(NodeText(QStringLiteral("I1")), before);
    QTest::keyClick(w->tvTreeView, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(NodeText(QStringLiteral("I1")), QStringLiteral("Products"));
    // The desktop's own Redo key still works too.
    QTest::keyClick(w->tvTreeView, Qt::Key_Z, Qt::ControlModifier);
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (key == QKeySequence(QStringLiteral("Ctrl+Y"))) continue;
        QTest::keySequence(w->tvTreeView, key);
        EXPECT_EQ(NodeText(QStringLiteral("I1")), QStringLiteral("Products")) << key.toString().toStdString();
        break;
    }
    Constants::IsDirty = false;  // as a save leaves it
    EXPECT_FALSE(w->isWindowModified());
}
