// The "..." editors, the style controls, the hint, the copy arrow, the link
// test, and the mouse and timers around the item grid's editor.
#include "ItemEditingSupport.h"
#include "editor/PickedValues.h"

#include "toolkit/PropertyValue.h"
#include "toolkit/frmResource.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/orvColorPicker.h"
#include "compiler/frmProperties.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmFontSize.h"
#include "editor/UndoCommands.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "images/frmImageManager.h"
#include "platform/CommonDialog.h"
#include "editor/IStyleEditor.h"
#include "toolkit/ModalForms.h"
#include "toolkit/frmTooltip.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <optional>

using namespace GridTest;

namespace {
// The signal's row number is dropped and only n goes up. n is captured by reference, so callers
// read their own variable later; the returned value is just n as it stood before any signal could
// arrive.
int count(const orvItemGrid& g, void (orvItemGrid::*signal)(qint16), int& n) {
    QObject::connect(&g, signal, [&n] { ++n; });
    return n;
}

// The modal windows the grid shows, answered with Cancel.
struct ModalLog {
    // The handler is program-wide and stands in for showing the window. It copies what it needs
    // while the form is at hand, because a test may unload the form before it looks at the log.
    // Type starts at -1, so a test can tell "no image manager came" from a real type.
    ModalLog() {
        ModalForms::SetHandler([this](QDialog& form) {
            Forms << form.objectName();
            if (auto* manager = qobject_cast<frmImageManager*>(&form)) {
                Type = manager->TypeOfImage;
                Caption = manager->windowTitle();
            }
            if (auto* properties = qobject_cast<frmProperties*>(&form)) Action = properties->actionToDo;
            return int(QDialog::Rejected);
        });
    }
    // The handler holds this, so it must be taken out before the log dies; a modal form shown
    // later would otherwise write into a dead object.
    ~ModalLog() { ModalForms::SetHandler({}); }
    QStringList Forms;
    int Type = -1;
    QString Caption;
    QString Action;
};

// Answers every colour picker with one fixed number and notes how the picker was set up. The tests
// below use -1 for the "none" choice, -2 for cancel, and any other number as a colour with red in
// the lowest byte, so 0xFF is stored as "#FF0000". Shown tells a cancelled picker from one that
// never opened.
struct PickerLog {
    explicit PickerLog(qint32 answer) {
        orvColorPicker::SetHandler([this, answer](const orvColorPicker& p) {
            Start = p.Color;
            ShowNone = p.ShowNone;
            NoneCaption = p.NoneCaption;
            ++Shown;
            return answer;
        });
    }
    ~PickerLog() { orvColorPicker::SetHandler({}); }
    qint32 Start = 0;
    bool ShowNone = false;
    QString NoneCaption;
    int Shown = 0;
};

struct StyleEditorLog : IStyleEditor {
    StyleEditorLog() { UndoFeature::Window().StyleEditorFrame = this; }
    ~StyleEditorLog() override { UndoFeature::Window().StyleEditorFrame = nullptr; }
    RecordColl& MyStylesColl() override { return StyleEditorStandIn().MyStylesColl(); }
    int SelectedType() const override { return 0; }
    void ClickListItem(const QString& name) override { Clicked << name; }
    void ClickNextAvailableListItem(const QString&) override {}
    void DeleteStyleDirect(const QString&) override {}
    void AddCustomGroupStyle(const QString&) override {}
    void AddCustomItemStyle(const QString&) override {}
    void ChangeLViewText(const QString&, const QString&) override {}
    QStringList Clicked;
};
} // namespace

