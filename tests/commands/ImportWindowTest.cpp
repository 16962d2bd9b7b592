// File > Import Project in the main window: the new item is selected and its
// grid shows its own texts, so an edit of one state keeps the others; a
// damaged file is refused by it as by File > Open.
#include "CommandsFixture.h"
#include "Waits.h"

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
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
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

// One byte changed in a small project turns a group's footer element into an
// element no project file has ("<el" to "<es"): File > Open and File > Import
// Project refuse the file with Open's message, where they opened it without
// the item after the footer.  The project, its history and its changed flag
// stay as they were.
TEST_F(CommandsTest, AProjectWithAFooterElementRenamedIsRefusedByOpenAndByImport) {
    Start(false);
    QFile fixture(TestSupport::FixturePath(QStringLiteral("projects/small.orv")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray damaged = fixture.readAll();
    const QByteArray footer = R"(<el pr="S5" ke="FO")";
    ASSERT_EQ(damaged.count(footer), 1);
    damaged.replace(footer, R"(<es pr="S5" ke="FO")");
    const QString file = FolderPath(QStringLiteral("damaged.orv"));
    Write(file, damaged);

    w->SelectNode(QStringLiteral("I1"));
    w->mnuItemAddItem_Click();
    const QStringList shape = Shape();
    const QString undo = UndoCaption();
    const int steps = UndoFeature::UndoCount();
    const QString title = w->windowTitle();
    ASSERT_TRUE(Constants::IsDirty);

    chosen << file;
    boxes.QueueAnswer(APIsConstants::vbNo);  // do not save the changes
    w->mnuFileOpen->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Requests().size(), 2);
    const auto refused = boxes.Requests().last();
    EXPECT_EQ(refused.Title, QStringLiteral("Cannot Open File"));
    EXPECT_TRUE(refused.Prompt.startsWith(QStringLiteral("The project file could not be read: ")))
        << refused.Prompt.toStdString();

    chosen << file;
    w->mnuFileImport->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Requests().size(), 3);
    EXPECT_EQ(boxes.Requests().last().Title, refused.Title);
    EXPECT_EQ(boxes.Requests().last().Prompt, refused.Prompt);

    EXPECT_EQ(Shape(), shape);
    EXPECT_EQ(UndoCaption(), undo);
    EXPECT_EQ(UndoFeature::UndoCount(), steps);
    EXPECT_TRUE(Constants::IsDirty);
    EXPECT_EQ(w->windowTitle(), title);
}
