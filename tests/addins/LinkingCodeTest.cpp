// The add-in linking windows: the code handed to the user, the positioning
// frame, and the ways between the two windows and the page-linking window.
#include "AddInsFixture.h"
#include "compiler/frmDynamicLink.h"
#include "compiler/frmDynamicLinkCode.h"
#include "compiler/frmDynamicMsg.h"
#include "publish/linking/frmInsertIntoWebPage1.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {
// The colour of the character at a position of the code box.
QColor ColourAt(QTextEdit* box, int at) {
    QTextCursor c(box->document());
    // A cursor reports the format of the character before it, so it has to stand one past the
    // wanted one: for index 10 it goes to 11.
    c.setPosition(at + 1);
    return c.charFormat().foreground().color();
}
} // namespace

class LinkingCodeTest : public AddInsTest {};

TEST_F(LinkingCodeTest, ServerSideCodeHasTheNineLinesAndTheBuilderCall) {
    MainMenu(0);
    Constants::CompiledMenuName = QStringLiteral("nav");
    frmDynamicLinkCode code;
    // The name must be set before Initialize, which fills the labels and the code box from it.
    code.MName = QStringLiteral("nav");
    code.Initialize();
    const QString text = frmDynamicLinkCode::LinkingCode(code.MName, code.isActMenu);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The ninth line is the closing comment, so the text ends without a line break, as the check
    // further down confirms.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral("<!-- ******** BEGIN ORVANTA CODE FOR nav ******** -->"));
    EXPECT_EQ(lines[2], QStringLiteral("<script type=\"text/javascript\">var MenuLinkedBy=\"Orvanta [4]\",orvMenuName="
                                       "\"nav\",orvBN=\"632\";orvAltUrl=\"\";</script><script charset=\"UTF-8\" "
                                       "src=\"nav.js\" type=\"text/javascript\"></script>"));
    EXPECT_EQ(lines[4], QStringLiteral("orvBuildMenu();"));
    EXPECT_EQ(lines[6], QStringLiteral("if (typeof(nav)!=\"undefined\") ProduceMenu(nav);"));
    EXPECT_EQ(lines[8], QStringLiteral("<!-- ******** END ORVANTA CODE FOR nav ******** -->"));
    EXPECT_FALSE(text.endsWith(u'\n'));
    EXPECT_TRUE(code.Label3->text().contains(QStringLiteral("change the nav.js path")));
    EXPECT_EQ(code.Label4->text(), QStringLiteral("nav.js"));
    EXPECT_TRUE(code.Label5->text().contains(QStringLiteral(" template ")));
    // The source is red, the text around it is not.
    const int at = static_cast<int>(code.LinkRTF->toPlainText().indexOf(QStringLiteral("nav.js")));
    EXPECT_EQ(ColourAt(code.LinkRTF, at), QColor(255, 0, 0));
    // Three characters before the name is the "c" of src, still outside the coloured part.
    EXPECT_NE(ColourAt(code.LinkRTF, at - 3), QColor(255, 0, 0));
    // The window is never shown, so isVisible would be false for every control. isHidden tells
    // whether the button itself was hidden.
    EXPECT_FALSE(code.Command4->isHidden());
}

TEST_F(LinkingCodeTest, MenuNamedMenuIsLinkedAsLowerCase) {
    MainMenu(0);
    Constants::CompiledMenuName = QStringLiteral("Menu");
    frmDynamicLinkCode code;
    code.MName = QStringLiteral("Menu");
    code.Initialize();
    // Initialize changes the window's own name, so the code has to be asked for with code.MName
    // afterwards. The add-in is given the same lower-case name when "Menu" is compiled, and the
    // two must agree.
    EXPECT_EQ(code.MName, QStringLiteral("menu"));
    const QString text = frmDynamicLinkCode::LinkingCode(code.MName, code.isActMenu);
    // The search includes the character after the name, because "Menu" alone also occurs in
    // orvMenuName and orvBuildMenu.
    EXPECT_FALSE(text.contains(QStringLiteral("Menu\"")) || text.contains(QStringLiteral("Menu.js")));
    EXPECT_TRUE(text.contains(QStringLiteral("ProduceMenu(menu);")));
    EXPECT_TRUE(text.contains(QStringLiteral("orvMenuName=\"menu\"")));
    EXPECT_EQ(code.Label4->text(), QStringLiteral("menu.js"));
}

TEST_F(LinkingCodeTest, ActinicCodeHasOneScriptLineAndNoBackButton) {
    MainMenu(0);
    frmDynamicLinkCode code;
    code.MName = QStringLiteral("nav");
    // Initialize reads this flag to choose the labels and to hide the Back button, so it is set
    // first.
    code.isActMenu = true;
    code.Initialize();
    const QString text = frmDynamicLinkCode::LinkingCode(code.MName, code.isActMenu);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2].count(QStringLiteral("<script")), 3);
    // The source is a custom variable, not a path. The page works once the variable has been
    // replaced by the location of the script.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("src=\"CUSTOMVAR:ORVLINKCODE\"")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("orvBuildMenu();</script>")));
    EXPECT_FALSE(text.contains(QStringLiteral("ProduceMenu")));
    EXPECT_TRUE(code.Command4->isHidden());
    EXPECT_EQ(code.Label4->text(), QStringLiteral("ORVLINKCODE"));
    EXPECT_TRUE(code.Label3->text().contains(QStringLiteral("point to the location where the nav.js file")));
    EXPECT_EQ(ColourAt(code.LinkRTF, static_cast<int>(code.LinkRTF->toPlainText().indexOf(QStringLiteral("CUSTOMVAR")))),
              QColor(255, 0, 0));
}

