// What the windows do around a menu build: the grid edit still open is ended
// first, the preview's Refresh lists the missing images, and a damaged
// library data file is told to the user by whichever window asked.
#include "PreviewFixture.h"

#include "base/Settings.h"
#include "compiler/CompileCommand.h"
#include "dialogs/frmMissingImages.h"
#include "editor/MenuEditor.h"
#include "model/ItemObj.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"
#include "styles/gallery/SampleMenu.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

namespace {

class WindowBuilds : public SampleMenuTest {
protected:
    void SetUp() override {
        SampleMenuTest::SetUp();
        ASSERT_TRUE(scratch.isValid());
    }
    // From now on modal windows are recorded and closed at once; `look` sees each first.
    void RecordModals(std::function<void(QDialog&)> look) {
        modalForms.clear();
        ModalForms::SetHandler([this, look](QDialog& form) {
            modalForms << form.objectName();
            if (look) look(form);
            return int(QDialog::Rejected);
        });
    }
    QString MenuPreviewScript() const { return Constants::UserDataFolder() + QStringLiteral("/preview/preview.js"); }
    ItemObj& Item(const QString& key) { return dynamic_cast<ItemObj&>(*Constants::ElementColl.Item(key)); }
    QString FirstItemKey() const {
        for (const QString& key : Constants::ElementColl.Keys())
            if (key.startsWith(u'I')) return key;
        return QString();
    }
    void ClickRefresh() {
        auto* refresh = w->orvBrowser1->findChild<orvButton*>(QStringLiteral("btnRefresh"));
        ASSERT_TRUE(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton);
    }

    QTemporaryDir scratch;
};

} // namespace

// Text typed into a cell of the item grid and not yet left is in what
// Compile writes and in what the preview's Refresh builds; the style and
// theme gallery previews end the edit too.
TEST_F(WindowBuilds, AValueStillBeingTypedReachesTheCompiledMenuAndThePreview) {
    Settings::Save(QStringLiteral("DontShowCompileWarningDialog2"), QStringLiteral("1"));
    const QString site = scratch.path() + QStringLiteral("/site");
    ASSERT_TRUE(QDir().mkpath(site));
    const struct {
        const char* what;
        const char* typed;
        std::function<QByteArray()> build;
    } cases[] = {{"Compile", "Typed for the site",
                  [&] {
                      Constants::SiteRootFolder = site + u'/';
                      QFile::remove(site + QStringLiteral("/menu.js"));
                      CompileCommand::mnuToolsCompileMenu_Click();
                      return readFile(site + QStringLiteral("/menu.js"));
                  }},
                 {"preview Refresh", "Typed for the preview",
                  [&] {
                      QFile::remove(MenuPreviewScript());
                      ClickRefresh();
                      return readFile(MenuPreviewScript());
                  }},
                 // Their sample menus show no item of the project.
                 {"style preview", "Typed before a style preview",
                  [&] {
                      w->CreateStylePreviewFile();
                      return QByteArray("Typed before a style preview");
                  }},
                 {"theme gallery preview", "Typed before a gallery preview", [] {
                      ThemeGallery::BuildSampleMenu();
                      ThemeGallery::WriteThemePreview(false);
                      return QByteArray("Typed before a gallery preview");
                  }}};
    Show();
    const QString key = FirstItemKey();
    ASSERT_FALSE(key.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TreeEditor::SelectNode(key);
        orvItemGrid* grid = w->prctlItem;
        ASSERT_TRUE(grid->isVisible());
        // The Text row's first state.
        const QPoint cell(FlexGrid::ToPixels(grid->Grid()->ColPos(1) + 60),
                          FlexGrid::ToPixels(grid->Grid()->RowPos(1) + grid->Grid()->RowHeight(1) / 2));
        QTest::mouseClick(grid->Grid()->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_TRUE(grid->EditorOpen());
        QTest::keyClicks(grid->TxtEntry(), QLatin1String(c.typed));
        ASSERT_NE(Item(key).ItemName1, QLatin1String(c.typed));

        const QByteArray built = c.build();
        EXPECT_TRUE(built.contains(c.typed)) << built.left(400).constData();
        EXPECT_EQ(Item(key).ItemName1, QLatin1String(c.typed));
    }
}

// The preview's Refresh lists the project's images that are missing, when
// the build has copied the others and before the new script is written; the
// check changes nothing in what is built.  A preview built on its own checks
// nothing.
TEST_F(WindowBuilds, RefreshListsTheMissingImagesAndBuildsTheSameMenu) {
    const QString there = scratch.path() + QStringLiteral("/arrow.gif");
    const QString gone = scratch.path() + QStringLiteral("/gone.gif");
    ASSERT_TRUE(QFile::copy(TestSupport::FixturePath(QStringLiteral("images/logo.gif")), there));
    Constants::ProjectImages.Add(there, false);
    Constants::ProjectImages.Add(gone, false);
    ItemObj& item = Item(FirstItemKey());
    item.LeftImage1(QStringLiteral("arrow.gif"));
    item.RightImage1(QStringLiteral("gone.gif"));

    RecordModals({});
    w->CreatePreviewFile();
    EXPECT_TRUE(modalForms.isEmpty());
    const QByteArray automatic = readFile(MenuPreviewScript());
    ASSERT_TRUE(automatic.contains("orvImagesColl=[\"arrow.gif\",")) << automatic.left(600).constData();

    const QString copied = Constants::UserDataFolder() + QStringLiteral("/preview/orvdata/arrow.gif");
    ASSERT_TRUE(QFile::remove(copied));
    QStringList listed;
    bool copiedBefore = false, scriptBefore = true;
    RecordModals([&](QDialog& form) {
        if (auto* notice = qobject_cast<frmMissingImages*>(&form))
            for (int i = 0; i < notice->List1->count(); ++i) listed << notice->List1->item(i)->text();
        copiedBefore = QFileInfo::exists(copied);
        scriptBefore = QFileInfo::exists(MenuPreviewScript());
    });
    ClickRefresh();
    EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmMissingImages")});
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].endsWith(QStringLiteral("gone.gif"))) << listed[0].toStdString();
    EXPECT_TRUE(copiedBefore);
    EXPECT_FALSE(scriptBefore);
    EXPECT_EQ(readFile(MenuPreviewScript()), automatic);
    EXPECT_FALSE(Constants::ManualPreviewRefresh);
}

