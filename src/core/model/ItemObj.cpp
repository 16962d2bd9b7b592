// The item record: fields, defaults, clone, the compound text properties,
// the image properties and the image slots.
#include "model/ItemObj.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/OrvError.h"
#include "model/CImageInfo.h"
#include "model/ImagesObj.h"
#include "model/GalleryState.h"

#include <QStringList>

// ---------------------------------------------------------------- per-state tables
#define ORV_STATES(prefix) {&ItemObj::prefix##1, &ItemObj::prefix##2, &ItemObj::prefix##3}
// Each table holds pointers to the three members of one property, so code can reach state s as
// this->*kTable[s - 1] instead of repeating itself for each state. The macro pastes 1, 2 and 3
// onto the name in that order; kFontSize[2], for example, is FontSize3, the mouse-click value.
const ItemObj::StateFields<QString> ItemObj::kItemName = ORV_STATES(ItemName);
const ItemObj::StateFields<QString> ItemObj::kFontFamily = ORV_STATES(FontFamily);
const ItemObj::StateFields<QString> ItemObj::kFontSize = ORV_STATES(FontSize);
const ItemObj::StateFields<QString> ItemObj::kFontColor = ORV_STATES(FontColor);
const ItemObj::StateFields<QString> ItemObj::kItemPadding = ORV_STATES(ItemPadding);
const ItemObj::StateFields<QString> ItemObj::kItemMargin = ORV_STATES(ItemMargin);
const ItemObj::StateFields<QString> ItemObj::kBGColor = ORV_STATES(BGColor);
const ItemObj::StateFields<QString> ItemObj::kJavascriptCommand = ORV_STATES(JavascriptCommand);
const ItemObj::StateFields<QString> ItemObj::kBorderColor = ORV_STATES(BorderColor);
const ItemObj::StateFields<QString> ItemObj::kBorderStyle = ORV_STATES(BorderStyle);
const ItemObj::StateFields<QString> ItemObj::kHasSubmenuImage = ORV_STATES(HasSubmenuImage);
const ItemObj::StateFields<QString> ItemObj::kStyleImage = ORV_STATES(StyleImage);
const ItemObj::StateFields<QString> ItemObj::kItemImageFile = ORV_STATES(ItemImageFile);
const ItemObj::StateFields<QString> ItemObj::kItemImageDims = ORV_STATES(ItemImageDims);
const ItemObj::StateFields<QString> ItemObj::kBGImageDims = ORV_STATES(BGImageDims);
const ItemObj::StateFields<QString> ItemObj::kLeftImageDims = ORV_STATES(LeftImageDims);
const ItemObj::StateFields<QString> ItemObj::kRightImageDims = ORV_STATES(RightImageDims);
const ItemObj::StateFields<QString> ItemObj::kTextDecorationText = ORV_STATES(m_TextDecoration);
const ItemObj::StateFields<QString> ItemObj::kBorderText = ORV_STATES(m_Border);
const ItemObj::StateFields<QString> ItemObj::kItemImageText = ORV_STATES(m_ItemImageNew);
const ItemObj::StateFields<QString> ItemObj::kStyleImageText = ORV_STATES(m_StyleImageNew);
const ItemObj::StateFields<QString> ItemObj::kHasSubmenuImageText = ORV_STATES(m_HasSubmenuImageNew);
const ItemObj::StateFields<QString> ItemObj::kBGImageText = ORV_STATES(m_BGImage);
const ItemObj::StateFields<QString> ItemObj::kLeftImageText = ORV_STATES(m_LeftImage);
const ItemObj::StateFields<QString> ItemObj::kRightImageText = ORV_STATES(m_RightImage);
const ItemObj::StateFields<quint8> ItemObj::kItemAlignment = ORV_STATES(ItemAlignment);
const ItemObj::StateFields<quint8> ItemObj::kDisplayNameAsTitle = ORV_STATES(DisplayNameAsTitle);
const ItemObj::StateFields<quint8> ItemObj::kBorderWidth = ORV_STATES(BorderWidth);
const ItemObj::StateFields<quint8> ItemObj::kImageAlignment = ORV_STATES(ImageAlignment);
const ItemObj::StateFields<quint8> ItemObj::kTextBold = ORV_STATES(TextBold);
const ItemObj::StateFields<quint8> ItemObj::kTextItalic = ORV_STATES(TextItalic);
const ItemObj::StateFields<quint8> ItemObj::kTextUnderline = ORV_STATES(TextUnderline);
const ItemObj::StateFields<qint16> ItemObj::kItemImageNo = ORV_STATES(ItemImageNo);
const ItemObj::StateFields<qint16> ItemObj::kHasSubmenuImageNo = ORV_STATES(HasSubmenuImageNo);
const ItemObj::StateFields<qint16> ItemObj::kBGImageNo = ORV_STATES(BGImageNo);
const ItemObj::StateFields<qint16> ItemObj::kStyleImageNo = ORV_STATES(StyleImageNo);
const ItemObj::StateFields<qint16> ItemObj::kLeftImageNo = ORV_STATES(LeftImageNo);
const ItemObj::StateFields<qint16> ItemObj::kRightImageNo = ORV_STATES(RightImageNo);
#undef ORV_STATES

