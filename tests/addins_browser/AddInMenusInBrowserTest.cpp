// Our two add-ins, as installed in the program folder: menus compiled
// through them, linked into pages the way a user links them, shown by the
// browser engine.
#include "../addins/AddInsFixture.h"
#include "../browser/BrowserHarness.h"
#include "app/Module1.h"
#include "compiler/DynamicMenus.h"
#include "compiler/frmDynamicLink.h"
#include "compiler/frmDynamicLinkCode.h"
#include "model/SubmenuObj.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "editor/StyleEditorState.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

namespace {
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void WriteAll(const QString& path, const QByteArray& bytes) {
    // The assertion returns from this helper only, so the calling test goes on after a file that
    // could not be opened.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// The fixture builds a small project: a main menu with Home and Shop, and a submenu below Shop
// holding Shoes. Each test compiles it, writes a page into the site folder and questions the page
// through script expressions.
class AddInMenusInBrowser : public AddInsTest {
protected:
    void SetUp() override {
        AddInsTest::SetUp();
        // These tests run the real add-ins, so the program folder is the installed one and not a
        // private copy.
        Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR));
        StyleEditorFrame::AddPermanentStyles();
        MainMenu(0);
        // Without headers, the texts read from a group are those of its items alone.
        std::dynamic_pointer_cast<MenuObj>(Constants::ElementColl.Item(QStringLiteral("M0")))->HeaderShow = 0;
        auto& tree = TreeEditor::tvTreeView();
        tree.Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"), QStringLiteral("Main"));
        Item(QStringLiteral("M0"), QStringLiteral("I1"), QStringLiteral("Home"), QStringLiteral("home.html"));
        Item(QStringLiteral("M0"), QStringLiteral("I2"), QStringLiteral("Shop"), QString());
        auto group = std::make_shared<SubmenuObj>();
        group->HeaderShow = 0;
        // An element lives in the collection and its place in the tree, joined by one key. Both
        // entries are needed for the compile to find it.
        Constants::ElementColl.Add(group, QStringLiteral("S1"));
        tree.Add(QStringLiteral("I2"), TreeRelation::tvwChild, QStringLiteral("S1"), QStringLiteral("Group"));
        Item(QStringLiteral("S1"), QStringLiteral("I3"), QStringLiteral("Shoes"), QStringLiteral("shoes.html"));
        Constants::SiteRootFolder = site + u'/';
        Constants::CompiledMenuName = QStringLiteral("nav");
    }
    void TearDown() override {
        // The browser goes first, so no page is open any more when the base class clears up.
        browser.reset();
        AddInsTest::TearDown();
    }
    void Item(const QString& parent, const QString& key, const QString& text, const QString& url) {
        auto item = std::make_shared<ItemObj>();
        // The three names get the same text, so what the page shows does not depend on the state
        // the item is in.
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        item->URL = url;
        Constants::ElementColl.Add(item, key);
        TreeEditor::tvTreeView().Add(parent, TreeRelation::tvwChild, key, text);
    }
    // The code the linking-code window offers to copy.
    static QString LinkingCode(bool actinic) {
        // Initialize comes last because it fills the box from the flag and the name. The text is
        // read from the box, so it is what a user would copy.
        frmDynamicLinkCode code;
        code.isActMenu = actinic;
        code.MName = Constants::CompiledMenuName;
        code.Initialize();
        return code.LinkRTF->toPlainText();
    }
    // The link rows of the two add-in submenus, as opening them leaves them.
    std::pair<bool, bool> LinkRows() {
        // The rows are brought up to date when their submenu is about to open, so the signal is
        // sent by hand before they are read. The first value is for the server-side link, the
        // second for the Actinic one.
        emit main->mnuAddInsDynamicMenus->aboutToShow();
        emit main->mnuAddInsActinicMenus->aboutToShow();
        return {main->mnuAddInsDynLink->isEnabled(), main->mnuAddInsActLink->isEnabled()};
    }
    bool Show(const QString& page) {
        // Each page gets a new browser, so script variables and console errors of the page before
        // cannot reach the next check.
        browser = std::make_unique<BrowserTest::Harness>();
        return browser->Load(page);
    }
    // The texts of a group's items, in their order on the page.
    QStringList Texts(int group) {
        // Group 0 is the main menu, and the submenus follow in the order they were made. Children
        // without text are dropped, so only items with a caption are compared.
        return browser
            ->Js(QStringLiteral("Array.prototype.map.call(orvm[0].cn[%1].el.children,function(e){return e.textContent.trim();})"
                                ".filter(function(t){return t;})")
                     .arg(group))
            .toStringList();
    }
    bool Shown(const QString& element) {
        // The argument is a script expression, evaluated in the page. An element that does not
        // exist, has display none or has no width counts as not shown.
        return browser->Js(QStringLiteral("(function(e){return !!e&&getComputedStyle(e).display!='none'&&e.offsetWidth>0;})(%1)")
                               .arg(element))
            .toBool();
    }
    std::unique_ptr<BrowserTest::Harness> browser;
};

