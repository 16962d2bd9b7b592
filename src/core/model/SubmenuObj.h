#pragma once
// The record of a submenu group, and of a group style (the style editor keeps
// one per group style under the style's name).  It owns the group's header
// and footer items and is shown in a group grid (the main window's
// "prctlSubmenu" or the style editor's "prctlGroupStyle").
//
// Customised flags are addressed by ordinal 11 to 23, the row of the property
// in the group grid; the Menu variants copy into and compare with a main menu
// record, which numbers the same properties 17 to 26.
#include "model/GroupRecord.h"

class SubmenuObj : public GroupRecord {
public:
    SubmenuObj();
    ~SubmenuObj() override;

    QString TypeName() const override { return QStringLiteral("SubmenuObj"); }
    const MemberTable& Members() const override;

    // ---------------------------------------------------------------- group fields
    quint8 Opacity = 0;
    bool EnabledSubSubmenuWhen = false;
    bool EnabledSubAppearsWhere = false;
    bool EnabledSubAlignsWith = false;

    // ---------------------------------------------------------------- record
    // A copy for cut and paste: its own header and footer items, the same
    // grid, no group name.
    std::shared_ptr<SubmenuObj> clone() const;
    void SetDefaultValues() override;

    // ---------------------------------------------------------------- grid binding
    // (PutValuesToPropertyControlNew, GetEnabledValue, SetEnabledValue,
    // EnabledProperties and ResetEnabledProperties: GroupRecord, by the rows.)
    void PutValuesToPropertyControl(IGroupGrid& grid) override;
    void PutImageValuesToPropertyControl(IGroupGrid& grid) override;
    void GetValueFromPropertyControl(IGroupGrid& grid, qint16 PropertyOrdinal) override;

    // ---------------------------------------------------------------- copies with a main menu record
    void CopyStyleValuesToNonEnabledMenu(RecordObj& copyItem);
    void CopyStyleValueToMenu(RecordObj& copyItem, qint16 Prop);
    void CopyEnabledValuesFromMenuObject(RecordObj& copyItem);
    void CopyStyleValuesFromMenuObject(RecordObj& copyItem);
    // The same copy, measuring the items' images in the list given.
    void CopyStyleValuesFromMenuObject(RecordObj& copyItem, const ImagesObj& images);
    void CopyValuesFromMenuObject(RecordObj& copyItem);

    // ---------------------------------------------------------------- copies between groups
    void CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) override;
    void CopyEnabledValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesFromObject(RecordObj& copyItem, const ImagesObj& images);
    void CopyStyleValuesToObject(RecordObj& copyItem) override;
    void CopyValueTo(RecordObj& copyItem, qint16 Prop) override;
    void CopyMenuValueTo(RecordObj& copyItem, qint16 Prop);
    void CopyStyleValueTo(RecordObj& copyItem, qint16 Prop) override;
    void CopyStyleValuesToNonEnabled(RecordObj& copyItem) override;

    // ---------------------------------------------------------------- properties
    using GroupRecord::MenuTypeNew;
    void MenuTypeNew(const QString& vData) override;
    void AppearsWhere(const QString& vData);
    QString AppearsWhere() const { return m_AppearsWhere; }
    void AlignsWith(const QString& vData);
    QString AlignsWith() const { return m_AlignsWith; }

    void FixEnabledProperties(RecordObj& SrcObj) override;
    bool CompareOldValues(qint16 Prop, RecordObj& tmpItem) override;
    bool CompareOldValuesMenu(qint16 Prop, RecordObj& tmpItem);

    // Values the compiler's script text reads.
    quint8 AppearsWhereSide() const { return m_AppearsWhereSide; }
    qint16 AppearsWhereOffset() const { return m_AppearsWhereOffset; }
    quint8 AlignsWithChoice() const { return m_AlignsWithChoice; }
    qint16 AlignsWithOffset() const { return m_AlignsWithOffset; }

protected:
    RecordPtr cloneRecord() const override;
    RowTable Rows() const override;

private:
    // A new record is a copy of one that took the default values through the
    // same writes once, with items of its own bound to the current grid.
    struct Defaults {};
    explicit SubmenuObj(Defaults);
    SubmenuObj(const SubmenuObj&) = default;
    static const SubmenuObj& defaults();

    void CopyRowTo(RecordObj& copyItem, qint16 Prop, bool toMenu);

    QString m_AppearsWhere;
    QString m_AlignsWith;
    quint8 m_AppearsWhereSide = 0;
    qint16 m_AppearsWhereOffset = -4;
    quint8 m_AlignsWithChoice = 0;
    qint16 m_AlignsWithOffset = 0;
};