namespace {

// Marks a value that names nothing; the image writes and getImage compare against this exact text.
const QString kNone = QStringLiteral("n");
const QString kGoogleDefault = QStringLiteral("<default>, <default>, <default>");

// The item, foreground and submenu image writes treat an empty text like "n"; the background, left
// and right writes test for "n" alone.
bool isNoneOrEmpty(const QString& v) { return v == kNone || v.isEmpty(); }

// A value holding a folder part is not measured: the image list keys bare names.
bool holdsFolder(const QString& v) { return v.contains(u'\\') || v.contains(u'/'); }

// The number written by the character at position pos of a decoration text.
quint8 decorationDigit(const QString& text, int pos) {
    // The length is tested before the character is read, since a short text such as "1,0" has
    // nothing at position 4. RaiseError must not return here, or the return below would read past
    // the end.
    if (pos >= text.size() || !text[pos].isDigit() || text[pos].digitValue() < 0)
        RaiseError(ErrNo::TypeMismatch);
    return static_cast<quint8>(text[pos].digitValue());
}

} // namespace

// ---------------------------------------------------------------- creation
ItemObj::ItemObj() : ItemObj(defaults()) {}

// Builds the prototype that defaults() keeps. The Defaults tag selects this constructor, because
// the public one copies from defaults() and would enter the prototype's own initialisation again.
ItemObj::ItemObj(Defaults) {
    SetDefaultValues();
    isHeadFoot = 2;
}

const ItemObj& ItemObj::defaults() {
    // The default writes depend on no project state: "n" names no image to measure.
    static const ItemObj prototype{Defaults{}};
    // The static is initialised once, even when several threads create their first record
    // together, and it is const, so later records copy the same values.
    return prototype;
}

ItemObj::~ItemObj() = default;

// Sends the compound properties through their own writes, so the derived fields come from the same
// parsing as any later value. On a record already in use it leaves the Enabled flags, SepNo,
// StyleID, the ItemStyleID texts, SelectedStyle, RefObj and the image numbers as they are.
void ItemObj::SetDefaultValues() {
    Separator(QStringLiteral("No"));
    RightImage1(kNone);
    RightImage2(kNone);
    RightImage3(kNone);
    LeftImage1(kNone);
    LeftImage2(kNone);
    LeftImage3(kNone);
    // The tables count states from 0, whereas the Set functions below take 1 to 3, which is why
    // the loops differ in their bounds.
    for (int s = 0; s < 3; ++s) {
        this->*kItemName[s] = QStringLiteral("Item");
        this->*kDisplayNameAsTitle[s] = 1;
        this->*kItemImageFile[s] = kNone;
        this->*kImageAlignment[s] = 3;
        this->*kItemAlignment[s] = 1;
    }
    ItemTooltip.clear();
    ItemCursor = 7;
    for (int s = 0; s < 3; ++s) {
        this->*kItemPadding[s] = QStringLiteral("0,0,0,0");
        this->*kFontFamily[s] = QStringLiteral("sans-serif");
        this->*kFontSize[s] = QStringLiteral("14px");
    }
    FontColor1 = QStringLiteral("#000000");
    FontColor2 = FontColor3 = QStringLiteral("#FFFFFF");
    for (int s = 1; s <= 3; ++s) SetHasSubmenuImageNew(s, kNone);
    BGColor1 = QStringLiteral("#FFFFFF");
    BGColor2 = BGColor3 = QStringLiteral("#7A96DF");
    for (int s = 1; s <= 3; ++s) SetBGImage(s, kNone);
    StatusBarText = QStringLiteral("%Link%");
    for (int s = 0; s < 3; ++s) this->*kJavascriptCommand[s] = kNone;
    URL = kNone;
    TargetFrame = kNone;
    HasSubmenu = 0;
    for (int s = 0; s < 3; ++s) this->*kItemMargin[s] = QStringLiteral("2,2");
    minWidthHeight = QStringLiteral("Auto,Auto");
    // The three zeros stand at positions 0, 2 and 4, where SetTextDecoration looks for bold,
    // italic and underline.
    for (int s = 1; s <= 3; ++s) SetTextDecoration(s, QStringLiteral("0,0,0"));
    for (int s = 1; s <= 3; ++s) SetBorder(s, QStringLiteral("none"));
    for (int s = 1; s <= 3; ++s) SetItemImageNew(s, kNone);
    for (int s = 1; s <= 3; ++s) SetStyleImageNew(s, kNone);
    isHeadFoot = 2;
    Google(kGoogleDefault);
}

