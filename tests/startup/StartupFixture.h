#pragma once
// Start-up tests: a program folder and user state of their own, the command
// line and the modal windows under the test's control.
#include "TestSupport.h"
#include "base/Constants.h"
#include "editor/MenuEditor.h"
#include "toolkit/ModalForms.h"
#include "app/Module1.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "publish/frmWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::IsDirty = false;
        Constants::FPMode = false;
        Constants::CurrentNode.clear();
        Constants::SiteRootFolder.clear();
        Constants::ServerSideAddInPresent = Constants::ActinicAddInPresent = 0;
        Module1::SetCommandArguments({});
        Constants::SetProgramFolderOverride(program.path());
        // A good library data file unless a test says otherwise.
        QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"), program.filePath(QStringLiteral("orvlib.dat")));
        ModalForms::SetHandler([this](QDialog& form) {
            modalForms << form.objectName();
            mainShownAtModal << (MainForm && MainForm->isVisible());
            if (auto* wait = qobject_cast<frmWait*>(&form)) waitTask = {wait->loadProcedure, wait->c};
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override {
        window.reset();
        if (MainForm) {
            delete MainForm;
            MainForm = nullptr;
        }
        ModalForms::SetHandler({});
        Module1::SetCommandArguments({});
        Constants::FPMode = false;
        Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
    }

    // A main window loaded and activated for the first time.
    void StartWindow(const QStringList& arguments = {}) {
        Module1::SetCommandArguments(arguments);
        window = std::make_unique<frmMain>();
        window->Load();
        window->Form_Activate();
    }
    // Puts a fake add-in of the given build case at its place in the program
    // folder.  A library stays loaded once loaded, so each case needs a path of its own.
    void InstallAddIn(const QString& buildCase, const char* place) {
        const QString target = Constants::ProgramFolder() + QLatin1String(place);
        QDir().mkpath(QFileInfo(target).absolutePath());
        const QString source =
            TestSupport::ProgramDir() + QStringLiteral("/tests/fakeaddins/") + buildCase + u'/' + QFileInfo(target).fileName();
        ASSERT_TRUE(QFile::copy(source, target)) << source.toStdString();
    }
    // A project the reader accepts, written at relative.
    QString WriteProject(const QString& relative) {
        QFile fixture(TestSupport::FixturePath(QStringLiteral("projects/roundtrip.orv")));
        EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
        return WriteFile(relative, fixture.readAll());
    }
    QString WriteFile(const QString& relative, const QByteArray& content) {
        const QString path = files.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    TestSupport::IsolatedUserState user;
    QTemporaryDir program;
    QTemporaryDir files;
    std::unique_ptr<frmMain> window;
    QStringList modalForms;
    QList<bool> mainShownAtModal;
    std::pair<QString, QString> waitTask;
};
