// The link target dialog with its window features dialog and the frames
// wizard opened from it: what a starting value selects, what each choice
// writes, and what the two modal helpers hand back.
#include "Dialogs2Support.h"

#include "base/HelpService.h"
#include "compiler/frmFrameWizard1.h"
#include "dialogs/SpinField.h"
#include "dialogs/frmTargetFrame.h"
#include "dialogs/frmURLParameters.h"
#include "toolkit/DialogLook.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// The text OK writes when the features dialog opens on an empty feature text and nothing is
// touched: every switch is yes except fullscreen. It is compared whole, so the order of the names
// and the comma with its blank count too.
const QString kAllFeatures = QStringLiteral(
    "toolbar=yes, status=yes, scrollbars=yes, location=yes, fullscreen=no, menubar=yes, resizable=yes");

// Gives the first ticked option in order, or null when none is ticked, so callers assert on it
// before they read its name.
QRadioButton* checkedOption(const frmTargetFrame* d) {
    for (QRadioButton* o : {d->Option1, d->Option2, d->Option3, d->Option4})
        if (o->isChecked()) return o;
    return nullptr;
}
} // namespace

using LinkTargetTest = ItemDialogTest;

// Each row opens a fresh dialog on one stored value and compares the ticked option, the frame
// name, the feature text and which controls are enabled. A longer word such as "_blanket" is not
// taken for "_blank", nor does it become a frame name: it falls back to Option1 with an empty box.
TEST_F(LinkTargetTest, StartingValueSelectsItsChoiceAndWritesNothing) {
    struct Case {
        const char* value;
        const char* option;
        const char* frame;
        // True when chkParameters opens ticked, which in these rows takes text after "_blank".
        bool parameters;
        const char* features;
    } cases[] = {
        {"", "Option1", "", false, ""},
        {"_top", "Option4", "", false, ""},
        {"_Top", "Option3", "_Top", false, ""},  // only "_top" itself is the full window
        {"_blank", "Option2", "", false, ""},
        {"_blank status=no", "Option2", "", true, "status=no"},
        {"_blanket", "Option1", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto* d = Open<frmTargetFrame>(QLatin1String(c.value));
        ASSERT_NE(checkedOption(d), nullptr);
        EXPECT_EQ(checkedOption(d)->objectName(), QLatin1String(c.option));
        EXPECT_EQ(d->txtFrame->text(), QLatin1String(c.frame));
        EXPECT_EQ(d->chkParameters->isChecked(), c.parameters);
        EXPECT_EQ(d->FrameParameters, QLatin1String(c.features));
        // The frame box and its search button belong to Option3 alone, so both must follow that
        // one option.
        const bool frame = d->Option3->isChecked();
        EXPECT_EQ(d->txtFrame->isEnabled(), frame);
        EXPECT_EQ(d->btnFindFrames->isEnabled(), frame);
        EXPECT_EQ(d->chkParameters->isEnabled(), d->Option2->isChecked());
        // The link to the features dialog needs two things at once: Option2 chosen and the
        // features box ticked. A plain "_blank" therefore leaves it disabled.
        EXPECT_EQ(d->lblAttach->isEnabled(), d->Option2->isChecked() && c.parameters);
        // Filling the controls while opening must not echo back into the cell, or merely looking
        // at a value would count as an edit.
        EXPECT_TRUE(cell.Texts.isEmpty()) << cell.Texts.join(u'|').toStdString();
        d->Unload();
        // No event loop runs between rows, so the pending deletion of the unloaded dialog is
        // carried out here before the next row opens one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Last() reads the newest text the dialog wrote to the cell, so each step checks the write made by
// the action just before it.
TEST_F(LinkTargetTest, EachChoiceWritesItsValueAndAReturnBringsItsPartsBack) {
    auto* d = Open<frmTargetFrame>(QString());
    d->Option3->click();
    EXPECT_EQ(Last(), QString());
    QTest::keyClicks(d->txtFrame, QStringLiteral("  main "));
    EXPECT_EQ(Last(), QStringLiteral("  main "));  // as typed, blanks included
    // A name made only of blanks counts as no name and writes an empty text, although blanks
    // around a real name are kept.
    d->txtFrame->setText(QStringLiteral("   "));
    EXPECT_EQ(Last(), QString());
    d->Unload();

    d = Open<frmTargetFrame>(QStringLiteral("_blank"));
    // Ticking the box with no features chosen yet still writes the separating blank, hence "_blank
    // " with nothing behind it.
    d->chkParameters->click();
    EXPECT_EQ(Last(), QStringLiteral("_blank "));
    d->Unload();

    d = Open<frmTargetFrame>(QStringLiteral("_blank status=no"));
    d->Option4->click();
    EXPECT_EQ(Last(), QStringLiteral("_top"));
    // The detour over Option4 wrote "_top" but did not drop the features, so coming back to
    // Option2 rebuilds the full "_blank status=no".
    d->Option2->click();
    EXPECT_EQ(Last(), QStringLiteral("_blank status=no"));
    d->Option1->click();
    EXPECT_EQ(Last(), QString());
    EXPECT_FALSE(d->lblAttach->isEnabled());
}

// Runs the features dialog five times from the same target dialog. Each run starts from the
// FrameParameters the last one left, except where the test sets that field itself.
TEST_F(LinkTargetTest, WindowFeaturesComeBackOnOkOnly) {
    auto* d = Open<frmTargetFrame>(QStringLiteral("_blank"));
    d->chkParameters->click();
    // The handler below captures this by reference, so one handler serves every opening and only
    // the answer is swapped before each click on the link.
    std::function<void(frmURLParameters&)> answer;
    ModalForms::SetHandler([&](QDialog& form) {
        auto& features = dynamic_cast<frmURLParameters&>(form);
        answer(features);
        // The handler stands in for the modal run, and the clicks made in the answer have already
        // set the result. Returning it tells the caller whether OK or Cancel ended the dialog.
        return form.result();
    });

    answer = [](frmURLParameters& f) { f.cmdOK->click(); };
    emit d->lblAttach->Clicked();
    EXPECT_EQ(d->FrameParameters, kAllFeatures);
    EXPECT_EQ(Last(), QStringLiteral("_blank ") + kAllFeatures);

    // Ticking a dimension row without typing anything brings in 600, and the rows are appended
    // after the seven switches in index order.
    answer = [](frmURLParameters& f) {
        f.chkDim[0]->click();
        f.chkDim[1]->click();
        f.cmdOK->click();
    };
    emit d->lblAttach->Clicked();
    EXPECT_EQ(d->FrameParameters, kAllFeatures + QStringLiteral(", height=600, width=600"));

    // The opening state follows the text; a ticked row left empty is left out.
    d->FrameParameters = QStringLiteral("fullscreen=yes, height=abc, Toolbar=no, status=0, left=7");
    // Only fullscreen=yes moves its switch here: Toolbar=no and status=0 both leave their boxes
    // ticked. The height abc still ticks its row but reads as 0, and the width, absent from the
    // text, stays unticked with its box disabled.
    answer = [](frmURLParameters& f) {
        EXPECT_TRUE(f.Check[4]->isChecked());
        EXPECT_TRUE(f.Check[0]->isChecked());
        EXPECT_TRUE(f.Check[1]->isChecked());
        EXPECT_TRUE(f.chkDim[0]->isChecked());
        EXPECT_EQ(f.txtDim[0]->text(), QStringLiteral("0"));
        EXPECT_EQ(f.txtDim[3]->text(), QStringLiteral("7"));
        EXPECT_FALSE(f.chkDim[1]->isChecked());
        EXPECT_FALSE(f.txtDim[1]->isEnabled());
        f.txtDim[0]->clear();
        f.cmdOK->click();
    };
    emit d->lblAttach->Clicked();
    EXPECT_EQ(d->FrameParameters,
              QStringLiteral("toolbar=yes, status=yes, scrollbars=yes, location=yes, fullscreen=yes, menubar=yes, "
                             "resizable=yes, left=7"));

    // Cancel and Esc leave the features alone, whatever was changed.
    const QString kept = d->FrameParameters;
    // The toolbar box is flipped before leaving, so a change that leaked through would show as
    // toolbar=no in the kept text.
    answer = [](frmURLParameters& f) {
        f.Check[0]->click();
        f.cmdCancel->click();
    };
    emit d->lblAttach->Clicked();
    answer = [](frmURLParameters& f) {
        f.Check[0]->click();
        QTest::keyClick(&f, Qt::Key_Escape);
    };
    emit d->lblAttach->Clicked();
    EXPECT_EQ(d->FrameParameters, kept);
    EXPECT_EQ(Last(), QStringLiteral("_blank ") + kept);
}

// The scroll bar runs against the number, its value being 9999 minus the box. An empty box gives
// 9999 and 250 gives 9749, so Key_Up raises the number while the bar goes down.
TEST(WindowFeatures, DimensionBoxesKeepToTheirRangeAndStepByKeys) {
    frmURLParameters f(nullptr);
    QLineEdit* box = f.txtDim[0];
    f.chkDim[0]->click();
    box->clear();
    EXPECT_EQ(f.scrDim[0]->value(), 9999);  // an empty box stands at 0
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    box->setText(QStringLiteral("9999"));
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("9999"));
    box->setText(QStringLiteral("0"));
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    // A number over the limit is not cut to 9999 but put back to 0.
    box->setText(QStringLiteral("10000"));
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    box->setText(QStringLiteral("250"));
    EXPECT_EQ(f.scrDim[0]->value(), 9999 - 250);
}

TEST_F(LinkTargetTest, FindFramesFillsTheFrameNameFromTheWizard) {
    QTemporaryDir pages;
    const QString frameset = pages.filePath(QStringLiteral("frames.html"));
    const QString unnamed = pages.filePath(QStringLiteral("unnamed.html"));
    // The two pages differ in the case of their tags and in whether their frames have names. Each
    // QFile closes at the end of its pass, so the text is on disk before the wizard reads it.
    for (const auto& [path, text] : {std::pair{frameset, "<FRAMESET><FRAME name=nav><FRAME name=main></FRAMESET>"},
                                     std::pair{unnamed, "<frameset><frame src=a.html></frameset>"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    auto* d = Open<frmTargetFrame>(QStringLiteral("old"));
    std::function<void(frmFrameWizard1&)> answer;
    ModalForms::SetHandler([&](QDialog& form) {
        answer(dynamic_cast<frmFrameWizard1&>(form));
        return form.result();
    });

    answer = [&](frmFrameWizard1& w) {
        EXPECT_FALSE(w.SubmenusMode);
        w.txtFile->setText(frameset);
        w.btnNext->click();
        // Row 0 is nav and row 1 is main, in the order of the page, so picking row 1 must bring
        // back "main".
        w.lstFrames->setCurrentRow(1);
        w.btnFinish->click();
    };
    d->btnFindFrames->click();
    EXPECT_EQ(d->txtFrame->text(), QStringLiteral("main"));
    EXPECT_EQ(Last(), QStringLiteral("main"));

    cell.Texts.clear();
    // Two ways to come back without a name: an empty page stands for Cancel, and the page with an
    // unnamed frame gives an empty list to finish on. Neither may touch the name "main" from the
    // first run.
    for (const QString& page : {QString(), unnamed}) {
        // The lambda holds page by reference, which works because the click below runs it within
        // the same pass.
        answer = [&](frmFrameWizard1& w) {
            if (page.isEmpty()) {
                w.btnCancel[0]->click();
                return;
            }
            w.txtFile->setText(page);
            w.btnNext->click();
            EXPECT_EQ(w.lstFrames->count(), 0);
            w.btnFinish->click();
        };
        d->btnFindFrames->click();
    }
    EXPECT_EQ(d->txtFrame->text(), QStringLiteral("main"));
    EXPECT_TRUE(cell.Texts.isEmpty());
    EXPECT_TRUE(d->tmpFrameName.isEmpty());
}

TEST_F(LinkTargetTest, HelpPictureOpensItsTopic) {
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& u) { opened.append(u); });
    auto* d = Open<frmTargetFrame>(QString());
    emit d->Picture2->Clicked();
    // The handler refers to a local list, so it is taken out before the assertion that could leave
    // the test early.
    APIsConstants::SetShellOpenHandler({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fileName(), QStringLiteral("1500.html"));
    EXPECT_TRUE(QFile::exists(opened[0].toLocalFile()));
    EXPECT_TRUE(boxes.Requests().isEmpty());
}
