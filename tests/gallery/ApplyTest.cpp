// Choosing a theme: applied to the whole menu or imported into the style
// editor, each one undo step, with the theme's images.
#include "GalleryFixture.h"
#include "styles/gallery/GalleryWindow.h"

#include "model/ImagesObj.h"
#include "editor/IStyleEditor.h"
#include "editor/UndoCommands.h"
#include "styles/StyleList.h"
#include "styles/gallery/ThemeApply.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

using namespace ThemeGallery;

namespace {
// Compared in full with the message box text, line breaks included, so a change of wording has to
// be made in both places.
const QString kApplyPrompt = QStringLiteral(
    "You are about to apply the selected theme to your entire menu.\r\n"
    "NOTE: This action will delete all your current styles from the Style Editor.\r\n\r\nProceed?");

// The reference leads into the record held by the style list, so an assignment through it edits
// the style itself. It must not be used after that style is deleted. An unsuitable type, such as a
// group style, makes the cast throw std::bad_cast.
ItemObj& itemStyle(const QString& name) { return dynamic_cast<ItemObj&>(*StyleEditorFrame::MyStylesColl().Item(name)); }
} // namespace

// The tests need a project whose look differs from the exported theme's; otherwise an apply that
// did nothing would pass as well. Prepare sets up that difference, and the tests that call Start
// themselves build their own.
class ApplyTest : public GalleryTest {
protected:
    // Fetched on each call and not stored, so a test that resets main and starts again does not
    // hold on to an earlier editor.
    IStyleEditor& styles() { return UndoFeature::StyleEditor(); }

    // "Theme A": sub items 17px, a custom group style "TG" and item style
    // "TI"; then the project gets its own look back and a custom style "Old"
    // on I1, and I3 a customised font size.
    void Prepare() {
        Start();
        styles().AddCustomGroupStyle("TG");
        styles().AddCustomItemStyle("TI");
        itemStyle("Sub Items Style").FontSize1 = "17px";
        // The theme keeps the look of this moment, so the export has to come after the three
        // changes above and before the deletions below.
        Export("Theme A");
        // With TG and TI gone from the project, finding them after an apply proves that they came
        // from the theme.
        styles().DeleteStyleDirect("TG");
        styles().DeleteStyleDirect("TI");
        itemStyle("Sub Items Style").FontSize1 = "9px";
        styles().AddCustomItemStyle("Old");
        Item("I1").SelectedStyle = "Old";
        // The flag marks the size as the element's own. It is what lets 40px survive an apply that
        // keeps customisations.
        Item("I3").EnabledFontSize = true;
        Item("I3").FontSize1 = "40px";
        // I6 gets the same 9px without the flag, so it counts as following its style and must
        // change to the theme's 17px.
        Item("I6").FontSize1 = "9px";
        // Done last, so that the undo count and the dirty flag checked by the tests reflect the
        // gallery's work and not this preparation.
        UndoFeature::ResetUndoRedo();
        Constants::IsDirty = false;
    }
};

