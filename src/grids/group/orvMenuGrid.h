#pragma once
// The main menu's property grid: one value per row for the 26 properties of
// the main menu group (grid row = property row, 1 to 26; row 0 is hidden),
// names in column 1, values in column 2.  What is its own beside the shared
// group-grid code: its rows and kinds, the positioning and list rows, the
// menu-wide rows that cannot be applied to other elements, and the plug-in
// mode's hidden rows.
#include "grids/group/GroupGridBase.h"

class orvMenuGrid : public GroupGridContract<IMenuGridControl> {
    Q_OBJECT
public:
    using MenuPropertyRow = PropertyRow;
    static constexpr int RowCount = 27;

    // The host's design data: "isStyleEditor", "AdvancedMode" (Boolean).
    explicit orvMenuGrid(const QString& name, QWidget* parent = nullptr, const QVariantMap& designData = {});

    void OpenCustomizeView() override;
    void changeTitle();
    bool GetCanApply(qint16 row) const;
    void CheckPosition();

protected:
    Role RoleOf(int kind) const override;
    void FormatValue(PropertyRow& r) override;
    void ParseText(PropertyRow& r, const QString& text) override;
    void OpenRowEditor(int row, const QString& text) override;
    bool StyleBarAllowed() const override;
    void HideForcedRows() override;

private:
    void FillPropertyArray();
    void ReadProperties(const QVariantMap& bag);
};
