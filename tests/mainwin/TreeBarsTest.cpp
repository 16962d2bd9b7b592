// The menu tree's own scroll bars and its border.
#include "MainWindowFixture.h"
#include "editor/MenuEditor.h"
#include "publish/TreeHook.h"
#include "toolkit/orvScrollBar.h"

#include <QScrollBar>

namespace {

class TreeBarsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Show();
    }
    void TearDown() override {
        TreeEditor::tvTreeView().Clear();
        MainWindowTest::TearDown();
    }
    // rows top-level nodes, the tree sized to show visible of them.
    void Rows(int rows, int visible, const QString& longText = QString()) {
        MenuTree& tree = TreeEditor::tvTreeView();
        Constants::CurrentNode.clear();
        tree.Clear();
        for (int i = 1; i <= rows; ++i)
            tree.Add(nullptr, TreeRelation::tvwLast, QStringLiteral("X%1").arg(i),
                     i == 1 && !longText.isEmpty() ? longText : QStringLiteral("Row %1").arg(i));
        QTreeWidget* t = w->tvTreeView;
        const int rowHeight = rows ? t->sizeHintForRow(0) : 16;
        w->L.tvTreeView.Height = (visible * rowHeight + 2 * t->frameWidth()) * w->L.TwipsPerPixelY;
        w->L.tvTreeView.Width = 200 * w->L.TwipsPerPixelX;
        w->ApplyLayout();
        QApplication::processEvents();
    }
    QScrollBar* Own(Qt::Orientation o) const {
        return o == Qt::Vertical ? w->tvTreeView->verticalScrollBar() : w->tvTreeView->horizontalScrollBar();
    }
    int W() const { return int(w->ScrollBarWidth / w->L.TwipsPerPixelX); }
};

} // namespace

TEST_F(TreeBarsTest, BarsTakeTheTreesRangesAndCoverItsEdges) {
    Rows(100, 20);
    orvScrollBar* v = w->orvScrollBar1;
    ASSERT_TRUE(v->isVisibleTo(w.get()));
    EXPECT_EQ(v->Min(), 0);
    EXPECT_EQ(v->Max(), 80);
    EXPECT_EQ(v->LargeChange(), 19);
    EXPECT_EQ(v->SmallChange(), 1);
    EXPECT_FLOAT_EQ(v->PagePercent(), 0.2f);
    EXPECT_NE(v->Orientation(), 0);
    EXPECT_FALSE(w->orvScrollBar2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->ScrollPic->isVisibleTo(w.get()));
    const QRect tree = w->tvTreeView->geometry();
    EXPECT_EQ(v->geometry(), QRect(tree.right() + 1 - W(), tree.top(), W(), tree.height()));

    // A text wider than the tree adds the horizontal bar and the corner box.
    Rows(100, 20, QString(300, u'w'));
    orvScrollBar* h = w->orvScrollBar2;
    ASSERT_TRUE(h->isVisibleTo(w.get()));
    EXPECT_EQ(h->Orientation(), 0);
    EXPECT_EQ(h->SmallChange(), 5);
    EXPECT_EQ(h->LargeChange(), Own(Qt::Horizontal)->pageStep() - 5);
    EXPECT_EQ(h->Max(), Own(Qt::Horizontal)->maximum());
    EXPECT_EQ(v->geometry(), QRect(tree.right() + 1 - W(), tree.top(), W(), tree.height() - W()));
    EXPECT_EQ(h->geometry(), QRect(tree.left(), tree.bottom() + 1 - W(), tree.width() - W(), W()));
    ASSERT_TRUE(w->ScrollPic->isVisibleTo(w.get()));
    EXPECT_EQ(w->ScrollPic->geometry(), QRect(tree.right() + 1 - W(), tree.bottom() + 1 - W(), W(), W()));

    Rows(3, 20);
    EXPECT_FALSE(v->isVisibleTo(w.get()));
    EXPECT_FALSE(h->isVisibleTo(w.get()));
    EXPECT_FALSE(w->ScrollPic->isVisibleTo(w.get()));
}

TEST_F(TreeBarsTest, TreeAndBarsScrollEachOtherOnlyOneWay) {
    Rows(100, 20, QString(300, u'w'));
    QTreeWidget* t = w->tvTreeView;
    orvScrollBar* v = w->orvScrollBar1;
    orvScrollBar* h = w->orvScrollBar2;

    // The keyboard scrolls the tree; the thumb follows without scrolling it back.
    t->setFocus();
    t->setCurrentItem(t->topLevelItem(0));
    int treeMoves = 0;
    QObject::connect(Own(Qt::Vertical), &QScrollBar::valueChanged, [&] { ++treeMoves; });
    QTest::keyClick(t, Qt::Key_PageDown);
    QTest::keyClick(t, Qt::Key_PageDown);
    const int keyed = Own(Qt::Vertical)->value();
    ASSERT_GT(keyed, 0);
    EXPECT_EQ(v->Value(), keyed);
    EXPECT_EQ(treeMoves, 2);
    EXPECT_TRUE(TreeScrollEnabled);

    // Moving the thumb scrolls the tree along.
    v->setValue(40);
    EXPECT_EQ(Own(Qt::Vertical)->value(), 40);
    // An arrow step moves the tree by a row, or by 5 across.
    v->setValue(v->Value() + v->SmallChange());
    EXPECT_EQ(Own(Qt::Vertical)->value(), 41);
    const int across = Own(Qt::Horizontal)->value();
    h->setValue(h->Value() + h->SmallChange());
    EXPECT_EQ(Own(Qt::Horizontal)->value(), across + 5);

    // On the style tab the tree is hidden and the bars scroll nothing.
    w->TabStrip1->setSelectedTab(2);
    v->setValue(10);
    EXPECT_EQ(Own(Qt::Vertical)->value(), 41);
}

TEST_F(TreeBarsTest, TheTreeHasASunkenBorder) {
    w->DrawTreeBorder();
    const QImage frame = w->MenuStructureFrame->grab().toImage();
    const QRect r = w->tvTreeView->geometry();
    const QColor dark(0x48, 0x54, 0x6B);
    EXPECT_EQ(frame.pixelColor(r.left() - 1, r.center().y()), dark);
    EXPECT_EQ(frame.pixelColor(r.center().x(), r.top() - 1), dark);
    EXPECT_EQ(frame.pixelColor(r.right() + 1, r.center().y()), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(r.center().x(), r.bottom() + 1), QColor(Qt::white));
}

TEST_F(TreeBarsTest, AnIdleTreeIsNotRepaintedOverAndOver) {
    // Sizing the bars follows every repaint of the tree: the bars brought to
    // the front at each sizing would repaint the tree below them, endlessly.
    Rows(100, 20, QString(300, u'w'));
    ASSERT_TRUE(w->ScrollPic->isVisibleTo(w.get()));
    struct Counter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    QTest::qWait(200);
    w->tvTreeView->viewport()->installEventFilter(&counter);
    QTest::qWait(500);
    EXPECT_LT(counter.paints, 5);
}
