#pragma once
// The item property grid: one row per property of a menu item (26 rows) and
// one value column per mouse state (1 Normal, 3 Mouse Over, 5 Mouse Click;
// columns 2 and 4 carry the copy arrows).  The model fills it with
// SetProperty / SetEnabled / SetStyle and a refresh, and reads an edited row
// back after the grid raised Change or ChangeEnabled.
//
// Three hosts place it: the main window (neither design flag), the style
// editor (isStyleEditor) and the header-and-footer window (isStyleEditor and
// isHeaderFooter, with UseEnabledFeature set by the window).
#include "grids/GridCellCommands.h"
#include "grids/GridDialogPort.h"
#include "editor/MainGrids.h"

#include <QPixmap>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>

class CellEditorOverlay;
class FlexGrid;
class GridTimers;
class QLabel;
class QPlainTextEdit;
class StyleBar;
class orvButton;

class orvItemGrid : public QWidget,
                    public IItemGridControl,
                    public IGridTextCommands,
                    public IPropertyDialogTarget {
    Q_OBJECT
public:
    // One property row.  Value, DisplayText and Help are indexed by state
    // column 1..5 (entry 0 unused).
    struct PropertyRow {
        QString Name;
        int Kind = 0;
        std::array<QVariant, 6> Value;
        std::array<QVariant, 6> DisplayText;
        QVariant NoneValue;
        QVariant NoneCaption;
        QVariantList ListValues;
        QVariantList ListTexts;
        std::array<QString, 6> Help;
        float HelpID = 0;
        QString ExampleFile;
        int OnlyState = 0;
        bool IsStyle = false;
        bool Enabled = false;
    };
    // A collapsible block of grid rows.
    struct GroupObj {
        int GroupId = 0;
        int RowStart = 0;
        int RowEnd = 0;
        bool GroupHidden = false;
        int ParentGroupId = 0;
        std::map<int, std::shared_ptr<GroupObj>> ChildGroups;
    };

    static constexpr int RowCount = 26;

    // The host's design data: "isStyleEditor" and "isHeaderFooter" (Boolean).
    explicit orvItemGrid(const QString& name, QWidget* parent = nullptr, const QVariantMap& designData = {});
    ~orvItemGrid() override;

    // Where the font row's installed fonts come from (QFontDatabase by default).
    using FontSource = std::function<QStringList()>;
    static void SetFontSource(FontSource source);

    // ---- contract
    bool isStyleEditor() const override { return isStyleEditor_; }
    void setIsStyleEditor(bool on);
    bool isHeaderFooter() const override { return isHeaderFooter_; }
    void setIsHeaderFooter(bool on);
    bool AdvancedMode() const { return advancedMode_; }
    void setAdvancedMode(bool on);
    bool UseEnabledFeature = false;

    void btnButton_Click();
    void changeTxtEntry(const QString& text) override;
    void AcceptDialogValue() override;
    void CancelDialogValue() override;
    quint64 DialogCell() const override { return cellEntered_ ? cellOpenings_ : 0; }
    void RefreshPropertyValues() override;
    void RefreshPropertyValuesNew(qint16 row) override;
    void RefreshImagePropertyValues() override;
    void SetProperty(qint16 row, quint8 state, const QVariant& value) override;
    QVariant GetProperty(qint16 row, qint16 state) override;
    void SetEnabled(qint16 row, bool flag) override;
    bool GetEnabled(qint16 row) override;
    void LeaveCell() override;
    void EnterCell();
    void GoFirst();
    QString GetHelpLabel1() const { return helpLabel1_; }
    QString GetHelpLabel2() const { return helpLabel2_; }
    qint32 GetHelpID() const;
    QString GetExampleFileName() const;
    QString GetPropertyName() const;
    qint16 GetCurrentRow() const;
    bool GetIsStyle(qint16 row) const;
    QString GetTxtEntry() const;
    void SetStyle(const QString& styleName) override;
    void EnableControl();
    void DisableControl();
    void ChangeGridLabels(const QString& kind);
    quintptr hwnd() const { return reinterpret_cast<quintptr>(this); }
    // The windows behind the "..." buttons; a grid given none opens none.
    void SetDialogPort(GridDialogPort* port) { dialogs_ = port ? port : &GridDialogPort::None(); }
    GridDialogPort& DialogPort() const { return *dialogs_; }
    // Row captions keyed by row number ("0".."25"); "Advanced..." as "XXX".
    QList<QPair<QString, QString>> getPropertyArrayName() const;
    void RemoveCutomization(bool silent = false);
    void EnableTimer3();
    void CopyText() override;
    void CutText() override;
    void PasteText() override;
    void OpenCustomizeView() override;
    void CheckSeparator();
    // Folds or unfolds a row block by its heading's grid row (4 "Advanced...",
    // 10 the style rows).
    void ToggleRowGroup(int groupId);

    // ---- the main window's frame
    QString Name() const override { return objectName(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    bool Visible() const override { return !isHidden(); }
    bool CustomizeViewOpen() const { return advancedMode_; }

    // Design data as the host saves it ("AdvancedMode" is never written).
    void WriteProperties(QVariantMap& bag) const;

    // Widths of the six columns for a grid W twips wide with a vertical bar
    // of S twips, copy-arrow columns of B twips and a name column that needs
    // at most nameWidth twips.
    static std::array<int, 6> ColumnWidths(int W, int S, int B, int nameWidth);

    // Read access for the hosts and tests.
    FlexGrid* Grid() const { return grid_; }
    QPlainTextEdit* TxtEntry() const;
    CellEditorOverlay* Editor() const { return ed_; }
    StyleBar* Bar() const { return bar_; }
    GridTimers* Timers() const { return timers_; }
    bool EditorOpen() const;
    bool CellEntered() const { return cellEntered_; }
    const PropertyRow& Row(int row) const { return rows_.at(std::size_t(row)); }
    const GroupObj* RowGroup(int groupId) const;
    int NameColumnWidth() const { return nameColumnWidth_; }
    QString StyleName() const { return styleName_; }
    orvButton* butStyle() const;
    orvButton* btnReplicate() const;
    QLabel* btnHelp() const;
    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* picGreen2() const;
    QLabel* PictBox2() const;
    // The sample picture box's side (twips): the minimum row height + 20.
    int PictBoxSide() const;
    // Lays the grid and its columns out again (as a resize does).
    void ArrangeGridColumns();

    // ---- handlers of the control's own parts (public so that hosts and
    // tests can drive them as the user does)
    void cmbList_Click();
    void lstAlign_Click();
    void btnReplicate_Click();
    void btnURL_Click();
    void btnHelp_Click();
    void btnCustom_Click();
    void btnCustomHide_Click();
    void btnEditStyle_Click();
    void butStyle_MouseDown();
    void Grid_DblClick();
    void Grid_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Grid_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
    void Grid_Scroll();
    void picGreen2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void PictBox2_MouseDown();
    void PictBox2_MouseUp();
    void txtEntry_MouseDown(Qt::MouseButton button);
    void txtEntry_MouseUp();
    void txtFrame2_DblClick();
    void txtFrame2_KeyUp(int key);
    void txtFrame2_MouseDown(Qt::MouseButton button);
    void txtFrame2_MouseUp();

signals:
    void Change(qint16 row);
    void ChangeEnabled(qint16 row);
    void HelpPaneInfoChange();
    void ChangeStyle(const QVariant& value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    friend struct GridWiring;

private:
    // Commits a text a dialog left waiting in the editor, rebuilds the preview
    // and opens the editor on the cell again.
    void commitWaitingText();
    // Creation.
    void Initialize();
    void ReadProperties(const QVariantMap& bag);
    void FillPropertyArray();
    void BuildRowGroups();
    void measureCaption(const QString& caption);
    // Values (display texts, parsing, cell pictures).
    void FormatPropertyValue(int row, int col);
    void ParsePropertyValue(int row, int col, QString& text);
    void RedrawCell(int row, int col);
    void DrawCellSwatch(const QVariant& colour);
    void DrawHoverSwatch(const QVariant& colour);
    // The enlarged sample over the colour or border cell (r, c); false when
    // the cell has none to show.
    bool showHoverSample(int r, int c);
    void refreshHoverSample();
    QString colourPad() const;
    // Showing rows.
    void repaintRow(int gridRow);
    void ShowRowCustomisation(int row);
    void ShowStyleRows(bool showAll);
    void ApplyStyleRowVisibility();
    void HideNonStyleRows();
    // Navigation.
    void MoveToNextCell();
    int NextCell(int row, int col);
    void HighlightStyleButton();
    int GetGridScrollBarWidth() const;
    // The in-place editor.
    void Grid_EnterCell();
    void Grid_LeaveCell();
    void Grid_KeyDown(int key, Qt::KeyboardModifiers shift);
    void placeStyleBar();
    void UserControl_Resize();
    // F1: the entered row's help topic.
    void ShowRowHelp();
    // The "..." editors of the row kinds.
    void colourProtocol(int row, int kind);
    void listProtocol(int kind);
    void imageProtocol(int row);
    void linkProtocol();
    // The row menu at the cell under the mouse (right button).
    void rowMenu(int mouseRow, int mouseCol);
    // Pixels of a grid position in the control.
    QPoint cellOrigin(int row, int col) const;
    bool isPropertyRow(int gridRow) const { return gridRow >= 1 && gridRow <= RowCount; }
    PropertyRow& rowAt(int row);
    bool customisationOffered() const { return UseEnabledFeature || !isStyleEditor_; }

    std::array<PropertyRow, RowCount> rows_;
    std::map<int, std::shared_ptr<GroupObj>> rowGroups_;
    bool isStyleEditor_ = false;
    bool isHeaderFooter_ = false;
    bool advancedMode_ = false;
    bool refreshing_ = false;
    bool cellEntered_ = false;
    quint64 cellOpenings_ = 0;  // counts the cells opened, for DialogCell
    bool shiftDown_ = false;
    QString helpLabel1_;
    QString helpLabel2_;
    int savedRow_ = 0;
    int savedCol_ = 0;
    int nameColumnWidth_ = 0;
    QString styleName_;
    int flashCount_ = 0;
    // The editor's text as the cell was entered: leaving it untouched stores nothing.
    QString enteredText_;
    bool enteredBlank_ = false;
    int hoverRow_ = 0;
    int hoverCol_ = 0;

    GridDialogPort* dialogs_ = &GridDialogPort::None();
    FlexGrid* grid_;
    CellEditorOverlay* ed_;
    StyleBar* bar_;
    GridTimers* timers_;
    QLabel* lblTitle_;
    qint32 backColor_ = -1;
};
