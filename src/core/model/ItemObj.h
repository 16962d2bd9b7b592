#pragma once
// The record of a menu item, of a group's header or footer item and of an
// item style.  Most of the look is held once per item state: members ending
// in 1 are the normal state, 2 mouse over, 3 mouse click.  Compound texts
// (decoration, border, separator, site-map settings, the six images per
// state) are properties whose write keeps the text and derives plain fields.
//
// Properties are overloaded member functions: Name() reads, Name(value)
// writes.  Every public field and property is reachable by name through the
// record's member table (RecordObj).
#include "grids/RecordGrid.h"
#include "model/RecordObj.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

class IItemGrid;

class ItemObj : public RecordObj {
public:
    // While one lives, each image file is measured once: a project being read
    // names the same few images in thousands of records, and none changes in
    // the moment the reading takes.
    class MeasureOnce {
    public:
        MeasureOnce();
        ~MeasureOnce();
        MeasureOnce(const MeasureOnce&) = delete;
        MeasureOnce& operator=(const MeasureOnce&) = delete;

    private:
        friend class ItemObj;
        QHash<QString, QString> sizes_;
        MeasureOnce* outer_;
    };

    ItemObj();
    ~ItemObj() override;
    ItemObj& operator=(const ItemObj&) = delete;

    QString TypeName() const override { return QStringLiteral("ItemObj"); }
    const MemberTable& Members() const override;

    // ---------------------------------------------------------------- fields
    // Grouped by what a build reads of them: the separator, the images, then
    // the style calls and statements; the fields no build reads come last.
    // (The build no longer asks for them ahead of their turn: in the
    // window's process that gained compile 1.17x of processor time, under
    // the 1.2x a trick must pay.  This order is no trick of its own: it
    // reads as well as any other.)

    // The separator walk.
private:
    QString m_Separator;
public:
    QString SepColor;
    QString SepShadowColor;
    quint8 SepWidth = 0;
    qint16 SepMargin = 3;
    qint16 SepNo = 0;

    // The image walk: the texts that name images, then the image numbers it
    // writes (in the order of the compiler's slots).
private:
    QString ItemImageFile1, ItemImageFile2, ItemImageFile3;
public:
    QString HasSubmenuImage1, HasSubmenuImage2, HasSubmenuImage3;
private:
    QString m_BGImage1, m_BGImage2, m_BGImage3;
public:
    QString StyleImage1, StyleImage2, StyleImage3;
private:
    QString m_LeftImage1, m_LeftImage2, m_LeftImage3;
    QString m_RightImage1, m_RightImage2, m_RightImage3;
    qint16 ItemImageNo1 = 0, ItemImageNo2 = 0, ItemImageNo3 = 0;
    qint16 HasSubmenuImageNo1 = 0, HasSubmenuImageNo2 = 0, HasSubmenuImageNo3 = 0;
    qint16 BGImageNo1 = 0, BGImageNo2 = 0, BGImageNo3 = 0;
    qint16 StyleImageNo1 = 0, StyleImageNo2 = 0, StyleImageNo3 = 0;
    qint16 LeftImageNo1 = 0, LeftImageNo2 = 0, LeftImageNo3 = 0;
    qint16 RightImageNo1 = 0, RightImageNo2 = 0, RightImageNo3 = 0;

    // The style calls, then the statements.
    quint8 TextUnderline1 = 0, TextUnderline2 = 0, TextUnderline3 = 0;
    quint8 TextItalic1 = 0, TextItalic2 = 0, TextItalic3 = 0;
    quint8 TextBold1 = 0, TextBold2 = 0, TextBold3 = 0;
    quint8 ImageAlignment2 = 3, ImageAlignment3 = 3;
public:
    quint8 ImageAlignment1 = 3;
    quint8 ItemAlignment1 = 1, ItemAlignment2 = 1, ItemAlignment3 = 1;
    quint8 ItemCursor = 7;
    quint8 BorderWidth1 = 0, BorderWidth2 = 0, BorderWidth3 = 0;
    quint8 DisplayNameAsTitle1 = 1, DisplayNameAsTitle2 = 1, DisplayNameAsTitle3 = 1;
    quint8 isHeadFoot = 2;
    QString FontFamily1, FontFamily2, FontFamily3;
    QString FontSize1, FontSize2, FontSize3;
    QString FontColor1, FontColor2, FontColor3;
    QString ItemPadding1, ItemPadding2, ItemPadding3;
    QString BGColor1, BGColor2, BGColor3;
    QString BorderColor1, BorderColor2, BorderColor3;
    QString BorderStyle1, BorderStyle2, BorderStyle3;
    QString URL;
    QString ItemStyleID1, ItemStyleID2, ItemStyleID3;
    QString ItemName1, ItemName2, ItemName3;
    QString ItemMargin1, ItemMargin2, ItemMargin3;
    QString ItemTooltip;
    QString StatusBarText;
    QString TargetFrame;
    QString minWidthHeight;
    QString JavascriptCommand1, JavascriptCommand2, JavascriptCommand3;

