#include "grids/GridHost.h"

#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/UndoCommands.h"
#include "editor/IStyleEditor.h"
#include "model/RecordColl.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QHash>
#include <QMenu>


namespace {

class MainWindowGridHost : public IGridHost {
public:
    void ShowRowPopup(bool customisationEntries) override {
        if (!MainHost() || !MainHost()->mnuApplyPopup) return;
        QAction* entries[] = {MainHost()->mnuApplyPopup0, MainHost()->mnuApplyPopupRemove,
                              MainHost()->mnuApplyPopupApplyCustom};
        if (!customisationEntries)
            for (QAction* a : entries) a->setVisible(false);
        auto restore = [entries] {
            for (QAction* a : entries) a->setVisible(true);
        };
        MainHost()->ShowPopupMenu(MainHost()->mnuApplyPopup);
        // A real popup stays open after the call: the entries come back when it closes.
        if (MainHost()->mnuApplyPopup->isVisible())
            QObject::connect(MainHost()->mnuApplyPopup, &QMenu::aboutToHide, MainHost()->mnuApplyPopup, restore,
                             Qt::SingleShotConnection);
        else
            restore();
    }
    void ShowTextPopup(bool copyCut, bool paste) override {
        if (!MainHost() || !MainHost()->mnuTextPopup) return;
        MainHost()->mnuTextCopy->setEnabled(copyCut);
        MainHost()->mnuTextCut->setEnabled(copyCut);
        MainHost()->mnuTextPaste->setEnabled(paste);
        MainHost()->ShowPopupMenu(MainHost()->mnuTextPopup);
    }
    void ShowStylePopup(const QString& changeCaption, bool pasteEnabled) override {
        if (!MainHost() || !MainHost()->mnuStylePopup) return;
        ChangeCaption(MainHost()->mnuChangeStyle, changeCaption);
        MainHost()->mnuPasteStyle->setEnabled(pasteEnabled);
        MainHost()->ShowPopupMenu(MainHost()->mnuStylePopup);
    }
    void PassCustomisationToStyle() override {
        if (MainHost()) MainHost()->mnuApplyPopupApplyCustom_Click();
    }
    void SetIsDirty() override {
        if (MainHost())
            MainHost()->SetIsDirty();
        else
            Constants::IsDirty = true;
    }
    void CreatePreviewFile() override {
        if (MainHost()) MainHost()->CreatePreviewFile();
    }
    void ShowStyleEditor() override {
        if (MainHost()) MainHost()->TabStrip1->setSelectedTab(2);
    }
    QString CurrentElementStyle() override {
        const QString key = Constants::CurrentNode;
        if (key.isEmpty() || !Constants::ElementColl.Contains(key)) return QString();
        return Constants::ElementColl.Item(key)->GetMember(QStringLiteral("SelectedStyle")).toString();
    }
    QWidget* Owner() override { return MainHost(); }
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
