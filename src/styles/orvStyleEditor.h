#pragma once
// The style editor on the main window's style tab (frmMain::StyleEditorFrame):
// on the left the list of permanent styles under "Available Styles", to the
// right the group-style grid "prctlGroupStyle" and the item-style grid
// "prctlItemStyle" on top of each other (the selected style's kind in front),
// each with a title strip naming the style it shows.  The styles themselves
// live in the style store (namespace StyleEditorFrame); the control shows
// them, carries a style edit to the elements that use the style, renames
// custom styles and sets the main window's commands while its tab is shown.
// Placing it makes it the store's view and UndoFeature's style editor.
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"

#include <QWidget>
#include <memory>

class IStyleGridAccess;
class QLabel;
class QListWidget;
class QListWidgetItem;
class orvItemGrid;

class orvStyleEditor : public QWidget, public IStyleEditor, public StyleEditorFrame::IStyleEditorView {
    Q_OBJECT
public:
    explicit orvStyleEditor(QWidget* parent = nullptr);
    ~orvStyleEditor() override;

    // ---- public members (the store's are in namespace StyleEditorFrame)
    quintptr hwndG() const;
    quintptr hwndI() const;
    void LeaveCells() override;
    int GetCurrentRow() override;
    void EnableDisableMenuItems() override;
    void RefreshValuesOfStyleColl();

    // ---- IStyleEditor
    RecordColl& MyStylesColl() override;
    int SelectedType() const override;
    void ClickListItem(const QString& styleName) override;
    void ClickNextAvailableListItem(const QString& letter) override;
    void DeleteStyleDirect(const QString& styleName) override;
    void AddCustomGroupStyle(const QString& styleName) override;
    void AddCustomItemStyle(const QString& styleName) override;
    void ChangeLViewText(const QString& oldName, const QString& newName) override;

    // ---- the store's view
    void ListsChanged() override;
    void ItemClick(int listIndex, const QString& name) override;
    void FocusList(int listIndex) override;
    void UpdateStyleTitles() override;

    // ---- handlers of the lists and the grids (public so that tests drive
    // them as the user does; list 1, the custom list, is never shown)
    void LView_ItemClick(int index, const QString& name);
    // Renames the selected custom style to newString; cancel tells the list
    // to keep the old label.
    void LView_AfterLabelEdit(int index, bool& cancel, QString& newString);
    void LView_KeyDown(int index, int keyCode, int shift);
    void LView_MouseUp(int index, Qt::MouseButton button);
    void prctlGroupStyle_Change(qint16 row);
    void prctlItemStyle_Change(qint16 row);
    void prctlGroupStyle_GotFocus();
    void prctlItemStyle_GotFocus();
    void prctlGroupStyle_HelpPaneInfoChange();
    void prctlItemStyle_HelpPaneInfoChange();
    // F2 in the custom list: edits the label of its selected entry.
    void BeginCustomStyleRename();

    // ---- child controls
    QLabel* Label1;
    QListWidget* LView0;  // the permanent list
    QWidget* prctlGroupStyle;
    orvItemGrid* prctlItemStyle;
    QWidget* picTitleLostGroup;
    QWidget* picTitleLostItem;
    QLabel* lblGroup;
    QLabel* lblItem;
    IStyleGridAccess& GroupGrid() const { return *groupAccess_; }
    IStyleGridAccess& ItemGrid() const { return *itemAccess_; }
    // The widget in front of the two grids.
    QWidget* FrontGrid() const;
    // The permanent list paints the selection band (it holds the current style).
    bool BandShown() const { return bandShown_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private slots:
    // The group-style grid's events, connected by name.
    void groupGridChange(qint16 row) { prctlGroupStyle_Change(row); }
    void groupGridHelp() { prctlGroupStyle_HelpPaneInfoChange(); }

private:
    void HighlightListSelection(int list, bool plain);
    void bringToFront(bool itemStyle);
    void fillPermanentList();
    void helpPaneInfoChange(bool itemGrid);
    void styleValueChanged(bool itemGrid, qint16 row);

    std::unique_ptr<IStyleGridAccess> groupAccess_;
    std::unique_ptr<IStyleGridAccess> itemAccess_;
    bool filling_ = false;
    bool bandShown_ = false;
};

namespace StyleNames {
// Counters of new custom group and item style names.
extern int NewGroupStyleCount;
extern int NewItemStyleCount;
} // namespace StyleNames
