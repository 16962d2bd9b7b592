// The linking windows driven as a user does: the first step's checks, the
// page browser and page list, Link and Unlink with Ctrl, the cross-frame
// second pass, failing pages, and the preview of the linked pages.
#include "KeptFileConditions.h"
#include "LinkingFixture.h"

#include "base/Constants.h"
#include "base/FileReplacement.h"
#include "base/WriteRecovery.h"
#include "model/MenuObj.h"
#include "model/RecordColl.h"
#include "publish/linking/frmInsertIntoWebPage0.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "publish/linking/frmPreviewPages.h"
#include "toolkit/ModalForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>

namespace {

// Base of the window tests. Two channels replace the user: `boxes` records message boxes and hands
// out answers queued beforehand, and the modal handler catches each form a window opens. A test
// fills page files and window fields, calls a button's handler or clicks the button, then checks
// what was asked, what was opened and what the files now hold.
class LinkWindowsTest : public LinkingFixture {
protected:
    // The handler notes the form's name before it answers, so `shown` lists a form even when
    // `onModal` rejects it. Without an `onModal` the answer is Rejected, so a test that expects no
    // form needs no setup and a form that does open shows up in `shown`. The handler captures this
    // fixture and must not outlive it.
    void SetUp() override {
        LinkingFixture::SetUp();
        Constants::CompiledMenuFolder = dir.path();
        ModalForms::SetHandler([this](QDialog& form) {
            shown << form.objectName();
            return onModal ? onModal(form) : int(QDialog::Rejected);
        });
    }
    // Undoes the process-wide settings so the next test starts without them. The shell-open
    // handlers set by some tests refer to locals of the test body, which are gone by the time this
    // runs, so they must be dropped before anything else opens a URL.
    void TearDown() override {
        ModalForms::SetHandler({});
        APIsConstants::SetShellOpenHandler({});
        Constants::ElementColl.Clear();
        Constants::SiteRootFolder.clear();
    }
    // Reads only the fixture's own recorder. Messages raised while a test has a nested
    // MessageBoxRecorder are read from that one instead.
    QStringList Titles() const {
        QStringList t;
        for (const auto& r : boxes.Requests()) t << r.Title;
        return t;
    }
    // Returns the texts in display order, so comparisons against it check sorting as well as
    // content.
    static QStringList Listed(const QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }

    // Object names of the modal forms in the order they were opened.
    // FirstStepSendsEachKindOfMenuItsWay clears it for each case.
    QStringList shown;
    // Answers a form in place of the user; its return value becomes the form's result. It runs
    // while the form is open, so it is the place to read the form's widgets or to press its
    // buttons.
    std::function<int(QDialog&)> onModal;
};

// A linker whose save of one page fails, as on a full disk.
class FailingSave : public PageLinker {
public:
    // The path is compared as text in WritePage, so it must be spelled just as the page is given
    // to the window.
    explicit FailingSave(QString page) : page_(std::move(page)) {}

protected:
    // Fails for the one page without touching the disk and sets the reason that the window must
    // pass on to the user. Other pages go through the real save, so a single run mixes a failure
    // with true writes.
    bool WritePage(const QString& page, const QByteArray& bytes, QString& reason) const override {
        if (page == page_) {
            reason = QStringLiteral("No space left on device");
            return false;
        }
        return PageLinker::WritePage(page, bytes, reason);
    }

private:
    QString page_;
};

} // namespace