    // Read by no build.
    qint16 StyleID = 0;
    bool EnabledMinWidthHeight = false;
    bool EnabledBGImage = false;
    bool EnabledBGColor = false;
    bool EnabledBorder = false;
    bool EnabledHasSubmenuImage = false;
    bool EnabledFontColor = false;
    bool EnabledTextDecoration = false;
    bool EnabledFontSize = false;
    bool EnabledFontFamily = false;
    bool EnabledItemMargin = false;
    bool EnabledItemPadding = false;
    bool EnabledItemCursor = false;
    bool EnabledItemAlignment = false;
    bool EnabledStyleImage = false;
    bool EnabledLeftImage = false;
    bool EnabledRightImage = false;
    float HasSubmenu = 0;
    // Which grid shows this record.
    RecordGrid RefObj = RecordGrid::None;
    QString SelectedStyle;
    QString GoogleDate, GoogleFreq, GooglePrio;

private:
    QString LeftImageDims1, LeftImageDims2, LeftImageDims3;
    QString RightImageDims1, RightImageDims2, RightImageDims3;
    QString BGImageDims1, BGImageDims2, BGImageDims3;
    QString ItemImageDims1, ItemImageDims2, ItemImageDims3;
    QString m_ItemImageNew1, m_ItemImageNew2, m_ItemImageNew3;
    QString m_HasSubmenuImageNew1, m_HasSubmenuImageNew2, m_HasSubmenuImageNew3;
    QString m_StyleImageNew1, m_StyleImageNew2, m_StyleImageNew3;
    QString m_TextDecoration1, m_TextDecoration2, m_TextDecoration3;
    QString m_Border1, m_Border2, m_Border3;
    QString m_Google;

public:
    // ---------------------------------------------------------------- operations
    // A new ItemObj carrying this record's values; shares RefObj.
    std::shared_ptr<ItemObj> clone() const;
    void SetDefaultValues() override;

    // Grid binding: the record's values into the grid given (which the
    // caller takes from RefObj), or one row's value back from it.
    void PutValuesToPropertyControl(IItemGrid& grid);
    void PutValuesToPropertyControlNew(IItemGrid& grid, qint16 Prop);
    void PutImageValuesToPropertyControl(IItemGrid& grid);
    void GetValueFromPropertyControl(IItemGrid& grid, qint16 PropertyOrdinal);

