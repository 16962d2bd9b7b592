/*
 * Checks the preferences dialog: its page tree, its Help topics, and what Apply, OK and Cancel do
 * with the values. The fixture sets the default values and the encoding table first and builds the
 * dialog afterwards, because the dialog takes its values over when it is constructed; tests that
 * change such a value later build a new dialog. Results are read in three places: the Constants
 * defaults, the menu marks of the main window and the settings file of the isolated user.
 */
#include "HelpDialogsFixture.h"
#include "toolkit/HelpTopics.h"
#include "app/frmMain.h"

#include "toolkit/DialogLook.h"
#include "app/frmApplProps.h"
#include "compiler/frmProperties.h"
#include "publish/frmBrowserOptions.h"
#include "toolkit/orvButton.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

namespace {
// The complete set of keys that OK writes. The test sorts a copy of this list before comparing, so
// the order here is free.
const QStringList PreferenceKeys = {
    QStringLiteral("CustomViewOpen"), QStringLiteral("Show Tips at Startup"), QStringLiteral("Use Sample Items"),
    QStringLiteral("ButtonText"),     QStringLiteral("BGColor"),              QStringLiteral("AutoRefresh"),
    QStringLiteral("CurrentEncode"),  QStringLiteral("RTLSupport"),           QStringLiteral("AuthorName"),
    QStringLiteral("AuthorURL"),      QStringLiteral("AuthorDescr"),          QStringLiteral("AuthorNotes")};

// Frame 0 is left out: the tests use it as the area that pages 1 to 5 are laid over.
QList<int> visiblePages(const frmApplProps& d) {
    QList<int> out;
    for (int i = 1; i < 6; ++i)
        if (d.mFrame[i]->isVisible()) out << i;
    return out;
}
// Searches below the top level too and matches the whole text; the result is null when no node
// fits.
QTreeWidgetItem* nodeByText(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

class PreferencesTest : public HelpDialogsTest {
protected:
    void SetUp() override {
        HelpDialogsTest::SetUp();
        Constants::DefaultPreviewBGColor = 0xFFFFFF;
        Constants::DefaultAutoRefresh = 1;
        Constants::DefaultCharset = QStringLiteral("_autodetect_all");
        Constants::DefaultAuthorName.clear();
        Constants::DefaultAuthorURL.clear();
        Constants::DefaultProjectDescription.clear();
        Constants::DefaultDesignNotes.clear();
        Constants::DefaultRTL = 0;
        frmMain::ShowButtonText = 1;
        // Two character sets in the main window's table.
        main->RedimEncodingTables(2);
        main->FillWebEncodingTable(1, QStringLiteral("_autodetect_all"));
        main->FillEncodingTable(1, QStringLiteral("Auto-Select"));
        main->FillWebEncodingTable(2, QStringLiteral("utf-8"));
        main->FillEncodingTable(2, QStringLiteral("Unicode (UTF-8)"));
        dialog = std::make_unique<frmApplProps>(main.get());
        dialog->show();
    }
    void TearDown() override {
        // The dialog has to go before the base class destroys the main window: as the window's
        // child it would be deleted there, and the unique_ptr would delete it again.
        dialog.reset();
        frmBrowserOptions::Unload();
        frmProperties::Unload();
        HelpDialogsTest::TearDown();
    }
    // Reads the file directly and not through Settings::Get, so that a key that was not written
    // can be told from one answered with a default.
    QStringList writtenKeys() const {
        QSettings s(user.SettingsFile(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("OrvantaPRO4"));
        s.beginGroup(QStringLiteral("Settings2"));
        return s.childKeys();
    }
    std::unique_ptr<frmApplProps> dialog;
};

TEST_F(PreferencesTest, OpensOnGeneralWithDefaultsExpandedAndOnePageShown) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Customize Orvanta"));
    EXPECT_EQ(dialog->tv1->currentItem()->text(0), QStringLiteral("General"));
    EXPECT_TRUE(nodeByText(dialog->tv1, QStringLiteral("Defaults"))->isExpanded());
    EXPECT_EQ(visiblePages(*dialog), QList<int>{1});
    for (int i = 1; i < 6; ++i) EXPECT_EQ(dialog->mFrame[i]->geometry(), dialog->mFrame[0]->geometry()) << i;
    // The button row lies under the page area, Apply at the right edge.
    EXPECT_GT(dialog->cmdApply->y(), dialog->mFrame[0]->geometry().bottom());
    // In Qt right() is x + width - 1, hence the + 1; the 8 is the margin. In a dialog 500 wide the
    // button's right() would be 491.
    EXPECT_EQ(dialog->cmdApply->geometry().right() + 1 + 8, dialog->width());
    EXPECT_LT(dialog->cmdOK->x(), dialog->cmdCancel->x());
}

TEST_F(PreferencesTest, EachPageShowsAloneAndHelpOpensItsTopic) {
    const std::pair<const char*, int> pages[] = {{"General", 3300},
                                                 {"Defaults", 3430},
                                                 {"Preview Panel Settings", 3410},
                                                 {"Project Info Settings", 3420},
                                                 {"RTL Languages Support", 3390}};
    int frame = 1;
    for (const auto& [caption, topic] : pages) {
        SCOPED_TRACE(caption);
        opened.clear();
        QTreeWidgetItem* item = nodeByText(dialog->tv1, QLatin1String(caption));
        ASSERT_NE(item, nullptr);
        dialog->tv1->setCurrentItem(item);
        // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and
        // not to the tree itself.
        QTest::mouseClick(dialog->tv1->viewport(), Qt::LeftButton, {}, dialog->tv1->visualItemRect(item).center());
        // The table is in frame order: General is expected on frame 1 and the last entry on frame
        // 5.
        EXPECT_EQ(visiblePages(*dialog), QList<int>{frame++});
        dialog->cmdHelp->click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].path().endsWith(QStringLiteral("/help/%1.html").arg(topic)));
        EXPECT_NE(HelpCommands::HelpWindowHandle, 0);
    }
}

