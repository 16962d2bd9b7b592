// Tools > Import of a folder web's navigation through the main window: the
// tree, the tree view and the preview it leaves, and that the preview is
// built once, when the import is done, with automatic refresh on.
#include "HostWebFixture.h"
#include "TestSupport.h"
#include "app/Module1.h"
#include "app/frmMain.h"
#include "base/Constants.h"
#include "editor/MenuEditor.h"
#include "grids/group/orvMenuGrid.h"
#include "publish/orvBrowser.h"
#include "publish/preview/BrowserView.h"
#include "toolkit/ModalForms.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QTreeWidget>
#include <memory>

namespace {

// The pane's navigations to the menu preview page.
int menuPreviewLoads = 0;
QStringList navigations;

class CountingView final : public IBrowserView {
public:
    explicit CountingView(QWidget* parent) : inner_(BrowserViews::CreateRecording(parent)), parent_(parent) {}
    QWidget* Widget() override { return inner_->Widget(); }
    void Navigate(const QString& page) override {
        if (MainForm && MainForm->orvBrowser1->isAncestorOf(parent_) && page.endsWith(QLatin1String("/preview/main.html")))
            ++menuPreviewLoads;
        inner_->Navigate(page);
    }

private:
    std::unique_ptr<IBrowserView> inner_;
    QWidget* parent_;
};

// The menu tree and the tree view, each as lines "depth text" in display order.
void describe(const MenuTreeNode* node, int depth, QStringList& out) {
    out << QString::number(depth) + u' ' + node->Text();
    for (const MenuTreeNode* child : node->ChildNodes()) describe(child, depth + 1, out);
}
void describe(const QTreeWidgetItem* item, int depth, QStringList& out, bool& allExpanded) {
    out << QString::number(depth) + u' ' + item->text(0);
    if (item->childCount() > 0 && !item->isExpanded()) allExpanded = false;
    for (int i = 0; i < item->childCount(); ++i) describe(item->child(i), depth + 1, out, allExpanded);
}

} // namespace

class NavigationImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::FPMode = false;
        web.WriteStandardWeb();
        host = std::make_shared<FolderWebHost::HostApplication>();
        HostWeb::SetFactory([this] { return HostWeb::ApplicationPtr(host); });
        ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
        BrowserViews::SetFactory([](QWidget* parent) { return std::make_unique<CountingView>(parent); });
        Module1::SetCommandArguments({});
        window = std::make_unique<frmMain>();
        window->Load();
        window->Form_Activate();
        APIsConstants::SetBrowseForFolderHandler([this](const APIsConstants::BrowseForFolderRequest&) { return web.Path(); });
    }
    void TearDown() override {
        window.reset();
        APIsConstants::SetBrowseForFolderHandler({});
        BrowserViews::SetFactory([](QWidget* parent) { return BrowserViews::CreateRecording(parent); });
        HostWeb::SetFactory({});
        ModalForms::SetHandler({});
    }

    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    WebFolder web;
    std::shared_ptr<FolderWebHost::HostApplication> host;
    std::unique_ptr<frmMain> window;
};

// A web whose pages arrive at several depths and in a long row: with
// automatic refresh on, the menu's preview is built once, after the last
// page, and the tree view shows the whole imported tree, opened, with the
// main menu current.
TEST_F(NavigationImportTest, AnImportBuildsThePreviewOnceAndShowsTheWholeTree) {
    QByteArray nav = "<nav><page file=\"index.htm\" label=\"Home\">"
                     "<page file=\"a.htm\" label=\"A\"><page file=\"a1.htm\" label=\"A1\">"
                     "<page file=\"a11.htm\" label=\"A11\"/></page><page file=\"a2.htm\" label=\"A2\"/></page>";
    for (int i = 0; i < 40; ++i) nav += "<page file=\"r" + QByteArray::number(i) + ".htm\" label=\"Row " + QByteArray::number(i) + "\"/>";
    nav += "<page file=\"z.htm\" label=\"Last\"><page file=\"z1.htm\" label=\"Last child\"/></page></page></nav>";
    web.Write(QStringLiteral("_nav.xml"), nav);
    Constants::AutoRefresh = 1;
    boxes.QueueAnswer(APIsConstants::vbNo);  // the new project's changes are not saved
    menuPreviewLoads = 0;

    window->mnuToolsImport->trigger();

    ASSERT_FALSE(window->FPImportFailed);
    EXPECT_EQ(menuPreviewLoads, 1);
    EXPECT_EQ(Constants::AutoRefresh, 1);
    // Built after the last page arrived.
    QFile script(Constants::UserDataFolder() + QStringLiteral("/preview/preview.js"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(script.readAll().contains("Last child"));

    QStringList tree, view;
    describe(TreeEditor::tvTreeView().First(), 0, tree);
    ASSERT_EQ(window->tvTreeView->topLevelItemCount(), 1);
    bool allExpanded = true;
    describe(window->tvTreeView->topLevelItem(0), 0, view, allExpanded);
    EXPECT_EQ(view, tree);
    EXPECT_EQ(tree.size(), 50);  // the main menu, 46 items and 3 groups
    EXPECT_TRUE(tree.contains(QStringLiteral("5 A11")));
    EXPECT_TRUE(allExpanded);
    EXPECT_EQ(window->tvTreeView->currentItem(), window->tvTreeView->topLevelItem(0));
    EXPECT_EQ(Constants::CurrentNode, TreeEditor::tvTreeView().First()->Key());
    EXPECT_TRUE(window->prctlMenu->isVisibleTo(window.get()));
}