// Starts from a record with the default values and copies plain fields directly, compound ones
// through their writes, which derive their fields again and measure item, background, left and
// right images in the open project's list. isHeadFoot, SepNo, StyleID, the ItemStyleID texts and
// the image numbers are not carried over, so the copy has their defaults. A new field has to be
// added here by hand.
std::shared_ptr<ItemObj> ItemObj::clone() const {
    auto c = std::make_shared<ItemObj>();
    c->Separator(Separator());
    for (int s = 1; s <= 3; ++s) c->SetLeftImage(s, LeftImage(s));
    for (int s = 1; s <= 3; ++s) c->SetRightImage(s, RightImage(s));
    for (int s = 0; s < 3; ++s) c.get()->*kItemName[s] = this->*kItemName[s];
    for (int s = 0; s < 3; ++s) c.get()->*kItemAlignment[s] = this->*kItemAlignment[s];
    c->ItemTooltip = ItemTooltip;
    c->ItemCursor = ItemCursor;
    for (int s = 0; s < 3; ++s) c.get()->*kItemPadding[s] = this->*kItemPadding[s];
    for (int s = 0; s < 3; ++s) c.get()->*kFontFamily[s] = this->*kFontFamily[s];
    for (int s = 0; s < 3; ++s) c.get()->*kFontSize[s] = this->*kFontSize[s];
    for (int s = 0; s < 3; ++s) c.get()->*kFontColor[s] = this->*kFontColor[s];
    for (int s = 1; s <= 3; ++s) c->SetHasSubmenuImageNew(s, HasSubmenuImageNew(s));
    for (int s = 0; s < 3; ++s) c.get()->*kBGColor[s] = this->*kBGColor[s];
    for (int s = 1; s <= 3; ++s) c->SetBGImage(s, BGImage(s));
    c->StatusBarText = StatusBarText;
    for (int s = 0; s < 3; ++s) c.get()->*kJavascriptCommand[s] = this->*kJavascriptCommand[s];
    c->URL = URL;
    c->TargetFrame = TargetFrame;
    c->HasSubmenu = HasSubmenu;
    for (int s = 0; s < 3; ++s) c.get()->*kItemMargin[s] = this->*kItemMargin[s];
    c->minWidthHeight = minWidthHeight;
    for (int s = 1; s <= 3; ++s) c->SetTextDecoration(s, TextDecoration(s));
    for (int s = 1; s <= 3; ++s) c->SetBorder(s, Border(s));
    // Item images go before foreground images: SetStyleImageNew applies its placement only while
    // HasNoItemImage holds, so the copy must already have its item image. In the other order the
    // foreground image's placement would be set first and would remain wherever the item image's
    // text has none.
    for (int s = 1; s <= 3; ++s) c->SetItemImageNew(s, ItemImageNew(s));
    for (int s = 1; s <= 3; ++s) c->SetStyleImageNew(s, StyleImageNew(s));
    c->EnabledBGColor = EnabledBGColor;
    c->EnabledBGImage = EnabledBGImage;
    c->EnabledBorder = EnabledBorder;
    c->EnabledFontColor = EnabledFontColor;
    c->EnabledFontFamily = EnabledFontFamily;
    c->EnabledFontSize = EnabledFontSize;
    c->EnabledHasSubmenuImage = EnabledHasSubmenuImage;
    c->EnabledItemAlignment = EnabledItemAlignment;
    c->EnabledItemCursor = EnabledItemCursor;
    c->EnabledItemMargin = EnabledItemMargin;
    c->EnabledItemPadding = EnabledItemPadding;
    c->EnabledMinWidthHeight = EnabledMinWidthHeight;
    c->EnabledTextDecoration = EnabledTextDecoration;
    c->EnabledStyleImage = EnabledStyleImage;
    // A copy for paste must keep every customisation and the site-map settings.
    c->EnabledLeftImage = EnabledLeftImage;
    c->EnabledRightImage = EnabledRightImage;
    // Writing the joined text also fills GoogleDate, GoogleFreq and GooglePrio of the copy.
    c->Google(Google());
    c->SelectedStyle = SelectedStyle;
    c->RefObj = RefObj;
    return c;
}

// A shared_ptr return type cannot vary covariantly in an override, so this hook hands on the typed
// clone() as the base's pointer.
RecordPtr ItemObj::cloneRecord() const { return clone(); }

// ---------------------------------------------------------------- text decoration
QString ItemObj::TextDecoration(int state) const { return this->*kTextDecorationText[state - 1]; }

