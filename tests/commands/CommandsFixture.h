#pragma once
// The main window after its start, driven through its own commands: settings
// and user data of its own, message boxes, file choosers and modal windows
// answered by the test, the window shown so that the tree can have the focus.
#include "TestSupport.h"
#include "Waits.h"
#include "styles/gallery/GalleryWindow.h"

#include "base/Constants.h"
#include "toolkit/ModalForms.h"
#include "app/Module1.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "editor/EditCommands.h"
#include "editor/MenuEditor.h"
#include "editor/UndoFeature.h"
#include "model/RecordColl.h"
#include "platform/CommonDialog.h"
#include "styles/StyleCollection.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// One file chooser as the command set it up.
struct ChooserCall {
    CommonDialog::Mode Mode;
    QString Title;
    QString InitDir;
    QString FileName;
    QString Filter;
};

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::IsDirty = false;
        Constants::FPMode = false;
        Constants::CurrentNode.clear();
        Constants::ProjectFolder.clear();
        Constants::ProjectFileName.clear();
        ThemeGallery::StartupNewMenuDone = false;
        Module1::SetCommandArguments({});
        Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        ModalForms::SetHandler([this](QDialog& form) {
            modalForms << form.objectName();
            return int(QDialog::Rejected);
        });
        CommonDialog::SetHandler([this](const CommonDialog& d, CommonDialog::Mode mode) -> std::optional<QString> {
            choosers.append({mode, d.DialogTitle, d.InitDir, d.FileName, d.Filter});
            if (chosen.isEmpty()) return std::nullopt;
            const QString path = chosen.takeFirst();
            if (path.isEmpty()) return std::nullopt;
            return path;
        });
    }
    void TearDown() override {
        w.reset();
        ModalForms::SetHandler({});
        CommonDialog::SetHandler({});
        Constants::IsDirty = false;
    }

    // Starts the main window (its start-up runs File New) with or without sample items.
    void Start(bool sampleItems = false) {
        Settings::Save(QStringLiteral("Use Sample Items"), sampleItems ? QStringLiteral("1") : QStringLiteral("0"));
        w = std::make_unique<frmMain>();
        w->Load();
        w->show();
        ASSERT_TRUE(TestSupport::WaitExposed(w.get()));
        w->Form_Activate();
    }

    // ---- the tree
    MenuTree& Tree() const { return TreeEditor::tvTreeView(); }
    MenuTreeNode* Node(const QString& key) const { return Tree().Find(key); }
    // Keys of the tree in display order, children after their parent.
    QStringList Shape() const {
        QStringList out;
        std::function<void(const MenuTreeNode*)> walk = [&](const MenuTreeNode* n) {
            out << n->Key();
            for (const MenuTreeNode* c : n->ChildNodes()) walk(c);
        };
        for (const MenuTreeNode* root : Tree().Roots()) walk(root);
        return out;
    }
    QStringList ChildKeys(const QString& key) const {
        QStringList out;
        for (const MenuTreeNode* n : Node(key)->ChildNodes()) out << n->Key();
        return out;
    }
    static QStringList RecordKeys() {
        QStringList keys = Constants::ElementColl.Keys();
        keys.sort();
        return keys;
    }
    // Selects a node as a click does and gives the tree the focus.
    void Select(const QString& key) {
        w->SelectNode(key);
        w->tvTreeView->setFocus();
    }
    QString UndoCaption() const { return w->mnuEditUndo->text(); }
    QString RedoCaption() const { return w->mnuEditRedo->text(); }

    // ---- files
    QString Folder() const { return user.Folder(); }
    QString FolderPath(const QString& name) const { return user.Folder() + u'/' + name; }
    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    std::unique_ptr<frmMain> w;
    QStringList modalForms;
    QList<ChooserCall> choosers;
    // Answers of the file choosers in order; an empty path (or none left) cancels.
    QStringList chosen;
};
