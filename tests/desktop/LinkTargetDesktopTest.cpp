// The link target dialog on a desktop with a window manager, which decides
// where the activation goes when a window closes: the dialog stays open after
// its window features dialog and its frames wizard close, and the wizard's
// list of frames takes the arrow keys.
#include "../commands/CommandsFixture.h"
#include "Waits.h"
#include "PrivateDesktop.h"

#include "compiler/frmFrameWizard1.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmTargetFrame.h"
#include "dialogs/frmURLParameters.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "toolkit/DialogLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

void clickCell(FlexGrid* sheet, int row, int col) {
    sheet->EnsureVisible(row);
    const QPoint at(FlexGrid::ToPixels(sheet->ColPos(col) + 60),
                    FlexGrid::ToPixels(sheet->RowPos(row) + sheet->RowHeight(row) / 2));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at);
}

int rowOf(FlexGrid* sheet, const QString& caption) {
    for (int r = 0; r < sheet->Rows(); ++r)
        if (sheet->TextMatrix(r, 0).trimmed() == caption) return r;
    return -1;
}

// Runs `use` on the modal window named `name` once it is shown and active,
// while `open` (which shows it) runs.
void WhileModal(const QString& name, const std::function<void()>& open, const std::function<void(QWidget*)>& use) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (seen || !modal || modal->objectName() != name) return;
        seen = true;
        poll.stop();
        EXPECT_TRUE(TestSupport::WaitActive(modal));
        use(modal);
        if (modal->isVisible()) modal->close();
    });
    poll.start();
    open();
    EXPECT_TRUE(seen) << qPrintable(name) << " did not open";
}

} // namespace

class LinkTargetDesktopTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        // The sub-windows open for real, as the user sees them.
        ModalForms::SetHandler({});
    }
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommandsTest::TearDown();
    }

    // The Link Target dialog opened by the "..." of the item's Link Target cell.
    frmTargetFrame* openLinkTarget() {
        Select(QStringLiteral("I1"));
        w->activateWindow();
        EXPECT_TRUE(TestSupport::WaitActive(w.get()));
        FlexGrid* sheet = w->prctlItem->Grid();
        const int row = rowOf(sheet, QStringLiteral("Link Target"));
        if (sheet->RowHeight(row) == 0) clickCell(sheet, rowOf(sheet, QStringLiteral("Advanced...")), 0);
        clickCell(sheet, row, 1);
        QTest::mouseClick(w->prctlItem->Editor()->btnButton, Qt::LeftButton);
        auto* d = dynamic_cast<frmTargetFrame*>(PropertyDialogs::Find(QLatin1String(frmTargetFrame::FormName)));
        if (!d) return nullptr;
        EXPECT_TRUE(TestSupport::WaitActive(d));
        return d;
    }

    // The dialog once the window manager has settled the activation.
    static bool StillOpen() {
        QTest::qWait(3000);
        QWidget* d = PropertyDialogs::Find(QLatin1String(frmTargetFrame::FormName));
        return d && d->isVisible();
    }
};

TEST_F(LinkTargetDesktopTest, StaysOpenAfterTheWindowFeaturesDialogCloses) {
    frmTargetFrame* d = openLinkTarget();
    ASSERT_TRUE(d);
    QTest::mouseClick(d->Option2, Qt::LeftButton, {}, QPoint(6, d->Option2->height() / 2));
    if (!d->chkParameters->isChecked()) QTest::mouseClick(d->chkParameters, Qt::LeftButton, {}, QPoint(6, d->chkParameters->height() / 2));
    LinkLabel* link = d->lblAttach;
    ASSERT_TRUE(link);
    WhileModal(QStringLiteral("frmURLParameters"), [&] { QTest::mouseClick(link, Qt::LeftButton); },
               [](QWidget* features) { QTest::mouseClick(features->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); });
    EXPECT_TRUE(StillOpen());
    EXPECT_TRUE(w->prctlItem->TxtEntry()->toPlainText().startsWith(QStringLiteral("_blank toolbar=yes")))
        << w->prctlItem->TxtEntry()->toPlainText().toStdString();
}

TEST_F(LinkTargetDesktopTest, TheWizardsListTakesTheArrowKeysAndTheDialogStaysOpen) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("frames.html"));
    Write(page, "<html><frameset cols=\"20%,60%,20%\"><frame name=\"nav\" src=\"a.html\">"
                "<frame name=\"content\" src=\"b.html\"><frame name=\"side\" src=\"c.html\"></frameset></html>");
    frmTargetFrame* d = openLinkTarget();
    ASSERT_TRUE(d);
    QTest::mouseClick(d->Option3, Qt::LeftButton, {}, QPoint(6, d->Option3->height() / 2));
    int listed = -1;
    WhileModal(QStringLiteral("frmFrameWizard1"), [&] { QTest::mouseClick(d->btnFindFrames, Qt::LeftButton); },
               [&](QWidget* modal) {
                   auto* wizard = static_cast<frmFrameWizard1*>(modal);
                   // Keys typed before the window manager gave the wizard the
                   // keys would go elsewhere on a busy machine.
                   const auto keysTo = [wizard](QWidget* focus) {
                       return TestSupport::WaitUntil(
                           [=] { return QApplication::activeWindow() == wizard && QApplication::focusWidget() == focus; },
                           QStringLiteral("the keys to %1").arg(focus->objectName()));
                   };
                   QTest::mouseClick(wizard->txtFile, Qt::LeftButton);
                   ASSERT_TRUE(keysTo(wizard->txtFile));
                   QTest::keyClicks(QApplication::focusWidget(), page);
                   ASSERT_EQ(wizard->txtFile->text(), page);
                   QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
                   ASSERT_EQ(wizard->lstFrames->count(), 3);
                   ASSERT_TRUE(keysTo(wizard->lstFrames));
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                   listed = wizard->lstFrames->currentRow();
                   QTest::mouseClick(wizard->btnFinish, Qt::LeftButton);
               });
    EXPECT_EQ(listed, 1) << "Down in the frame list";
    EXPECT_EQ(d->txtFrame->text(), listed == 1 ? QStringLiteral("content") : QStringLiteral("nav"));
    EXPECT_TRUE(StillOpen());
}