// Expects digits at positions 0, 2 and 4; the characters between them are not checked. "1,0,1"
// gives bold 1, italic 0 and underline 1. The text is stored first, so when a digit raises the
// error the text is already the new one while some flags may still be the old ones.
void ItemObj::SetTextDecoration(int state, const QString& vData) {
    const int s = state - 1;
    this->*kTextDecorationText[s] = vData;
    this->*kTextBold[s] = decorationDigit(vData, 0);
    this->*kTextItalic[s] = decorationDigit(vData, 2);
    this->*kTextUnderline[s] = decorationDigit(vData, 4);
}

// ---------------------------------------------------------------- border
QString ItemObj::Border(int state) const { return this->*kBorderText[state - 1]; }

// Takes "none" or a text of colour, style and width. In "#FF0000, solid, 2" the commas lie at p =
// 7 and q = 14: the colour is the first 7 characters, the style is the 5 characters from position
// 9, "solid", and the width is read from position 16, giving 2.
void ItemObj::SetBorder(int state, const QString& vData) {
    const int s = state - 1;
    this->*kBorderText[s] = vData;
    // Only this exact text means no border; an empty text has no comma and raises the error below.
    if (vData == QLatin1String("none")) {
        this->*kBorderStyle[s] = QStringLiteral("none");
        this->*kBorderWidth[s] = 0;
        this->*kBorderColor[s] = QStringLiteral("#000000");
        return;
    }
    const int p = vData.indexOf(u',');
    if (p < 0) RaiseError(ErrNo::InvalidArgument);
    this->*kBorderColor[s] = vData.left(p);
    const int q = vData.indexOf(u',', p + 1);
    // Two adjacent commas give q = p + 1 and so a length of -1, which QString::mid takes as "to
    // the end"; the check stops that. An empty style, with q = p + 2, passes.
    if (q < 0 || q < p + 2) RaiseError(ErrNo::InvalidArgument);
    this->*kBorderStyle[s] = vData.mid(p + 2, q - p - 2);
    this->*kBorderWidth[s] = Conv::CByte(vData.mid(q + 2));
}

// ---------------------------------------------------------------- separator
QString ItemObj::Separator() const { return m_Separator; }

// "Yes, 2, #111111, #222222" has four parts: width 2 and both colours are taken, then the text is
// written again with ", 3" added, and that second pass reads the margin and stops. The text with
// five parts is the one that stays in m_Separator.
void ItemObj::Separator(const QString& vNewValue) {
    m_Separator = vNewValue;
    // Reset first, so that "No" or a shorter text leaves nothing behind from the separator before
    // it.
    SepColor.clear();
    SepShadowColor.clear();
    SepWidth = 0;
    SepMargin = 3;
    // "No", which nearly every item holds, has one part: no list is made for it.
    if (!vNewValue.contains(QLatin1StringView(", "))) return;
    const QStringList parts = vNewValue.split(QStringLiteral(", "));
    if (parts.size() == 1) return;
    SepWidth = Conv::CByte(parts[1]);
    // A colour is required once a width is given: "Yes, 2" raises the error, with SepWidth already
    // set.
    if (parts.size() < 3) RaiseError(ErrNo::SubscriptOutOfRange);
    SepColor = parts[2];
    // With three parts the shadow colour stays empty; the rebuilt text then holds an empty fourth
    // part, which split keeps, so the margin is still the fifth.
    if (parts.size() > 3) SepShadowColor = parts[3];
    if (parts.size() > 4) {
        SepMargin = Conv::CInt(parts[4]);
        return;
    }
    // A missing margin becomes 3 pixels; the kept text always has five parts.
    Separator(QStringLiteral("Yes, ") + Conv::CStr(static_cast<int>(SepWidth)) + QStringLiteral(", ") + SepColor +
              QStringLiteral(", ") + SepShadowColor + QStringLiteral(", 3"));
}

// ---------------------------------------------------------------- site-map settings
QString ItemObj::Google() const { return m_Google; }

void ItemObj::Google(const QString& vNewValue) {
    // Three parts separated by ", " (every project file has one per item, so
    // no list is made for them); anything else takes the default.
    const QLatin1StringView sep(", ");
    // Finds the separators and succeeds only when there are exactly two. When the first is
    // missing, b becomes -1 without a second search, which would otherwise start from a position
    // that means nothing.
    auto parts = [&](const QString& v, qsizetype& a, qsizetype& b) {
        a = v.indexOf(sep);
        b = a < 0 ? -1 : v.indexOf(sep, a + 2);
        return b >= 0 && v.indexOf(sep, b + 2) < 0;
    };
    if (vNewValue == kGoogleDefault) {
        // Nearly every item keeps the default: its parts are shared, not cut out again.
        static const QString kDefaultPart = QStringLiteral("<default>");
        m_Google = kGoogleDefault;
        GoogleDate = GoogleFreq = GooglePrio = kDefaultPart;
        return;
    }
    qsizetype a = 0, b = 0;
    m_Google = vNewValue;
    if (!parts(m_Google, a, b)) {
        m_Google = kGoogleDefault;
        // After a failure a and b belong to the rejected text, so this call sets them for the
        // default before the cuts below use them.
        parts(m_Google, a, b);
    }
    // For "x, weekly, 0.5", a is 1 and b is 9: the parts are the 1 character before a, the 6 from
    // position 3 and the rest from position 11.
    GoogleDate = m_Google.left(a);
    GoogleFreq = m_Google.mid(a + 2, b - a - 2);
    GooglePrio = m_Google.mid(b + 2);
}