TEST_F(AddInMenusInBrowser, StartUpFindsBothAddInsWhoseAboutBoxesChangeNothing) {
    // The result is false although both add-ins are there. The two visible menu entries are what
    // shows that they were found.
    EXPECT_FALSE(Module1::FindAddIns());
    EXPECT_TRUE(main->mnuAddInsDynamicMenusAction->isVisible());
    EXPECT_TRUE(main->mnuAddInsActinicMenusAction->isVisible());
    // Building the project may have marked it as changed, so the flag is cleared just before the
    // two boxes are opened.
    Constants::IsDirty = false;
    main->mnuAddInsAbout->trigger();
    main->mnuAddInsActAbout->trigger();
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_EQ(boxes.Requests()[0].Title, QStringLiteral("About Server-Side Menus Add-in"));
    EXPECT_EQ(boxes.Requests()[1].Title, QStringLiteral("About Actinic Menus Add-in"));
    EXPECT_EQ(boxes.Requests()[1].Style, APIsConstants::vbInformation);
    EXPECT_FALSE(Constants::IsDirty);
}

TEST_F(AddInMenusInBrowser, WholeServerSideMenuLinkedThroughTheLinkingWindowShows) {
    qint16 content = 0;
    DynamicMenus::CompileServerSideMenu(content);
    // The prompt is read only when the assertion fails, and then the list has at least one entry.
    ASSERT_TRUE(boxes.Requests().isEmpty()) << boxes.Requests()[0].Prompt.toStdString();
    // The library has to pass through the add-in and the compile byte for byte.
    EXPECT_EQ(ReadAll(site + QStringLiteral("/orvdata/orvserversidemenu.js")),
              ReadAll(QStringLiteral(ORV_SOURCE_DIR "/addins/ServerSideMenus/orvserversidemenu.js")));

    const QString page = site + QStringLiteral("/index.html");
    // The server's items, as an array, follow the project's.
    WriteAll(page, "<html><head><title>t</title><script>var nav=[{text:\"News\",link:\"news.html\"}];</script></head>"
                   "<body>\r\n<p>Welcome</p></body></html>");
    // The handler does the user's part in the linking window. The answer to the preview question
    // must be queued before the click, as that is when it is asked.
    onModal = [&](QDialog& form) {
        if (auto* linking = qobject_cast<frmInsertIntoWebPage1*>(&form)) {
            linking->AddPage(page);
            boxes.QueueAnswer(APIsConstants::vbNo);  // no preview
            linking->cmdLink_Click();
        }
        return int(QDialog::Accepted);
    };
    // The first option is already selected, so OK leads straight to the page-linking window.
    frmDynamicLink link(main.get());
    link.comOK->click();
    ASSERT_TRUE(ReadAll(page).contains("ProduceMenu(nav)"));

    ASSERT_TRUE(Show(page));
    // The menu is built by script, so its parts can be questioned only once it reports that it is
    // built.
    ASSERT_TRUE(browser->WaitFor(QStringLiteral("window.orvm&&orvm[0].built")));
    EXPECT_TRUE(Shown(QStringLiteral("orvm[0].cn[0].el")));
    // The page defines its array under the compiled menu's name, and the linked code passes it to
    // ProduceMenu. News therefore comes after the two project items.
    EXPECT_EQ(Texts(0), (QStringList{"Home", "Shop", "News"}));
    browser->Js(QStringLiteral("orvm[0].cn[1].show(1)"));
    EXPECT_TRUE(Shown(QStringLiteral("orvm[0].cn[1].el")));
    EXPECT_EQ(Texts(1), QStringList{"Shoes"});

    // Items passed once the menu is on the page show at once, submenus
    // included; each group exists from the start, so that the item that
    // opens it names an element (aria-controls) before it first opens.
    const QString unnamed = QStringLiteral(
        "Array.prototype.filter.call(document.querySelectorAll('[aria-controls]'),"
        "function(e){return !document.getElementById(e.getAttribute('aria-controls'));}).length");
    // The three nested lists add one item to the main menu and two groups. Groups 0 and 1 are
    // taken, so Later is in group 2 and Latest in group 3.
    browser->Js(QStringLiteral("ProduceMenu({items:[{text:'Late',items:[{text:'Later',items:[{text:'Latest'}]}]}]})"));
    EXPECT_EQ(Texts(0), (QStringList{"Home", "Shop", "News", "Late"}));
    // Index 3 is Late, after Home, Shop and News, and the id it names ends in the number of its
    // group.
    EXPECT_EQ(browser->Js(QStringLiteral("orvm[0].cn[0].all()[3].el.getAttribute('aria-controls')")).toString(),
              QStringLiteral("orvGroup-nav-2"));
    // Counts the elements whose aria-controls names an id that is not in the page. It is repeated
    // after the group opens, since opening must not break the link either.
    EXPECT_EQ(browser->Js(unnamed).toInt(), 0);
    // This goes through the pointer and not through show(), so it also proves that late items
    // react to the mouse. Opening is not immediate, hence the wait.
    EXPECT_TRUE(browser->HoverOn(QStringLiteral("orvm[0].cn[0].all()[3].el")));
    EXPECT_TRUE(browser->WaitFor(QStringLiteral("orvm[0].cn[2].on")));
    EXPECT_EQ(Texts(2), QStringList{"Later"});
    EXPECT_EQ(browser->Js(unnamed).toInt(), 0);
    // Closed, the late groups are hidden from assistive technology as the others are.
    EXPECT_EQ(browser->Js(QStringLiteral("orvm[0].cn[3].el.getAttribute('aria-hidden')")).toString(), QStringLiteral("true"));
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(u'\n').toStdString();
}

