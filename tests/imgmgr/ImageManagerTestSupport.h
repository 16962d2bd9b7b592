/*
 * Gives each test a new picker form over an empty image collection, and reroutes its wait windows
 * and dirty marking to the fixture. A test makes files with Png or Gif, registers them with
 * AddImages, sets links with Set, calls Open, and then reads rows through Links and Selected. The
 * image collection is a global that outlives a test, so it is emptied both before and after.
 */
#pragma once
// The image manager over the main window's test fixture: wait windows run
// their task, and small image files are made in the scratch folder.
#include "../commands2/CommandsTestSupport.h"

#include "editor/MenuEditor.h"
#include "editor/UndoFeature.h"
#include "images/frmImageManager.h"
#include "model/GroupRecord.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "platform/PictureBox.h"
#include "toolkit/ProjectFileHost.h"
#include "projectfile/ProjectFile.h"
#include "publish/frmWait.h"
#include "styles/StyleCollection.h"
#include "toolkit/PropertyValue.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

using Constants::ProjectImages;
using Constants::PropertyValue;

class ImageManagerTest : public CommandsTest {
protected:
    // Borrowed from frmImageManager, which creates and unloads the instance; the pointer must not
    // be used after Unload.
    frmImageManager* m = nullptr;
    QStringList waitTexts;  // what each wait window said
    int previewsMarked = 0;

    void SetUp() override {
        CommandsTest::SetUp();
        // Drops a form left over from elsewhere, so that Instance below starts with a new one.
        frmImageManager::Unload();
        ProjectImages = ImagesObj();
        onModal = [this](QDialog& form) {
            if (auto* wait = qobject_cast<frmWait*>(&form)) {
                waitTexts << wait->Label1->text();
                // The waiting work is done by the task, so it must run here or the loading would
                // not happen.
                wait->RunTask();
            }
        };
        TreeEditor::SetIsDirtyHandler = [this] {
            ++previewsMarked;
            Constants::IsDirty = true;
        };
        m = frmImageManager::Instance();
    }
    void TearDown() override {
        // The form goes first, while its handlers are still in place. They are then cleared
        // because tests install lambdas that refer to their own locals.
        frmImageManager::Unload();
        frmImageManager::SetPopupHandler({});
        CommonDialog::SetListHandler({});
        APIsConstants::SetShellOpenHandler({});
        ProjectImages = ImagesObj();
        CommandsTest::TearDown();
    }

    // A PNG of that many pixels in the scratch folder.
    QString Png(const QString& name, int w, int h, QRgb colour = qRgb(10, 200, 30)) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(name);
        image.save(path, "PNG");
        return path;
    }
    // A GIF header of that size (enough for the header reader).
    QString Gif(const QString& name, int w = 16, int h = 8) {
        QByteArray bytes("GIF89a");
        // Width and height are two bytes each, low byte first: 16 becomes 10 00 and 300 would
        // become 2C 01 in hex. There is no picture data, so tests that look at pixels use Png.
        for (int v : {w, h}) bytes.append(char(v & 0xFF)).append(char(v >> 8));
        bytes.append(QByteArray(20, '\0'));
        WriteFile(Path(name), bytes);
        return Path(name);
    }
    // The paths need not exist; adding one without a file is how tests get a missing image.
    void AddImages(const QStringList& paths) {
        for (const QString& p : paths) ProjectImages.Add(p, false);
    }
    // The value, mode and caption are set first because InitializeForm builds the controls from
    // them.
    void Open(int mode, const QString& caption, const QString& value) {
        PropertyValue = value;
        m->TypeOfImage = mode;
        m->setWindowTitle(caption);
        m->InitializeForm();
    }
    QString Links(const QString& name) {
        QTreeWidgetItem* row = m->Row(name);
        return row ? row->text(frmImageManager::colLinks) : QStringLiteral("<no row>");
    }
    QString Selected() {
        QTreeWidgetItem* row = m->LView->currentItem();
        // A row can be current without being selected, so both are required.
        return row && row->isSelected() ? row->text(0) : QString();
    }
    static RecordObj& Rec(const QString& key) { return *Constants::ElementColl.Item(key); }
    // The cast throws std::bad_cast when the record is not a group.
    static RecordObj& Header(RecordObj& group) { return dynamic_cast<GroupRecord&>(group).HeaderItem(); }
    static RecordObj& Footer(RecordObj& group) { return dynamic_cast<GroupRecord&>(group).FooterItem(); }
    static QString Get(RecordObj& r, const char* member) { return r.GetMember(QLatin1String(member)).toString(); }
    static void Set(RecordObj& r, const char* member, const char* value) {
        r.SetMember(QLatin1String(member), QLatin1String(value));
    }
};