TEST(ItemEditors, ADialogsTextWaitsThenTheRefreshButtonCommitsItOnce) {
    FakeHost host;
    const quint8 keep = Constants::AutoRefresh;
    // The waiting checked below belongs to AutoRefresh 0. The setting is shared by the whole
    // program, so the old value is kept and put back at the end.
    Constants::AutoRefresh = 0;
    auto g = MainGrid();
    g->btnCustom_Click();
    g->SetProperty(12, 1, QStringLiteral("12px"));
    g->RefreshPropertyValues();
    int changes = 0;
    count(*g, &orvItemGrid::Change, changes);
    // Grid row 0 is the header, so property 12 sits in grid row 13. The same step of one holds
    // wherever SetCell or CellPoint is paired with GetProperty, SetProperty or GetEnabled.
    g->Grid()->SetCell(13, 1);
    // This is the way a dialog hands its text back: the editor shows it and the button turns into
    // the refresh button, but nothing is stored and no Change is raised yet.
    g->changeTxtEntry(QStringLiteral("14px"));
    EXPECT_EQ(g->Editor()->btnButton->toolTip(), QStringLiteral("Refresh Preview"));
    EXPECT_EQ(changes, 0);
    // One press does two things: it commits the waiting "14px", with a single Change and a single
    // preview, and then opens the font size dialog, which finds the value in
    // Constants::PropertyValue. The tooltip goes because nothing waits any more.
    g->btnButton_Click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g->GetProperty(12, 1), QVariant(QStringLiteral("14px")));
    EXPECT_EQ(host.Calls.count(QStringLiteral("CreatePreviewFile")), 1);
    EXPECT_EQ(Constants::PropertyValue, QStringLiteral("14px"));
    EXPECT_NE(PropertyDialogs::Find(QStringLiteral("frmFontSize")), nullptr);
    EXPECT_EQ(g->Editor()->btnButton->toolTip(), QString());
    // The dialog opened above has to go, or the loop over the dialog names below would find it and
    // blame the text row.
    PropertyDialogs::UnloadAll();

    // On a text row the button only commits.
    g->Grid()->SetCell(1, 1);
    g->TxtEntry()->setPlainText(QStringLiteral("Home"));
    g->btnButton_Click();
    // The counter runs on through the test: one Change from the size row, one from this commit.
    EXPECT_EQ(changes, 2);
    // No dialog opened (the header-and-footer window stays loaded once made).
    for (const QString& name : PropertyDialogs::Names()) {
        if (name == QLatin1String(PropertyDialogs::HeaderFooterName)) continue;
        EXPECT_EQ(PropertyDialogs::Find(name), nullptr) << name.toStdString();
    }
    Constants::AutoRefresh = keep;
}

TEST(ItemEditors, TheColourPickerStartsAtTheCellsColourAndAnswersIntoIt) {
    FakeHost host;
    auto g = MainGrid();
    g->btnCustom_Click();
    g->SetProperty(18, 1, QStringLiteral("#FF8000"));
    // "#12" is not a whole colour. It is set here so that the last picker in this test can show
    // what such a value starts from.
    g->SetProperty(14, 1, QStringLiteral("#12"));
    g->RefreshPropertyValues();
    int changes = 0;
    count(*g, &orvItemGrid::Change, changes);
    {
        PickerLog picker(-1);
        g->Grid()->SetCell(19, 1);
        g->btnButton_Click();
        // The picker's number has its bytes the other way round from the text: "#FF8000" is red
        // FF, green 80, blue 00, and with red lowest that makes 0x0080FF.
        EXPECT_EQ(picker.Start, 0x0080FF);
        EXPECT_TRUE(picker.ShowNone);
        EXPECT_EQ(picker.NoneCaption, QStringLiteral("None (shows the Group Background Color)"));
    }
    // "None" has three spellings: "n" is stored, "(None)" is shown in the editor, and "null" is
    // what the swatch is asked to draw. A change to one must keep the other two in step.
    EXPECT_EQ(g->GetProperty(18, 1), QVariant(QStringLiteral("n")));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(g->EditorOpen());
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("(None)"));
    // The expected picture is drawn by the same function with the grid's own measures, so the
    // check follows the row height instead of holding fixed pixels.
    const QPixmap hatched = CellSwatch::Picture(QStringLiteral("null"), g->PictBoxSide(), 20,
                                                g->Grid()->RowHeightMin() - 30);
    EXPECT_EQ(g->Grid()->CellPicture(19, 1).toImage(), hatched.toImage());
    {
        // The cell is still open after the first answer, so the button can be pressed again
        // without entering it. Shown proves that the picker came up, and the unchanged count
        // proves that cancelling stored nothing.
        PickerLog cancel(-2);
        g->btnButton_Click();
        EXPECT_EQ(cancel.Shown, 1);
    }
    EXPECT_EQ(changes, 1);
    g->LeaveCell();
    {
        PickerLog text(0xFF);
        g->Grid()->SetCell(15, 1);
        g->btnButton_Click();
        // The malformed "#12" gives a start of 0 instead of a half-read colour. This row also
        // offers no "none" choice, unlike the background row above.
        EXPECT_EQ(text.Start, 0);
        EXPECT_FALSE(text.ShowNone);
    }
    EXPECT_EQ(g->GetProperty(14, 1), QVariant(QStringLiteral("#FF0000")));
}