// Follows the first window from its opening state to the hand-over. The proposed path comes from
// the site root, the subfolder and the menu name; then the first line of the compiled menu decides
// between a message and the pages window.
TEST_F(LinkWindowsTest, FirstStepSendsEachKindOfMenuItsWay) {
    {
        frmInsertIntoWebPage0 w;   // no Site_Root: an empty box and OK disabled
        EXPECT_TRUE(w.txtMenuDestination->text().isEmpty());
        EXPECT_FALSE(w.cmdOK->isEnabled());
        w.txtMenuDestination->setText(QStringLiteral("x"));
        EXPECT_TRUE(w.cmdOK->isEnabled());
    }
    // The window has to put in the separator itself: root "/tmp/t", subfolder "menus" and name
    // "nav" must give "/tmp/t/menus/nav.js".
    Constants::SiteRootFolder = dir.path();   // without its closing separator
    Constants::MenuSubfolder = QStringLiteral("menus");
    Constants::CompiledMenuName = QStringLiteral("nav");
    {
        // The defaults are read when the window is built, so a new one is made after the constants
        // have been set.
        frmInsertIntoWebPage0 w;
        EXPECT_EQ(w.txtMenuDestination->text(), dir.path() + QStringLiteral("/menus/nav.js"));
        EXPECT_TRUE(w.cmdOK->isEnabled());
        w.cmdOK_Click();   // missing
        ASSERT_EQ(Titles(), QStringList{QStringLiteral("File not found")});
        EXPECT_EQ(boxes.Requests()[0].Prompt, dir.path() + QStringLiteral("/menus/nav.js cannot be found.\rPlease specify "
                                                                          "an existing file."));
        EXPECT_EQ(w.result(), 0);
    }
    // The cases below write nav.js straight into the root folder and type its full path, so the
    // subfolder is no longer wanted.
    Constants::MenuSubfolder.clear();

    struct Case {
        const char* firstLine;
        QString title;      // a message, or empty when the pages window follows
        // Whether OK closes the first window. Only the unreadable build number leaves it open, so
        // the user can choose another file at once.
        bool closes;
    };
    // Build 632 passes behind "Orvanta" but is refused behind the Server-Side and Actinic
    // headings, so there the heading decides and not the number. Build 150 is refused as too old.
    // "-#abcd" has the mark but no digits and counts as unreadable, while a line with no mark at
    // all goes through.
    const Case cases[] = {
        {"/*-- Orvanta -#1234-------------------------------------- --*/", QString(), true},
        {"/*-- Orvanta -#632------------------------------ --*/,x", QString(), true},
        {"/*-- Orvanta -#150-- --*/", QStringLiteral("Menu compiled with older version"), true},
        {"// DHTML Server-Side Menu -#632---", QStringLiteral("Menu compiled with Server-Side Menus Add-in"), true},
        {"// DHTML Actinic Menu -#632---", QStringLiteral("Menu compiled with Actinic Menus Add-in"), true},
        {"/*-- Orvanta -#abcd--*/", QStringLiteral("Cannot read compiled menu"), false},
        {"no build here", QString(), true},
    };
    for (const Case& c : cases) {
        const QString menu = Write(QStringLiteral("nav.js"), QByteArray(c.firstLine) + "\r\nvar x=1;\r\n");
        // A new recorder for each case makes the counts below start from zero; the "File not
        // found" message from above stays in `boxes`.
        TestSupport::MessageBoxRecorder local;
        shown.clear();
        QString handedPath;
        // Refers to `handedPath` of this turn of the loop, so it has to be set anew for each case.
        // The checks on the next window sit in here because it can be looked at only while it is
        // open.
        onModal = [&](QDialog& form) {
            if (auto* next = qobject_cast<frmInsertIntoWebPage1*>(&form)) {
                handedPath = next->lblMenuDestination->text();
                EXPECT_FALSE(next->isDynMenu);
                EXPECT_TRUE(next->lblSubmenusDestination->text().isEmpty());
            }
            return int(QDialog::Rejected);
        };
        frmInsertIntoWebPage0 w;
        // Shown first, since otherwise isVisible() would be false in every case and could not tell
        // an open window from a closed one.
        w.show();
        w.txtMenuDestination->setText(menu + u'/');   // a trailing separator goes
        w.cmdOK_Click();
        EXPECT_EQ(w.txtMenuDestination->text(), menu) << c.firstLine;
        if (c.title.isEmpty()) {
            EXPECT_TRUE(local.Requests().isEmpty()) << c.firstLine;
            EXPECT_EQ(shown, QStringList{QStringLiteral("frmInsertIntoWebPage1")}) << c.firstLine;
            EXPECT_EQ(handedPath, menu);
        } else {
            ASSERT_EQ(local.Requests().size(), 1) << c.firstLine;
            EXPECT_EQ(local.Requests()[0].Title, c.title);
            EXPECT_TRUE(shown.isEmpty());
        }
        // Visibility is checked rather than result(), because QDialog::Rejected is 0, the same
        // value a dialog has before it is closed.
        EXPECT_EQ(w.isVisible(), !c.closes) << c.firstLine;
    }
    // The digits after "-#" are read up to the first other character: "-#632------" gives 632, and
    // "-#1234", which simply ends, gives 1234. Text without the mark gives 200, a number high
    // enough to pass where 150 is refused.
    EXPECT_EQ(frmInsertIntoWebPage0::BuildNumberOf(QStringLiteral("-#632------")), 632);
    EXPECT_EQ(frmInsertIntoWebPage0::BuildNumberOf(QStringLiteral("-#1234")), 1234);
    EXPECT_EQ(frmInsertIntoWebPage0::BuildNumberOf(QStringLiteral("-#15")), 15);
    EXPECT_EQ(frmInsertIntoWebPage0::BuildNumberOf(QStringLiteral("none")), 200);
}

