#pragma once
// A main window laid out as after its start: settings and user data of its
// own, the View panes shown, the preview docked, the first activation done.
#include "TestSupport.h"
#include "Waits.h"
#include "base/Constants.h"
#include "editor/MenuEditor.h"
#include "toolkit/FormInstance.h"
#include "toolkit/ModalForms.h"
#include "app/Module1.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "grids/FlexGrid.h"
#include "publish/frmBrowserNew.h"
#include "publish/frmBrowserOptions.h"
#include "publish/frmHelpTips.h"
#include "publish/orvBrowser.h"
#include "publish/orvBrowserStyle.h"
#include "publish/orvHelpTips.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"
#include "app/SplitterBar.h"
#include "styles/orvStyleEditor.h"

#include <QTreeWidget>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

inline void ResetProgramState() {
    Constants::IsDirty = false;
    Constants::FPMode = false;
    Constants::CurrentNode.clear();
    Constants::AutoRefresh = 0;
    Constants::ProjectCharset = QStringLiteral("_autodetect_all");
    frmMain::ShowButtonText = 1;
    Constants::RelativeCorner = 0;
    Constants::MainMenuX = Constants::MainMenuY = 0;
}

// Rows wholly on view in the grid, from its top row down.
inline int RowsOnView(const FlexGrid* grid) {
    int shown = 0;
    for (int r = grid->TopRow(); r < grid->Rows(); ++r) {
        if (grid->RowHeight(r) <= 0) continue;
        if (FlexGrid::ToPixels(grid->RowPos(r) + grid->RowHeight(r)) > grid->height()) break;
        ++shown;
    }
    return shown;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        Module1::SetCommandArguments({});
        // Modal windows are recorded and closed at once.
        ModalForms::SetHandler([this](QDialog& form) {
            modalForms << form.objectName();
            return int(QDialog::Rejected);
        });
        w = std::make_unique<frmMain>();
        w->Load();
        w->Form_Activate();
    }
    void TearDown() override {
        w.reset();
        ModalForms::SetHandler({});
    }

    // Shows the window, for mouse input.
    void Show() {
        w->show();
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
    }
    QString PreviewPage() const { return Constants::UserDataFolder() + QStringLiteral("/preview/main.html"); }
    void RemovePreviewFiles() const { QDir(Constants::UserDataFolder() + QStringLiteral("/preview")).removeRecursively(); }
    bool PreviewBuilt() const { return QFileInfo::exists(PreviewPage()); }

    TestSupport::IsolatedUserState user;
    std::unique_ptr<frmMain> w;
    QStringList modalForms;
};