// ---------------------------------------------------------------- images
namespace {
// The innermost MeasureOnce of the thread that reads.
thread_local ItemObj::MeasureOnce* measureOnce = nullptr;
} // namespace

// Instances on one thread form a stack through outer_: each puts itself in front and its
// destructor brings the previous one back, so they must end in reverse order of creation, as local
// variables do. An inner one starts with an empty table and does not look into the outer one's.
ItemObj::MeasureOnce::MeasureOnce() : outer_(measureOnce) { measureOnce = this; }
ItemObj::MeasureOnce::~MeasureOnce() { measureOnce = outer_; }

// Returns width and height joined by a comma without a space, such as "32,16". While a MeasureOnce
// lives on this thread the size is looked up by path first; without one the file is read at each
// call.
QString ItemObj::MeasureImage(const QString& path) {
    if (measureOnce) {
        const auto known = measureOnce->sizes_.constFind(path);
        if (known != measureOnce->sizes_.constEnd()) return *known;
    }
    CImageInfo info;
    info.ReadImageInfo(path);
    const QString size = Conv::CStr(static_cast<qint64>(info.Width())) + u',' + Conv::CStr(static_cast<qint64>(info.Height()));
    // Whatever size was read is kept for the path, so a file that changes while the MeasureOnce
    // lives still gives its first size.
    if (measureOnce) measureOnce->sizes_.insert(path, size);
    return size;
}

// SetItemImageNew passes galleryAllowed as false, so item images are looked up in the image list
// even in gallery mode. An empty result tells the caller to skip measuring.
QString ItemObj::PathForMeasuring(const QString& fileName, bool galleryAllowed, const ImagesObj& images) const {
    if (galleryAllowed && GalleryState::isGallery) return ThemeAssetPath(fileName);
    const ImagesObj::Entry e = images.item(fileName);
    return e ? e->Path : QString();
}

// Placement texts must match exactly; an unknown or empty one changes nothing. "Image only" turns
// the title off and leaves the alignment as it was. No branch turns the title on, so a caller that
// wants it shown sets DisplayNameAsTitle to 1 beforehand.
void ItemObj::ApplyPlacement(int state, const QString& placement) {
    const int s = state - 1;
    if (placement == QLatin1String("Above Text")) this->*kImageAlignment[s] = 0;
    else if (placement == QLatin1String("Right of Text")) this->*kImageAlignment[s] = 1;
    else if (placement == QLatin1String("Below Text")) this->*kImageAlignment[s] = 2;
    else if (placement == QLatin1String("Left of Text")) this->*kImageAlignment[s] = 3;
    else if (placement == QLatin1String("Image only")) this->*kDisplayNameAsTitle[s] = 0;
}

// Reads the kept text, not the file field, so SetItemImageNew has to store the text before it
// calls SetStyleImageNew.
bool ItemObj::HasNoItemImage(int state) const { return isNoneOrEmpty(this->*kItemImageText[state - 1]); }

QString ItemObj::HasSubmenuImageNew(int state) const { return this->*kHasSubmenuImageText[state - 1]; }

void ItemObj::SetHasSubmenuImageNew(int state, const QString& vData) {
    const int s = state - 1;
    this->*kHasSubmenuImageText[s] = vData;
    // An empty value becomes "n" here, because getImage takes only "n" as a slot without an image.
    this->*kHasSubmenuImage[s] = isNoneOrEmpty(vData) ? kNone : GetSubmenuImageName(vData);
}

QString ItemObj::StyleImageNew(int state) const { return this->*kStyleImageText[state - 1]; }

// For "star.png, Image only" the last comma is at 8: StyleImage becomes "star.png" and the
// placement is read from position 10, past the comma and its space. The image is not measured, so
// getImageDims has no size for it.
void ItemObj::SetStyleImageNew(int state, const QString& vData) {
    const int s = state - 1;
    this->*kStyleImageText[s] = vData;
    this->*kStyleImage[s] = vData;
    // Comes before ApplyPlacement, which may set the title back to 0 for "Image only".
    if (!isNoneOrEmpty(vData) && HasNoItemImage(state)) this->*kDisplayNameAsTitle[s] = 1;
    // A value without a placement (no comma) is the file name itself.
    const int comma = vData.lastIndexOf(u',');
    if (comma < 0) return;
    this->*kStyleImage[s] = vData.left(comma);
    // A foreground image places itself only while the item has no item image.
    if (HasNoItemImage(state)) ApplyPlacement(state, vData.mid(comma + 2));
}