TEST_F(ApplyTest, FromTheThemeMenuTheQuestionComesFirstAndNoChangesNothing) {
    Prepare();
    // The answer must be queued before the gallery opens, because the question comes up inside the
    // click on btnApply.
    boxes->QueueAnswer(APIsConstants::vbNo);
    // The arguments true, false open the gallery for applying a theme to the menu; the import
    // tests pass false, true. The callback works on the open window, and the dialog's result comes
    // back afterwards.
    const int result = OpenGallery(true, false, [&](GalleryWindow& g) {
        // A failed ASSERT leaves only this callback; the test body goes on with its own checks.
        ASSERT_TRUE(g.SelectTheme("Theme A"));
        g.btnApply->click();
        EXPECT_TRUE(g.isVisible());  // the window stays
    });
    EXPECT_EQ(result, int(QDialog::Rejected));
    ASSERT_EQ(boxes->Requests().size(), 1);
    EXPECT_EQ(boxes->Requests()[0].Prompt, kApplyPrompt);
    EXPECT_EQ(boxes->Requests()[0].Title, "Apply Theme to Entire Menu");
    EXPECT_EQ(boxes->Requests()[0].Style, 52);
    EXPECT_EQ(StyleOf("I1"), "Old");
    EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("Old"));
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(ApplyTest, YesGivesEveryElementItsPermanentStyleInOneUndoStep) {
    // Both settings of the check box go through the whole cycle of preparing, applying and
    // undoing, so the second pass exports "Theme A" anew.
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removing customisations" : "keeping customisations");
        Prepare();
        boxes->QueueAnswer(APIsConstants::vbYes);
        const int result = OpenGallery(true, false, [&](GalleryWindow& g) {
            ASSERT_TRUE(g.SelectTheme("Theme A"));
            EXPECT_TRUE(g.chkRemove->isVisible());
            g.chkRemove->setChecked(remove);
            g.btnApply->click();
        });
        EXPECT_EQ(result, int(QDialog::Accepted));
        EXPECT_EQ(StyleOf("M0"), "Main Group Style");
        EXPECT_EQ(StyleOf("S4"), "Sub Groups Style");
        // I1 to I3 are main items and I5 to I7 belong to the submenu, so the place of an element
        // decides which permanent style it gets.
        for (const char* key : {"I1", "I2", "I3"}) EXPECT_EQ(StyleOf(key), "Main Items Style") << key;
        for (const char* key : {"I5", "I6", "I7"}) EXPECT_EQ(StyleOf(key), "Sub Items Style") << key;
        EXPECT_FALSE(StyleEditorFrame::MyStylesColl().Contains("Old"));
        EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("TG"));
        EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("TI"));
        EXPECT_EQ(itemStyle("Sub Items Style").FontSize1, "17px");
        // I6 had 9px and no flag, so the theme's 17px reaches it through "Sub Items Style" in both
        // passes.
        EXPECT_EQ(Item("I6").FontSize1, "17px");
        // I3 had 40px with the flag set. Kept customisations leave both alone; removed ones clear
        // the flag and give it the size of its style.
        EXPECT_EQ(Item("I3").FontSize1, remove ? itemStyle("Main Items Style").FontSize1 : QString("40px"));
        EXPECT_EQ(Item("I3").EnabledFontSize, !remove);
        // The replaced style list and the changed elements share one step, so a single undo has to
        // bring back both.
        EXPECT_EQ(UndoFeature::UndoCount(), 1);
        EXPECT_EQ(UndoFeature::mnuUndo()->text(), "Undo Apply Theme to Menu");
        EXPECT_TRUE(Constants::IsDirty);

        // Undo brings back the styles and the elements.
        UndoFeature::PerformUndo();
        EXPECT_EQ(StyleOf("I1"), "Old");
        EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("Old"));
        EXPECT_FALSE(StyleEditorFrame::MyStylesColl().Contains("TG"));
        EXPECT_EQ(Item("I6").FontSize1, "9px");
        // Ends this pass's main window, so that Prepare can start a new one for the next pass.
        main.reset();
    }
}

TEST_F(ApplyTest, ForANewMenuNothingIsAskedAndTheLaunchOptionIsShown) {
    Prepare();
    // False stands for a gallery opened while a new menu is made: no question is asked, the box
    // for removing customisations is hidden and the launch option appears.
    ThemeGallery::GalleryFromCommand = false;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_FALSE(g.chkRemove->isVisible());
        EXPECT_TRUE(g.chkLaunch->isVisible());
        ASSERT_TRUE(g.SelectTheme("Theme A"));
        g.btnApply->click();
    });
    EXPECT_TRUE(boxes->Requests().isEmpty());
    EXPECT_EQ(StyleOf("I5"), "Sub Items Style");
    // With the removing box hidden, customisations are treated as if it were left unchecked.
    EXPECT_EQ(Item("I3").FontSize1, "40px");  // customised, kept
}

TEST_F(ApplyTest, AThemeStyleNamedLikeAPermanentOneInOtherLettersGetsAFreeName) {
    Start();
    styles().AddCustomItemStyle("Y");
    Export("Clash");
    // Rename "Y" inside the theme file to the permanent name in small letters.
    QByteArray bytes = Read(UserGallery() + "/Clash.orv");
    // Works on the raw bytes and needs the attribute spelled exactly like this. If nothing
    // matched, the style would arrive as "Y" and the check for the numbered name would fail.
    bytes.replace("nm=\"Y\"", "nm=\"main items style\"");
    Write(UserGallery() + "/Clash.orv", bytes);
    // The project's own "Y" goes, so that the list below holds just the permanent styles and what
    // the theme brings.
    styles().DeleteStyleDirect("Y");
    ThemeGallery::GalleryFromCommand = false;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("Clash"));
        g.btnApply->click();
    });
    // "main items style" differs from "Main Items Style" in letter case alone, which counts as the
    // same name. The style keeps its own spelling and gets a number, and the permanent style
    // stays.
    EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("main items style 1"));
    EXPECT_EQ(StyleEditorFrame::GetItemColl(),
              QStringList({"Main Items Style", "Sub Items Style", "main items style 1"}));
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
}

