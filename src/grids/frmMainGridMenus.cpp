// The main window's row menu of the property grids and the two commands the
// grids run on it directly: passing a row's customisation to the assigned
// style, and switching an element between the two permanent styles of its kind.
#include "app/frmMain.h"
#include "base/Constants.h"
#include "editor/UndoFeature.h"
#include "grids/item/orvItemGrid.h"
#include "model/RecordColl.h"
#include "model/RecordObj.h"
#include "styles/StyleCollection.h"

#include <QAction>
#include <QMenu>

namespace {
const QString kSelectedStyle = QStringLiteral("SelectedStyle");

// Null when no node is current or its key is not in the collection, so callers must test the
// result before using it.
RecordPtr currentElement() {
    const QString key = Constants::CurrentNode;
    if (key.isEmpty() || !Constants::ElementColl.Contains(key)) return nullptr;
    return Constants::ElementColl.Item(key);
}
} // namespace

// Builds the row menu from nothing but only adds an entry to the style popup, so mnuStylePopup and
// mnuPasteStyle must exist before this runs.
void frmMain::CreateGridMenus() {
    auto named = [](QAction* a, const char* name) {
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuApplyPopup = new QMenu(this);
    mnuApplyPopup->setObjectName(QStringLiteral("mnuApplyPopup"));
    mnuApplyPopupPick = named(mnuApplyPopup->addAction(QStringLiteral("Pick <Header Text> Value")), "mnuApplyPopupPick");
    mnuApplyPopupValue =
        named(mnuApplyPopup->addAction(QStringLiteral("Apply Picked <Header Text> Value")), "mnuApplyPopupValue");
    mnuApplyPopup0 = named(mnuApplyPopup->addSeparator(), "mnuApplyPopup0");
    mnuApplyPopupRemove = named(mnuApplyPopup->addAction(QStringLiteral("Remove Customization of Assigned Style")),
                                "mnuApplyPopupRemove");
    mnuApplyPopupApplyCustom = named(mnuApplyPopup->addAction(QStringLiteral("Pass Customization to Assigned Style ")),
                                     "mnuApplyPopupApplyCustom");
    // Picking and applying one row's value are not offered yet.
    mnuApplyPopupPick->setEnabled(false);
    mnuApplyPopupValue->setEnabled(false);
    connect(mnuApplyPopupRemove, &QAction::triggered, this, &frmMain::mnuApplyPopupRemove_Click);
    connect(mnuApplyPopupApplyCustom, &QAction::triggered, this, &frmMain::mnuApplyPopupApplyCustom_Click);

    mnuChangeStyle = named(new QAction(QStringLiteral("Change to \"Sub Items Style\""), mnuStylePopup), "mnuChangeStyle");
    // insertAction places the entry directly before the paste entry.
    mnuStylePopup->insertAction(mnuPasteStyle, mnuChangeStyle);
    connect(mnuChangeStyle, &QAction::triggered, this, &frmMain::mnuChangeStyle_Click);
}

void frmMain::mnuApplyPopupRemove_Click() {
    if (Constants::CurrentNode.startsWith(u'I')) prctlItem->RemoveCutomization();
}

// Copies the current row's value from the element into its assigned style, so other elements that
// use the style are affected too. The style is saved on both sides of the copy, which makes the
// change one undo step, and the item grid then drops its customisation as the remove command does.
void frmMain::mnuApplyPopupApplyCustom_Click() {
    namespace U = UndoFeature;
    const RecordPtr element = currentElement();
    // Only an item's rows are passed on until the group grids offer it too.
    if (!element || !Constants::CurrentNode.startsWith(u'I')) return;
    const qint16 row = prctlItem->GetCurrentRow();
    const QString styleName = element->GetMember(kSelectedStyle).toString();
    // Tested before the step is opened, so a missing row or an unknown style leaves no empty step
    // on the undo list.
    if (row < 0 || !StyleEditorFrame::MyStylesColl().Contains(styleName)) return;
    U::OpenStep(U::Kind::StylesAndElements, QStringLiteral("Undo Apply Customization to Assigned Style"));
    // Has to come before the copy, because undo needs the style's old value; the redo state is
    // taken after it.
    U::SaveStyleForUndo(styleName, QStringLiteral("I"), true);
    element->CopyValueTo(*StyleEditorFrame::MyStylesColl().Item(styleName), row);
    U::SaveStyleForRedo(styleName, QStringLiteral("I"));
    prctlItem->RemoveCutomization();
}

// Switches the current item or group to the other permanent style of its kind. Undo keeps the
// whole element, not just the style name.
void frmMain::mnuChangeStyle_Click() {
    namespace U = UndoFeature;
    const RecordPtr element = currentElement();
    if (!element) return;
    // Values still open in an editor are written before the style is read and the undo state is
    // saved, so they are not mixed into this step.
    CommitPropertyEdits();
    const QString key = Constants::CurrentNode;
    const QString style = element->GetMember(kSelectedStyle).toString();
    QString other;
    // Any style but the main one leads back to the main one: an item with "Main Items Style" gets
    // "Sub Items Style", while "Sub Items Style" or a style of the user's own gives "Main Items
    // Style". Groups follow the same rule with their pair.
    if (key.startsWith(u'I'))
        other = style == QLatin1String("Main Items Style") ? QStringLiteral("Sub Items Style")
                                                            : QStringLiteral("Main Items Style");
    else if (key.startsWith(u'M'))
        other = style == QLatin1String("Main Group Style") ? QStringLiteral("Sub Groups Style")
                                                            : QStringLiteral("Main Group Style");
    else
        return;
    // Nodes of other kinds have returned by now, so they open no step.
    U::OpenStep(U::Kind::ElementValues, QStringLiteral("Undo Assign Style"));
    U::SaveObjectForUndo(key);
    element->SetMember(kSelectedStyle, other);
    element->PutValuesToPropertyControl();
    // Taken only after the new style name is in the element, or redo would bring back the old one.
    U::SaveObjectForRedo(key);
    SetIsDirty();
}
