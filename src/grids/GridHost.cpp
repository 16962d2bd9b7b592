#include "grids/GridHost.h"

#include "app/frmMain.h"
#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/UndoFeature.h"
#include "styles/IStyleEditor.h"
#include "model/RecordColl.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QHash>
#include <QMenu>


namespace {

class MainWindowGridHost : public IGridHost {
public:
    void ShowRowPopup(bool customisationEntries) override {
        if (!MainForm || !MainForm->mnuApplyPopup) return;
        QAction* entries[] = {MainForm->mnuApplyPopup0, MainForm->mnuApplyPopupRemove,
                              MainForm->mnuApplyPopupApplyCustom};
        if (!customisationEntries)
            for (QAction* a : entries) a->setVisible(false);
        auto restore = [entries] {
            for (QAction* a : entries) a->setVisible(true);
        };
        MainForm->ShowPopupMenu(MainForm->mnuApplyPopup);
        // A real popup stays open after the call: the entries come back when it closes.
        if (MainForm->mnuApplyPopup->isVisible())
            QObject::connect(MainForm->mnuApplyPopup, &QMenu::aboutToHide, MainForm->mnuApplyPopup, restore,
                             Qt::SingleShotConnection);
        else
            restore();
    }
    void ShowTextPopup(bool copyCut, bool paste) override {
        if (!MainForm || !MainForm->mnuTextPopup) return;
        MainForm->mnuTextCopy->setEnabled(copyCut);
        MainForm->mnuTextCut->setEnabled(copyCut);
        MainForm->mnuTextPaste->setEnabled(paste);
        MainForm->ShowPopupMenu(MainForm->mnuTextPopup);
    }
    void ShowStylePopup(const QString& changeCaption, bool pasteEnabled) override {
        if (!MainForm || !MainForm->mnuStylePopup) return;
        ChangeCaption(MainForm->mnuChangeStyle, changeCaption);
        MainForm->mnuPasteStyle->setEnabled(pasteEnabled);
        MainForm->ShowPopupMenu(MainForm->mnuStylePopup);
    }
    void PassCustomisationToStyle() override {
        if (MainForm) MainForm->mnuApplyPopupApplyCustom_Click();
    }
    void SetIsDirty() override {
        if (MainForm)
            MainForm->SetIsDirty();
        else
            Constants::IsDirty = true;
    }
    void CreatePreviewFile() override {
        if (MainForm) MainForm->CreatePreviewFile();
    }
    void ShowStyleEditor() override {
        if (MainForm) MainForm->TabStrip1->setSelectedTab(2);
    }
    QString CurrentElementStyle() override {
        const QString key = Constants::CurrentNode;
        if (key.isEmpty() || !Constants::ElementColl.Contains(key)) return QString();
        return Constants::ElementColl.Item(key)->GetMember(QStringLiteral("SelectedStyle")).toString();
    }
    QWidget* Owner() override { return MainForm; }
};

IGridHost*& chosen() {
    static IGridHost* host = nullptr;
    return host;
}

} // namespace

namespace GridHost {

IGridHost& Current() {
    static MainWindowGridHost mainWindow;
    return chosen() ? *chosen() : mainWindow;
}

void Set(IGridHost* host) { chosen() = host; }

namespace {
QHash<quintptr, IPropertyDialogTarget*>& grids() {
    static QHash<quintptr, IPropertyDialogTarget*> registered;
    return registered;
}
} // namespace

void RegisterGrid(quintptr hwnd, IPropertyDialogTarget* grid) { grids().insert(hwnd, grid); }

void ForgetGrid(quintptr hwnd) { grids().remove(hwnd); }

IPropertyDialogTarget* GridOf(quintptr hwnd) { return grids().value(hwnd); }

void EditAssignedStyle() {
    IGridHost& host = Current();
    host.ShowStyleEditor();
    // Twice, as the style list settles on the selection only the second time.
    for (int i = 0; i < 2; ++i) UndoFeature::StyleEditor().ClickListItem(host.CurrentElementStyle());
}

} // namespace GridHost
