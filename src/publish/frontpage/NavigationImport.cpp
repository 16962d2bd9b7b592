#include "publish/NavigationImport.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "editor/MenuEditor.h"
#include "model/ItemObj.h"
#include "model/SubmenuObj.h"
#include "publish/frmWait.h"
#include "publish/frontpage/HostSession.h"
#include "publish/frontpage/frmExistingOrv.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"

#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <utility>
#include <vector>

namespace PlugInFP {
bool OpenExistingMenu = false;
} // namespace PlugInFP

namespace {
using namespace HostWeb;

const QString StoredMenu = QStringLiteral("menu.orv");
const QString StoredMenuAsPage = QStringLiteral("menu.orv.htm");

QString localCopy() { return Constants::UserDataFolder() + u'/' + StoredMenu; }

void emptyProject() {
    Constants::ProjectFileName.clear();
    TreeEditor::NextKeyNumber = 0;
    TreeEditor::GroupNameCounter = 0;
    Constants::ElementColl.Clear();
    TreeEditor::tvTreeView().Clear();
    Constants::CurrentNode.clear();
}

// Reads the web's "menu.orv" through the host's page editor into the local
// copy and opens it (the open replaces the project; one it refuses leaves
// the project as it was).  The web's file gets its name back whatever happens.
// True when the open took the stored project.
bool loadStoredMenu(HostSession& host, bool pageText) {
    Web& web = *host.web;
    if (const WebWindowPtr window = web.ActiveWebWindow())
        for (int i = 0; i < window->PageWindowCount(); ++i) window->PageWindowAt(i)->SetViewMode(1);
    if (const FilePtr old = web.LocateFile(StoredMenuAsPage)) old->Delete();
    const FilePtr stored = web.RootFolder()->FileNamed(StoredMenu);
    if (!stored) RaiseError(ErrNo::FileNotFound, StoredMenu);
    stored->Rename(StoredMenuAsPage, true, false);
    {
        const auto renameBack = qScopeGuard([&] {
            try {
                if (const FilePtr page = web.LocateFile(StoredMenuAsPage)) page->Rename(StoredMenu, true, false);
            } catch (...) {
            }
        });
        const FilePtr page = web.LocateFile(StoredMenuAsPage);
        if (!page) RaiseError(ErrNo::FileNotFound, StoredMenuAsPage);
        page->Open();
        const WebWindowPtr window = web.ActiveWebWindow();
        const PageWindowPtr shown = window ? window->ActivePageWindow() : nullptr;
        if (!shown) RaiseError(ErrNo::ObjectRequired, StoredMenuAsPage + QStringLiteral(" could not be opened"));
        if (pageText) {
            QFile::remove(localCopy());
            QFile out(localCopy());
            if (!out.open(QIODevice::WriteOnly) || out.write((shown->BodyHtml() + QStringLiteral("\r\n")).toLatin1()) < 0)
                RaiseError(ErrNo::PathFileAccess, localCopy() + QStringLiteral(": ") + out.errorString());
        } else {
            shown->SaveAs(localCopy(), true);
        }
        shown->Close(false);
    }
    // A stored project the reader refuses has been reported; the new menu stays and the gallery follows.
    const bool accepted = MainHost()->OpenFile(Constants::UserDataFolder(), StoredMenu);
    QFile::remove(localCopy());
    QFile::remove(localCopy() + QStringLiteral(".bak"));
    return accepted;
}

// The tree view hears of the imported tree once, when it is built, as of an
// opened project's: told of each page as it arrives it would lay itself out
// again for each, and the import would grow with the square of the pages.
class ViewAfterBuild {
public:
    ViewAfterBuild() : tree_(TreeEditor::tvTreeView()), view_(tree_.Observer()) { tree_.SetObserver(nullptr); }
    ~ViewAfterBuild() {
        MenuTree built;
        built.Adopt(tree_);
        tree_.SetObserver(view_);
        tree_.Adopt(built);
        // The current node stays selected.
        if (MenuTreeNode* current = TreeEditor::CurrentNode()) tree_.SetSelectedItem(current);
    }
    ViewAfterBuild(const ViewAfterBuild&) = delete;
    ViewAfterBuild& operator=(const ViewAfterBuild&) = delete;

private:
    MenuTree& tree_;
    MenuTreeObserver* view_;
};

// The tree below the main menu, in the host's order, without recursion: each
// level remembers the group it fills and the item made last.  The nodes are
// made as the add workers make them (each record styled after the node the
// worker would find current, the parents of new nodes opened), without
// making each current: the main menu stays current, and the caller shows it.
void buildMenuFromNavigation(Application& app, const NavigationNodePtr& root) {
    using namespace TreeEditor;
    AddMainMenuNode();
    MenuTreeNode* mainMenu = tvTreeView().First();
    TreeEditor::GroupNames groupNames(tvTreeView(), Constants::ElementColl);
    const NavigationNodePtr top = root->ChildCount() > 1 ? root : root->Child(0);
    struct Level {
        NavigationNodePtr node;
        int next;
        MenuTreeNode* group;
        MenuTreeNode* lastItem;
    };
    std::vector<Level> levels{{top, 0, mainMenu, nullptr}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.node->ChildCount()) {
            levels.pop_back();
            continue;
        }
        const NavigationNodePtr page = level.node->Child(level.next++);
        const QString label = page->Label();
        // The level's items come in order: each goes last.
        const auto [item, itemNode] = Detail::AddItemRecord(level.group, TreeRelation::tvwChild,
                                                            level.lastItem ? level.lastItem : level.group, false);
        level.group->SetExpanded(true);
        level.lastItem = itemNode;
        LastClickedKey = itemNode->Key();
        itemNode->SetText(label);
        item->SetMember(QStringLiteral("URL"), app.LinkForPage(page->OwnerWeb(), page->Url()));
        for (const char* name : {"ItemName1", "ItemName2", "ItemName3"}) item->SetMember(QLatin1String(name), label);
        if (page->ChildCount() == 0) continue;
        const auto [group, groupNode] =
            Detail::AddSubmenuRecord(itemNode, itemNode, false, groupNames.Take(GroupNameCounter));
        itemNode->SetExpanded(true);
        LastClickedKey = groupNode->Key();
        groupNode->SetText(label);
        group->SetMember(QStringLiteral("HeaderText"), label);
        levels.push_back({page, 0, groupNode, nullptr});
    }
}