TEST_F(ApplyTest, ImportAddsTheStylesUnderNewNamesAndLeavesTheMenuAlone) {
    Start();
    Export("(Default)");
    Constants::IsDirty = false;
    const QString before = StyleOf("I5");
    // Importing twice shows that names are not reused: the first round makes "Default 1" to
    // "Default 4", the second "Default 5" to "Default 8".
    for (int round = 0; round < 2; ++round) {
        OpenGallery(false, true, [&](GalleryWindow& g) {
            EXPECT_FALSE(g.chkRemove->isVisible());
            EXPECT_FALSE(g.chkLaunch->isVisible());
            ASSERT_TRUE(g.SelectTheme("(Default)"));
            EXPECT_FALSE(g.btnDeleteStyle->isEnabled());
            g.btnApply->click();
        });
    }
    EXPECT_TRUE(boxes->Requests().isEmpty());
    // One number runs over both kinds, so here the groups end up with the odd numbers and the
    // items with the even ones.
    EXPECT_EQ(StyleEditorFrame::GetGroupColl(), QStringList({"Main Group Style", "Sub Groups Style", "Default 1",
                                                             "Default 3", "Default 5", "Default 7"}));
    EXPECT_EQ(StyleEditorFrame::GetItemColl(), QStringList({"Main Items Style", "Sub Items Style", "Default 2",
                                                            "Default 4", "Default 6", "Default 8"}));
    EXPECT_EQ(StyleOf("I5"), before);
    // An import changes the style list but no element, and it leaves the project unmarked although
    // it can be undone.
    EXPECT_FALSE(Constants::IsDirty);
    EXPECT_EQ(UndoFeature::mnuUndo()->text(), "Undo Import Theme to Style Editor");
    EXPECT_EQ(main->TabStrip1->SelectedTab(), 2);
    // Takes back the second round only: number 5 disappears while number 4, from the first round,
    // stays.
    UndoFeature::PerformUndo();
    EXPECT_FALSE(StyleEditorFrame::MyStylesColl().Contains("Default 5"));
    EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("Default 4"));

    // The prefix is cut to eight characters: "Corporate Blue" gives "Corporat". "(Default)" loses
    // its enclosing parentheses, whereas the one inside "Oldies (v3)" is kept as the eighth
    // character.
    EXPECT_EQ(ImportPrefixOf("Corporate Blue"), "Corporat");
    EXPECT_EQ(ImportPrefixOf("(Default)"), "Default");
    EXPECT_EQ(ImportPrefixOf("Oldies (v3)"), "Oldies (");
}

TEST_F(ApplyTest, ImportSkipsNamesTakenInAnyLetterCase) {
    Start();
    Export("Corp");
    // Both names are added after the export, so they are taken in the project but are not part of
    // the theme.
    styles().AddCustomItemStyle("corp 2");
    styles().AddCustomGroupStyle("Corp 3");
    OpenGallery(false, true, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("Corp"));
        g.btnApply->click();
    });
    // The four styles of the theme need four free numbers. "corp 2" blocks 2 despite its small c,
    // and the group "Corp 3" blocks 3 for items as well, which leaves 1, 4, 5 and 6.
    for (const char* name : {"Corp 1", "Corp 4", "Corp 5", "Corp 6"})
        EXPECT_TRUE(StyleEditorFrame::CheckExistingStyles(QLatin1String(name))) << name;
}