QString ItemObj::ItemImageNew(int state) const { return this->*kItemImageText[state - 1]; }

void ItemObj::SetItemImageNew(int state, const QString& vData) { SetItemImageNew(state, vData, Constants::ProjectImages); }

// "logo.png, Right of Text" gives the file "logo.png" and ImageAlignment 1. Without a placement
// the alignment keeps its earlier value, unless the item image is "n" or empty and the foreground
// image brings a placement of its own.
void ItemObj::SetItemImageNew(int state, const QString& vData, const ImagesObj& images) {
    const int s = state - 1;
    this->*kItemImageText[s] = vData;
    this->*kItemImageFile[s] = vData;
    this->*kDisplayNameAsTitle[s] = 1;
    // A value with a placement (after its last comma) has the file name before it.
    const int comma = vData.lastIndexOf(u',');
    if (comma >= 0) {
        this->*kItemImageFile[s] = vData.left(comma);
        ApplyPlacement(state, vData.mid(comma + 2));
    }
    if (isNoneOrEmpty(vData)) {
        // Without an item image the foreground image's title and placement count again.
        SetStyleImageNew(state, StyleImageNew(state));
        // Nothing is measured: the earlier size stays in its field, and getImageDims does not hand
        // it out while the file is "n".
        return;
    }
    if (holdsFolder(vData)) return;
    // The file is looked up without its placement, since the list keys file names alone.
    const QString path = PathForMeasuring(this->*kItemImageFile[s], false, images);
    // An unlisted file keeps the size measured before.
    if (!path.isEmpty()) this->*kItemImageDims[s] = MeasureImage(path);
}

QString ItemObj::BGImage(int state) const { return this->*kBGImageText[state - 1]; }

void ItemObj::SetBGImage(int state, const QString& vNewValue) { SetBGImage(state, vNewValue, Constants::ProjectImages); }

// The size is cleared before anything is looked up, so a background that is not listed ends with
// an empty size, unlike an item image, which keeps the one measured before.
void ItemObj::SetBGImage(int state, const QString& vNewValue, const ImagesObj& images) {
    const int s = state - 1;
    this->*kBGImageText[s] = vNewValue;
    (this->*kBGImageDims[s]).clear();
    if (vNewValue == kNone) return;
    const QString file = GetBackgroundImageName(vNewValue);
    // In gallery mode PathForMeasuring would pass the name to ThemeAssetPath; one that already
    // holds a folder is left unmeasured.
    if (GalleryState::isGallery && holdsFolder(file)) return;
    const QString path = PathForMeasuring(file, true, images);
    if (!path.isEmpty()) this->*kBGImageDims[s] = MeasureImage(path);
}

// Common write of the left and right images; the caller names the text and size tables to fill,
// which must belong to the same side. "n" leaves the size empty, a value with a comma supplies its
// own size without the file being looked up, and any other value is measured if a path is found
// for it.
void ItemObj::SetFixedImage(int state, const QString& vNewValue, const StateFields<QString>& text,
                            const StateFields<QString>& dims, const ImagesObj& images) {
    const int s = state - 1;
    this->*text[s] = vNewValue;
    (this->*dims[s]).clear();
    if (vNewValue == kNone) return;
    // A size written into the value wins over the file's own.
    if (vNewValue.contains(u',')) {
        this->*dims[s] = GetImageDimensions(vNewValue);
        return;
    }
    const QString path = PathForMeasuring(GetImageFileName(vNewValue), true, images);
    if (!path.isEmpty()) this->*dims[s] = MeasureImage(path);
}

QString ItemObj::LeftImage(int state) const { return this->*kLeftImageText[state - 1]; }
void ItemObj::SetLeftImage(int state, const QString& vNewValue) {
    SetLeftImage(state, vNewValue, Constants::ProjectImages);
}
void ItemObj::SetLeftImage(int state, const QString& vNewValue, const ImagesObj& images) {
    SetFixedImage(state, vNewValue, kLeftImageText, kLeftImageDims, images);
}
QString ItemObj::RightImage(int state) const { return this->*kRightImageText[state - 1]; }
void ItemObj::SetRightImage(int state, const QString& vNewValue) {
    SetRightImage(state, vNewValue, Constants::ProjectImages);
}
void ItemObj::SetRightImage(int state, const QString& vNewValue, const ImagesObj& images) {
    SetFixedImage(state, vNewValue, kRightImageText, kRightImageDims, images);
}

