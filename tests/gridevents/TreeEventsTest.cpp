// The menu tree as an editing surface, driven through the tree widget.
#include "GridEventsTestSupport.h"
#include "Waits.h"
#include "editor/UndoCommands.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace U = UndoFeature;

class TreeEventsTest : public GridEventsTest {
protected:
    QRect RowRect(const QString& key) const { return w->tvTreeView->visualItemRect(w->TreeAdapter->ItemOf(Node(key))); }
    // Where the node's text is painted: right of its icon, as wide as the text.
    int TextLeft(const QString& key) const {
        const QSize icon = w->tvTreeView->iconSize().isValid() ? w->tvTreeView->iconSize() : QSize(16, 16);
        return RowRect(key).left() + icon.width() + 6;
    }
    int TextWidth(const QString& key) const { return w->tvTreeView->fontMetrics().horizontalAdvance(NodeText(key)); }
    // The middle of the node's text.
    QPoint PointOf(const QString& key) const {
        return {TextLeft(key) + TextWidth(key) / 2, RowRect(key).center().y()};
    }
    // The node's expand arrow, in the indentation left of its row.
    QPoint ArrowOf(const QString& key) const {
        return {RowRect(key).left() - w->tvTreeView->indentation() / 2, RowRect(key).center().y()};
    }
    // The empty part of the node's row, right of its text.
    QPoint BesideTextOf(const QString& key) const {
        return {TextLeft(key) + TextWidth(key) + 15, RowRect(key).center().y()};
    }
    // One click, far enough from the one before that it is no double click.
    void ClickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(w->tvTreeView->viewport(), button, mods, at, QApplication::doubleClickInterval() + 100);
        QCoreApplication::processEvents();
    }
    void Click(const QString& key, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        ClickAt(PointOf(key), button, mods);
    }
    QStringList Texts(const QString& key) const {
        const auto item = El<ItemObj>(key);
        return {item->ItemName1, item->ItemName2, item->ItemName3};
    }
    QLineEdit* LabelEditor() const { return w->tvTreeView->findChild<QLineEdit*>(); }
    // A closed editor goes only when deferred deletions run.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // F2 on the tree, the text typed, Enter.
    void EditLabel(const QString& text) {
        QTest::keyClick(w->tvTreeView, Qt::Key_F2);
        QLineEdit* editor = LabelEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
};