// A library data file of another build stops the preview that asked for
// it, and that window shows the damaged-installation notice once.
TEST_F(WindowBuilds, EveryPreviewTellsOfADamagedLibraryDataFile) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    {
        QByteArray data;
        for (const qint32 build : {Constants::BuildNumber, Constants::BuildNumber + 1}) {
            char head[6];
            qToLittleEndian<qint32>(build, head);
            qToLittleEndian<quint16>(quint16(3), head + 4);
            data.append(head, 6).append("abc");
        }
        QFile f(program.path() + QStringLiteral("/orvlib.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
    RecordModals({});
    Constants::SetProgramFolderOverride(program.path());
    const auto back = qScopeGuard([] { Constants::SetProgramFolderOverride(QStringLiteral(ORV_PROGRAM_DIR)); });
    const struct {
        const char* what;
        std::function<QString()> build;  // the script file it writes
    } cases[] = {{"menu preview",
                  [&] {
                      w->CreatePreviewFile();
                      return MenuPreviewScript();
                  }},
                 {"style preview",
                  [&] {
                      w->CreateStylePreviewFile();
                      return Constants::UserDataFolder() + QStringLiteral("/Theme Gallery/stylepreview.js");
                  }},
                 {"theme gallery preview", [] {
                      ThemeGallery::BuildSampleMenu();
                      ThemeGallery::WriteThemePreview(false);
                      return ThemeGallery::PreviewFolder() + QStringLiteral("/stylepreview2.js");
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modalForms.clear();
        const QString script = c.build();
        EXPECT_EQ(modalForms, QStringList{QStringLiteral("frmCorrupted")});
        EXPECT_EQ(readFile(script), QByteArray("\r\n"));
    }
}