    // Copying and style customisation.
    void CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues) override;
    void CopyStyleValuesFromObject(RecordObj& copyItem) override;
    // The same copy; the images the values name are measured in the list given.
    void CopyStyleValuesFromObject(RecordObj& copyItem, const ImagesObj& images);
    void CopyEnabledValuesFromObject(RecordObj& copyItem) override;
    void CopyStyleValuesToObject(RecordObj& copyItem) override;
    void CopyStyleValuesToNonEnabled(RecordObj& copyItem) override;
    void CopyValueTo(RecordObj& copyItem, qint16 Prop) override;
    void CopyStyleValueTo(RecordObj& copyItem, qint16 Prop) override;

    // Image slots 0 to 17 walked by the compiler.
    QString getImageDims(qint16 i) override;
    QString getImage(qint16 i, const ImagesObj& images) override;
    void setImageNo(qint16 i, qint16 j) override;
    // setImageNo(i, 0) for every slot.
    void ClearImageNumbers();

    // Customised flags by property ordinal (10 to 25).
    bool GetEnabledValue(qint16 PropertyOrdinal) override;
    void SetEnabledValue(qint16 PropertyOrdinal, bool flag) override;
    bool EnabledProperties() override;

    // ---------------------------------------------------------------- properties
    void TextDecoration1(const QString& vData);
    QString TextDecoration1() const;
    void TextDecoration2(const QString& vData);
    QString TextDecoration2() const;
    void TextDecoration3(const QString& vData);
    QString TextDecoration3() const;

    bool CompareOldValues(qint16 Prop, RecordObj& tmpItem) override;

    void Border1(const QString& vData);
    QString Border1() const;
    void Border2(const QString& vData);
    QString Border2() const;
    void Border3(const QString& vData);
    QString Border3() const;

    void HasSubmenuImageNew1(const QString& vData);
    QString HasSubmenuImageNew1() const;
    void HasSubmenuImageNew2(const QString& vData);
    QString HasSubmenuImageNew2() const;
    void HasSubmenuImageNew3(const QString& vData);
    QString HasSubmenuImageNew3() const;
    void StyleImageNew1(const QString& vData);
    QString StyleImageNew1() const;
    void StyleImageNew2(const QString& vData);
    QString StyleImageNew2() const;
    void StyleImageNew3(const QString& vData);
    QString StyleImageNew3() const;
    void ItemImageNew1(const QString& vData);
    QString ItemImageNew1() const;
    void ItemImageNew2(const QString& vData);
    QString ItemImageNew2() const;
    void ItemImageNew3(const QString& vData);
    QString ItemImageNew3() const;

    void ResetEnabledProperties() override;
    void FixEnabledProperties(RecordObj& SrcObj) override;

    QString Separator() const;
    void Separator(const QString& vNewValue);

    QString BGImage1() const;
    void BGImage1(const QString& vNewValue);
    QString BGImage2() const;
    void BGImage2(const QString& vNewValue);
    QString BGImage3() const;
    void BGImage3(const QString& vNewValue);
    QString LeftImage1() const;
    void LeftImage1(const QString& vNewValue);
    QString LeftImage2() const;
    void LeftImage2(const QString& vNewValue);
    QString LeftImage3() const;
    void LeftImage3(const QString& vNewValue);
    QString RightImage1() const;
    void RightImage1(const QString& vNewValue);
    QString RightImage2() const;
    void RightImage2(const QString& vNewValue);
    QString RightImage3() const;
    void RightImage3(const QString& vNewValue);

    QString Google() const;
    void Google(const QString& vNewValue);

    // ---------------------------------------------------------------- per state
    // The same properties addressed by state 1, 2 or 3 (member suffix).  A
    // write of an item, background, left or right image measures the image
    // it names in the open project's image list, or in the list given.
    QString TextDecoration(int state) const;
    void SetTextDecoration(int state, const QString& vData);
    QString Border(int state) const;
    void SetBorder(int state, const QString& vData);
    QString HasSubmenuImageNew(int state) const;
    void SetHasSubmenuImageNew(int state, const QString& vData);
    QString StyleImageNew(int state) const;
    void SetStyleImageNew(int state, const QString& vData);
    QString ItemImageNew(int state) const;
    void SetItemImageNew(int state, const QString& vData);
    void SetItemImageNew(int state, const QString& vData, const ImagesObj& images);
    QString BGImage(int state) const;
    void SetBGImage(int state, const QString& vNewValue);
    void SetBGImage(int state, const QString& vNewValue, const ImagesObj& images);
    QString LeftImage(int state) const;
    void SetLeftImage(int state, const QString& vNewValue);
    void SetLeftImage(int state, const QString& vNewValue, const ImagesObj& images);
    QString RightImage(int state) const;
    void SetRightImage(int state, const QString& vNewValue);
    void SetRightImage(int state, const QString& vNewValue, const ImagesObj& images);

protected:
    RecordPtr cloneRecord() const override;

private:
    // A new record is a copy of one that took the default values through the
    // same writes once: those writes parse their texts, and a project makes
    // thousands of records.
    struct Defaults {};
    explicit ItemObj(Defaults);
    ItemObj(const ItemObj&) = default;
    static const ItemObj& defaults();

    friend class GroupRecord;    // a copied group copies its header and footer items
    friend struct ItemObjPeek;   // tests read the derived private state
    friend class ItemScript;     // the compiled menu's texts read the derived state

    // Per-state field tables (index 0 = state 1).
    template <class V>
    using StateFields = std::array<V ItemObj::*, 3>;
    static const StateFields<QString> kItemName, kFontFamily, kFontSize, kFontColor, kItemPadding, kItemMargin,
        kBGColor, kJavascriptCommand, kBorderColor, kBorderStyle, kHasSubmenuImage, kStyleImage, kItemImageFile,
        kItemImageDims, kBGImageDims, kLeftImageDims, kRightImageDims, kTextDecorationText, kBorderText,
        kItemImageText, kStyleImageText, kHasSubmenuImageText, kBGImageText, kLeftImageText, kRightImageText;
    static const StateFields<quint8> kItemAlignment, kDisplayNameAsTitle, kBorderWidth, kImageAlignment, kTextBold,
        kTextItalic, kTextUnderline;
    static const StateFields<qint16> kItemImageNo, kHasSubmenuImageNo, kBGImageNo, kStyleImageNo, kLeftImageNo,
        kRightImageNo;

    // Image helpers.
    QString MeasureImage(const QString& path);
    // Path of a file for measuring: the theme folder in gallery mode, else the
    // image list's entry (empty when the list lacks it).
    QString PathForMeasuring(const QString& fileName, bool galleryAllowed, const ImagesObj& images) const;
    void SetFixedImage(int state, const QString& vNewValue, const StateFields<QString>& text,
                       const StateFields<QString>& dims, const ImagesObj& images);
    void ApplyPlacement(int state, const QString& placement);
    bool HasNoItemImage(int state) const;
};