// Hides the wait window for a question over it; its task does not start again.
void askAboutStoredMenu() {
    frmWait* wait = frmWait::Current();
    if (wait) {
        wait->loadProcedure.clear();
        wait->hide();
    }
    frmExistingOrv question(MainWindowParent());
    ModalForms::ShowModal(question);
    if (wait) {
        if (PlugInFP::OpenExistingMenu) wait->Label1->setText(QStringLiteral("Loading existing menu ..."));
        wait->show();
        wait->repaint();
    }
}
} // namespace

NavigationImport ImportHostNavigation(const QString& webUrl, bool checkStoredMenu) {
    NavigationImport result;
    HostSession host;
    try {
        // The web counts as the host's own when it is open there under the address opened now.
        host.Start(webUrl);
        host.OpenWeb(webUrl);
        if (Constants::FPMode && checkStoredMenu && host.web->LocateFile(StoredMenu)) {
            if (host.web->LocateFile(QStringLiteral("menu.js"))) {
                frmWait::SetText(QStringLiteral("Loading menu ..."));
                result.StoredMenuLoaded = loadStoredMenu(host, false);
                return result;
            }
            askAboutStoredMenu();
            if (PlugInFP::OpenExistingMenu) {
                result.StoredMenuLoaded = loadStoredMenu(host, true);
                return result;
            }
        }
        if (checkStoredMenu) frmWait::SetText(QStringLiteral("Importing Navigation Structure ..."));
        // The structure is read before the project goes: a web that cannot be
        // read leaves the open project alone.
        const NavigationNodePtr root = host.web->NavigationRoot();
        // The caller builds the preview once, when the import is done.
        const quint8 autoRefresh = std::exchange(Constants::AutoRefresh, quint8(0));
        const auto refreshBack = qScopeGuard([autoRefresh] { Constants::AutoRefresh = autoRefresh; });
        emptyProject();
        if (root->ChildCount() > 0) {
            {
                const ViewAfterBuild view;
                buildMenuFromNavigation(*host.app, root);
            }
            TreeEditor::SelectNode(TreeEditor::tvTreeView().First());
            MainHost()->SetIsDirty();
            if (!Constants::FPMode)
                APIsConstants::ShowMessageBox(QStringLiteral("Import Succesfully Finished."),
                                              APIsConstants::vbOKOnly | APIsConstants::vbInformation,
                                              QStringLiteral("Orvanta"));
        } else {
            TreeEditor::AddMainMenuNode();
            TreeEditor::SelectNode(TreeEditor::tvTreeView().First());
            APIsConstants::ShowMessageBox(QStringLiteral("No Navigation Tree has been found."),
                                          APIsConstants::vbOKOnly | APIsConstants::vbExclamation,
                                          QStringLiteral("Orvanta"));
        }
    } catch (const OrvError& e) {
        ReportHostError(e.Number, e.Description, QStringLiteral("Orvanta"), QString());
        result.Failed = true;
    } catch (const std::exception& e) {
        ReportHostError(0, QString::fromLocal8Bit(e.what()), QStringLiteral("Orvanta"), QString());
        result.Failed = true;
    }
    return result;
}