TEST_F(TreeEventsTest, AnItemsLabelSetsItsThreeTextsInOneStepEvenUnchanged) {
    Select(QStringLiteral("I1"));
    El<ItemObj>(QStringLiteral("I1"))->ItemName2 = QStringLiteral("Over");
    EditLabel(QStringLiteral("Products"));
    const auto i1 = El<ItemObj>(QStringLiteral("I1"));
    EXPECT_EQ(QStringList({i1->ItemName1, i1->ItemName2, i1->ItemName3}),
              QStringList({QStringLiteral("Products"), QStringLiteral("Products"), QStringLiteral("Products")}));
    EXPECT_EQ(NodeText(QStringLiteral("I1")), QStringLiteral("Products"));
    EXPECT_EQ(w->tvTreeView->currentItem()->text(0), QStringLiteral("Products"));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Item Text> Value"));
    EXPECT_EQ(U::UndoKinds(1), 11);
    EXPECT_EQ(w->prctlItem->GetProperty(0, 3).toString(), QStringLiteral("Products"));
    EditLabel(QStringLiteral("Products"));
    EXPECT_EQ(U::UndoCount(), 2);
    // Esc records nothing.
    QTest::keyClick(w->tvTreeView, Qt::Key_F2);
    ASSERT_NE(LabelEditor(), nullptr);
    QTest::keyClicks(LabelEditor(), QStringLiteral("zzz"));
    QTest::keyClick(LabelEditor(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(LabelEditor(), nullptr);
    EXPECT_EQ(U::UndoCount(), 2);
    EXPECT_EQ(NodeText(QStringLiteral("I1")), QStringLiteral("Products"));
    U::PerformUndo();
    U::PerformUndo();
    EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->ItemName2, QStringLiteral("Over"));
}

TEST_F(TreeEventsTest, AGroupsLabelDropsItsOwnNameInBracesOnly) {
    El(QStringLiteral("S4"))->SetMember(QStringLiteral("GroupName"), QStringLiteral("gr4"));
    const struct {
        const char *label, *header, *node;
    } cases[] = {
        {"News {gr4}", "News", "News {gr4}"},
        {"Offers {xyz}", "Offers {xyz}", "Offers {xyz} {gr4}"},
        // No "{" at all: kept whole, even where all but its last character is the group name.
        {"gr4x", "gr4x", "gr4x {gr4}"},
        {"gr4", "gr4", "gr4 {gr4}"},
        {"", "", " {gr4}"},
    };
    Select(QStringLiteral("S4"));
    for (const auto& c : cases) {
        bool cancel = false;
        QString text = QLatin1String(c.label);
        w->tvTreeView_AfterLabelEdit(cancel, text);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(El(QStringLiteral("S4"))->GetMember(QStringLiteral("HeaderText")).toString(), QLatin1String(c.header))
            << c.label;
        EXPECT_EQ(NodeText(QStringLiteral("S4")), QLatin1String(c.node)) << c.label;
        EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Header Text> Value"));
    }
    // The main menu's label works the same way, through the tree widget.
    Select(QStringLiteral("M0"));
    const QString name = El(QStringLiteral("M0"))->GetMember(QStringLiteral("GroupName")).toString();
    EditLabel(QStringLiteral("Main {") + name + u'}');
    EXPECT_EQ(El(QStringLiteral("M0"))->GetMember(QStringLiteral("HeaderText")).toString(), QStringLiteral("Main"));
    EXPECT_EQ(NodeText(QStringLiteral("M0")), QStringLiteral("Main {") + name + u'}');
}

TEST_F(TreeEventsTest, DeleteLeavesTheMainMenuAndItsOnlyItemAlone) {
    for (const char* key : {"I2", "I3"}) TreeEditor::DeleteNodeBranch(Node(QLatin1String(key)));
    for (const char* key : {"M0", "I1"}) {
        Select(QLatin1String(key));
        QTest::keyClick(w->tvTreeView, Qt::Key_Delete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Shape(), (QStringList{QStringLiteral("M0"), QStringLiteral("I1")}));
    EXPECT_TRUE(boxes.Requests().isEmpty());
}

TEST_F(TreeEventsTest, ARightClickOnANodeShowsTheCurrentNodesPopup) {
    QStringList shown;
    frmMain::SetPopupMenuHandler([&](QMenu* menu) { shown << menu->objectName(); });
    w->mnuMenuActions->menuAction()->setVisible(true);
    Select(QStringLiteral("I1"));
    Click(QStringLiteral("M0"), Qt::RightButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("mnuItemPopup")});
    EXPECT_FALSE(w->mnuMenuActions->menuAction()->isVisible());
    Select(QStringLiteral("S4"));
    Click(QStringLiteral("I1"), Qt::RightButton);
    // Beside the nodes, with Ctrl alone, or in plug-in mode: nothing.
    QTest::mouseClick(w->tvTreeView->viewport(), Qt::RightButton, {},
                      QPoint(5, w->tvTreeView->viewport()->height() - 3), 600);
    Click(QStringLiteral("I1"), Qt::RightButton, Qt::ControlModifier);
    Constants::FPMode = true;
    Click(QStringLiteral("I1"), Qt::RightButton);
    Constants::FPMode = false;
    QCoreApplication::processEvents();
    frmMain::SetPopupMenuHandler({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("mnuItemPopup"), QStringLiteral("mnuSubmenuPopup")}));
}