TEST(ItemEditors, ImagesComeFromTheImageManagerAndDeleteEmptiesThem) {
    FakeHost host;
    ModalLog modal;
    auto g = MainGrid();
    g->btnCustom_Click();
    g->SetProperty(23, 1, QStringLiteral("pic.gif"));
    g->RefreshPropertyValues();
    int changes = 0;
    count(*g, &orvItemGrid::Change, changes);
    g->Grid()->SetCell(24, 1);
    g->btnButton_Click();
    EXPECT_EQ(modal.Type, 2);
    EXPECT_EQ(modal.Caption, QStringLiteral("Select Foreground Image"));
    // ModalLog answers Rejected, so the manager was set up and shown, yet the old "pic.gif" stays.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(g->TxtEntry()->isReadOnly());
    // The text is read-only, so Delete cannot work as ordinary typing. The key handler puts "[no
    // image]" in the editor, and the value "n" and the one Change come only when the cell is left.
    g->txtFrame2_KeyUp(Qt::Key_Delete);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("[no image]"));
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(23, 1), QVariant(QStringLiteral("n")));
    EXPECT_EQ(changes, 1);
    // The manager outlives its showing, so it is unloaded here to keep it from reaching the next
    // test.
    frmImageManager::Unload();
}

TEST(ItemEditors, TheRowsEditorsComeFromTheGridsPortAndItsAnswersAreStored) {
    FakeHost host;
    ModalLog modal;
    // A port that records what the grid asks and picks its own image.
    struct Port : NoGridDialogs {
        QStringList Calls;
        // The last number is 1 when the grid passed a button and 0 when it passed none. Nothing is
        // returned: the font size comes back by another way, so this call alone changes no
        // property.
        void OpenFontSize(QWidget* button, const QString& cellText, const QString& title) override {
            Calls << QStringLiteral("FontSize %1 %2 %3").arg(title, cellText).arg(button != nullptr);
        }
        // The returned name takes the place of the user's choice, and the grid is expected to
        // store it at once, without the cell being left.
        QString PickImage(int typeOfImage, const QString& title, const QString& cellText) override {
            Calls << QStringLiteral("PickImage %1 %2 %3").arg(typeOfImage).arg(title, cellText);
            return QStringLiteral("chosen.gif");
        }
    } port;
    // Built by hand, because the first half needs a grid to which no port has been given.
    auto g = std::make_unique<orvItemGrid>(QStringLiteral("prctlItem"));
    Size(*g);
    g->btnCustom_Click();
    g->SetProperty(12, 1, QStringLiteral("12px"));
    g->SetProperty(23, 1, QStringLiteral("pic.gif"));
    g->RefreshPropertyValues();
    int changes = 0;
    count(*g, &orvItemGrid::Change, changes);

    // Given no port, the grid opens nothing: neither the program's dialogs
    // nor its image manager.
    g->Grid()->SetCell(13, 1);
    g->btnButton_Click();
    g->Grid()->SetCell(24, 1);
    g->btnButton_Click();
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmFontSize")), nullptr);
    // Both ways out are watched: the dialogs by name, and modal windows such as the image manager
    // through the log.
    EXPECT_TRUE(modal.Forms.isEmpty()) << modal.Forms.join(u',').toStdString();
    EXPECT_EQ(g->GetProperty(23, 1), QVariant(QStringLiteral("pic.gif")));
    EXPECT_EQ(changes, 0);

    // The grid gets only the address. The port is declared before the grid and so is destroyed
    // after it, which keeps the pointer good for the grid's whole life.
    g->SetDialogPort(&port);
    g->Grid()->SetCell(13, 1);
    g->btnButton_Click();
    g->Grid()->SetCell(24, 1);
    g->btnButton_Click();
    // The order is the order of the presses. Each entry carries the text of its own cell, "12px"
    // and "pic.gif", so a value left over from the other row would show.
    EXPECT_EQ(port.Calls, (QStringList{QStringLiteral("FontSize Text Size 12px 1"),
                                       QStringLiteral("PickImage 2 Select Foreground Image pic.gif")}));
    EXPECT_EQ(g->GetProperty(23, 1), QVariant(QStringLiteral("chosen.gif")));
    // Two buttons were pressed but only the image picker gave a value back, hence one Change.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(modal.Forms.isEmpty()) << modal.Forms.join(u',').toStdString();
}