TEST_F(AddInMenusInBrowser, StylesOnlyMenuShowsTheItemsThePageDefines) {
    // A style of the style editor whose name needs escaping in the script.
    auto sale = std::make_shared<ItemObj>();
    // The red background is looked for on the page below, as proof that the style was found under
    // its difficult name.
    sale->BGColor1 = QStringLiteral("#FF0000");
    StyleEditorFrame::MyStylesColl().Add(sale, QStringLiteral("Sale \"50%\" \\ '</script>"));
    qint16 content = 1;
    DynamicMenus::CompileServerSideMenu(content);
    ASSERT_TRUE(boxes.Requests().isEmpty());
    // After a server-side compile only the server-side link is on offer.
    EXPECT_EQ(LinkRows(), std::pair(true, false));
    const QString code = LinkingCode(false);
    const QString comment = QStringLiteral("//-------  Add your Server-Side code right after this comment  ----------");
    // The data goes in at this comment. If it were missing, replace would change nothing and the
    // page would have no items.
    ASSERT_TRUE(code.contains(comment));
    // The second pass leaves the data out. The linked code then meets an undefined name and must
    // build an empty menu without a script error.
    for (bool defined : {true, false}) {
        SCOPED_TRACE(defined);
        // Each pass starts from the untouched code, so the data of the first does not carry over.
        QString withData = code;
        // Two layers of escaping meet here: the compiler's, and that of the script in the page.
        // The slash in the closing tag is escaped because the HTML parser would otherwise end the
        // script inside the string. The script then reads back the exact style name.
        if (defined)
            withData.replace(comment, comment + QStringLiteral("\r\nvar nav={items:[{text:\"News <b>\",link:\"news.html\"},"
                                                               "{text:\"Help\",items:[{text:\"FAQ\",link:\"faq.html\"}]},"
                                                               "{text:\"Deals\",style:\"Sale \\\"50%\\\" \\\\ '<\\/script>\"}]};"));
        const QString page = site + QStringLiteral("/page.html");
        WriteAll(page, "<html><body>\r\n" + withData.toUtf8() + "<p>text</p></body></html>");
        ASSERT_TRUE(Show(page));
        ASSERT_TRUE(browser->WaitFor(QStringLiteral("window.orvm&&orvm[0].built")));
        EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(u'\n').toStdString();
        if (!defined) {
            EXPECT_EQ(Texts(0), QStringList());
            continue;
        }
        EXPECT_TRUE(Shown(QStringLiteral("orvm[0].cn[0].el")));
        // The project's items stay out; the server's text is text, not markup.
        EXPECT_EQ(Texts(0), (QStringList{"News <b>", "Help", "Deals"}));
        // Deals is the third item and the only one that names the style.
        EXPECT_EQ(browser->Js(QStringLiteral("getComputedStyle(orvm[0].cn[0].all()[2].el).backgroundColor")).toString(),
                  QStringLiteral("rgb(255, 0, 0)"));
        // Had the text been inserted as markup, the News item would contain a b element.
        EXPECT_EQ(browser->Js(QStringLiteral("orvm[0].cn[0].el.getElementsByTagName('b').length")).toInt(), 0);
        // The href property is the resolved address, so a relative link must come out as a file
        // next to the page.
        EXPECT_EQ(browser->Js(QStringLiteral("orvm[0].cn[0].el.getElementsByTagName('a')[0].href")).toString(),
                  QUrl::fromLocalFile(site + QStringLiteral("/news.html")).toString());
        browser->Js(QStringLiteral("orvm[0].cn[1].show(1)"));
        EXPECT_EQ(Texts(1), QStringList{"FAQ"});
    }
}

