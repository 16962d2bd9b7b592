#pragma once
// A started main window with a web site folder of the test's own; modal
// windows are recorded and handed to `onModal` (default: closed at once),
// message boxes recorded, web pages recorded instead of opened.
#include "TestSupport.h"
#include "app/frmMain.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "compiler/CompileSettings.h"
#include "editor/TreeEditor.h"
#include "model/MenuObj.h"
#include "toolkit/ModalForms.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class AddInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::FPMode = false;
        ModalForms::SetHandler([this](QDialog& form) {
            shown << form.objectName();
            return onModal ? onModal(form) : int(QDialog::Rejected);
        });
        APIsConstants::SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        main = std::make_unique<frmMain>();
        main->Load();
        main->Form_Activate();
        shown.clear();
        CompileSettings::ResetProjectSettings();
        TreeEditor::tvTreeView().Clear();
        Constants::ElementColl.Clear();
        site = scratch.path() + QStringLiteral("/site");
        QDir().mkpath(site);
    }
    void TearDown() override {
        main.reset();
        ModalForms::SetHandler({});
        APIsConstants::SetShellOpenHandler({});
        TreeEditor::tvTreeView().Clear();
        Constants::ElementColl.Clear();
    }
    // The main menu's record, positioned relative to a page element or not.
    void MainMenu(quint8 elementRel) {
        auto menu = std::make_shared<MenuObj>();
        menu->MenuElementRel = elementRel;
        Constants::ElementColl.Add(menu, QStringLiteral("M0"));
    }

    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    QTemporaryDir scratch;
    QString site;  // an existing folder, without a trailing '/'
    std::unique_ptr<frmMain> main;
    QStringList shown;
    std::function<int(QDialog&)> onModal;
    QList<QUrl> opened;
};
