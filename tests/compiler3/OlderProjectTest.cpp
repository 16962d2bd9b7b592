// The older-project confirmation: the guessed Site_Root accepted, corrected
// or refused, and what its openers read back.
#include "Compiler3Fixture.h"
#include "compiler/frmProperties.h"
#include "compiler/frmGuess.h"

#include <QLineEdit>
#include <QPushButton>

// Opens the dialog that offers a guessed site root for an older project and checks what each
// button leaves in the shared settings. LegacyCompileFolder holds the guess, while SiteRootFolder
// stays empty until the guess is accepted. Yes stores the root and raises one of two static flags
// of frmProperties, chosen by actionToDo; No hands the same action to the properties dialog;
// Cancel and the close box leave everything as it was.
class OlderProject : public Compiler3Test {
protected:
    void SetUp() override {
        // The base set-up fills site, from which the guess is made.
        Compiler3Test::SetUp();
        Constants::LegacyCompileFolder = site + u'/';
    }
    // The test owns the dialog although the main window is its Qt parent. The pointer goes out of
    // scope before TearDown destroys that parent, so the dialog is not deleted twice.
    std::unique_ptr<frmGuess> Open(const QString& action) {
        auto d = std::make_unique<frmGuess>(main.get());
        d->actionToDo = action;
        d->show();
        return d;
    }
};

TEST_F(OlderProject, ShowsTheGuessWithTheCompileSettings) {
    auto d = Open(QStringLiteral("compile"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Older version .orv project"));
    EXPECT_EQ(d->Text1->text(), site + u'/');
    // Subfolders are shown with a leading '/', so an empty one appears as "/" alone and "js" as
    // "/js".
    EXPECT_EQ(d->Text2->text(), QStringLiteral("/"));
    EXPECT_EQ(d->Text3->text(), QStringLiteral("menu.js"));
    EXPECT_EQ(d->Text4->text(), QStringLiteral("/orvdata"));
    EXPECT_EQ(d->Text5->text(), QStringLiteral("/orvdata"));
    EXPECT_TRUE(d->Text1->isReadOnly());

    Constants::MenuSubfolder = QStringLiteral("js");
    Constants::CompiledMenuName = QStringLiteral("nav");
    // A second dialog is opened because the changed settings are expected in a newly opened one.
    auto e = Open(QStringLiteral("compile"));
    EXPECT_EQ(e->Text2->text(), QStringLiteral("/js"));
    EXPECT_EQ(e->Text3->text(), QStringLiteral("nav.js"));
}

TEST_F(OlderProject, YesTakesTheGuessAndConfirmsForItsOpener) {
    const struct {
        const char* action;
        bool compile;
    } cases[] = {{"compile", true}, {"openurl", false}};
    for (const auto& c : cases) {
        // Each round starts with no root, a clean project and both flags down, so nothing from the
        // round before can satisfy the checks.
        Constants::SiteRootFolder.clear();
        Constants::IsDirty = false;
        frmProperties::CompileConfirmed = frmProperties::PropertiesConfirmed = false;
        auto d = Open(QLatin1String(c.action));
        d->Command2->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(Constants::SiteRootFolder, site + u'/');
        EXPECT_TRUE(Constants::IsDirty);
        EXPECT_EQ(frmProperties::CompileConfirmed, c.compile) << c.action;
        EXPECT_EQ(frmProperties::PropertiesConfirmed, !c.compile) << c.action;
        // Accepting the guess copies it and does not use it up.
        EXPECT_EQ(Constants::LegacyCompileFolder, site + u'/');
    }
}

TEST_F(OlderProject, NoOpensTheFoldersPageForTheSameOpener) {
    QString action, page;
    // Starts as true, so the false expected later must have been read from the dialog.
    bool highlight = true;
    onModal = [&](QDialog& form) {
        auto& p = static_cast<frmProperties&>(form);
        // The handler stands in for the modal run, so it has to show the form itself; without that
        // isVisible would be false for any child.
        p.show();
        action = p.actionToDo;
        page = p.SelectedKey();
        highlight = p.Shape1->isVisible();
        p.cmdCancel->click();
        return int(QDialog::Rejected);
    };
    auto d = Open(QStringLiteral("compile"));
    d->Command1->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmProperties")});
    EXPECT_EQ(action, QStringLiteral("compile"));
    EXPECT_EQ(page, QStringLiteral("A31"));
    EXPECT_FALSE(highlight);
    EXPECT_FALSE(frmProperties::CompileConfirmed);
    EXPECT_EQ(Constants::SiteRootFolder, QString());

    // Its OK confirms for the opener of the confirmation.
    boxes.QueueAnswer(vbYes);
    onModal = [](QDialog& form) {
        // The guess is already offered as the root in this dialog, so OK can store it without a
        // folder being chosen.
        static_cast<frmProperties&>(form).cmdOK->click();
        return int(QDialog::Accepted);
    };
    Open(QStringLiteral("compile"))->Command1->click();
    EXPECT_TRUE(frmProperties::CompileConfirmed);
    EXPECT_EQ(Constants::SiteRootFolder, site + u'/');
}

TEST_F(OlderProject, CancelAndTheCloseBoxConfirmNothing) {
    // The temporary dialog lives until the end of the statement, long enough for the click to
    // finish. Each way out is tried with a different action, so both flags are covered.
    Open(QStringLiteral("compile"))->Command3->click();
    Open(QStringLiteral("openurl"))->close();
    EXPECT_FALSE(frmProperties::CompileConfirmed);
    EXPECT_FALSE(frmProperties::PropertiesConfirmed);
    EXPECT_EQ(Constants::SiteRootFolder, QString());
    EXPECT_FALSE(Constants::IsDirty);
}