// ---------------------------------------------------------------- image slots
QString ItemObj::getImage(qint16 i, const ImagesObj& images) {
    // Slots come in six groups of three: i / 3 picks the kind of image and i % 3 the state. Slot
    // 7, for instance, gives 2 and 1, the mouse-over background. An index outside 0 to 17 is
    // answered with a text rather than an error, so a caller must test for it before using the
    // result as a path.
    if (i < 0 || i > 17) return QStringLiteral("nomoreimages");
    const int s = i % 3;
    // Most slots hold no image: their file name is only cut out of a value that names one.
    QString (*fileOf)(const QString&) = nullptr;
    QString test;
    switch (i / 3) {
    case 0: test = this->*kItemImageFile[s]; break;
    case 1: test = this->*kHasSubmenuImage[s]; break;
    case 2:
        test = this->*kBGImageText[s];
        fileOf = &GetBackgroundImageName;
        break;
    case 3: test = this->*kStyleImage[s]; break;
    case 4:
        test = this->*kLeftImageText[s];
        fileOf = &GetImageFileName;
        break;
    default:
        test = this->*kRightImageText[s];
        fileOf = &GetImageFileName;
        break;
    }
    if (test == kNone) return kNone;
    // Item, submenu and foreground fields already hold the file name by itself; the other three
    // kinds hold the whole property text and go through fileOf.
    const QString file = fileOf ? fileOf(test) : test;
    // Slots 0 to 2, the item images, are left out as in SetItemImageNew, so they come from the
    // image list even in gallery mode.
    if (i >= 3 && GalleryState::isGallery) return ThemeAssetPath(file);
    const ImagesObj::Entry e = images.item(file);
    // The writes accept an image that is not listed and just skip measuring; here a path has to be
    // returned, so a miss is an error.
    if (!e)
        RaiseError(ErrNo::InvalidArgument,
                   QStringLiteral("The image \"%1\" is not in the project's image list.").arg(file));
    return e->Path;
}

QString ItemObj::getImageDims(qint16 i) {
    // Numbers the slots as getImage does. Kinds 1 and 3, the submenu and foreground images, have
    // no size field and give "[No Dims]", as does a slot holding "n" or an index out of range.
    // Slot 13 gives kind 4 and state index 1, the mouse-over left image.
    if (i >= 0 && i <= 17) {
        const int s = i % 3;
        switch (i / 3) {
        case 0:
            if (this->*kItemImageFile[s] != kNone) return this->*kItemImageDims[s];
            break;
        case 2:
            if (this->*kBGImageText[s] != kNone) return this->*kBGImageDims[s];
            break;
        case 4:
            if (this->*kLeftImageText[s] != kNone) return this->*kLeftImageDims[s];
            break;
        case 5:
            if (this->*kRightImageText[s] != kNone) return this->*kRightImageDims[s];
            break;
        default: break;
        }
    }
    return QStringLiteral("[No Dims]");
}

void ItemObj::setImageNo(qint16 i, qint16 j) {
    if (i < 0 || i > 17) return;
    // The order of this array has to match the cases of getImage, or a number would be kept for
    // the wrong kind of image. Slot 16 gives entry 5 and state index 1, so RightImageNo2 is
    // written. The entries are pointers to tables, hence the two dereferences.
    static const StateFields<qint16>* const kSlots[6] = {&kItemImageNo, &kHasSubmenuImageNo, &kBGImageNo,
                                                         &kStyleImageNo, &kLeftImageNo, &kRightImageNo};
    this->*(*kSlots[i / 3])[i % 3] = j;
}

// A kind of image added to the slots of setImageNo needs its three numbers cleared here as well.
void ItemObj::ClearImageNumbers() {
    // The numbers lie side by side: the stores join.
    ItemImageNo1 = ItemImageNo2 = ItemImageNo3 = 0;
    HasSubmenuImageNo1 = HasSubmenuImageNo2 = HasSubmenuImageNo3 = 0;
    BGImageNo1 = BGImageNo2 = BGImageNo3 = 0;
    StyleImageNo1 = StyleImageNo2 = StyleImageNo3 = 0;
    LeftImageNo1 = LeftImageNo2 = LeftImageNo3 = 0;
    RightImageNo1 = RightImageNo2 = RightImageNo3 = 0;
}

// ---------------------------------------------------------------- named properties
#define ORV_STATE_PROPERTY(Name, Get, Set, Arg)                                                                   \
    QString ItemObj::Name##1() const { return Get(1); }                                                          \
    void ItemObj::Name##1(const QString& Arg) { Set(1, Arg); }                                                   \
    QString ItemObj::Name##2() const { return Get(2); }                                                          \
    void ItemObj::Name##2(const QString& Arg) { Set(2, Arg); }                                                   \
    QString ItemObj::Name##3() const { return Get(3); }                                                          \
    void ItemObj::Name##3(const QString& Arg) { Set(3, Arg); }