TEST_F(ApplyTest, TheThemesImagesJoinTheProjectFromTheThemesOwnFolder) {
    Start();
    const QByteArray gif = Read(TestSupport::FixturePath("images/logo.gif"));
    Write(program.path() + "/elsewhere/btn.gif", gif);
    // The project already knows a btn.gif from another folder, so the path checked below tells
    // whether the entry now points to the theme's own copy.
    Constants::ProjectImages.Add(program.path() + "/elsewhere/btn.gif", false);
    styles().AddCustomItemStyle("Arrows");
    itemStyle("Arrows").SetHasSubmenuImageNew(1, "btn.gif, Always");
    // The path in this value leads out of the image folder; no escape.gif may join the project
    // because of it.
    itemStyle("Arrows").SetHasSubmenuImageNew(2, "../../escape.gif, Always");
    Export("Imgs");
    // Written by the test itself, so the check does not depend on which images the export copied
    // along.
    Write(UserGallery() + "/Imgs-assets/btn.gif", gif);
    Write(UserGallery() + "/escape.gif", gif);
    styles().DeleteStyleDirect("Arrows");
    ThemeGallery::GalleryFromCommand = false;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("Imgs"));
        g.btnApply->click();
    });
    ASSERT_TRUE(Constants::ProjectImages.item(QStringLiteral("btn.gif")));
    EXPECT_EQ(Constants::ProjectImages.item(QStringLiteral("btn.gif"))->Path, UserGallery() + "/Imgs-assets/btn.gif");
    EXPECT_FALSE(Constants::ProjectImages.item(QStringLiteral("escape.gif")));

    // An older style file's images come from its "-images" folder only.
    const QString ozs = UserGallery() + "/Old.ozs";
    CopyFixture("themes/ozs200.ozs", ozs);
    // The image first lies in the folder that newer themes use, and applying must not find it
    // there. The second attempt changes nothing but the folder.
    Write(UserGallery() + "/Old-assets/a.gif", gif);
    OpenGallery(true, false, [&](GalleryWindow& g) {
        // The gallery lists the file Old.ozs with "(v3)" after its name, and that is the name to
        // select by.
        ASSERT_TRUE(g.SelectTheme("Old (v3)"));
        g.btnApply->click();
    });
    EXPECT_FALSE(Constants::ProjectImages.item(QStringLiteral("a.gif")));
    Write(UserGallery() + "/Old-images/a.gif", gif);
    OpenGallery(true, false, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("Old (v3)"));
        g.btnApply->click();
    });
    ASSERT_TRUE(Constants::ProjectImages.item(QStringLiteral("a.gif")));
    EXPECT_EQ(Constants::ProjectImages.item(QStringLiteral("a.gif"))->Path, UserGallery() + "/Old-images/a.gif");
}

// A theme's image folder that is a symbolic link out of the gallery gives
// the project nothing of what lies behind it; one that leads to another
// folder of the gallery is followed.
TEST_F(ApplyTest, AnImageFolderLinkedOutOfTheGalleryGivesNothing) {
    Start();
    const QByteArray gif = Read(TestSupport::FixturePath("images/logo.gif"));
    styles().AddCustomItemStyle("Arrows");
    itemStyle("Arrows").SetHasSubmenuImageNew(1, "private.gif, Always");
    Export("Linked");
    styles().DeleteStyleDirect("Arrows");
    Write(program.path() + "/outside/private.gif", gif);
    // QFile::link does not replace an existing entry, so a folder left by the export has to go
    // before the link can take its name.
    QDir(UserGallery() + "/Linked-assets").removeRecursively();
    ASSERT_TRUE(QFile::link(program.path() + "/outside", UserGallery() + "/Linked-assets"));
    ThemeGallery::GalleryFromCommand = false;
    // Both attempts run the same steps, so the target of the link is the one thing that can make
    // their results differ.
    const auto apply = [&] {
        OpenGallery(true, false, [&](GalleryWindow& g) {
            ASSERT_TRUE(g.SelectTheme("Linked"));
            g.btnApply->click();
        });
    };
    apply();
    EXPECT_FALSE(Constants::ProjectImages.item(QStringLiteral("private.gif")));

    Write(UserGallery() + "/shared/private.gif", gif);
    // The first link has to be gone before a new one can be made under the same name.
    QFile::remove(UserGallery() + "/Linked-assets");
    ASSERT_TRUE(QFile::link(UserGallery() + "/shared", UserGallery() + "/Linked-assets"));
    apply();
    EXPECT_TRUE(Constants::ProjectImages.item(QStringLiteral("private.gif")));
}