// Takes the page browser through filtering, collecting, moving between folders and removing, in
// one window, so each step starts from the state the one before has left.
TEST_F(LinkWindowsTest, ThePageBrowserListsAndCollectsPages) {
    // The names probe the edges of the filters: "caspx" has no dot but fits "*aspx", "b.ASPX"
    // differs in case, and "d.aspx.bak" only has the extension in its middle and must stay out.
    for (const char* f : {"a.asp", "b.ASPX", "caspx", "d.aspx.bak", "e.html", "sub/inner.html"}) Write(f, "<body></body>");
    frmInsertIntoWebPage1 w;
    EXPECT_EQ(w.CurrentFolder(), dir.path());
    // Folders come first and are listed whatever the filter is; the starting filter lets e.html
    // through and holds back the four asp-like names.
    EXPECT_EQ(Listed(w.FilesList), (QStringList{"sub", "e.html"}));

    w.Combo1->setCurrentIndex(2);   // "Active Server Pages (*.asp; *aspx)"
    w.Combo1_Click();
    EXPECT_EQ(w.FilterPattern, QStringLiteral("*.asp;*aspx"));
    EXPECT_EQ(Listed(w.FilesList), (QStringList{"sub", "a.asp", "b.ASPX", "caspx"}));

    // " >>" twice adds a page once.
    w.FilesList->item(1)->setSelected(true);
    // Row 0 is "sub" and row 1 is "a.asp". Both have to stay selected together, so the list must
    // allow more than one selection.
    w.FilesList->item(0)->setSelected(true);   // a folder is never added
    w.cmbAddToList_Click();
    w.cmbAddToList_Click();
    EXPECT_EQ(w.Pages(), QStringList{Path("a.asp")});
    EXPECT_TRUE(w.cmdLink->isEnabled());

    // Into the subfolder and back up with Backspace.
    w.FilesList->setCurrentRow(0);
    w.FilesList->setFocus();
    QTest::keyClick(w.FilesList, Qt::Key_Return);
    EXPECT_EQ(w.CurrentFolder(), Path("sub"));
    // The level is the number of separators in the current path. With the start folder "/tmp/t",
    // which has 2, the subfolder "/tmp/t/sub" is at level 3.
    EXPECT_EQ(w.CurrentFolderLevel, dir.path().count(u'/') + 1);
    QTest::keyClick(w.FilesList, Qt::Key_Backspace);
    EXPECT_EQ(w.CurrentFolder(), dir.path());

    // Removing the last page disables Link and Unlink.
    w.lvDest->item(0)->setSelected(true);
    w.cmbRemoveFromList_Click();
    EXPECT_TRUE(w.Pages().isEmpty());
    EXPECT_FALSE(w.cmdLink->isEnabled());
    EXPECT_FALSE(w.cmdUnlink->isEnabled());

    // A start folder that is gone stops at the last level reached.
    w.OpenStartFolder(Path("sub/gone/deeper"));
    // "sub" exists and "gone" does not, so the walk down ends in "sub" and "deeper" is not tried
    // from anywhere else.
    EXPECT_EQ(w.CurrentFolder(), Path("sub"));
}

