#pragma once
// A started main window, a web site folder of the test's own, and answerers
// for every question the compile dialogs ask: message boxes are recorded and
// answered from a queue, the folder browser from `folderAnswer`, modal
// windows by `onModal` (default: closed at once), web pages and folders are
// recorded instead of opened.
#include "TestSupport.h"
#include "compiler/frmCheckForUpdates.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/ModalForms.h"
#include "app/frmMain.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmCompileCompleted.h"
#include "compiler/frmCompileCompletedCF.h"
#include "compiler/frmProperties.h"
#include "editor/MenuEditor.h"
#include "model/ItemObj.h"
#include "publish/frmBrowserOptions.h"
#include "toolkit/WindowHelpers.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class Compiler3Test : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::FPMode = false;
        ModalForms::SetHandler([this](QDialog& form) {
            shown << form.objectName();
            return onModal ? onModal(form) : int(QDialog::Rejected);
        });
        APIsConstants::SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        APIsConstants::SetBrowseForFolderHandler([this](const APIsConstants::BrowseForFolderRequest& r) {
            browsed << r;
            return folderAnswer;
        });
        main = std::make_unique<frmMain>();
        main->Load();
        main->Form_Activate();
        shown.clear();
        CompileSettings::ResetProjectSettings();
        Constants::ProjectFolder.clear();
        Constants::ProjectFileName.clear();
        frmProperties::CompileConfirmed = false;
        frmProperties::PropertiesConfirmed = false;
        frmCheckForUpdates::UpdateCheckRequested = false;
        Constants::CurrentNode.clear();
        TreeEditor::tvTreeView().Clear();
        Constants::ElementColl.Clear();
        site = scratch.path() + QStringLiteral("/site");
        QDir().mkpath(site);
    }
    void TearDown() override {
        frmProperties::Unload();
        frmCompileCompleted::Unload();
        frmCompileCompletedCF::Unload();
        frmBrowserOptions::Unload();
        main.reset();
        ModalForms::SetHandler({});
        APIsConstants::SetShellOpenHandler({});
        APIsConstants::SetBrowseForFolderHandler({});
        TreeEditor::tvTreeView().Clear();
        Constants::ElementColl.Clear();
        Constants::FPMode = false;
    }

    // The project properties as an opener shows them (shown, not modal).
    frmProperties* OpenProperties(const QString& action = QString(), const QString& page = QString()) {
        frmProperties* p = frmProperties::Load();
        p->actionToDo = action;
        if (!page.isEmpty()) p->SelectNode(page);
        p->show();
        return p;
    }

    // An item node with its record and link.
    std::shared_ptr<ItemObj> AddItem(const QString& key, const QString& url) {
        auto item = std::make_shared<ItemObj>();
        item->URL = url;
        Constants::ElementColl.Add(item, key);
        TreeEditor::tvTreeView().Add(nullptr, TreeRelation::tvwLast, key, key);
        return item;
    }

    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    QTemporaryDir scratch;
    QString site;  // an existing folder, without a trailing '/'
    std::unique_ptr<frmMain> main;
    QStringList shown;
    std::function<int(QDialog&)> onModal;
    QList<QUrl> opened;
    QList<APIsConstants::BrowseForFolderRequest> browsed;
    QString folderAnswer;
};
