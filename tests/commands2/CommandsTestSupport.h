#pragma once
// The main window as after its start, with the tree editor's fixture (fake
// grids, the permanent styles, a small menu made by the workers) under it,
// modal windows recorded instead of shown, message boxes recorded, the
// file chooser answered from a queue, and a scratch folder.
#include "../editor/EditorTestSupport.h"

#include "base/Constants.h"
#include "toolkit/ModalForms.h"
#include "app/Module1.h"
#include "base/StandInCalls.h"
#include "app/frmMain.h"
#include "platform/CommonDialog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

class CommandsTest : public EditorTest {
protected:
    TestSupport::IsolatedUserState user;
    std::unique_ptr<frmMain> w;
    QTemporaryDir dir;
    // Object names of the modal windows shown, in order.
    QStringList modalForms;
    // Runs on each modal window before it is closed (a test may read it).
    std::function<void(QDialog&)> onModal;
    // Answers of the file chooser: a path, or nullopt for Cancel.
    QList<std::optional<QString>> chooserAnswers;
    QStringList chooserTitles;

    void SetUp() override {
        Module1::SetCommandArguments({});
        ModalForms::SetHandler([this](QDialog& form) {
            modalForms << form.objectName();
            if (onModal) onModal(form);
            return int(QDialog::Rejected);
        });
        CommonDialog::SetHandler([this](const CommonDialog& d, CommonDialog::Mode) -> std::optional<QString> {
            chooserTitles << d.DialogTitle;
            return chooserAnswers.isEmpty() ? std::nullopt : chooserAnswers.takeFirst();
        });
        w = std::make_unique<frmMain>();
        w->Load();
        w->Form_Activate();
        // The project the commands work on: the editor's sample menu.
        EditorTest::SetUp();
        BuildSample();
        Constants::IsDirty = false;
        StandInCalls::Clear();
        modalForms.clear();  // the start's welcome dialog
    }
    void TearDown() override {
        w.reset();
        ModalForms::SetHandler({});
        CommonDialog::SetHandler({});
        StandInCalls::Clear();
        EditorTest::TearDown();
    }

    QString Path(const QString& name) const { return dir.path() + u'/' + name; }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