// Link and Unlink share one place and Ctrl swaps them. The test then links a page and unlinks it
// from a second window, which has to find the block by the menu's name in the page, as nothing
// else is handed over.
TEST_F(LinkWindowsTest, CtrlShowsUnlinkWhichRemovesTheBlock) {
    const QString page = Write("p.html", "<html><body>\r\n<p>x</p></body></html>");
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.show();
    // The key event goes to the file list and not to the window, so the window must notice Ctrl
    // while a child has the focus.
    QTest::keyPress(w.FilesList, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(w.cmdUnlink->isVisible());
    EXPECT_FALSE(w.cmdLink->isVisible());
    EXPECT_FALSE(w.cmdUnlink->isEnabled());   // nothing to unlink yet
    QTest::keyRelease(w.FilesList, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(w.cmdLink->isVisible());
    EXPECT_FALSE(w.cmdUnlink->isVisible());

    w.AddPage(page);
    // The answer is queued before the click because the question is asked inside cmdLink_Click,
    // which does not return until it has been answered.
    boxes.QueueAnswer(vbNo);
    w.cmdLink_Click();
    ASSERT_TRUE(Read(page).contains("BEGIN ORVANTA CODE FOR menu"));
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Menu linked successfully!")});
    EXPECT_EQ(boxes.Requests()[0].Style, vbYesNo | vbQuestion);
    EXPECT_TRUE(shown.isEmpty());   // No: no preview

    frmInsertIntoWebPage1 again;
    again.lblMenuDestination->setText(Path("menu.js"));
    again.AddPage(page);
    again.cmdUnlink_Click();
    const QByteArray unlinked = Read(page);
    EXPECT_TRUE(unlinked.startsWith("<html><body>\r\n")) << unlinked.constData();
    EXPECT_TRUE(unlinked.endsWith("<p>x</p></body></html>")) << unlinked.constData();
    // One piece from each part of the block: its markers, its notice, its call and its script
    // elements. The page had no script of its own, so any "<script" left over would be from the
    // block.
    for (const char* gone : {"ORVANTA", "DO NOT MOVE", "orvBuildMenu", "<script"})
        EXPECT_FALSE(unlinked.contains(gone)) << gone;
    EXPECT_EQ(Titles().last(), QStringLiteral("Menu unlinked successfully!"));
    EXPECT_EQ(boxes.Requests().last().Prompt, QStringLiteral("The compiled menu has been unlinked from the selected pages."));
    EXPECT_EQ(again.result(), int(QDialog::Accepted));
}

// Unticking empties the box, yet the window keeps the text and puts it back on the next tick.
// setChecked() does not emit clicked(), so the handler is called by hand after each change.
TEST_F(LinkWindowsTest, AlternativeUrlOffAndOnKeepsTheTypedText) {
    frmInsertIntoWebPage1 w;
    EXPECT_FALSE(w.txtAltUrl->isEnabled());
    w.chkAltUrl->setChecked(true);
    w.chkAltUrl_Click();
    EXPECT_TRUE(w.txtAltUrl->isEnabled());
    w.txtAltUrl->setText(QStringLiteral("nomenu.html"));
    w.chkAltUrl->setChecked(false);
    w.chkAltUrl_Click();
    EXPECT_TRUE(w.txtAltUrl->text().isEmpty());
    EXPECT_FALSE(w.txtAltUrl->isEnabled());
    w.chkAltUrl->setChecked(true);
    w.chkAltUrl_Click();
    EXPECT_EQ(w.txtAltUrl->text(), QStringLiteral("nomenu.html"));
}

// The pages are added as b, then a, so a list sorted by name would fail. The list is copied inside
// the handler, while the preview window is open.
TEST_F(LinkWindowsTest, PreviewQuestionListsThePagesInOrder) {
    const QString b = Write("b.html", "<body></body>");
    const QString a = Write("a.html", "<body></body>");
    QStringList listed;
    onModal = [&](QDialog& form) {
        if (auto* preview = qobject_cast<frmPreviewPages*>(&form)) listed = Listed(preview->List1);
        return int(QDialog::Accepted);
    };
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.AddPage(b);
    w.AddPage(a);
    boxes.QueueAnswer(vbYes);
    w.cmdLink_Click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmPreviewPages")});
    EXPECT_EQ(listed, (QStringList{b, a}));
}

// A second path in lblSubmenusDestination makes the first Link open another pages window for the
// submenus file. That window runs nested inside the first one's cmdLink_Click, and its Link is
// pressed from the handler.
TEST_F(LinkWindowsTest, CrossFrameMenusGetASecondPassForTheSubmenusFile) {
    const QString mainPage = Write("main.html", "<body></body>");
    const QString subPage = Write("sub.html", "<body></body>");
    onModal = [&](QDialog& form) {
        auto* second = qobject_cast<frmInsertIntoWebPage1*>(&form);
        EXPECT_NE(second, nullptr);
        if (!second) return 0;
        EXPECT_EQ(second->lblMenuDestination->text(), Path("menu_sub.js"));
        // The second window gets "qqqqq" where the first had a path. Its Link must then end with
        // the success message and not start a third pass.
        EXPECT_EQ(second->lblSubmenusDestination->text(), QStringLiteral("qqqqq"));
        EXPECT_TRUE(second->Pages().isEmpty());
        second->AddPage(subPage);
        second->cmdLink_Click();
        return second->result();
    };
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.lblSubmenusDestination->setText(Path("menu_sub.js"));
    w.AddPage(mainPage);
    w.cmdLink_Click();
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("Main Menu linked, please link Submenus"),
                                     QStringLiteral("Menu linked successfully!")}));
    EXPECT_EQ(boxes.Requests()[1].Style, vbOKOnly | vbExclamation);   // no preview question
    // The space after the name matters: without it, "menu" would also match the block of
    // "menu_sub" and the test could not tell which menu went into the page.
    EXPECT_TRUE(Read(mainPage).contains("BEGIN ORVANTA CODE FOR menu "));
    EXPECT_TRUE(Read(subPage).contains("BEGIN ORVANTA CODE FOR menu_sub "));
    EXPECT_TRUE(Read(subPage).contains("src=\"menu_sub.js\""));
}

