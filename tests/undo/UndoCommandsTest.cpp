// Edit > Undo and Edit > Redo driven through real buttons.
#include "UndoTestSupport.h"
#include "Waits.h"

#include "editor/MainGrids.h"

#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace {

// The item grid with a value still being typed: leaving the cell stores it,
// which the window records as a step of its own.
class PendingEditGrid : public IItemGridControl {
public:
    std::function<void()> Pending;
    void SetProperty(qint16, quint8, const QVariant&) override {}
    QVariant GetProperty(qint16, qint16) override { return {}; }
    void SetEnabled(qint16, bool) override {}
    bool GetEnabled(qint16) override { return false; }
    void SetStyle(const QString&) override {}
    void RefreshPropertyValues() override {}
    void RefreshPropertyValuesNew(qint16) override {}
    void RefreshImagePropertyValues() override {}
    void OpenCustomizeView() override {}
    QString Name() const override { return QStringLiteral("prctlItem"); }
    void LeaveCell() override {
        if (auto edit = std::exchange(Pending, {})) edit();
    }
    void SetVisible(bool) override {}
    bool Visible() const override { return true; }
};

} // namespace

TEST_F(UndoTest, UndoAndRedoButtonsCommitThePendingEditFirst) {
    PendingEditGrid grid;
    TreeEditor::SetGrids(nullptr, nullptr, &grid);
    QWidget window;
    auto* undoButton = new QToolButton(&window);
    auto* redoButton = new QToolButton(&window);
    undoButton->setDefaultAction(&undoCommand);
    redoButton->setDefaultAction(&redoCommand);
    redoButton->move(0, 40);
    window.show();
    ASSERT_TRUE(TestSupport::WaitExposed(&window));
    EXPECT_FALSE(undoButton->isEnabled());
    EXPECT_FALSE(redoButton->isEnabled());

    RecordValueStep("I1", "Undo Item <Item Text> Value", [&] { SetItemText("I1", "Typed before"); });
    grid.Pending = [&] {
        RecordValueStep("I1", "Undo Item <Item Text> Value", [&] { SetItemText("I1", "Still typing"); });
    };
    ASSERT_TRUE(undoButton->isEnabled());
    QTest::mouseClick(undoButton, Qt::LeftButton);
    // The edit in the cell was recorded first, and that is what was undone.
    EXPECT_EQ(Node("I1")->Text(), "Typed before");
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_TRUE(redoButton->isEnabled());
    EXPECT_EQ(redoButton->text(), "Redo Item <Item Text> Value");

    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_EQ(Node("I1")->Text(), "I1");
    EXPECT_FALSE(undoButton->isEnabled());
    QTest::mouseClick(undoButton, Qt::LeftButton);  // disabled: nothing happens
    EXPECT_EQ(UndoFeature::RedoCount(), 2);

    QTest::mouseClick(redoButton, Qt::LeftButton);
    QTest::mouseClick(redoButton, Qt::LeftButton);
    EXPECT_EQ(Node("I1")->Text(), "Still typing");
    EXPECT_FALSE(redoButton->isEnabled());
    EXPECT_EQ(redoButton->text(), "Redo");
    TreeEditor::SetGrids(nullptr, nullptr, nullptr);
}