TEST(ItemEditors, ChosenLinksAreRelativeToTheMenuFolder) {
    FakeHost host;
    ModalLog modal;
    QStringList answers;
    CommonDialog::SetHandler([&](const CommonDialog& d, CommonDialog::Mode) -> std::optional<QString> {
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Choose Link (relative to compiled menu folder)"));
        // Each opening of the file dialog takes one queued answer; an empty queue counts as
        // cancel.
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    });
    const QString root = Constants::SiteRootFolder, sub = Constants::MenuSubfolder;
    Constants::SiteRootFolder = QStringLiteral("/site/");
    Constants::MenuSubfolder = QStringLiteral("menu");
    auto g = MainGrid();
    g->Grid()->SetCell(3, 5);
    answers << QStringLiteral("/site/menu/p.html") << QStringLiteral("/site/docs/a.html");
    g->btnButton_Click();
    // The paths are counted from /site/menu/, the root joined with the subfolder.
    // /site/menu/p.html lies in it and becomes "p.html"; /site/docs/a.html needs one step up and
    // becomes "../docs/a.html".
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("p.html"));
    g->btnButton_Click();
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("../docs/a.html"));
    // The second press stored the first link; the second waits for the cell to be left.
    EXPECT_EQ(g->GetProperty(2, 5), QVariant(QStringLiteral("p.html")));
    g->LeaveCell();
    EXPECT_EQ(g->GetProperty(2, 5), QVariant(QStringLiteral("../docs/a.html")));

    // Without Site_Root the project properties open on their Folders page; cancelling changes nothing.
    Constants::SiteRootFolder.clear();
    g->Grid()->SetCell(3, 5);
    // This answer is bait: had the file dialog opened in spite of the missing root, it would have
    // been taken and the link text would have changed.
    answers << QStringLiteral("/elsewhere/x.html");
    g->btnButton_Click();
    EXPECT_EQ(modal.Forms, QStringList{QStringLiteral("frmProperties")});
    EXPECT_EQ(modal.Action, QStringLiteral("openurl"));
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("../docs/a.html"));
    g->LeaveCell();
    // Unloading the form and putting the handler and both folders back keeps this test's setup out
    // of the ones that follow.
    frmProperties::Unload();
    CommonDialog::SetHandler({});
    Constants::SiteRootFolder = root;
    Constants::MenuSubfolder = sub;
}