TEST_F(AddInMenusInBrowser, EngineOnlyMenuIsMadeWhollyByThePage) {
    qint16 content = 2;
    DynamicMenus::CompileServerSideMenu(content);
    const QByteArray file = ReadAll(site + QStringLiteral("/nav.js"));
    // Neither styles nor a menu may be in the compiled file, so whatever the page shows has to
    // come from its own data.
    EXPECT_FALSE(file.contains("orvCreateCSS"));
    EXPECT_FALSE(file.contains("orvCreateMenu"));
    QString code = LinkingCode(false);
    // The data goes in after orvBuildMenu and so before the ProduceMenu line that uses it. It
    // holds the styles, the menu and the items together.
    code.replace(QStringLiteral("orvBuildMenu();"),
                 QStringLiteral("orvBuildMenu();\r\nvar nav=({styles:{\"Main Items Style\":{color:\"#FFFFFF\",background:\"#203060\","
                                "padding:\"4px\",over:{background:\"#FF0000\"}},\"Box\":{group:1,borderStyle:\"solid\","
                                "borderWidth:2,borderColor:\"#00FF00\"}},menu:{type:1,x:20,y:30,style:\"Box\"},"
                                "items:[{text:\"One\",link:\"one.html\"},{text:\"Two\"}]});"));
    const QString page = site + QStringLiteral("/engine.html");
    WriteAll(page, "<html><body>\r\n" + code.toUtf8() + "</body></html>");
    ASSERT_TRUE(Show(page));
    ASSERT_TRUE(browser->WaitFor(QStringLiteral("window.orvm&&orvm[0].built")));
    EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(u'\n').toStdString();
    EXPECT_EQ(Texts(0), (QStringList{"One", "Two"}));
    EXPECT_EQ(browser->Js(QStringLiteral("getComputedStyle(orvm[0].cn[0].el).borderTopColor")).toString(),
              QStringLiteral("rgb(0, 255, 0)"));
    // The item names no style, yet it takes the colour of "Main Items Style": #203060 is 32, 48
    // and 96.
    EXPECT_EQ(browser->Js(QStringLiteral("getComputedStyle(orvm[0].cn[0].all()[0].el).backgroundColor")).toString(),
              QStringLiteral("rgb(32, 48, 96)"));
    // Horizontal: the second item sits to the right of the first.
    EXPECT_GT(browser->Box(QStringLiteral("orvm[0].cn[0].all()[1].el")).left(),
              browser->Box(QStringLiteral("orvm[0].cn[0].all()[0].el")).right() - 1);
}