// Pages that cannot be linked in the middle of the list (a frameset page, a
// read-only page, a page whose save fails): Link goes on with every other
// page, names each page not linked with its reason in one message, never
// says the menu was linked, and keeps the window open.
TEST_F(LinkWindowsTest, EveryPageNotLinkedIsNamedAndAllOthersAreLinked) {
    const QByteArray original = "<html><body>\r\n<p>x</p></body></html>";
    const QByteArray frames = "<html><frameset cols=\"*\"><frame src=\"1.html\"></frameset></html>";
    const QString p1 = Write("1.html", original);
    const QString p2 = Write("2.html", frames);
    const QString p3 = Write("3.html", original);
    const QString p4 = Write("4.html", original);
    const QString p5 = Write("5.html", original);
    const QString p6 = Write("6.html", original);
    // Page 3 keeps only its read permission, page 2 is the frameset page and page 5 is the one
    // whose save fails. Pages 1, 4 and 6 lie before, between and after them, so a Link that stops
    // at a failure would leave one of them unlinked.
    QFile::setPermissions(p3, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    frmInsertIntoWebPage1 w;
    // Put in before Link is pressed. The window owns the linker from here on, and the one it had
    // is destroyed.
    w.Linker = std::make_unique<FailingSave>(p5);
    w.lblMenuDestination->setText(Path("menu.js"));
    for (const QString& p : {p1, p2, p3, p4, p5, p6}) w.AddPage(p);
    w.show();
    // A real click, unlike a call of cmdLink_Click, gets through only if the button is enabled, so
    // this also checks that adding pages has enabled it.
    QTest::mouseClick(w.cmdLink, Qt::LeftButton);
    ASSERT_EQ(Titles(), QStringList{QStringLiteral("Pages not changed")});
    const QString prompt = boxes.Requests()[0].Prompt;
    EXPECT_EQ(boxes.Requests()[0].Style, vbOKOnly | vbCritical);
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("The compiled menu has not been linked to these 3 pages:"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("The page \"%1\" has not been linked: it is a frameset page").arg(p2)))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("\"%1\": the page is read-only").arg(p3))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("\"%1\": No space left on device").arg(p5))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("not read-only, or accidentally deleted."))) << prompt.toStdString();
    for (const QString& p : {p1, p4, p6}) {
        // The path is looked for with its quotation marks, the way the message names a page, so a
        // path that is merely part of a longer one does not count.
        EXPECT_FALSE(prompt.contains(u'"' + p + u'"')) << p.toStdString();
        EXPECT_EQ(Read(p).count("BEGIN ORVANTA CODE FOR menu"), 1) << p.toStdString();
    }
    EXPECT_EQ(Read(p2), frames);
    EXPECT_EQ(Read(p3), original);
    EXPECT_EQ(Read(p5), original);
    EXPECT_TRUE(w.isVisible());
    // 0 together with the window still visible means that Link did not accept the dialog although
    // three pages were linked.
    EXPECT_EQ(w.result(), 0);

    // A read-only page alone: the access message, naming the page.
    TestSupport::MessageBoxRecorder local;
    frmInsertIntoWebPage1 again;
    again.lblMenuDestination->setText(Path("menu.js"));
    again.AddPage(p3);
    again.show();
    QTest::mouseClick(again.cmdLink, Qt::LeftButton);
    ASSERT_EQ(local.Requests().size(), 1);
    EXPECT_EQ(local.Requests()[0].Title, QStringLiteral("Cannot access specified file(s)"));
    EXPECT_TRUE(local.Requests()[0].Prompt.contains(QStringLiteral("\"%1\": the page is read-only").arg(p3)))
        << local.Requests()[0].Prompt.toStdString();
}

// The name holds a double hyphen, which older HTML and XML forbid inside a comment, and the block
// put into pages opens with a comment. The refusal must name the menu file and come before the
// page is written.
TEST_F(LinkWindowsTest, AMenuNameThatCannotGoIntoAPageIsRefused) {
    const QString page = Write("p.html", "<body></body>");
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("my--menu.js"));
    w.AddPage(page);
    w.cmdLink_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_TRUE(boxes.Requests()[0].Prompt.contains(QLatin1String("my--menu.js")));
    EXPECT_EQ(Read(page), QByteArray("<body></body>"));
}

// The preview window chooses between two notices, or none, by the flags of the menu elements, and
// sizes itself to fit. The second half checks that Preview opens the chosen page and leaves the
// window open.
TEST_F(LinkWindowsTest, PreviewWindowSaysWhenThePageNeedsCodeAndOpensPages) {
    // The collection and the test share this one object, so the flags changed in `heightWith` are
    // seen by each window built afterwards.
    auto main = std::make_shared<MenuObj>();
    Constants::ElementColl.Add(main, QStringLiteral("M0"));
    // Sets the flags before the window is built, then reports which notice it shows and how tall
    // it is. Label4 is asked first, so "5" also means that Label4 is hidden.
    auto heightWith = [&](quint8 collapsable, quint8 elementRel, QString* notice) {
        main->Collapsable = collapsable;
        main->MenuElementRel = elementRel;
        frmPreviewPages w;
        w.List1->addItem(Path("a.html"));
        w.show();
        // Lets the event loop handle the show and any resize before the labels and the height are
        // read.
        QTest::qWait(10);
        *notice = w.Label4->isVisible() ? QStringLiteral("4") : w.Label5->isVisible() ? QStringLiteral("5") : QString();
        return w.height();
    };
    QString n4, n5, none;
    const int full = heightWith(1, 0, &n4);
    const int element = heightWith(0, 1, &n5);
    const int plain = heightWith(0, 0, &none);
    EXPECT_EQ(n4, QStringLiteral("4"));
    EXPECT_EQ(n5, QStringLiteral("5"));
    EXPECT_TRUE(none.isEmpty());
    // The window with Label4 is 13 pixels taller than the one with Label5, and the one without a
    // notice is lower than both.
    EXPECT_EQ(full - element, 13);
    EXPECT_LT(plain, element);

    QList<QUrl> opened;
    // Catches the URL in place of the desktop, so no browser starts during the test.
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    Write("a.html", "<body></body>");
    frmPreviewPages w;
    w.List1->addItem(Path("a.html"));
    w.List1->setCurrentRow(0);
    w.cmdPreview_Click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(Path("a.html"))});
    EXPECT_EQ(w.result(), 0);   // stays open for the next page
}

