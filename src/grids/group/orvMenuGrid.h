#pragma once
// The main menu's property grid: one value per row for the 26 properties of
// the main menu group (grid row = property row, 1 to 26; row 0 is hidden),
// names in column 1, values in column 2.  It shares the item grid's editor
// overlay, swatches, timers, style bar and host; what differs here is its
// own rows and kinds, one value column, the note picture of the header and
// footer rows, and a customise view shared with the submenu grid.
#include "grids/GridCellCommands.h"
#include "grids/MainGrids.h"

#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <map>
#include <memory>

class CellEditorOverlay;
class FlexGrid;
class GridTimers;
class QLabel;
class QPlainTextEdit;
class StyleBar;

class orvMenuGrid : public QWidget,
                    public IMenuGridControl,
                    public IGridTextCommands,
                    public IPropertyDialogTarget {
    Q_OBJECT
public:
    struct MenuPropertyRow {
        QString Name;
        int Kind = 0;
        QVariant Value;
        QVariant DisplayText;
        QVariant NoneValue;
        QVariant NoneCaption;
        qint16 Min = 0;
        qint16 Max = 0;
        QVariantList ListValues;
        QVariantList ListTexts;
        QString Help;
        float HelpID = 0;
        QString ExampleFile;
        bool IsStyle = false;
        bool MenuWide = false;
        bool Enabled = false;
    };
    struct GroupObj {
        int GroupId = 0;
        int RowStart = 0;
        int RowEnd = 0;
        bool GroupHidden = false;
        int ParentGroupId = 0;
        std::map<int, std::shared_ptr<GroupObj>> ChildGroups;
    };

    static constexpr int RowCount = 27;

    // The host's design data: "isStyleEditor", "AdvancedMode" (Boolean).
    explicit orvMenuGrid(const QString& name, QWidget* parent = nullptr, const QVariantMap& designData = {});
    ~orvMenuGrid() override;

    // ---- contract
    bool isStyleEditor() const override { return isStyleEditor_; }
    void setIsStyleEditor(bool on) { isStyleEditor_ = on; }
    bool AdvancedMode() const { return advancedMode_; }
    bool CustomizeViewOpen() const { return advancedMode_; }
    void setAdvancedMode(bool on);
    void RefreshPropertyValues() override;
    void RefreshPropertyValuesNew(qint16 row) override;
    void RefreshImagePropertyValues() override;
    void SetProperty(qint16 row, const QVariant& value) override;
    QVariant GetProperty(qint16 row) override;
    void LeaveCell() override;
    void GoFirst();
    void changeTitle();
    QString GetHelpLabel1() const { return helpLabel1_; }
    QString GetHelpLabel2() const { return helpLabel2_; }
    qint32 GetHelpID() const;
    QString GetExampleFileName() const;
    QString GetPropertyName() const;
    qint16 GetCurrentRow() const;
    bool GetIsStyle(qint16 row) const;
    bool GetCanApply(qint16 row) const;
    void SetEnabled(qint16 row, bool flag) override;
    bool GetEnabled(qint16 row) override;
    void SetStyle(const QString& styleName) override;
    void changeTxtEntry(const QString& text) override;
    quintptr hwnd() const { return reinterpret_cast<quintptr>(this); }
    void RemoveCutomization(bool silent = false);
    void EnableTimer3();
    void CopyText() override;
    void CutText() override;
    void PasteText() override;
    void OpenCustomizeView() override;
    void CheckPosition();

    // ---- the main window's frame
    QString Name() const override { return objectName(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    bool Visible() const override { return !isHidden(); }
    void WriteProperties(QVariantMap& bag) const;

    // Read access for the hosts and tests.
    FlexGrid* Grid() const { return grid_; }
    CellEditorOverlay* Editor() const { return ed_; }
    StyleBar* Bar() const { return bar_; }
    GridTimers* Timers() const { return timers_; }
    QPlainTextEdit* TxtEntry() const;
    QLabel* helpPic() const { return helpPic_; }
    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* PictBox2() const;
    QLabel* picGreen2() const;
    bool EditorOpen() const;
    bool CellEntered() const { return cellEntered_; }
    const MenuPropertyRow& Row(int row) const { return rows_.at(std::size_t(row)); }
    const GroupObj* RowGroup(int groupId) const;
    int NameColumnWidth() const { return nameColumnWidth_; }
    QString StyleName() const { return styleName_; }
    int PictBoxSide() const;
    // The value text of a stored value and the stored value of a text, by the row's rules.
    QString FormatFor(int row, const QVariant& value);
    QVariant ParseFor(int row, const QString& text);
    // Column widths (names, values) for a grid W twips wide with a bar of S twips.
    static std::pair<int, int> ColumnWidths(int W, int S, int nameWidth);
    void ArrangeGridColumns();
    void ToggleRowGroup(int groupId);

    // ---- handlers (public so that hosts and tests drive them as the user does)
    void btnButton_Click();
    void cmbList_Click();
    void btnCustom_Click();
    void btnCustomHide_Click();
    void btnEditStyle_Click();
    void butStyle_OnMouseDown();
    void btnHelp_Click();
    void helpPic_Click();
    void Grid_DblClick();
    void Grid_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Grid_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
    void Grid_Scroll();
    void picGreen2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void PictBox2_MouseDown();
    void PictBox2_MouseUp();
    void txtFrame2_MouseDown(Qt::MouseButton button);
    void txtFrame2_MouseUp();
    void txtFrame2_KeyUp(int key);

signals:
    void Change(qint16 row);
    void ChangeEnabled(qint16 row);
    void HelpPaneInfoChange();
    void ChangeStyle(const QVariant& value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Initialize();
    void ReadProperties(const QVariantMap& bag);
    void FillPropertyArray();
    void BuildRowGroups();
    void FormatPropertyValue(int row);
    void ParsePropertyValue(int row, const QString& text);
    void RedrawCell(int row);
    void DrawCellSwatch(const QVariant& colour);
    void DrawHoverSwatch(const QVariant& colour);
    QString swatchRoom() const;
    void ShowRowCustomisation(int row);
    void ShowStyleRows(bool showAll);
    void ApplyStyleRowVisibility();
    void HideStyleRows();
    void HideNonStyleRows();
    int NextCell(int row);
    void MoveToNextCell();
    void HighlightStyleButton();
    int GetGridScrollBarWidth() const;
    void Grid_EnterCell();
    void Grid_LeaveCell();
    void Grid_KeyDown(int key, Qt::KeyboardModifiers shift);
    void customiseToggle(bool customHideToFront);
    void placeStyleBar();
    void UserControl_Resize();
    MenuPropertyRow& rowAt(int row);
    const MenuPropertyRow& rowAt(int row) const;
    QPoint cellOrigin(int row, int col) const;

    std::array<MenuPropertyRow, RowCount> rows_;
    std::map<int, std::shared_ptr<GroupObj>> rowGroups_;
    QStringList effectNames_;
    QStringList directionNames_;
    bool isStyleEditor_ = false;
    bool advancedMode_ = false;
    bool refreshing_ = false;
    bool cellEntered_ = false;
    bool shiftDown_ = false;
    QString helpLabel1_;
    QString helpLabel2_;
    int savedRow_ = 0;
    int savedCol_ = 0;
    int nameColumnWidth_ = 0;
    QString styleName_;
    // The editor's text as the cell was entered: leaving it untouched stores nothing.
    QString enteredText_;

    FlexGrid* grid_;
    CellEditorOverlay* ed_;
    StyleBar* bar_;
    GridTimers* timers_;
    QLabel* helpPic_;
    QLabel* lblTitle_;
};
