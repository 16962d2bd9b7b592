#pragma once
// What the two group property grids share: the main menu's grid (rows 1 to
// 26) and the submenu group grid (rows 1 to 23; the style editor's group grid
// is one of them).  Both show one value per row, names in column 1 and values
// in column 2 (column 0 has the width 0, row 0 is hidden), a folding
// "Advanced ..." block, the style bar over their style heading and the item
// grid's editor overlay, swatches, timers and host.  Each grid gives its rows,
// the role each of its row kinds plays, its value texts and its "..." editors.
#include "grids/GridCellCommands.h"
#include "grids/GridDialogPort.h"
#include "editor/MainGrids.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class CellEditorOverlay;
class FlexGrid;
class GridTimers;
class QLabel;
class QPlainTextEdit;
class StyleBar;

class GroupGridBase : public QWidget, public IGridTextCommands, public IPropertyDialogTarget {
    Q_OBJECT
public:
    struct PropertyRow {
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
    // What a row kind is to the shared code: how its cell is entered, which
    // editor its "..." opens and how the mouse reaches that editor.
    enum class Role {
        Text,         // typed in place
        ReadOnlyText, // shown, never typed
        Number,       // typed or stepped with the spin button
        Colour,       // typed beside its sample; the sample opens the picker
        Border,       // the border dialog (the sample opens it too)
        Image,        // the image manager, on the second press
        List,         // the drop-down text list, 100 ms after the second release
        AlignList,    // the picture list, 100 ms after the second release
        Dialog,       // a group dialog, on the second release
        Heading,      // a block heading (the style heading carries the bar)
        Advanced,     // the "Advanced ..." opener
    };
    // One row of a grid's table as written in its source.
    struct RowSpec {
        const char* Name;
        int Kind;
        QVariant NoneValue;
        QVariant NoneCaption;
        qint16 Min;
        qint16 Max;
        float HelpID;
        const char* ExampleFile;
        bool IsStyle;
        bool MenuWide;
        const char* Help;
    };
    // The fixed facts of one grid.
    struct Shape {
        int RowCount = 0;
        int StyleHeadRow = 0;
        int AdvancedRow = 0;
        // The row GoFirst makes current.
        int FirstRow = 0;
        // Untouched empty number cells store the row's none value on leaving.
        bool EmptyCellStoresNone = false;
    };

    ~GroupGridBase() override;