// Help pages are named after their topic number, so the file name of the URL opened shows which
// topic a button asked for. Both windows share 1700, and the alternative URL has its own, 1900.
TEST_F(LinkWindowsTest, HelpButtonsOpenTheirTopics) {
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    frmInsertIntoWebPage1 pages;
    pages.cmdHelpAltUrl_Click();
    pages.cmdHelp_Click();
    frmInsertIntoWebPage0 first;
    first.cmdHelp_Click();
    QStringList names;
    for (const QUrl& url : opened) names << url.fileName();
    EXPECT_EQ(names, (QStringList{"1900.html", "1700.html", "1700.html"}));

    // The older-version message carries topic 2400 behind its Help button.
    Write("old.js", "/*-- Orvanta -#150-- --*/\r\n");
    first.txtMenuDestination->setText(Path("old.js"));
    first.cmdOK_Click();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_TRUE(boxes.Requests()[0].HelpButton);
    EXPECT_EQ(boxes.Requests()[0].HelpContext, 2400);
    // The message only carries the number; this checks that a page for it is really in the
    // program's help folder.
    EXPECT_TRUE(QFileInfo::exists(TestSupport::ProgramDir() + QStringLiteral("/help/2400.html")));
}

// The page's own comment contains orvMenuName="menu", text that resembles the block's. Linking
// twice and unlinking must go by the real block: nothing of the comment is lost, the block is not
// doubled, and the original bytes come back.
TEST_F(LinkWindowsTest, TheButtonsKeepThePagesOwnTextAndRefuseWidePages) {
    const QByteArray original = "<html><head><!-- orvMenuName=\"menu\" --><title>T</title></head>\r\n"
                                "<body>\r\n<p>x</p></body></html>";
    const QString page = Write("p.html", original);
    const QByteArray wide = Read(QStringLiteral(ORV_FIXTURES_DIR "/linking/wide/utf16le.html"));
    // FF FE is the byte order mark of little-endian UTF-16. If the fixture lost it, the refusal at
    // the end would be testing something else.
    ASSERT_TRUE(wide.startsWith("\xFF\xFE<\0"));
    const QString widePage = Write("wide.html", wide);

    // The second round links a page that is already linked. The block must be replaced and not
    // added again, which the single "orvBN=" below proves.
    for (int round = 0; round < 2; ++round) {
        frmInsertIntoWebPage1 w;
        w.lblMenuDestination->setText(Path("menu.js"));
        w.AddPage(page);
        w.show();
        boxes.QueueAnswer(vbNo);
        QTest::mouseClick(w.cmdLink, Qt::LeftButton);
        ASSERT_EQ(Titles().last(), QStringLiteral("Menu linked successfully!"));
        const QByteArray out = Read(page);
        EXPECT_EQ(out.count("orvBN="), 1);
        // Pins the block's place: directly after the BODY tag's own CR LF, with all the text
        // before it unchanged.
        EXPECT_TRUE(out.startsWith("<html><head><!-- orvMenuName=\"menu\" --><title>T</title></head>\r\n<body>\r\n"
                                   "<!-- DO NOT MOVE!"))
            << out.constData();
    }
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.AddPage(page);
    // The wide page comes second, so the first page has already been unlinked when the command
    // stops and its original content can be checked.
    w.AddPage(widePage);
    w.show();
    QTest::keyPress(w.FilesList, Qt::Key_Control, Qt::ControlModifier);
    ASSERT_TRUE(w.cmdUnlink->isVisible());
    // Ctrl is passed with the click too, as for a user who holds it down; without it the window
    // could take the key as released.
    QTest::mouseClick(w.cmdUnlink, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Read(page), original);
    // The wide page stops the command with its own message, unchanged.
    ASSERT_EQ(Titles().last(), QStringLiteral("Page not changed"));
    EXPECT_TRUE(boxes.Requests().last().Prompt.contains(QStringLiteral("UTF-16")));
    EXPECT_EQ(boxes.Requests().last().Style, vbOKOnly | vbCritical);
    EXPECT_EQ(Read(widePage), wide);
    EXPECT_TRUE(w.isVisible());
}

