#pragma once
// The Theme Gallery's tests: a user of their own (settings, data folder with
// its gallery), a program folder of their own with a gallery, message boxes
// answered from a queue, and on demand the main window with a new menu of
// sample items:
//
//   M0 { I1, I2 -> S4 { I5, I6, I7 }, I3 }
#include "TestSupport.h"

#include "app/frmMain.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "editor/MenuEditor.h"
#include "editor/UndoFeature.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/ProjectFile.h"
#include "model/GalleryState.h"
#include "styles/StyleCollection.h"
#include "editor/StyleEditorExtras.h"
#include "model/ImagesObj.h"
#include "styles/frmGalleryWindow.h"
#include "styles/gallery/GalleryWindow.h"
#include "styles/gallery/ThemeFiles.h"
#include "toolkit/ModalForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class GalleryTest : public ::testing::Test {
protected:
    TestSupport::IsolatedUserState user;
    QTemporaryDir program;
    std::unique_ptr<TestSupport::MessageBoxRecorder> boxes = std::make_unique<TestSupport::MessageBoxRecorder>();
    std::unique_ptr<frmMain> main;

    void SetUp() override {
        QFile::copy(TestSupport::ProgramDir() + QStringLiteral("/orvlib.dat"), program.path() + QStringLiteral("/orvlib.dat"));
        Constants::SetProgramFolderOverride(program.path());
        QDir().mkpath(ProgramGallery());
        QDir().mkpath(UserGallery());
        Constants::IsDirty = false;
        Constants::FPMode = false;
        ThemeGallery::GalleryFromCommand = true;
        ThemeGallery::StartupNewMenuDone = false;
        Constants::AutoRefresh = 1;
        Constants::ThemeExportName.clear();
    }
    void TearDown() override {
        ModalForms::SetHandler({});
        main.reset();
        GalleryState::isGallery = false;
        GalleryState::v3 = false;
        GalleryState::StyleSelected.clear();
        GalleryState::ThemeImageFolder.clear();
        Constants::SetProgramFolderOverride(TestSupport::ProgramDir());
        Constants::IsDirty = false;
    }

    QString UserGallery() const { return ProjectFile::ThemeGalleryFolder(); }
    QString ProgramGallery() const { return program.path() + QStringLiteral("/Theme Gallery"); }

    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void CopyFixture(const QString& fixture, const QString& to) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(TestSupport::FixturePath(fixture), to)) << to.toStdString();
    }

    // The main window after its start with a new menu of sample items.
    void Start() {
        Settings::Save(QStringLiteral("Use Sample Items"), QStringLiteral("1"));
        Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
        main = std::make_unique<frmMain>();
        main->Load();
        main->show();
        main->Form_Activate();
        ModalForms::SetHandler({});
        UndoFeature::ResetUndoRedo();
        Constants::IsDirty = false;
        ThemeGallery::GalleryFromCommand = true;  // as the Theme menu opens it
    }

    // Exports the open project's styles as a theme of the user's gallery.
    static void Export(const QString& name, const QString& description = QString()) {
        Constants::ThemeExportName = name;
        Constants::ThemeExportAuthorName = QStringLiteral("Ann");
        Constants::ThemeExportAuthorURL = QStringLiteral("http://ann.example");
        Constants::ThemeExportDescription = description;
        const bool fp = Constants::FPMode;
        Constants::FPMode = true;  // no confirmation box
        ASSERT_TRUE(ProjectFile::WriteThemeFile());
        Constants::FPMode = fp;
        Constants::ThemeExportName.clear();
    }

    // Opens the gallery window as the openers do and lets run act on it while
    // it is shown; returns the window's result.
    int OpenGallery(bool option1, bool option2, const std::function<void(ThemeGallery::GalleryWindow&)>& run) {
        frmGallery::Load();
        frmGallery::Option1 = option1;
        frmGallery::Option2 = option2;
        int result = -1;
        ModalForms::SetHandler([&](QDialog& form) {
            auto& gallery = dynamic_cast<ThemeGallery::GalleryWindow&>(form);
            gallery.show();
            run(gallery);
            result = gallery.result();
            if (gallery.isVisible()) gallery.reject();
            return result;
        });
        frmGallery::Show();
        ModalForms::SetHandler({});
        return result;
    }

    static ItemObj& Item(const QString& key) { return dynamic_cast<ItemObj&>(*Constants::ElementColl.Item(key)); }
    static QString StyleOf(const QString& key) {
        return Constants::ElementColl.Item(key)->GetMember(QStringLiteral("SelectedStyle")).toString();
    }
    static RecordPtr Style(const QString& name) { return StyleEditorFrame::MyStylesColl().Item(name); }
    static ThemeGallery::ThemeEntry EntryOf(const QString& path, bool builtIn = false) {
        ThemeGallery::ThemeEntry e;
        const QFileInfo f(path);
        e.Name = f.completeBaseName();
        e.v3 = f.suffix().compare(QLatin1String("ozs"), Qt::CaseInsensitive) == 0;
        e.Text = e.v3 ? e.Name + QStringLiteral(" (v3)") : e.Name;
        e.Path = path;
        e.BuiltIn = builtIn;
        return e;
    }
};