TEST_F(ApplyTest, AStyleNamedLikeAMenuElementStopsTheApplyingBeforeAnythingChanges) {
    Prepare();
    // The style "i5" and the item I5 collide although their case differs, so undo copies of styles
    // and elements share one set of names that ignores letter case.
    styles().AddCustomItemStyle("i5");  // its undo copy would take the place of item I5's
    boxes->QueueAnswer(APIsConstants::vbYes);
    const int result = OpenGallery(true, false, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("Theme A"));
        g.btnApply->click();
        EXPECT_TRUE(g.isVisible());
    });
    EXPECT_EQ(result, int(QDialog::Rejected));
    // The first box is the question, answered with yes; the second reports the clash and names the
    // style. The window then stays open, which is why the result is Rejected.
    ASSERT_EQ(boxes->Requests().size(), 2);
    EXPECT_TRUE(boxes->Requests()[1].Prompt.contains("\"i5\""));
    EXPECT_EQ(StyleOf("I1"), "Old");
    EXPECT_TRUE(StyleEditorFrame::MyStylesColl().Contains("Old"));
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(ApplyTest, InPlugInModeNothingIsAskedCustomisationsGoAndTheImageListStartsAfresh) {
    Prepare();
    Write(program.path() + "/pics/old.gif", Read(TestSupport::FixturePath("images/logo.gif")));
    Constants::ProjectImages.Add(program.path() + "/pics/old.gif", false);
    // GalleryFromCommand is not switched off here, so it is this mode that suppresses the question
    // and hides the check box.
    Constants::FPMode = true;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        EXPECT_FALSE(g.chkRemove->isVisible());
        ASSERT_TRUE(g.SelectTheme("Theme A"));
        g.btnApply->click();
    });
    // The mode is global and must be put back before the next test. This line is reached even if
    // the ASSERT in the callback fails, since that leaves only the callback.
    Constants::FPMode = false;
    EXPECT_TRUE(boxes->Requests().isEmpty());
    // The image added above is dropped, so the list is emptied and not merely extended by the
    // theme's images.
    EXPECT_EQ(Constants::ProjectImages.Count(), 0);
    // Customisations go as if the removing box had been checked, although it is hidden.
    EXPECT_FALSE(Item("I3").EnabledFontSize);
    EXPECT_EQ(StyleOf("I1"), "Main Items Style");
}

TEST_F(ApplyTest, AStepThatFailsHalfWayLeavesTheMenuItsStylesAndTheHistoryAsTheyWere) {
    Prepare();
    // An element naming a style the project no longer has cannot be kept for undo.
    Item("I6").SelectedStyle = "Gone";
    Item("I6").FontSize1 = "33px";
    // The keys are compared as a whole list, so a style that is lost, left over or put back in
    // another place would be noticed.
    const QStringList before = StyleEditorFrame::MyStylesColl().Keys();
    ThemeGallery::GalleryFromCommand = false;
    OpenGallery(true, false, [&](GalleryWindow& g) {
        ASSERT_TRUE(g.SelectTheme("Theme A"));
        g.btnApply->click();
        EXPECT_TRUE(g.isVisible());
    });
    // A single box, the report of the failure, because no question is asked when
    // GalleryFromCommand is false.
    ASSERT_EQ(boxes->Requests().size(), 1);
    EXPECT_TRUE(boxes->Requests()[0].Prompt.contains("as they were"));
    EXPECT_EQ(StyleEditorFrame::MyStylesColl().Keys(), before);
    EXPECT_EQ(StyleOf("I1"), "Old");
    EXPECT_EQ(StyleOf("I6"), "Gone");
    EXPECT_EQ(Item("I6").FontSize1, "33px");
    // The theme would have made this 17px, so 9px shows that the style's values are back and not
    // just its name.
    EXPECT_EQ(itemStyle("Sub Items Style").FontSize1, "9px");
    EXPECT_FALSE(Constants::IsDirty);
    // The history was emptied in Prepare, so this call must change nothing. A half-finished step
    // left behind would show in the two checks that follow.
    UndoFeature::PerformUndo();  // the step kept nothing to undo
    EXPECT_EQ(StyleOf("I1"), "Old");
    EXPECT_EQ(Item("I6").FontSize1, "33px");
}
