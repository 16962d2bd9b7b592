// An item's label in the menu tree, typed into the tree or made from a text
// typed into the item grid, comes back as it was after a save and a reopen.
#include "CommandsFixture.h"

#include "editor/TreeViewAdapter.h"
#include "grids/FlexGrid.h"
#include "grids/item/orvItemGrid.h"
#include "model/ItemObj.h"

#include <QLineEdit>

namespace {

class TreeLabelTest : public CommandsTest {
protected:
    QPoint NodePoint(const QString& key) const {
        return w->tvTreeView->visualItemRect(w->TreeAdapter->ItemOf(Node(key))).center();
    }
    void ClickNode(const QString& key) {
        QTest::mouseClick(w->tvTreeView->viewport(), Qt::LeftButton, {}, NodePoint(key),
                          QApplication::doubleClickInterval() + 100);
        QCoreApplication::processEvents();
    }
    // A click into the item grid's value cell of a property row, as the user enters it.
    void ClickItemCell(int row) {
        FlexGrid* grid = w->prctlItem->Grid();
        const QPoint at((grid->ColPos(1) + grid->ColWidth(1) / 2) / 15,
                        (grid->RowPos(row + 1) + grid->RowHeight(row + 1) / 2) / 15);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // F2 on the tree, the label typed over the old one, Enter.
    void TypeLabel(const QString& text) {
        QTest::keyClick(w->tvTreeView, Qt::Key_F2);
        auto* editor = w->tvTreeView->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString Text1(const QString& key) {
        return std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key))->ItemName1;
    }
};

} // namespace

// The tree shows an item's three state texts ("Products - Item - Item" when
// only the normal text was changed); the project file keeps the three
// texts, and a reopened project shows them as the tree showed them.
TEST_F(TreeLabelTest, ItemLabelsComeBackAsTheTreeShowedThemAfterSaveAndReopen) {
    Start(true);
    Constants::AutoRefresh = 1;
    // A label typed into the tree, after a visit to the item's Text cell.
    ClickNode(QStringLiteral("I1"));
    ClickItemCell(0);
    w->tvTreeView->setFocus();
    TypeLabel(QStringLiteral("Products - Item"));
    EXPECT_EQ(Node(QStringLiteral("I1"))->Text(), QStringLiteral("Products - Item"));
    // A new item's normal text typed into its Text cell.
    w->mnuItemAddItem_Click();
    const QString added = Constants::CurrentNode;
    ClickItemCell(0);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Products"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString shown = Node(added)->Text();
    EXPECT_EQ(shown, QStringLiteral("Products - Item - Item"));

    const QString path = FolderPath(QStringLiteral("labels.orv"));
    chosen << path;
    w->mnuFileSave_Click();
    ASSERT_TRUE(QFileInfo::exists(path));
    chosen << path;
    w->mnuFileOpen_Click();
    EXPECT_EQ(Node(QStringLiteral("I1"))->Text(), QStringLiteral("Products - Item"));
    EXPECT_EQ(Text1(QStringLiteral("I1")), QStringLiteral("Products - Item"));
    EXPECT_EQ(Node(added)->Text(), shown);
    EXPECT_EQ(Text1(added), QStringLiteral("Products"));
}