// A page too large to hold in memory (a sparse file of 60 GB, which takes no
// disk) and a page of 16-bit text without a byte order mark are named as not
// linked, unchanged, and the other pages are linked.
TEST_F(LinkWindowsTest, APageTooLargeOrOfWideTextWithoutAMarkIsNamedAndTheOthersLinked) {
    const QByteArray original = "<html><body>\r\n<p>x</p></body></html>";
    const QString good = Write("good.html", original);
    const QString huge = Write("huge.htm", "<html><body>");
    // 60 << 30 is 64,424,509,440 bytes. The shift has to be done in qint64, as it would overflow a
    // 32-bit int.
    constexpr qint64 size = qint64(60) << 30;
    // Growing the file leaves the added part as a hole on file systems that support it. Where the
    // resize fails the test is skipped, since a smaller file would not bring out the refusal.
    if (!QFile::resize(huge, size)) GTEST_SKIP() << "no sparse file of 60 GB here";
    QByteArray wide;
    // Puts a zero byte after each character, so '<' becomes 3C 00, which is little-endian UTF-16
    // for plain ASCII. With no mark in front, the zeros and the charset in the text are all there
    // is to recognise it by.
    for (const char c : QByteArray("<html><head><meta charset=\"utf-16\"></head><body class=\"x\"><p>x</p></body></html>"))
        wide += QByteArray(1, c) + '\0';
    const QString widePage = Write("wide.html", wide);
    const QString other = Write("other.html", original);
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    for (const QString& p : {good, huge, widePage, other}) w.AddPage(p);
    w.show();
    QTest::mouseClick(w.cmdLink, Qt::LeftButton);
    ASSERT_EQ(Titles(), QStringList{QStringLiteral("Pages not changed")});
    const QString prompt = boxes.Requests()[0].Prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("The compiled menu has not been linked to these 2 pages:")))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("The page \"%1\" has not been linked: it is too large to link.").arg(huge)))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("The page \"%1\" is saved as UTF-16 text").arg(widePage)))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("The other pages have been linked to the compiled menu.")))
        << prompt.toStdString();
    // Compared by size only, because reading the page back would need the 60 GB of memory that the
    // test is about.
    EXPECT_EQ(QFileInfo(huge).size(), size);
    EXPECT_EQ(Read(widePage), wide);
    for (const QString& p : {good, other}) EXPECT_EQ(Read(p).count("BEGIN ORVANTA CODE FOR menu"), 1) << p.toStdString();
    EXPECT_TRUE(w.isVisible());
}

// A page whose BODY tag never closes has no place for the block: the Link
// button names it as not linked, never as linked, and leaves it as it was.
TEST_F(LinkWindowsTest, APageWithNoPlaceForTheBlockIsNamedAsNotLinked) {
    const QString good = Write("good.html", "<html><body>\r\n<p>x</p></body></html>");
    // The quotation mark after onload= has no partner, so each later '>' belongs to the attribute
    // value and the BODY tag has no end.
    const QByteArray open = "<html><head></head><body onload=\"go()\r\n<p>x</p></body></html>\r\n";
    const QString page = Write("open.html", open);
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.AddPage(good);
    w.AddPage(page);
    w.show();
    QTest::mouseClick(w.cmdLink, Qt::LeftButton);
    ASSERT_EQ(Titles(), QStringList{QStringLiteral("Page not changed")});
    EXPECT_TRUE(boxes.Requests()[0].Prompt.contains(QStringLiteral("The page \"%1\" has not been linked").arg(page)))
        << boxes.Requests()[0].Prompt.toStdString();
    EXPECT_EQ(boxes.Requests()[0].Style, vbOKOnly | vbCritical);
    EXPECT_EQ(Read(page), open);
    EXPECT_TRUE(Read(good).contains("ORVANTA CODE FOR menu"));
    EXPECT_TRUE(w.isVisible());
}

// What a stopped link of a page left is told in the window's report once a
// later Link in its folder has mended it, as found before this Link's
// writes and before the question whether to preview the pages (after it, it
// read as if the page had not been linked); and a writable page in a folder
// the user may not write to names that folder, not the page, as the reason.
// A page with a second name whose Link was stopped half written, the kept
// copy of its old content removed since: the Link window never says the menu
// was linked; it names the page and why, and the page stays as it was left.
TEST_F(LinkWindowsTest, APageLeftHalfWrittenWithItsCopyGoneIsNeverCalledLinked) {
    const QString page = Write("p.html", "<html><body>\r\n<p>" + QByteArray(100000, 'x') + "</p></body></html>");
    // Gives the page a second hard link. Putting a new file in its place by a rename would leave
    // the other name with the old content, so such a page has to be written in place, where a
    // write can stop halfway.
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(KeptFiles::SecondName(page)).constData()), 0);
    QString said;
    // The link runs in a child process that kills itself at the chosen step, as in a crash, with
    // no destructor or cleanup run. A child that got through would return 0, so -1 shows that the
    // step was reached. The hook is set in the child only and does not affect the Link below.
    ASSERT_EQ(KeptFiles::InChild(
                  [&](QString&) {
                      FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) {
                          if (step == FileReplacement::Step::HalfWritten) ::kill(::getpid(), SIGKILL);
                          return true;
                      });
                      PageLinker linker;
                      linker.MenuDestination = Path("menu.js");
                      linker.LinkPage(page);
                      return 0;
                  },
                  said),
              -1);
    // Takes away the kept old content but leaves the other records, so the next Link can tell what
    // happened to the page and has nothing to restore it from.
    for (const QString& copy : QDir(WriteRecovery::Folder()).entryList({QStringLiteral("*.old")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(WriteRecovery::Folder() + u'/' + copy));
    // The half-written bytes are the baseline: the refused Link must not add to them or try to
    // repair them.
    const QByteArray left = Read(page);
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.AddPage(page);
    w.show();
    QTest::mouseClick(w.cmdLink, Qt::LeftButton);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Page not changed")});
    // The check above does not end the test when it fails, so an empty list is caught here before
    // its first entry is read.
    const QString prompt = boxes.Requests().isEmpty() ? QString() : boxes.Requests()[0].Prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("is half written by a stopped write; its earlier content is gone")))
        << prompt.toStdString();
    EXPECT_EQ(Read(page), left);
    // The record the refusal keeps goes with the test.
    QDir recovery(WriteRecovery::Folder());
    for (const QString& name : recovery.entryList(QDir::Files)) recovery.remove(name);
    // rmdir removes only empty folders, so the files have to go first.
    for (const QString& name : recovery.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) recovery.rmdir(name);
}

