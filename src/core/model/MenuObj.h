#pragma once
// The record of the main menu, the top-level group of a menu project: its
// page position, its look, its header and footer items and its script hooks,
// with one customised flag per style-bound property.  It is shown in the main
// window's main menu grid ("prctlMenu", rows 1 to 26); customised flags are
// addressed by that grid's rows 17 to 26.
//
// Every write of NewMenuPosition, to any MenuObj, also sets the program-wide
// Constants::RelativeCorner, MainMenuX and MainMenuY (or those a
// PositionValuesInUse names).
#include "model/GroupRecord.h"

class MenuObj : public GroupRecord {
public:
    MenuObj();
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

    // ---------------------------------------------------------------- grid binding and copies
    // (PutValuesToPropertyControlNew, GetEnabledValue, SetEnabledValue,
    // EnabledProperties and ResetEnabledProperties: GroupRecord, by the rows.)
    void PutValuesToPropertyControl() override;
    // Always into the main window's main menu grid, whatever RefObj is.
    void PutImageValuesToPropertyControl() override;
    void CopyValueTo(RecordObj& copyItem, qint16 Prop) override;
    void CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) override;
    void CopyEnabledValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesToObject(RecordObj& copyItem) override;
    void GetValueFromPropertyControl(qint16 PropertyOrdinal) override;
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
    void NewMenuPosition(const QString& vData);
    QString NewMenuPosition() const { return m_NewMenuPosition; }
    // While one lives on a thread, the writes of NewMenuPosition (a reset to
    // the default values included) set the position values given (those of a
    // project being read) instead of the program-wide ones.
    class PositionValuesInUse {
    public:
        PositionValuesInUse(qint16& relativeCorner, qint16& mainMenuX, qint16& mainMenuY);
        ~PositionValuesInUse();
        PositionValuesInUse(const PositionValuesInUse&) = delete;
        PositionValuesInUse& operator=(const PositionValuesInUse&) = delete;

    private:
        friend class MenuObj;
        qint16& corner_;
        qint16& x_;
        qint16& y_;
        PositionValuesInUse* outer_;
    };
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
