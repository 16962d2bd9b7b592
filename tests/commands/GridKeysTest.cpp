// The keys in the item grid's open cell: Enter commits and moves on to the
// next cell with its text selected, Esc gives the edit up and the keys back
// to the grid, and the undo and redo keys undo the project's steps wherever
// the focus is, but typing not yet committed is taken back in the cell.
#include "CommandsFixture.h"
#include "Waits.h"

#include "grids/FlexGrid.h"
#include "grids/item/orvItemGrid.h"
#include "model/ItemObj.h"

#include <QPlainTextEdit>

namespace {

class GridKeysTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        w->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(w.get()));
        Select(QStringLiteral("I1"));
        UndoFeature::ResetUndoRedo();
    }
    // A click into a value cell of a property row (column 1 normal, 3 over).
    void ClickItemCell(int row, int col = 1) {
        FlexGrid* grid = w->prctlItem->Grid();
        const QPoint at((grid->ColPos(col) + grid->ColWidth(col) / 2) / 15,
                        (grid->RowPos(row + 1) + grid->RowHeight(row + 1) / 2) / 15);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    static QPlainTextEdit* Entry() { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); }
    // Keys into whatever has the focus, as the keyboard sends them.
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    }
    static void Type(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QCoreApplication::processEvents();
    }
    static QStringList Texts() {
        const auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
        return {item->ItemName1, item->ItemName2};
    }
};

} // namespace

TEST_F(GridKeysTest, EnterMovesToTheNextCellWithItsTextSelected) {
    ClickItemCell(0);
    ASSERT_NE(Entry(), nullptr);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("Home"));
    Key(Qt::Key_Return);
    ASSERT_NE(Entry(), nullptr);
    EXPECT_EQ(Entry()->toPlainText(), QStringLiteral("Item"));
    EXPECT_EQ(Entry()->textCursor().selectedText(), QStringLiteral("Item"));
    Type(QStringLiteral("Over"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Home"), QStringLiteral("Over")}));
}

TEST_F(GridKeysTest, UndoKeysUndoTheProjectFromAnOpenCell) {
    const QStringList before = Texts();
    ClickItemCell(0);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("Home"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("Over"));
    Key(Qt::Key_Return);
    ASSERT_EQ(Texts(), (QStringList{QStringLiteral("Home"), QStringLiteral("Over")}));
    ASSERT_EQ(UndoFeature::UndoCount(), 2);
    // The focus is in the next cell's editor, nothing typed into it yet.
    ASSERT_NE(Entry(), nullptr);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Home"), before[1]}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texts(), before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Home"), before[1]}));

    // Typing not yet committed is taken back in the cell first.
    ClickItemCell(0);
    ASSERT_NE(Entry(), nullptr);
    const QString shown = Entry()->toPlainText();
    Type(QStringLiteral("zzz"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Entry()->toPlainText(), shown);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Home"), before[1]}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texts(), before);
}

TEST_F(GridKeysTest, EscRestoresTheCellAndGivesTheKeysBack) {
    ClickItemCell(0);
    QPlainTextEdit* entry = Entry();
    ASSERT_NE(entry, nullptr);
    const QString shown = entry->toPlainText();
    Type(QStringLiteral("zzz"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(entry->toPlainText(), shown);
    EXPECT_NE(QApplication::focusWidget(), entry);
    EXPECT_EQ(QApplication::focusWidget(), w->prctlItem->Grid());
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_EQ(Texts()[0], shown);
}