TEST_F(LinkingCodeTest, PositioningFrameOnlyForAnAnchoredMainMenu) {
    Constants::CompiledMenuName = QStringLiteral("nav");
    // The argument makes the menu relative to an element of the page, and only such a menu needs
    // an id to copy.
    MainMenu(1);
    frmDynamicLinkCode anchored;
    anchored.MName = QStringLiteral("nav");
    anchored.Initialize();
    EXPECT_EQ(anchored.txtID->text(), QStringLiteral("id=\"orvAnchor-nav\""));
    EXPECT_FALSE(anchored.Frame2->isHidden());

    // MainMenu puts its element under the same key each time, so the former menu is removed first.
    // The first window stays alive for the comparison of heights.
    Constants::ElementColl.Clear();
    MainMenu(0);
    frmDynamicLinkCode loose;
    loose.MName = QStringLiteral("nav");
    loose.Initialize();
    EXPECT_TRUE(loose.Frame2->isHidden());
    EXPECT_LT(loose.height(), anchored.height());

    // No compiled name: the anchor carries the default name.
    Constants::ElementColl.Clear();
    MainMenu(1);
    Constants::CompiledMenuName.clear();
    frmDynamicLinkCode unnamed;
    // With both names empty the id still has to be usable, so it falls back to "menu".
    unnamed.MName = QString();
    unnamed.Initialize();
    EXPECT_EQ(unnamed.txtID->text(), QStringLiteral("id=\"orvAnchor-menu\""));
}

TEST_F(LinkingCodeTest, BackReturnsToTheChoiceWithTheCodeOptionSelected) {
    MainMenu(0);
    bool second = false;
    // The handler runs in place of the modal window. The option is read here because the window is
    // gone once the click returns, and the rejection ends it without a further step.
    onModal = [&](QDialog& form) {
        if (auto* link = qobject_cast<frmDynamicLink*>(&form)) second = link->Option1[1]->isChecked();
        return int(QDialog::Rejected);
    };
    frmDynamicLinkCode code(main.get());
    code.MName = QStringLiteral("nav");
    code.Initialize();
    code.Command4->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDynamicLink")});
    EXPECT_TRUE(second);
}

TEST_F(LinkingCodeTest, NextOpensThePageLinkingWindowOrTheCode) {
    MainMenu(0);
    Constants::SiteRootFolder = site + u'/';
    Constants::MenuSubfolder = QStringLiteral("menus");
    Constants::CompiledMenuName = QStringLiteral("nav");
    // The starting values are the opposite of what is expected. An empty path or a false flag at
    // the end thus proves that the handler met the window and read it.
    QString menuPath, submenusPath = QStringLiteral("unset"), codeName;
    bool dyn = false, codeAct = true;
    // One handler serves both ways, and the cast picks out the window that was opened.
    onModal = [&](QDialog& form) {
        if (auto* linking = qobject_cast<frmInsertIntoWebPage1*>(&form)) {
            dyn = linking->isDynMenu;
            menuPath = linking->lblMenuDestination->text();
            submenusPath = linking->lblSubmenusDestination->text();
        }
        if (auto* code = qobject_cast<frmDynamicLinkCode*>(&form)) {
            codeName = code->MName;
            codeAct = code->isActMenu;
        }
        return int(QDialog::Rejected);
    };
    frmDynamicLink link(main.get());
    // The page-linking way is the default, so the first half presses OK without choosing.
    EXPECT_TRUE(link.Option1[0]->isChecked());
    link.comOK->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmInsertIntoWebPage1")});
    EXPECT_TRUE(dyn);
    EXPECT_EQ(menuPath, site + QStringLiteral("/menus/nav.js"));
    // This add-in's menu has no separate submenu file, so the label is empty.
    EXPECT_EQ(submenusPath, QString());

    shown.clear();
    // A new window is used so that the choice starts from the default again, and the list of shown
    // windows is cleared to hold only the second way.
    frmDynamicLink again(main.get());
    again.Option1[1]->setChecked(true);
    again.comOK->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmDynamicLinkCode")});
    EXPECT_EQ(codeName, QStringLiteral("nav"));
    EXPECT_FALSE(codeAct);
}

TEST_F(LinkingCodeTest, OlderAddInNoticeTellsThePageWhereTheVisitorCameFrom) {
    frmDynamicMsg notice;
    auto* link = notice.findChild<QLabel*>(QStringLiteral("link"));
    ASSERT_NE(link, nullptr);
    // The closing quote in the search shows that nothing follows the parameter in the link.
    EXPECT_TRUE(link->text().contains(QStringLiteral("/serversidemenus?source=app\"")));
    // The signal is sent by hand in place of a click. The address ends up in the fixture's list,
    // where its query can be checked.
    emit link->linkActivated(Constants::MakerWebSite() + QStringLiteral("/serversidemenus?source=app"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].query(), QStringLiteral("source=app"));
}
