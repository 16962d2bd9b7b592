// The frames wizard on its own: the frame scan over a page's text, and the
// two steps with their messages.
#include "Dialogs2Support.h"

#include "compiler/frmFrameWizard1.h"
#include "platform/CommonDialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

// Checks the wizard's frame scan as a plain function on page text, then the wizard itself by
// filling its file box and clicking its buttons. Pages are written to a temporary folder, and the
// message box recorder from the base fixture holds the refusals. A wizard hands its result back
// through OpenerFrameName, a pointer to the caller's string, when Finish is clicked. The browse
// test replaces the file dialog with a handler that captures the request and supplies the answer.
TEST(FrameScan, ListsTheNamesOfFrameTagsInPageOrder) {
    // The pages pin down the scan's limits. Blanks around the equals sign are accepted, and so is
    // a line break after it. A value ends at a blank even inside quotes, so "my frame" gives my,
    // and single quotes stay part of the name. Repeated names are kept, while iframe, frameset,
    // nameless and unclosed tags give nothing.
    struct Case {
        const char* page;
        QStringList names;
    } cases[] = {
        {"<frameset><frame src=x NAME = \"main\"><FRAME SRC=y name=nav></frameset>", {"main", "nav"}},
        {"<frame name='top' src=a>", {"'top'"}},
        {"<frame name=\"my frame\">", {"my"}},
        {"<FRAME src=a><frame src=b name=\"b\">", {"b"}},
        {"<frame name=a><frame name=a>", {"a", "a"}},
        {"<iframe name=\"a\"><FRAMESET name=\"b\">", {}},
        {"<frame\r\nname=a>", {}},  // the line break is no blank after the tag name
        {"<frame src=x>\r\n<frame name=\r\n\"y\">", {"y"}},
        {"<frame src=a", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmFrameWizard1::ListFramesOfPage(QLatin1String(c.page)), c.names) << c.page;
}

class FrameWizardTest : public ItemDialogTest {
protected:
    // Each test gets its own folder, removed with its contents when the fixture is destroyed.
    QTemporaryDir pages;
    // The file is closed when f goes out of scope on return, so the text is on disk before the
    // wizard opens the path.
    QString Page(const char* name, const QByteArray& text) {
        const QString path = pages.filePath(QLatin1String(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
};

TEST_F(FrameWizardTest, StepOneRefusesMissingAndFramelessPages) {
    frmFrameWizard1 w;
    // A recognisable starting value: if a refused page wrote to the caller's string, it would no
    // longer read "kept".
    QString chosen = QStringLiteral("kept");
    w.OpenerFrameName = &chosen;
    // Empty, blank and missing names must all end in the same message, which gives the first three
    // requests. The frameless page below adds the fourth.
    for (const QString& file : {QString(), QStringLiteral("   "), pages.filePath(QStringLiteral("none.html"))}) {
        w.txtFile->setText(file);
        w.btnNext->click();
    }
    w.txtFile->setText(Page("plain.html", "<html><iframe name=x></html>"));
    w.btnNext->click();
    // An assertion that stops the test, because the checks below index the list up to 3.
    ASSERT_EQ(boxes.Requests().size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.Requests()[i].Prompt, QStringLiteral("The file you specify does not exist. Please Try again."));
        EXPECT_EQ(boxes.Requests()[i].Title, QString());
        EXPECT_EQ(boxes.Requests()[i].Style, APIsConstants::vbOKOnly);
    }
    EXPECT_EQ(boxes.Requests()[3].Prompt, QStringLiteral("This page does not contain any frame. Please try again."));
    EXPECT_EQ(boxes.Requests()[3].Title, QStringLiteral("Frames not found"));
    EXPECT_EQ(boxes.Requests()[3].Style, APIsConstants::vbOKOnly | APIsConstants::vbQuestion);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Choose Frame Wizard: Step 1"));
    // The wizard is not shown, so isVisible would be false for both steps. isVisibleTo tells which
    // frame would appear if it were.
    EXPECT_FALSE(w.Frame2->isVisibleTo(&w));
    EXPECT_EQ(chosen, QStringLiteral("kept"));
}

TEST_F(FrameWizardTest, NextBackAndNextListOnlyTheSecondPagesFrames) {
    frmFrameWizard1 w;
    QString chosen;
    w.OpenerFrameName = &chosen;
    w.txtFile->setText(Page("a.html", "<frameset><frame name=left><frame name=right></frameset>"));
    w.btnNext->click();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Choose Frame Wizard: Step 2"));
    EXPECT_TRUE(w.Frame2->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
    EXPECT_TRUE(w.btnFinish->isDefault());
    EXPECT_EQ(w.lstFrames->count(), 2);
    // The first frame is already selected on arrival, so Finish has a name to return without a
    // click in the list.
    EXPECT_EQ(w.lstFrames->currentItem()->text(), QStringLiteral("left"));

    w.btnBack->click();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Choose Frame Wizard: Step 1"));
    EXPECT_TRUE(w.btnNext->isDefault());
    w.txtFile->setText(Page("b.html", "<FRAMESET><FRAME NAME=\"top\"></FRAMESET>"));
    w.btnNext->click();
    // One entry and not three: the names left and right from the first page must be gone when step
    // 2 is filled again.
    ASSERT_EQ(w.lstFrames->count(), 1);
    w.btnFinish->click();
    EXPECT_EQ(chosen, QStringLiteral("top"));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST_F(FrameWizardTest, BrowseAsksForAnHtmlPageInTheProjectFolder) {
    Constants::ProjectFolder = pages.path();
    // An empty optional stands for a cancelled dialog. The handler captures it by reference, so
    // assigning it later changes the reply to the second browse.
    std::optional<QString> answer;
    CommonDialog asked;
    CommonDialog::SetHandler([&](const CommonDialog& d, CommonDialog::Mode) {
        // Copied because the request is looked at after the handler has returned.
        asked = d;
        return answer;
    });
    frmFrameWizard1 w;
    w.txtFile->setText(QStringLiteral("before"));
    w.lblBrowse_Click();
    // Cancelling leaves the typed path alone.
    EXPECT_EQ(w.txtFile->text(), QStringLiteral("before"));
    EXPECT_EQ(asked.DialogTitle, QStringLiteral("Open Frame Page"));
    EXPECT_EQ(asked.Filter, QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm"));
    EXPECT_EQ(asked.Flags, 4);
    EXPECT_EQ(asked.InitDir, pages.path());
    answer = pages.filePath(QStringLiteral("f.htm"));
    w.lblBrowse_Click();
    // The handler refers to local variables of this test, so it is removed before they go out of
    // scope.
    CommonDialog::SetHandler({});
    EXPECT_EQ(w.txtFile->text(), *answer);
}