// Each line defines a read and a write for states 1, 2 and 3, passing the state number to the
// functions above. The item, background, left and right image writes use the two-argument forms
// and so measure in the open project's list.
ORV_STATE_PROPERTY(TextDecoration, TextDecoration, SetTextDecoration, vData)
ORV_STATE_PROPERTY(Border, Border, SetBorder, vData)
ORV_STATE_PROPERTY(HasSubmenuImageNew, HasSubmenuImageNew, SetHasSubmenuImageNew, vData)
ORV_STATE_PROPERTY(StyleImageNew, StyleImageNew, SetStyleImageNew, vData)
ORV_STATE_PROPERTY(ItemImageNew, ItemImageNew, SetItemImageNew, vData)
ORV_STATE_PROPERTY(BGImage, BGImage, SetBGImage, vNewValue)
ORV_STATE_PROPERTY(LeftImage, LeftImage, SetLeftImage, vNewValue)
ORV_STATE_PROPERTY(RightImage, RightImage, SetRightImage, vNewValue)
#undef ORV_STATE_PROPERTY

// ---------------------------------------------------------------- member table
const MemberTable& ItemObj::Members() const {
    // Built once, on the first call, from member pointers rather than from this object's values,
    // so one table serves the records of this type.
    static const MemberTable table = [] {
        MemberTable t;
        MemberTableBuilder<ItemObj> b(t);
// F registers a plain field and P a read and write pair, whose two overloads share one name and
// are told apart by the types Property expects. The key is the identifier itself, so renaming a
// member also renames the key it is reached by.
#define F(name) b.Field(QStringLiteral(#name), &ItemObj::name)
#define F3(name) F(name##1); F(name##2); F(name##3)
#define P(name) b.Property<QString>(QStringLiteral(#name), &ItemObj::name, &ItemObj::name)
#define P3(name) P(name##1); P(name##2); P(name##3)
        F3(ItemName);
        // Writing the Separator property replaces SepColor, SepShadowColor, SepWidth and
        // SepMargin, so a value put into one of these fields lasts only until the next such write;
        // SepNo is not touched by it.
        F(SepColor); F(SepShadowColor); F(SepWidth); F(SepMargin); F(SepNo);
        F(URL); F(TargetFrame); F(StatusBarText); F(ItemTooltip);
        F3(JavascriptCommand); F3(ItemAlignment); F3(FontFamily); F3(FontSize); F3(FontColor);
        F3(ItemPadding); F3(ItemMargin); F3(BGColor); F(minWidthHeight); F(ItemCursor);
        F3(DisplayNameAsTitle); F3(BorderColor); F3(BorderWidth); F3(BorderStyle);
        F3(HasSubmenuImage); F3(StyleImage); F3(ItemStyleID); F(StyleID); F(ImageAlignment1);
        F(EnabledMinWidthHeight); F(EnabledBGImage); F(EnabledBGColor); F(EnabledBorder);
        F(EnabledHasSubmenuImage); F(EnabledFontColor); F(EnabledTextDecoration); F(EnabledFontSize);
        F(EnabledFontFamily); F(EnabledItemMargin); F(EnabledItemPadding); F(EnabledItemCursor);
        F(EnabledItemAlignment); F(EnabledStyleImage); F(EnabledLeftImage); F(EnabledRightImage);
        F(isHeadFoot); F(HasSubmenu); F(SelectedStyle); F(GoogleDate); F(GoogleFreq); F(GooglePrio);
        P3(TextDecoration); P3(Border); P3(HasSubmenuImageNew); P3(StyleImageNew); P3(ItemImageNew);
        P(Separator); P3(BGImage); P3(LeftImage); P3(RightImage); P(Google);
        // The image writes that measure: a reader measures in its project's list.
        using MeasuredWrite = void (ItemObj::*)(int, const QString&, const ImagesObj&);
        // The MeasuredWrite type picks the three-argument overload of each setter. The four
        // prefixes with the suffixes 1 to 3 give twelve keys, from "ItemImageNew1" to
        // "RightImage3", which must be spelled like the properties registered above.
        const std::pair<const char*, MeasuredWrite> measured[] = {{"ItemImageNew", &ItemObj::SetItemImageNew},
                                                                  {"BGImage", &ItemObj::SetBGImage},
                                                                  {"LeftImage", &ItemObj::SetLeftImage},
                                                                  {"RightImage", &ItemObj::SetRightImage}};
        for (const auto& entry : measured) {
            const MeasuredWrite write = entry.second;
            // The lambda takes s and write by value because both are gone once the loops end. Its
            // cast relies on r being an ItemObj, so the table may only be used with records whose
            // Members() returned it.
            for (int s = 1; s <= 3; ++s)
                t.SetMeasured(QLatin1String(entry.first) + QString::number(s),
                              [s, write](RecordObj& r, const QString& v, const ImagesObj& images) {
                                  (static_cast<ItemObj&>(r).*write)(s, v, images);
                              });
        }
#undef P3
#undef P
#undef F3
#undef F
        return t;
    }();
    return table;
}
