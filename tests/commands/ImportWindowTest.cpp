// File > Import Project in the main window: the new item is selected and its
// grid shows its own texts, so an edit of one state keeps the others.
#include "CommandsFixture.h"

#include "editor/TreeViewAdapter.h"
#include "grids/FlexGrid.h"
#include "model/ItemObj.h"

#include <QPlainTextEdit>

namespace {

const QByteArray kSideMenu =
    R"(<?xml version="1.0"?>)"
    "\r\n"
    R"(<orv400><menuel>)"
    R"(<el pr="0" ke="M0" ex="1" m01="Side" m30="gr0"/><el pr="M0" ke="HE"/><el pr="M0" ke="FO"/>)"
    R"(<el pr="M0" ke="I1" i011="Home" i012="Home" i013="Home"/>)"
    R"(</menuel><styleel/><imgel/><af nm=""/><ve nm="632"/></orv400>)";

} // namespace

TEST_F(CommandsTest, ImportProjectShowsTheNewItemsTextsInItsGridAndAnEditKeepsTheOtherStates) {
    Start(true);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QString file = FolderPath(QStringLiteral("Side Menu.orv"));
    Write(file, kSideMenu);
    chosen << file;
    w->mnuFileImport->trigger();
    QCoreApplication::processEvents();

    const QString key = Constants::CurrentNode;
    const QString name = QStringLiteral("Imported - Side Menu");
    ASSERT_TRUE(key.startsWith(u'I'));
    ASSERT_EQ(Node(key)->Text(), name);
    ASSERT_EQ(ChildKeys(key).size(), 1);
    // The tree view shows the imported branch, opened as the file says.
    QTreeWidgetItem* row = w->TreeAdapter->ItemOf(Node(key));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_TRUE(row->isExpanded());
    EXPECT_TRUE(row->child(0)->isExpanded());
    ASSERT_EQ(row->child(0)->childCount(), 1);
    EXPECT_EQ(row->child(0)->child(0)->text(0), QStringLiteral("Home"));

    // The mouse-over text (the first row's column 3), typed into the cell's own editor.
    FlexGrid* grid = w->prctlItem->Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      QPoint((grid->ColPos(3) + grid->ColWidth(3) / 2) / 15, (grid->RowPos(1) + grid->RowHeight(1) / 2) / 15));
    QCoreApplication::processEvents();
    auto* entry = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->toPlainText(), name);
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(entry, QStringLiteral("Side Over"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();

    const auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemName1, name);
    EXPECT_EQ(item->ItemName2, QStringLiteral("Side Over"));
    EXPECT_EQ(item->ItemName3, name);
    EXPECT_EQ(Node(key)->Text(), name + QStringLiteral(" - Side Over - ") + name);
}