TEST_F(PreferencesTest, TheDefaultsLinksShowTheirPages) {
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(dialog->lbl2tv[i], Qt::LeftButton);
        EXPECT_EQ(visiblePages(*dialog), QList<int>{3 + i});
    }
    EXPECT_EQ(dialog->tv1->currentItem()->text(0), QStringLiteral("RTL Languages Support"));
}

TEST_F(PreferencesTest, ApplySetsTheToolsMarksAndCancelWritesNothing) {
    main->mnuToolsShowTipOnStartup->setChecked(true);
    main->mnuUseSampleItems->setChecked(true);
    // The dialog copies the menu marks when it is built, so the one from SetUp is replaced after
    // the marks are set.
    dialog.reset(new frmApplProps(main.get()));
    EXPECT_TRUE(dialog->chk2->isChecked());
    EXPECT_TRUE(dialog->chk3->isChecked());
    dialog->chk2->setChecked(false);
    dialog->chk3->setChecked(false);
    dialog->cmdCancel->click();
    EXPECT_TRUE(main->mnuToolsShowTipOnStartup->isChecked());
    EXPECT_TRUE(writtenKeys().isEmpty()) << writtenKeys().join(u',').toStdString();

    dialog.reset(new frmApplProps(main.get()));
    dialog->chk2->setChecked(false);
    dialog->chk3->setChecked(false);
    dialog->cmdApply->click();
    EXPECT_FALSE(main->mnuToolsShowTipOnStartup->isChecked());
    EXPECT_FALSE(main->mnuUseSampleItems->isChecked());
    EXPECT_EQ(Constants::UseSampleItems, 0);
    EXPECT_EQ(Settings::Get(QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
    EXPECT_EQ(Settings::Get(QStringLiteral("Use Sample Items")), QStringLiteral("0"));
}

TEST_F(PreferencesTest, OkWithoutChangesRewritesEveryKeyWithItsValue) {
    main->mnuToolsShowTipOnStartup->setChecked(true);
    main->mnuUseSampleItems->setChecked(false);
    Constants::DefaultAuthorName = QStringLiteral("Ann");
    Constants::DefaultCharset = QStringLiteral("utf-8");
    dialog.reset(new frmApplProps(main.get()));
    dialog->show();
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->isVisible());
    QStringList keys = writtenKeys();
    keys.sort();
    QStringList expected = PreferenceKeys;
    expected.sort();
    EXPECT_EQ(keys, expected);
    const std::pair<const char*, const char*> values[] = {
        {"CustomViewOpen", "0"}, {"Show Tips at Startup", "1"}, {"Use Sample Items", "0"}, {"ButtonText", "1"},
        {"BGColor", "16777215"}, {"AutoRefresh", "1"}, {"CurrentEncode", "utf-8"}, {"RTLSupport", "0"},
        {"AuthorName", "Ann"},   {"AuthorURL", ""},    {"AuthorDescr", ""},       {"AuthorNotes", ""}};
    // The fallback text tells a key that is absent from one stored as empty, as three of the
    // author fields are here. 16777215 is 0xFFFFFF in decimal.
    for (const auto& [key, value] : values)
        EXPECT_EQ(Settings::Get(QLatin1String(key), QStringLiteral("<missing>")), QLatin1String(value)) << key;
}

TEST_F(PreferencesTest, NewDefaultsLeaveTheOpenProjectAlone) {
    // The project's own values differ from the defaults applied below, so a default that leaked
    // into the project would show.
    Constants::PreviewBGColor = 0x123456;
    Constants::ProjectCharset = QStringLiteral("_autodetect_all");
    Constants::AuthorName = QStringLiteral("Project author");
    Constants::ProjectRTL = 0;
    // Answers for the colour picker. It must be opened with the current swatch colour and without
    // a choice of none; the answer 0x00FF00 is saved later as decimal 65280.
    orvColorPicker::SetHandler([](const orvColorPicker& p) {
        EXPECT_FALSE(p.ShowNone);
        EXPECT_EQ(p.Color, 0xFFFFFF);
        return qint32(0x00FF00);
    });
    QTest::mouseClick(dialog->lbl2tv[0], Qt::LeftButton);
    ASSERT_TRUE(dialog->picColor->isVisible());
    // isHidden() looks at the button's own state, while isVisible() also needs its parents shown;
    // the button appears once the mouse moves over the swatch.
    EXPECT_TRUE(dialog->btnColor->isHidden());
    QTest::mouseMove(dialog->picColor, QPoint(3, 3));
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), dialog->picColor->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent directly to the swatch, with no button pressed, so the result doesn't depend on where
    // the real pointer is.
    QApplication::sendEvent(dialog->picColor, &move);
    EXPECT_TRUE(dialog->btnColor->isVisible());
    dialog->btnColor->click();
    EXPECT_TRUE(dialog->btnColor->isHidden());
    EXPECT_EQ(dialog->SwatchColor(), 0x00FF00);
    dialog->cmbEncode->setCurrentIndex(dialog->cmbEncode->findText(QStringLiteral("Unicode (UTF-8)")));
    dialog->txtAuthorName->setText(QStringLiteral("New author"));
    dialog->chkRTL->setChecked(true);
    dialog->cmdApply->click();
    EXPECT_EQ(Constants::DefaultPreviewBGColor, 0x00FF00);
    EXPECT_EQ(Constants::DefaultCharset, QStringLiteral("utf-8"));
    EXPECT_EQ(Constants::DefaultAuthorName, QStringLiteral("New author"));
    EXPECT_EQ(Constants::DefaultRTL, 1);
    EXPECT_EQ(Settings::Get(QStringLiteral("BGColor")), QString::number(0x00FF00));
    EXPECT_EQ(Constants::PreviewBGColor, 0x123456);
    EXPECT_EQ(Constants::ProjectCharset, QStringLiteral("_autodetect_all"));
    EXPECT_EQ(Constants::AuthorName, QStringLiteral("Project author"));
    EXPECT_EQ(Constants::ProjectRTL, 0);
}

