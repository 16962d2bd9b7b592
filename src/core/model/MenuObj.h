#pragma once
// The record of the main menu, the top-level group of a menu project: its
// page position, its look, its header and footer items and its script hooks,
// with one customised flag per style-bound property.  It is shown in the main
// window's main menu grid ("prctlMenu", rows 1 to 26); customised flags are
// addressed by that grid's rows 17 to 26.
//
// Every write of NewMenuPosition, to any MenuObj, also sets the program-wide
// Constants::RelativeCorner, MainMenuX and MainMenuY, the open project's (or
// the position values it is given: those of a project being read).
#include "model/GroupRecord.h"

class MenuObj : public GroupRecord {
public:
    // The values a write of NewMenuPosition sets besides the record: the
    // main menu's corner and distances as its project keeps them.
    struct PositionValues {
        qint16& RelativeCorner;
        qint16& MainMenuX;
        qint16& MainMenuY;
    };
    // The open project's (Constants).
    static PositionValues OpenProjectValues();
    // Those of a project's settings.
    template <class Settings>
    static PositionValues ValuesOf(Settings& settings) {
        return PositionValues{settings.RelativeCorner, settings.MainMenuX, settings.MainMenuY};
    }

    // The default values, which set the open project's position values, or
    // the values given.
    MenuObj();
    explicit MenuObj(const PositionValues& values);
    ~MenuObj() override;

    QString TypeName() const override { return QStringLiteral("MenuObj"); }
    const MemberTable& Members() const override;

    // ---------------------------------------------------------------- main menu fields
    float VerticalDistanceFromCorner = 0;
    float HorizontalDistanceFromCorner = 0;
    quint8 CornerForPositioning = 0;   // 0 "Top-Left" ... 8 "Center-Center"
    quint8 Drifty = 0;
    quint8 StickySubmenus = 0;
    float ZIndex = 0;
    quint8 Collapsable = 0;            // 1: positioning "null", shown only when page code asks
    float Opacity = 0;
    quint8 MenuElementRel = 0;         // 1: placed relative to a page element, 0 to the window

    // ---------------------------------------------------------------- record
    // A working copy for the tree editor; see the .cpp for what it leaves out.
    std::shared_ptr<MenuObj> clone() const;
    void SetDefaultValues() override;
    void SetDefaultValues(const PositionValues& values);

    // ---------------------------------------------------------------- grid binding and copies
    // (PutValuesToPropertyControlNew, GetEnabledValue, SetEnabledValue,
    // EnabledProperties and ResetEnabledProperties: GroupRecord, by the rows.)
    void PutValuesToPropertyControl(IGroupGrid& grid) override;
    // The image rows go to the main window's main menu grid whatever RefObj
    // is: the caller passes that grid.
    void PutImageValuesToPropertyControl(IGroupGrid& menuGrid) override;
    void CopyValueTo(RecordObj& copyItem, qint16 Prop) override;
    void CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) override;
    void CopyEnabledValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesToObject(RecordObj& copyItem) override;
    void GetValueFromPropertyControl(IGroupGrid& grid, qint16 PropertyOrdinal) override;
    // The flag of a property under the group grid's numbering; True for a
    // row the main menu has no counterpart of.
    bool GetEnabledValueFromMenu(qint16 PropertyOrdinal);
    // Sets that flag; nothing for a row the main menu has no counterpart of.
    void SetEnabledValueFromMenu(qint16 PropertyOrdinal, bool flag);

    // ---------------------------------------------------------------- properties
    quint8 Movable() const { return m_Movable; }
    void Movable(quint8 vData);
    using GroupRecord::MenuTypeNew;
    void MenuTypeNew(const QString& vData) override;
    void AppearsWhere(const QString& vData) { m_AppearsWhere = vData; }
    QString AppearsWhere() const { return m_AppearsWhere; }
    void AlignsWith(const QString& vData) { m_AlignsWith = vData; }
    QString AlignsWith() const { return m_AlignsWith; }
    // Five numbers: the main menu's own corner, the corner it is placed from,
    // the horizontal and vertical distance, element-relative; "null" only
    // makes the menu collapsable.
    // The write sets the open project's position values, or those given.
    void NewMenuPosition(const QString& vData);
    void NewMenuPosition(const QString& vData, const PositionValues& values);
    QString NewMenuPosition() const { return m_NewMenuPosition; }
    // Corner, horizontal and vertical distance; a text without a comma is ignored.
    void MenuPosition(const QString& vData);
    QString MenuPosition() const { return m_MenuPosition; }

    void FixEnabledProperties(RecordObj& SrcObj) override;
    bool CompareOldValuesMenu(qint16 Prop, RecordObj& tmpItem);

protected:
    RecordPtr cloneRecord() const override;
    RowTable Rows() const override;

private:
    quint8 m_Movable = 0;
    QString m_AppearsWhere;
    QString m_AlignsWith;
    QString m_NewMenuPosition;
    QString m_MenuPosition;
};