TEST_F(AddInMenusInBrowser, ActinicMenuShowsTheShopSectionsOnceItsCustomVariableIsReplaced) {
    // The sections take the place of the main menu's "%Actinic%" item.
    auto marker = std::make_shared<ItemObj>();
    marker->ItemName1 = QStringLiteral("%Actinic%");
    Constants::ElementColl.Add(marker, QStringLiteral("I4"));
    // Inserted before Shop, the marker is the second of three items: Home, marker, Shop.
    TreeEditor::tvTreeView().Add(QStringLiteral("I2"), TreeRelation::tvwPrevious, QStringLiteral("I4"), QStringLiteral("%Actinic%"));
    const QString list = QStringLiteral(
        "<ul id=\"nav_sections\"><li><a href=\"boots.html\">Boots</a><ul><li><a href=\"hiking.html\">Hiking</a></li></ul>"
        "</li><li><a href=\"hats.html\">Hats</a></li></ul>");
    // A page without the list may give the sections as an array.
    const QString array = QStringLiteral(
        "<script>var nav_sections=[{name:\"Boots\",url:\"boots.html\",sections:[{name:\"Hiking\",url:\"hiking.html\"}]},"
        "{name:\"Hats\",url:\"hats.html\"}];</script>");
    struct Case {
        // With 0 the menu consists of the shop's sections alone. With 1 the project's items stay,
        // and the sections stand where the marker was: Home, Boots, Hats, Shop.
        qint16 include;
        QString sections;
        QStringList main;
    };
    for (const Case& c : {Case{0, list, {"Boots", "Hats"}}, Case{1, list, {"Home", "Boots", "Hats", "Shop"}},
                          Case{0, array, {"Boots", "Hats"}}}) {
        SCOPED_TRACE(c.sections.toStdString());
        Constants::ActinicIncludeMenu = c.include;
        // The first pass finds no menu file and asks nothing. An answer is queued only when there
        // will be a question, since an unused one would be left over for a later box.
        if (QFile::exists(site + QStringLiteral("/nav.js"))) boxes.QueueAnswer(APIsConstants::vbYes);  // replace it
        DynamicMenus::CompileActinicMenu();
        // No subfolder is set, so the library lies directly in the site root beside nav.js.
        ASSERT_TRUE(QFile::exists(site + QStringLiteral("/orvactinic.js")));
        // The last compile decides which link is on offer, here the Actinic one.
        EXPECT_EQ(LinkRows(), std::pair(false, true));
        QString code = LinkingCode(true);
        ASSERT_TRUE(code.contains(QStringLiteral("CUSTOMVAR:ORVLINKCODE")));
        // Does what the shop does when it publishes the page: the variable becomes the path of the
        // script.
        code.replace(QStringLiteral("CUSTOMVAR:ORVLINKCODE"), QStringLiteral("nav.js"));
        const QString page = site + QStringLiteral("/shop.html");
        // The sections come after the menu code, so the menu has to find them although they are
        // not yet in the page when its script is reached.
        WriteAll(page, "<html><body>\r\n" + code.toUtf8() + c.sections.toUtf8() + "</body></html>");
        ASSERT_TRUE(Show(page));
        ASSERT_TRUE(browser->WaitFor(QStringLiteral("window.orvm&&orvm[0].built")));
        EXPECT_TRUE(browser->ConsoleErrors().isEmpty()) << browser->ConsoleErrors().join(u'\n').toStdString();
        EXPECT_TRUE(Shown(QStringLiteral("orvm[0].cn[0].el")));
        EXPECT_EQ(Texts(0), c.main);
        // The menu shows the list in its place.
        if (c.sections == list) {
            EXPECT_FALSE(Shown(QStringLiteral("document.getElementById('nav_sections')")));
        }
        // Group 1 belongs to Boots in each of the three cases. In the second, Shop has a submenu
        // too, but Boots stands before it.
        browser->Js(QStringLiteral("orvm[0].cn[1].show(1)"));
        EXPECT_EQ(Texts(1), QStringList{"Hiking"});
        EXPECT_EQ(browser->Js(QStringLiteral("orvm[0].cn[1].el.getElementsByTagName('a')[0].href")).toString(),
                  QUrl::fromLocalFile(site + QStringLiteral("/hiking.html")).toString());
    }
}
