#pragma once
// The submenu group grid: one value per row for the 24 properties of a
// submenu group (grid row = property row, 0 to 23; rows 0 and 10 are the
// block headings, row 0 hidden).  The main window holds "prctlSubmenu"; the
// style editor holds "prctlGroupStyle", which shows the style rows 11 to 23
// only, without title, style bar or customisation marks.  What is its own
// beside the shared group-grid code: its rows and kinds, the "Appears"
// rows' texts, the picture list of "Appears - When" and the blank markers of
// a multiple selection.
#include "grids/group/GroupGridBase.h"

#include <QList>
#include <QPair>

class orvSubmenuGrid : public GroupGridContract<ISubmenuGridControl> {
    Q_OBJECT
public:
    static constexpr int RowCount = 24;

    // The host's design data: "isStyleEditor" (Boolean) makes the style
    // editor's instance, named "prctlGroupStyle"; otherwise "prctlSubmenu".
    // "AdvancedMode" is read but forced (off on the main window, on in the
    // style editor).
    explicit orvSubmenuGrid(QWidget* parent = nullptr, const QVariantMap& designData = {});

    // The rows' names by their numbers as text ("0" to "23"); the two rows
    // that are no property ("Submenu Group Content", "Advanced ...") are "XXX".
    QList<QPair<QString, QString>> getPropertyArrayName() const;

protected:
    Role RoleOf(int kind) const override;
    void FormatValue(PropertyRow& r) override;
    void ParseText(PropertyRow& r, const QString& text) override;
    void OpenRowEditor(int row, const QString& text) override;

private:
    void FillPropertyArray();
    void ReadProperties(const QVariantMap& bag);
};