    // ---- the members both grids offer their records and hosts
    bool isStyleEditor() const { return isStyleEditor_; }
    void setIsStyleEditor(bool on) { isStyleEditor_ = on; }
    bool AdvancedMode() const { return advancedMode_; }
    bool CustomizeViewOpen() const { return advancedMode_; }
    void setAdvancedMode(bool on);
    void RefreshPropertyValues();
    void RefreshPropertyValuesNew(qint16 row);
    void RefreshImagePropertyValues();
    void SetProperty(qint16 row, const QVariant& value);
    QVariant GetProperty(qint16 row);
    void SetEnabled(qint16 row, bool flag);
    bool GetEnabled(qint16 row);
    void SetStyle(const QString& styleName);
    void LeaveCell();
    void GoFirst();
    QString GetHelpLabel1() const { return helpLabel1_; }
    QString GetHelpLabel2() const { return helpLabel2_; }
    qint32 GetHelpID() const;
    QString GetExampleFileName() const;
    QString GetPropertyName() const;
    qint16 GetCurrentRow() const;
    bool GetIsStyle(qint16 row) const;
    void changeTxtEntry(const QString& text) override;
    void AcceptDialogValue() override;
    void CancelDialogValue() override;
    quint64 DialogCell() const override { return cellEntered_ ? cellOpenings_ : 0; }
    quintptr hwnd() const { return reinterpret_cast<quintptr>(this); }
    // The windows behind the "..." buttons; a grid given none opens none.
    void SetDialogPort(GridDialogPort* port) { dialogs_ = port ? port : &GridDialogPort::None(); }
    GridDialogPort& DialogPort() const { return *dialogs_; }
    void RemoveCutomization(bool silent = false);
    void EnableTimer3();
    void CopyText() override;
    void CutText() override;
    void PasteText() override;
    void WriteProperties(QVariantMap& bag) const;
    QString Name() const { return objectName(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Visible() const { return !isHidden(); }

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
    bool Busy() const { return refreshing_; }
    const PropertyRow& Row(int row) const;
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
    // Opens or closes the block whose opener is that row; a row that opens
    // no block changes nothing.
    void ToggleRowGroup(int groupId);

    // ---- handlers (public so that hosts and tests drive them as the user does)
    void btnButton_Click();
    void cmbList_Click();
    void lstAlign_Click();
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
    void txtFrame2_DblClick();
    void txtFrame2_KeyUp(int key);
    void ShowRowHelp();

    // The other group grid of the same window (the main window's menu and submenu grids).
    void SetPartnerGrid(GroupGridBase* partner) { partner_ = partner; }

signals:
    void Change(qint16 row);
    void ChangeEnabled(qint16 row);
    void HelpPaneInfoChange();
    void ChangeStyle(const QVariant& value);

    friend struct GridWiring;

protected:
    GroupGridBase(const QString& name, QWidget* parent, const Shape& shape);

    // ---- what each grid gives
    virtual Role RoleOf(int kind) const = 0;
    // The row's DisplayText from its Value (a list row outside its list
    // takes the list's last value).
    virtual void FormatValue(PropertyRow& r) = 0;
    // The row's Value from a text that is not empty.
    virtual void ParseText(PropertyRow& r, const QString& text) = 0;
    // Opens the editor of the row's kind; `text` is the editor's text.
    virtual void OpenRowEditor(int row, const QString& text) = 0;
    // Commits a text a dialog left waiting in the editor of that row,
    // rebuilds the preview and opens the editor on the cell again.
    void commitWaitingText(int row);
    // The main window's other group grid, which shows the same customise view.
    GroupGridBase* PartnerGrid() const { return partner_; }
    // The style bar may show (the plug-in mode and the style editor have none).
    virtual bool StyleBarAllowed() const;
    // Rows the grid hides whatever else says (the plug-in mode's).
    virtual void HideForcedRows() {}

    // ---- the shared machinery
    // A row both grids have, by its name: its kind and the lead of an
    // indented name are the grid's own.
    static PropertyRow SharedRow(const char* name, int kind, const char* lead = "");
    // A row only one grid has.
    static PropertyRow OwnRow(const RowSpec& spec);
    static QVariantList ShortValues(std::initializer_list<int> list);
    static QVariantList Texts(std::initializer_list<const char*> list);
    // Presents the rows once the table and the blocks are built.
    void PresentRows(const QString& nameLead);
    // The style rows' names after their lead, and the widest name among the
    // rows on view.
    void SetNameCaptions(const QString& styleLead);
    void BuildRowGroups();
    void FormatPropertyValue(int row);
    // An empty text stores the row's none value; any other the grid reads.
    void ParsePropertyValue(int row, const QString& text);
    Role roleOfRow(int row) const { return RoleOf(rows_[std::size_t(row)].Kind); }
    bool isHeading(int row) const;
    void RedrawCell(int row);
    void DrawCellSwatch(const QVariant& colour);
    void DrawHoverSwatch(const QVariant& colour);
    // The enlarged sample over the colour or border cell of row r; false when
    // the cell has none to show.
    bool showHoverSample(int r);
    void refreshHoverSample();
    QString swatchRoom() const;
    void ShowRowCustomisation(int row);
    void ShowStyleRows(bool showAll);
    void ApplyStyleRowVisibility();
    void HideStyleRows();
    void HideNonStyleRows();
    int NextCell(int row);
    void MoveToNextCell();
    int GetGridScrollBarWidth() const;
    void Grid_EnterCell();
    void Grid_LeaveCell();
    void Grid_KeyDown(int key, Qt::KeyboardModifiers shift);
    void customiseToggle(bool customHideToFront);
    void placeStyleBar();
    void UserControl_Resize();
    PropertyRow& rowAt(int row);
    const PropertyRow& rowAt(int row) const;
    QPoint cellOrigin(int row, int col) const;
    bool validRow(int row) const { return row >= 1 && row < shape_.RowCount; }

    // ---- value texts shared by both grids' kinds
    void formatPlain(PropertyRow& r);
    void formatColour(PropertyRow& r);
    QString borderText(const QVariant& v);
    void formatImage(PropertyRow& r);
    void formatList(PropertyRow& r);
    void formatAppearsHow(PropertyRow& r);
    void parseColour(PropertyRow& r, const QString& text);
    void parseImage(PropertyRow& r, const QString& text);
    void parseList(PropertyRow& r, const QString& text);
    void parseAppearsHow(PropertyRow& r, const QString& text);

    // ---- the editors both grids open the same way
    void pickColour(const QString& noneCaption);
    void openBorderDialog(const QString& text, const QString& title);
    void pickImage(int row, int typeOfImage, bool reopen);

    Shape shape_;
    std::vector<PropertyRow> rows_;
    std::map<int, std::shared_ptr<GroupObj>> rowGroups_;
    QStringList effectNames_;
    QStringList directionNames_;
    bool isStyleEditor_ = false;
    bool advancedMode_ = false;
    bool refreshing_ = false;
    bool cellEntered_ = false;
    quint64 cellOpenings_ = 0;  // counts the cells opened, for DialogCell
    bool shiftDown_ = false;
    QString helpLabel1_;
    QString helpLabel2_;
    int savedRow_ = 0;
    // The row whose enlarged sample was shown last.
    int sampleRow_ = -1;
    int savedCol_ = 0;
    int nameColumnWidth_ = 0;
    QString styleName_;
    // The editor's text as the cell was entered: leaving it untouched stores nothing.
    QString enteredText_;

    GridDialogPort* dialogs_ = &GridDialogPort::None();
    FlexGrid* grid_;
    CellEditorOverlay* ed_;
    StyleBar* bar_;
    GridTimers* timers_;
    QLabel* helpPic_;
    QLabel* lblTitle_;
    QPointer<GroupGridBase> partner_;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The contract members of a group grid's interface, answered by the shared
// code (the interfaces are not QObjects, so each grid joins the two here).
template <class Interface>
class GroupGridContract : public GroupGridBase, public Interface {
public:
    using GroupGridBase::GroupGridBase;
    bool isStyleEditor() const override { return GroupGridBase::isStyleEditor(); }
    void RefreshPropertyValues() override { GroupGridBase::RefreshPropertyValues(); }
    void RefreshPropertyValuesNew(qint16 row) override { GroupGridBase::RefreshPropertyValuesNew(row); }
    void RefreshImagePropertyValues() override { GroupGridBase::RefreshImagePropertyValues(); }
    void SetProperty(qint16 row, const QVariant& value) override { GroupGridBase::SetProperty(row, value); }
    QVariant GetProperty(qint16 row) override { return GroupGridBase::GetProperty(row); }
    void SetEnabled(qint16 row, bool flag) override { GroupGridBase::SetEnabled(row, flag); }
    bool GetEnabled(qint16 row) override { return GroupGridBase::GetEnabled(row); }
    void SetStyle(const QString& styleName) override { GroupGridBase::SetStyle(styleName); }
    void LeaveCell() override { GroupGridBase::LeaveCell(); }
    QString Name() const override { return GroupGridBase::Name(); }
    void SetVisible(bool visible) override { GroupGridBase::SetVisible(visible); }
    bool Visible() const override { return GroupGridBase::Visible(); }
};
