/*
 * Gives each test a main window over known global state. SetUp resets the static settings, then
 * installs handlers that append opened addresses and the names of modal forms to lists, and only
 * then builds the main window; tests run commands and read those lists. A test may set onModal to
 * answer a modal form. TearDown destroys the window first and then removes the handlers, which
 * refer to the fixture.
 */
#pragma once
// A main window and a user of their own for the help and start-up dialogs:
// web pages, modal windows, file choosers and colour choices are recorded
// and answered instead of shown.
#include "TestSupport.h"
#include "toolkit/HelpTopics.h"
#include "styles/gallery/GalleryWindow.h"
#include "publish/frmLiveExamples.h"
#include "compiler/frmCheckForUpdates.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/ModalForms.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "app/frmWelcome.h"
#include "colour/orvColorPicker.h"
#include "platform/CommonDialog.h"
#include "styles/frmGalleryWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace beside
// QString; failed comparisons then print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class HelpDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
        // Derived from the program folder, so the override has to be in place first.
        Constants::HelpFile = Constants::ProgramFolder() + QStringLiteral("/orvhelp.chm");
        HelpCommands::HelpWindowHandle = 0;
        Constants::ProjectFolder.clear();
        Constants::ProjectFileName.clear();
        Constants::UseSampleItems = 1;
        ThemeGallery::GalleryFromCommand = true;
        Constants::ExampleOpening = false;
        frmLiveExamples::KeepLiveExamples = false;
        frmCheckForUpdates::UpdateCheckRequested = false;
        Constants::FPMode = false;
        frmGallery::Option1 = false;
        frmGallery::Option2 = true;
        APIsConstants::SetShellOpenHandler([this](const QUrl& url) { opened.append(url); });
        ModalForms::SetHandler([this](QDialog& form) {
            // onModal is looked up at each call, so a test can set it after SetUp; without one the
            // form counts as rejected.
            shown.append(form.objectName());
            return onModal ? onModal(form) : int(QDialog::Rejected);
        });
        main = std::make_unique<frmMain>();
        main->PreviewDocked = true;
        main->InitMainWindowLayout();
        main->InitBrowserOffsets();
        main->CreateDefaultMenu();
    }
    void TearDown() override {
        main.reset();
        APIsConstants::SetShellOpenHandler({});
        ModalForms::SetHandler({});
        CommonDialog::SetHandler({});
        orvColorPicker::SetHandler({});
        frmWelcome::SetTextMeasure({});
        // A test may have pointed the override at programDir, which is deleted along with the
        // fixture.
        Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
    }

    // A program folder of the test's own (empty unless the test fills it).
    QString UseOwnProgramFolder() {
        // The program's own library data file comes along: previews built
        // while a project opens need it.
        QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"), programDir.path() + QStringLiteral("/orvlib.dat"));
        Constants::SetProgramFolderOverride(programDir.path());
        Constants::HelpFile = programDir.path() + QStringLiteral("/orvhelp.chm");
        return programDir.path();
    }
    // Returns void because ASSERT_TRUE needs it; a failed open ends this helper but not the
    // calling test.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    // A copy of one of the program's example projects.
    QString CopyExample(const QString& folder, const QString& fileName) const {
        QDir().mkpath(folder);
        const QString target = folder + u'/' + fileName;
        // QFile::copy doesn't overwrite: an existing target keeps its content, and its path is
        // returned all the same.
        QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/Examples/Side Menu.orv"), target);
        return target;
    }
    QStringList OpenedAddresses() const {
        QStringList out;
        for (const QUrl& u : opened) out << u.toString();
        return out;
    }

    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    QTemporaryDir programDir;
    QList<QUrl> opened;
    QStringList shown;
    std::function<int(QDialog&)> onModal;
    std::unique_ptr<frmMain> main;
};