TEST_F(PreferencesTest, ACancelledColourLeavesTheSwatch) {
    orvColorPicker::SetHandler([](const orvColorPicker&) { return qint32(-2); });
    // Called directly because the swatch's page isn't shown here; click() works on a hidden button
    // as well, provided it is enabled.
    dialog->picColor_MouseMove();
    dialog->btnColor->click();
    EXPECT_EQ(dialog->SwatchColor(), 0xFFFFFF);
}

TEST_F(PreferencesTest, AnEncodingThatMatchesNoDescriptionKeepsTheCharacterSet) {
    Constants::DefaultCharset = QStringLiteral("iso-8859-2");   // not in the table: nothing is selected
    dialog.reset(new frmApplProps(main.get()));
    EXPECT_EQ(dialog->cmbEncode->currentIndex(), -1);
    // With no entry selected Apply has no character set to take over, so the old one must be kept
    // and written back.
    dialog->cmdApply->click();
    EXPECT_EQ(Constants::DefaultCharset, QStringLiteral("iso-8859-2"));
    EXPECT_EQ(Settings::Get(QStringLiteral("CurrentEncode")), QStringLiteral("iso-8859-2"));
}

TEST_F(PreferencesTest, DescriptionAndNotesTakeAtMostAHundredCharacters) {
    for (QPlainTextEdit* box : {dialog->txtDescr, dialog->txtNotes}) {
        box->setFocus();
        QTest::keyClicks(box, QString(120, u'x'));
        EXPECT_EQ(box->toPlainText().size(), 100);
    }
}

TEST_F(PreferencesTest, ProjectPropertiesLinksOpenThePlainProjectProperties) {
    // frmProperties is a shared instance, so an action left from earlier is simulated here; the
    // link must have cleared it by the time the form is shown.
    frmProperties::Instance()->actionToDo = QStringLiteral("compile");
    QString action = QStringLiteral("<not shown>");
    // Runs in place of the modal form and reads the action at that moment. The start text of
    // action would remain if no form were shown.
    onModal = [&](QDialog& form) {
        action = static_cast<frmProperties&>(form).actionToDo;
        return int(QDialog::Rejected);
    };
    dialog->Label13_Click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmProperties")});
    EXPECT_EQ(action, QString());
}
