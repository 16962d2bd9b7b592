#pragma once
// What the header and footer editor does to the project: switching a group's
// header or footer on or off, and taking an edit of the header or footer
// item from its grid, each as one undo step, in the menu view on the current
// group and in the style view on the selected group style, the style
// preview's sample menu and every group that follows the style.
//
// The window's parts it reaches through the tree editor's hooks (the view
// shown, marking the project changed) and the undo history's (rebuilding the
// style preview), so it runs without the main window as well.
#include <QString>
#include <QtGlobal>
#include <memory>

class GroupRecord;
class ItemObj;

namespace HeaderFooterSteps {

// Grid rows of Has Header and Has Footer: in the main menu grid and in the
// submenu and group-style grids.
constexpr qint16 MenuHeaderRow = 18;
constexpr qint16 MenuFooterRow = 19;
constexpr qint16 GroupHeaderRow = 12;
constexpr qint16 GroupFooterRow = 13;

// True while the main window shows the menu tree (view tab 1).
bool MenuViewShown();
void SetIsDirty();
void CreateStylePreviewFile();
// The group of the current tree node; the group style selected in the style editor.
std::shared_ptr<GroupRecord> CurrentGroup();
std::shared_ptr<GroupRecord> SelectedGroupStyle();

// "Yes" (1) or "No" (0) for the header or the footer, one undo step.
void ApplyShowInMenu(bool header, quint8 value);
void ApplyShowInStyles(bool header, quint8 value);

// The grid committed a new value of the row of `edited` (the item it shows):
// the item reads the row and the change goes where it must, as one undo step
// captioned by the row's caption.
void ItemChangedInMenu(bool header, ItemObj& edited, qint16 row, const QString& rowCaption);
void ItemChangedInStyles(bool header, ItemObj& edited, qint16 row, const QString& rowCaption);
// The grid turned the customisation of the row on or off.
void ItemCustomisationChanged(bool header, ItemObj& edited, qint16 row, const QString& rowCaption);

} // namespace HeaderFooterSteps