// The keyboard's right click: Shift+F10 and the Menu key on the tree pop the
// current node's menu up at its row, as a right click does; other keys, and
// plug-in mode, pop nothing up.
TEST_F(TreeEventsTest, ShiftF10AndTheMenuKeyShowTheCurrentNodesPopup) {
    w->activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    const auto press = [&](const QString& key, Qt::Key k, Qt::KeyboardModifiers mods) -> QMenu* {
        Select(key);
        w->mnuMenuActions->menuAction()->setVisible(true);
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
        QMenu* shown = nullptr;
        for (QMenu* m : {w->mnuMenuPopup, w->mnuSubmenuPopup, w->mnuItemPopup})
            if (m->isVisible()) shown = m;
        return shown;
    };
    const struct {
        QString node;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QMenu* popup;
    } cases[] = {
        {QStringLiteral("I1"), Qt::Key_F10, Qt::ShiftModifier, w->mnuItemPopup},
        {QStringLiteral("S4"), Qt::Key_Menu, Qt::NoModifier, w->mnuSubmenuPopup},
        {QStringLiteral("M0"), Qt::Key_F10, Qt::ShiftModifier, w->mnuMenuPopup},
        {QStringLiteral("I5"), Qt::Key_Menu, Qt::NoModifier, w->mnuItemPopup},
        {QStringLiteral("I1"), Qt::Key_F10, Qt::NoModifier, nullptr},
        {QStringLiteral("I1"), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
    };
    for (const auto& c : cases) {
        const std::string what = c.node.toStdString() + " " + QKeySequence(c.key | c.mods).toString().toStdString();
        ASSERT_EQ(QApplication::focusWidget(), w->tvTreeView) << what;
        QMenu* shown = press(c.node, c.key, c.mods);
        EXPECT_EQ(shown, c.popup) << what;
        if (!shown) continue;
        EXPECT_FALSE(w->mnuMenuActions->menuAction()->isVisible()) << what;
        // At the node's row, not wherever the pointer happens to be.
        const QRect row = w->tvTreeView->visualItemRect(w->TreeAdapter->ItemOf(Node(c.node)));
        const QRect rowOnScreen(w->tvTreeView->viewport()->mapToGlobal(row.topLeft()), row.size());
        const QPoint corner = shown->geometry().topLeft();
        EXPECT_LE(qAbs(corner.y() - rowOnScreen.bottom()), row.height()) << what;
        EXPECT_TRUE(corner.x() >= rowOnScreen.left() && corner.x() <= rowOnScreen.right()) << what;
        shown->hide();
        QCoreApplication::processEvents();
        w->tvTreeView->setFocus();
    }
    Constants::FPMode = true;
    EXPECT_EQ(press(QStringLiteral("I1"), Qt::Key_Menu, Qt::NoModifier), nullptr);
    Constants::FPMode = false;
}

TEST_F(TreeEventsTest, ASecondClickOnTheSameNodeStartsEditing) {
    Click(QStringLiteral("I1"));
    Click(QStringLiteral("I2"));
    Click(QStringLiteral("I1"));
    EXPECT_FALSE(w->TreeAdapter->LabelEditing());
    Click(QStringLiteral("I1"));
    EXPECT_TRUE(w->TreeAdapter->LabelEditing());
    EXPECT_EQ(TreeEditor::LastClickedKey, QStringLiteral("X"));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I1"));
}

// An item whose state texts differ shows them joined; a click on its expand
// arrow or beside its text never opens the label editor, and the label
// handed back unchanged leaves the three texts as they are.
TEST_F(TreeEventsTest, OnlyASecondClickOnTheLabelEditsItAndTheShownLabelChangesNothing) {
    El<ItemObj>(QStringLiteral("I2"))->ItemName2 = QStringLiteral("Over");
    Node(QStringLiteral("I2"))->SetText(TreeEditor::ItemNodeText(*El<ItemObj>(QStringLiteral("I2"))));
    const QStringList texts = Texts(QStringLiteral("I2"));
    ASSERT_EQ(NodeText(QStringLiteral("I2")), QStringLiteral("Item - Over - Item"));
    ASSERT_GT(RowRect(QStringLiteral("I2")).right(), BesideTextOf(QStringLiteral("I2")).x());
    Click(QStringLiteral("I2"));
    ASSERT_EQ(Constants::CurrentNode, QStringLiteral("I2"));
    const int steps = U::UndoCount();
    const bool expanded = Node(QStringLiteral("I2"))->Expanded();
    for (int i = 1; i <= 2; ++i) {
        ClickAt(ArrowOf(QStringLiteral("I2")));
        EXPECT_FALSE(w->TreeAdapter->LabelEditing()) << "arrow click " << i;
        EXPECT_EQ(Node(QStringLiteral("I2"))->Expanded(), i == 1 ? !expanded : expanded);
        Settle();
    }
    ClickAt(BesideTextOf(QStringLiteral("I2")));
    EXPECT_FALSE(w->TreeAdapter->LabelEditing()) << "click beside the text";
    // The click beside the text was the label's first: the next one edits it.
    Click(QStringLiteral("I2"));
    EXPECT_FALSE(w->TreeAdapter->LabelEditing());
    Click(QStringLiteral("I2"));
    ASSERT_TRUE(w->TreeAdapter->LabelEditing());
    QLineEdit* editor = LabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Item - Over - Item"));
    // Left unchanged by a click elsewhere.
    ClickAt(QPoint(5, w->tvTreeView->viewport()->height() - 3));
    Settle();
    EXPECT_FALSE(w->TreeAdapter->LabelEditing());
    EXPECT_EQ(Texts(QStringLiteral("I2")), texts);
    EXPECT_EQ(NodeText(QStringLiteral("I2")), QStringLiteral("Item - Over - Item"));
    EXPECT_EQ(U::UndoCount(), steps + 1);
    // A label really changed still sets the three texts, in one step.
    EditLabel(QStringLiteral("Products"));
    EXPECT_EQ(Texts(QStringLiteral("I2")), QStringList(3, QStringLiteral("Products")));
    U::PerformUndo();
    EXPECT_EQ(Texts(QStringLiteral("I2")), texts);
}

// A press on one node and a release on another make the node highlighted at
// the release current, as a click does; a right click moves nothing.
TEST_F(TreeEventsTest, TheCurrentNodeFollowsTheHighlightAfterADrag) {
    El<ItemObj>(QStringLiteral("I1"))->ItemName1 = QStringLiteral("Home");
    Select(QStringLiteral("I1"));
    QTest::mousePress(w->tvTreeView->viewport(), Qt::LeftButton, {}, PointOf(QStringLiteral("I3")), 600);
    QTest::mouseMove(w->tvTreeView->viewport(), PointOf(QStringLiteral("I2")));
    QTest::mouseMove(w->tvTreeView->viewport(), PointOf(QStringLiteral("I1")));
    QTest::mouseRelease(w->tvTreeView->viewport(), Qt::LeftButton, {}, PointOf(QStringLiteral("I1")));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tvTreeView->currentItem(), w->TreeAdapter->ItemOf(Node(QStringLiteral("I1"))));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I1"));

    QTest::mousePress(w->tvTreeView->viewport(), Qt::LeftButton, {}, PointOf(QStringLiteral("I1")), 600);
    QTest::mouseMove(w->tvTreeView->viewport(), PointOf(QStringLiteral("I3")));
    QTest::mouseRelease(w->tvTreeView->viewport(), Qt::LeftButton, {}, PointOf(QStringLiteral("I3")));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tvTreeView->currentItem(), w->TreeAdapter->ItemOf(Node(QStringLiteral("I3"))));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I3"));
    EXPECT_EQ(w->prctlItem->GetProperty(0, 1).toString(), El<ItemObj>(QStringLiteral("I3"))->ItemName1);

    Click(QStringLiteral("I1"), Qt::RightButton);
    EXPECT_EQ(w->tvTreeView->currentItem(), w->TreeAdapter->ItemOf(Node(QStringLiteral("I3"))));
    EXPECT_EQ(Constants::CurrentNode, QStringLiteral("I3"));
}