TEST(ItemEditors, TheLinkTestOpensOnlyWebAddressesAndPagesOfTheSite) {
    QTemporaryDir site;
    QDir(site.path()).mkpath(QStringLiteral("menu"));
    // The ASSERT leaves only this lambda, not the test. Each file holds a single byte, since what
    // counts is that it exists and whether its executable bit is set.
    auto write = [&](const QString& name, bool executable) {
        QFile f(site.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    write(QStringLiteral("menu/p.html"), false);
    write(QStringLiteral("menu/run.sh"), true);
    const QString root = Constants::SiteRootFolder, sub = Constants::MenuSubfolder;
    Constants::SiteRootFolder = site.path() + u'/';
    Constants::MenuSubfolder = QStringLiteral("menu");
    QList<QUrl> opened;
    // The handler only records the address, so no browser starts during the test.
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    ModalLog modal;
    auto g = MainGrid();
    g->Grid()->SetCell(3, 5);
    // Both logs are emptied first, so every link is judged alone. The link is put in as editor
    // text and tested without leaving the cell first.
    auto test = [&](const QString& link) {
        opened.clear();
        modal.Forms.clear();
        g->TxtEntry()->setPlainText(link);
        g->btnURL_Click();
    };
    test(QStringLiteral("https://example.com/"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/"))});
    test(QStringLiteral("p.html#top"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    // "#top" is not part of the file name and is gone from the opened path. The expected path is
    // made canonical because a temporary folder may be reached through a symbolic link.
    EXPECT_EQ(opened[0].toLocalFile(), QFileInfo(site.path() + QStringLiteral("/menu/p.html")).canonicalFilePath());
    // Each link fails for its own reason: no such file, a script scheme, a file address, a path
    // that climbs from menu/ past the site root, and a file that does exist in menu/ but is
    // executable. All five open nothing and bring exactly one notice.
    for (const char* bad : {"missing.html", "javascript:x", "file:///etc/passwd", "../../x.html", "run.sh"}) {
        test(QLatin1String(bad));
        EXPECT_TRUE(opened.isEmpty()) << bad;
        EXPECT_EQ(modal.Forms, QStringList{QStringLiteral("frmPageNotFound")}) << bad;
    }
    // Blank text counts as no link at all, so it does not bring the notice either.
    test(QStringLiteral("  "));
    EXPECT_TRUE(modal.Forms.isEmpty());
    APIsConstants::SetShellOpenHandler({});
    Constants::SiteRootFolder = root;
    Constants::MenuSubfolder = sub;
}

TEST(ItemStyleControls, TheViewButtonsTheStyleMenuAndEditStyle) {
    FakeHost host;
    StyleEditorLog editor;
    auto g = MainGrid();
    StyleBar* bar = g->Bar();
    ASSERT_TRUE(bar->CustomInFront());
    g->btnCustom_Click();
    EXPECT_TRUE(g->AdvancedMode());
    EXPECT_FALSE(bar->CustomInFront());
    EXPECT_FALSE(g->btnHelp()->isHidden());
    g->btnCustomHide_Click();
    EXPECT_FALSE(g->AdvancedMode());
    EXPECT_TRUE(bar->CustomInFront());

    // The menu offers the other of the two built-in styles: from "Sub Items Style" it offers "Main
    // Items Style", and the reverse. The number after it depends on what was picked: with these
    // settings, picked row 10 gives 0 and row 9 gives 1.
    host.Style = QStringLiteral("Sub Items Style");
    PickedValues::CopiedElementKind = 1;
    PickedValues::ValuePicked = true;
    PickedValues::PickedRow = 10;
    g->butStyle_MouseDown();
    PickedValues::PickedRow = 9;
    g->butStyle_MouseDown();
    host.Style = QStringLiteral("Main Items Style");
    g->butStyle_MouseDown();
    EXPECT_EQ(host.Calls, (QStringList{QStringLiteral("StylePopup Change to \"Main Items Style\" 0"),
                                       QStringLiteral("StylePopup Change to \"Main Items Style\" 1"),
                                       QStringLiteral("StylePopup Change to \"Sub Items Style\" 1")}));
    // The picked values are shared by the whole program and are cleared so that later tests start
    // with nothing picked.
    PickedValues::CopiedElementKind = 0;
    PickedValues::ValuePicked = false;
    PickedValues::PickedRow = 0;

    host.Calls.clear();
    host.Style = QStringLiteral("My Style");
    g->btnEditStyle_Click();
    EXPECT_EQ(host.Calls, QStringList{QStringLiteral("ShowStyleEditor")});
    // The name reaches the editor's list twice for one press of the button. The check holds the
    // exact count, so dropping either click fails it.
    EXPECT_EQ(editor.Clicked, (QStringList{QStringLiteral("My Style"), QStringLiteral("My Style")}));

    // A silent removal raises nothing.
    g->SetEnabled(12, true);
    g->RefreshPropertyValues();
    int enabled = 0;
    count(*g, &orvItemGrid::ChangeEnabled, enabled);
    g->Grid()->SetCell(13, 1);
    // The removal works on the entered row, here grid row 13, which is why SetCell comes first.
    // Passing true clears the flag without ChangeEnabled.
    g->RemoveCutomization(true);
    EXPECT_FALSE(g->GetEnabled(12));
    EXPECT_EQ(enabled, 0);
    g->SetEnabled(12, true);
    // The same removal without the argument raises the signal once. The row had to be customised
    // again first, as the silent call had already cleared it.
    g->RemoveCutomization();
    EXPECT_EQ(enabled, 1);
}

TEST(ItemStyleControls, TheCopyArrowAndTheHint) {
    FakeHost host;
    auto g = MainGrid();
    g->btnCustom_Click();
    // The three state columns 1, 3 and 5 start with different colours, so equal values afterwards
    // can only come from the copy.
    g->SetProperty(14, 1, QStringLiteral("#112233"));
    g->SetProperty(14, 3, QStringLiteral("#000000"));
    g->SetProperty(14, 5, QStringLiteral("#000000"));
    g->RefreshPropertyValues();
    int changes = 0;
    count(*g, &orvItemGrid::Change, changes);
    g->Grid()->SetCell(15, 1);
    g->btnReplicate_Click();
    for (int s : {1, 3, 5}) EXPECT_EQ(g->GetProperty(14, qint16(s)), QVariant(QStringLiteral("#112233"))) << s;
    // Two columns got a new value, but the host hears of the copy once. The editor is back in the
    // cell it was copied from, ready for more typing.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g->Grid()->Row(), 15);
    EXPECT_EQ(g->Grid()->Col(), 1);
    EXPECT_TRUE(g->EditorOpen());

    g->btnHelp_Click();
    frmTooltip* first = frmTooltip::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Label1->text(), QStringLiteral("All grey values are values\r\nof the Assigned Style"));
    EXPECT_EQ(first->Timer1->interval(), 2000);
    // A second press puts up a new hint in place of the first. From here on, first is used only as
    // an address to compare.
    g->btnHelp_Click();
    EXPECT_NE(frmTooltip::Instance(), first);
    // Raising the timer's own signal stands for the 2000 ms running out, so the test need not
    // wait. The empty braces fill the private argument that QTimer gives this signal.
    emit frmTooltip::Instance()->Timer1->timeout({});
    EXPECT_FALSE(frmTooltip::IsLoaded());
}

TEST(ItemMouse, SecondClicksOpenTheRowsEditor) {
    FakeHost host;
    auto g = MainGrid();
    g->btnCustom_Click();
    g->RefreshPropertyValues();
    GridTimers* t = g->Timers();
    // Two presses 300 ms apart only enter the cell.
    g->Grid()->SetCell(13, 1);
    // The press starts Timer1, and the release opens the dialog only while that timer still runs.
    // Calling Timer1_Timer by hand ends the interval at once, so this release comes too late.
    g->Grid_MouseDown(Qt::LeftButton, {}, 0, 0);
    t->Timer1_Timer();
    g->txtFrame2_MouseUp();
    EXPECT_EQ(PropertyDialogs::Find(QStringLiteral("frmFontSize")), nullptr);
    // Within 300 ms: the dialog.
    g->Grid_MouseDown(Qt::LeftButton, {}, 0, 0);
    EXPECT_TRUE(t->Timer1->isActive());
    g->txtFrame2_MouseUp();
    EXPECT_NE(PropertyDialogs::Find(QStringLiteral("frmFontSize")), nullptr);
    PropertyDialogs::UnloadAll();
    // "Cursor" drops its list once the delay has run.
    g->Grid()->SetCell(26, 3);
    g->Grid_MouseDown(Qt::LeftButton, {}, 0, 0);
    g->txtFrame2_MouseUp();
    // For this row the release opens no dialog but starts Timer2, and the list stays hidden until
    // that timer has run. The timer is again fired by hand.
    EXPECT_TRUE(t->Timer2->isActive());
    EXPECT_TRUE(g->Editor()->cmbList->isHidden());
    t->Timer2_Timer();
    EXPECT_FALSE(t->Timer2->isActive());
    EXPECT_FALSE(g->Editor()->cmbList->isHidden());
    g->Editor()->cmbList->hidePopup();
    // Closed, the list leaves the cell to the grid's own text.
    EXPECT_TRUE(g->Editor()->cmbList->isHidden());
}

TEST(ItemMouse, TheHoverSampleAndTheCustomisedMark) {
    FakeHost host;
    auto g = MainGrid();
    g->btnCustom_Click();
    g->SetProperty(18, 1, QStringLiteral("n"));
    g->SetEnabled(12, true);
    g->RefreshPropertyValues();
    // Over the sample strip of a "none" background: the hatched sample; a click opens the picker.
    const QPoint strip = CellPoint(*g, 19, 1, 100);
    // An offset of 100 into the cell falls on the sample and brings up PictBox2; the offset of 400
    // further down lies beyond it and hides it again.
    MouseTo(*g, strip.x(), strip.y());
    EXPECT_FALSE(g->PictBox2()->isHidden());
    EXPECT_EQ(g->PictBox2()->pixmap().toImage(),
              CellSwatch::Picture(QStringLiteral("null"), g->PictBoxSide(), 0, g->Grid()->RowHeightMin() - 60).toImage());
    {
        // It takes the press and the release together to show the picker, once; -2 cancels it, so
        // the "none" value stays for the rest of the test.
        PickerLog picker(-2);
        g->PictBox2_MouseDown();
        g->PictBox2_MouseUp();
        EXPECT_EQ(picker.Shown, 1);
    }
    const QPoint past = CellPoint(*g, 19, 1, 400);
    MouseTo(*g, past.x(), past.y());
    EXPECT_TRUE(g->PictBox2()->isHidden());

    // The mark beside a customised caption.
    int enabled = 0;
    count(*g, &orvItemGrid::ChangeEnabled, enabled);
    const QPoint mark = CellPoint(*g, 13, 0, 60);
    MouseTo(*g, mark.x(), mark.y());
    EXPECT_FALSE(g->picGreen2()->isHidden());
    // The three presses differ only in their modifiers: Ctrl with Shift does nothing, Shift alone
    // passes the customisation on, and a plain press removes it. The plain one has to come last,
    // since it takes away the mark the others need.
    g->picGreen2_MouseDown(Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(g->GetEnabled(12));
    g->picGreen2_MouseDown(Qt::LeftButton, Qt::ShiftModifier);
    // The log covers both presses so far, so it also shows that Ctrl with Shift reached the host
    // with nothing. Passing on marks the project dirty but raises no ChangeEnabled, because this
    // row keeps its own state.
    EXPECT_EQ(host.Calls, (QStringList{QStringLiteral("PassCustomisation"), QStringLiteral("SetIsDirty")}));
    EXPECT_EQ(enabled, 0);
    MouseTo(*g, mark.x(), mark.y());
    g->picGreen2_MouseDown(Qt::LeftButton, {});
    EXPECT_FALSE(g->GetEnabled(12));
    EXPECT_EQ(enabled, 1);

    // The row menu: without the customisation entries on a plain row.
    host.Calls.clear();
    const QPoint text = CellPoint(*g, 1, 1);
    MouseTo(*g, text.x(), text.y(), Qt::RightButton, QEvent::MouseButtonPress);
    const QPoint size = CellPoint(*g, 13, 3);
    MouseTo(*g, size.x(), size.y(), Qt::RightButton, QEvent::MouseButtonPress);
    // The number says whether the row can be customised, not whether it is: row 13 lost its
    // customisation just above and still gets 1, while the plain text row gets 0.
    EXPECT_EQ(host.Calls, (QStringList{QStringLiteral("RowPopup 0"), QStringLiteral("RowPopup 1")}));
}

TEST(ItemMouse, TheHeaderAndFooterGridOffersNoRowMenuNorPassingOn) {
    FakeHost host;
    // The two properties are given at construction and make this the header-and-footer grid. The
    // gestures below are those that gave "RowPopup 1" and "PassCustomisation" in the ordinary
    // grid, so the empty log comes from this setting.
    orvItemGrid g(QStringLiteral("prctlItem"), nullptr,
                  {{QStringLiteral("isStyleEditor"), true}, {QStringLiteral("isHeaderFooter"), true}});
    g.UseEnabledFeature = true;
    Size(g);
    g.SetEnabled(12, true);
    g.RefreshPropertyValues();
    const QPoint size = CellPoint(g, 13, 3);
    MouseTo(g, size.x(), size.y(), Qt::RightButton, QEvent::MouseButtonPress);
    const QPoint mark = CellPoint(g, 13, 0, 60);
    MouseTo(g, mark.x(), mark.y());
    g.picGreen2_MouseDown(Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(host.Calls.isEmpty());
    // Shift on the mark must not fall through to the plain press either, which would have removed
    // the customisation.
    EXPECT_TRUE(g.GetEnabled(12));
}

// Real clicks, as the user gives them: a click opens the value cell, a
// click on its "..." button (on a colour row: on the floating sample) opens
// the row's editor, and a click on the arrow tests the link.
TEST(ItemEditors, ARealClickOnTheRowsButtonsOpensItsEditor) {
    FakeHost host;
    ModalLog modal;
    PickerLog picker(-2);
    QStringList choosers;
    CommonDialog::SetHandler([&](const CommonDialog& d, CommonDialog::Mode) -> std::optional<QString> {
        choosers << d.DialogTitle;
        return std::nullopt;
    });
    QList<QUrl> opened;
    APIsConstants::SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    const QString root = Constants::SiteRootFolder;
    // Some root must be set, because with an empty one the link button brings up the project
    // properties instead of the file chooser. The folder need not exist, and its absence also
    // makes missing.html a missing page.
    Constants::SiteRootFolder = QStringLiteral("/nonexistent-site/");
    auto g = MainGrid();
    g->btnCustom_Click();
    g->SetProperty(17, 1, QStringLiteral("none"));  // a border shows its "..." while it is "none"
    g->SetProperty(14, 1, QStringLiteral("#FF0000"));
    g->RefreshPropertyValues();
    g->show();
    QWidget* view = g->Grid()->viewport();
    // Takes the property's number and adds one for the header row. An ASSERT in here ends only
    // this lambda; the test goes on, and the checks after the call then report the dialog that did
    // not open.
    const auto clickButton = [&](int row, int col) {
        QTest::mouseClick(view, Qt::LeftButton, {}, CellPoint(*g, row + 1, col));
        ASSERT_TRUE(g->EditorOpen()) << row;
        orvButton* dots = g->Editor()->btnButton;
        ASSERT_TRUE(dots->isVisible()) << row;
        // A plain "..." face, not a style caption.
        EXPECT_TRUE(dots->Text().isEmpty());
        QTest::mouseClick(dots, Qt::LeftButton);
    };
    // A dialog that is loaded but hidden counts as not open, so the title comes back only for a
    // window the click really showed.
    const auto dialog = [](const char* name) {
        QWidget* d = PropertyDialogs::Find(QLatin1String(name));
        return d && d->isVisible() ? d->windowTitle() : QStringLiteral("<not open>");
    };

    clickButton(12, 1);
    EXPECT_EQ(dialog("frmFontSize"), QStringLiteral("Text Size"));
    PropertyDialogs::UnloadAll();
    clickButton(17, 1);
    EXPECT_EQ(dialog("frmBorder"), QStringLiteral("Border"));
    PropertyDialogs::UnloadAll();
    clickButton(20, 1);
    EXPECT_TRUE(modal.Forms.contains(QStringLiteral("frmImageManager"))) << modal.Forms.join(u',').toStdString();
    EXPECT_EQ(modal.Caption, QStringLiteral("Select Background Image 1"));
    clickButton(2, 5);
    EXPECT_EQ(choosers, QStringList{QStringLiteral("Choose Link (relative to compiled menu folder)")});

    // The link test arrow beside the link: a web address opens, a missing page brings the notice.
    orvButton* arrow = g->Editor()->btnURL;
    ASSERT_TRUE(arrow->isVisible());
    EXPECT_TRUE(arrow->Text().isEmpty());
    g->TxtEntry()->setPlainText(QStringLiteral("https://example.com/"));
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/"))});
    // The log still holds the image manager from the earlier click; without clearing, the exact
    // comparison below would fail.
    modal.Forms.clear();
    g->TxtEntry()->setPlainText(QStringLiteral("missing.html"));
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(modal.Forms, QStringList{QStringLiteral("frmPageNotFound")});
    // Emptied before leaving, so that the missing page is not what the cell stores.
    g->TxtEntry()->setPlainText(QString());
    g->LeaveCell();

    // Text Color has no "..." button: its floating sample opens the picker.
    const QPoint sample = CellPoint(*g, 15, 1, 90);
    // The sample appears only under the pointer, so the mouse has to move there before there is
    // anything to click.
    MouseTo(*g, sample.x(), sample.y());
    ASSERT_TRUE(g->Editor()->PictBox2->isVisible());
    QTest::mouseClick(g->Editor()->PictBox2, Qt::LeftButton);
    EXPECT_EQ(picker.Shown, 1);
    EXPECT_EQ(picker.Start, 0x0000FF);

    g->LeaveCell();
    frmImageManager::Unload();
    CommonDialog::SetHandler({});
    APIsConstants::SetShellOpenHandler({});
    Constants::SiteRootFolder = root;
}
