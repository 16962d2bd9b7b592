/*
 * Answers the grids' requests with the main window's menu actions and host calls, unless another
 * host has been put in its place. Two static stores carry the shared state: the pointer to the
 * substitute host and the table of grids by window handle. Both hold bare pointers and own
 * nothing, so a host must be taken out, and a grid forgotten, before it is destroyed.
 */
#include "grids/GridHost.h"

#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "editor/IStyleEditor.h"
#include "model/RecordColl.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"

#include <QAction>
#include <QHash>


namespace {

class MainWindowGridHost : public IGridHost {
public:
    void ShowRowPopup(bool customisationEntries) override {
        if (!MainActions::Find(QStringLiteral("mnuApplyPopup"))) return;
        QAction* entries[] = {MainActions::Find(QStringLiteral("mnuApplyPopup0")),
                              MainActions::Find(QStringLiteral("mnuApplyPopupRemove")),
                              MainActions::Find(QStringLiteral("mnuApplyPopupApplyCustom"))};
        if (!customisationEntries)
            for (QAction* a : entries) a->setVisible(false);
        // The entries come back when the popup closes.
        MainActions::ShowPopup(QStringLiteral("mnuApplyPopup"), [entries] {
            // The array is captured by copy, so it is still good if the popup closes after this
            // method has returned; showing entries that were not hidden changes nothing.
            for (QAction* a : entries) a->setVisible(true);
        });
    }
    void ShowTextPopup(bool copyCut, bool paste) override {
        if (!MainActions::Find(QStringLiteral("mnuTextPopup"))) return;
        MainActions::Find(QStringLiteral("mnuTextCopy"))->setEnabled(copyCut);
        MainActions::Find(QStringLiteral("mnuTextCut"))->setEnabled(copyCut);
        MainActions::Find(QStringLiteral("mnuTextPaste"))->setEnabled(paste);
        MainActions::ShowPopup(QStringLiteral("mnuTextPopup"));
    }
    void ShowStylePopup(const QString& changeCaption, bool pasteEnabled) override {
        if (!MainActions::Find(QStringLiteral("mnuStylePopup"))) return;
        ChangeCaption(MainActions::Find(QStringLiteral("mnuChangeStyle")), changeCaption);
        MainActions::Find(QStringLiteral("mnuPasteStyle"))->setEnabled(pasteEnabled);
        MainActions::ShowPopup(QStringLiteral("mnuStylePopup"));
    }
    void PassCustomisationToStyle() override { MainActions::Run(QStringLiteral("mnuApplyPopupApplyCustom")); }
    void SetIsDirty() override {
        // Without a main window host the flag is set directly, so the change is still recorded.
        if (MainHost())
            MainHost()->SetIsDirty();
        else
            Constants::IsDirty = true;
    }
    void CreatePreviewFile() override {
        if (MainHost()) MainHost()->CreatePreviewFile();
    }
    void ShowStyleEditor() override {
        if (MainHost()) MainHost()->SelectTab(2);
    }
    QString CurrentElementStyle() override {
        const QString key = Constants::CurrentNode;
        // The key may be empty or name an element that is not in the collection; Item is asked
        // only for a key that is there.
        if (key.isEmpty() || !Constants::ElementColl.Contains(key)) return QString();
        return Constants::ElementColl.Item(key)->GetMember(QStringLiteral("SelectedStyle")).toString();
    }
    QWidget* Owner() override { return MainWindowParent(); }
};

IGridHost*& chosen() {
    static IGridHost* host = nullptr;
    return host;
}

} // namespace

namespace GridHost {

// The choice is made at each call, so a reference kept by a caller does not follow a later Set.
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

// A handle registered twice keeps only the later grid.
void RegisterGrid(quintptr hwnd, IPropertyDialogTarget* grid) { grids().insert(hwnd, grid); }

void ForgetGrid(quintptr hwnd) { grids().remove(hwnd); }

// An unknown handle yields nullptr, the default value of a pointer, and adds no entry.
IPropertyDialogTarget* GridOf(quintptr hwnd) { return grids().value(hwnd); }

void EditAssignedStyle() {
    IGridHost& host = Current();
    host.ShowStyleEditor();
    // Twice, as the style list settles on the selection only the second time.
    for (int i = 0; i < 2; ++i) UndoFeature::StyleEditor().ClickListItem(host.CurrentElementStyle());
}

} // namespace GridHost