// The first part stops a write before it touches the page and expects the next Link to succeed and
// tell of it. The second part needs root: it links as another user, who owns the page but may not
// write to its folder.
TEST_F(LinkWindowsTest, TheReportTellsOfAStoppedWriteAndNamesAFolderThatMayNotBeWritten) {
    const QString page = Write("p.html", "<html><body>\r\n<p>x</p></body></html>");
    ::chmod(QFile::encodeName(page).constData(), 0644);
    QString said;
    const int status = KeptFiles::InChild(
        [&](QString&) {
            FileReplacement::SetStepHook([](FileReplacement::Step step, const QString&) {
                // At Ready the page still has its old content, so the next Link can clear up and
                // go on, unlike after HalfWritten in the test above.
                if (step == FileReplacement::Step::Ready) ::kill(::getpid(), SIGKILL);
                return true;
            });
            PageLinker linker;
            linker.MenuDestination = Path("menu.js");
            linker.LinkPage(page);
            return 0;
        },
        said);
    ASSERT_EQ(status, -1) << said.toStdString();
    frmInsertIntoWebPage1 w;
    w.lblMenuDestination->setText(Path("menu.js"));
    w.AddPage(page);
    w.show();
    boxes.QueueAnswer(vbNo);
    QTest::mouseClick(w.cmdLink, Qt::LeftButton);
    ASSERT_EQ(Titles(), QStringList{QStringLiteral("Menu linked successfully!")});
    // The stopped write is told as found before this run's, and before the
    // question, which is asked last.
    const QString linked = boxes.Requests()[0].Prompt;
    // The notice gives the resolved path. Where the temporary folder is reached through a symbolic
    // link, the path typed into the window would not match it.
    const auto notice = linked.indexOf(
        QStringLiteral("A write of \"%1\" was stopped before it changed the file").arg(QFileInfo(page).canonicalFilePath()));
    EXPECT_GE(notice, 0) << linked.toStdString();
    EXPECT_TRUE(linked.startsWith(QStringLiteral("The compiled menu has been linked to the selected pages.\r\r"
                                                 "Found before the pages were written:\r\r")))
        << linked.toStdString();
    EXPECT_TRUE(linked.endsWith(QStringLiteral("\r\rDo you want to preview those pages in your browser?")))
        << linked.toStdString();
    EXPECT_EQ(KeptFiles::FactsOf(page).Mode, mode_t(0644));
    // Hidden files are listed too, so a temporary file left by the stopped write or by the second
    // one would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{QStringLiteral("p.html")});

    if (geteuid() != 0) GTEST_SKIP() << "only root can link as another user";
    // The other user must be able to reach this folder, so it is used in place of the fixture's
    // own. It has to stay alive until the last check.
    const KeptFiles::SharedScratch root;
    const QString folder = root.path() + QStringLiteral("/site");
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    const QString theirs = folder + QStringLiteral("/page.html");
    {
        // In a block of its own so that the file is flushed and closed before it is handed to its
        // new owner.
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>\r\n</body></html>");
    }
    // Give answers with an error text, and an empty one means success. Afterwards the page belongs
    // to the member, while the folder, mode 0755, stays root's.
    ASSERT_EQ(KeptFiles::Give(theirs, KeptFiles::Member, KeptFiles::MemberGroup, 0644), QString());
    TestSupport::MessageBoxRecorder local;
    frmInsertIntoWebPage1 other;
    other.lblMenuDestination->setText(Path("menu.js"));
    other.AddPage(theirs);
    other.show();
    // The member of the team links it: the page is theirs, the folder not.
    ASSERT_EQ(::seteuid(KeptFiles::Member), 0);
    QTest::mouseClick(other.cmdLink, Qt::LeftButton);
    ASSERT_EQ(::seteuid(0), 0);
    // Root's data folder holds none of the member's records: told once, under its own title.
    ASSERT_EQ(local.Requests().size(), 2);
    EXPECT_EQ(local.Requests()[0].Title, QStringLiteral("Records of writes kept elsewhere"));
    EXPECT_TRUE(local.Requests()[0].Prompt.contains(QStringLiteral("/var/tmp/orvanta-recovery-%1-").arg(KeptFiles::Member)))
        << local.Requests()[0].Prompt.toStdString();
    const QString prompt = local.Requests()[1].Prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("the folder \"%1\" may not be written to").arg(folder))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("Please check that you may write to the folder(s) \"%1\"").arg(folder)))
        << prompt.toStdString();
    // The page itself is writable, so the usual advice to check that it is not read-only would
    // send the user to the wrong place.
    EXPECT_FALSE(prompt.contains(QStringLiteral("not read-only"))) << prompt.toStdString();
}
