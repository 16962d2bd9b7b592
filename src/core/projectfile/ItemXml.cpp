// An item record in the project file: the property attributes "i011" to
// "i300", the customised flags "e08" to "e23" and the style name "ss"; the
// style part alone for item styles; the long names.
#include "projectfile/RecordXml.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/XmlRows.h"
#include "project/Project.h"

using XmlRows::Kind;
using XmlRows::Row;

namespace {

#define ORV_STATES(code, member, longName, type) \
    {code "1", member "1", longName "1", type}, {code "2", member "2", longName "2", type}, \
    {code "3", member "3", longName "3", type}

// The property attributes in the order they are written.
constexpr Row kRows[] = {
    ORV_STATES("i01", "ItemName", "ItemName", Kind::Text),
    ORV_STATES("i02", "ItemImageNew", "ItemImage", Kind::Text),
    {"i031", "URL", "URL", Kind::Text},
    {"i041", "TargetFrame", "TargetFrame", Kind::Text},
    {"i051", "StatusBarText", "StatusBarText", Kind::Text},
    {"i061", "ItemTooltip", "ItemTooltip", Kind::Text},
    ORV_STATES("i07", "JavascriptCommand", "JSCommand", Kind::Text),
    ORV_STATES("i08", "ItemAlignment", "ItemAlignment", Kind::Byte),
    ORV_STATES("i09", "FontFamily", "FontFamily", Kind::Text),
    ORV_STATES("i10", "FontSize", "FontSize", Kind::Text),
    ORV_STATES("i11", "TextDecoration", "TextDecoration", Kind::Text),
    ORV_STATES("i12", "FontColor", "FontColor", Kind::Text),
    ORV_STATES("i13", "ItemPadding", "ItemPadding", Kind::Text),
    ORV_STATES("i14", "ItemMargin", "ItemMargin", Kind::Text),
    ORV_STATES("i15", "Border", "Border", Kind::Text),
    ORV_STATES("i16", "BGColor", "BGColor", Kind::Text),
    ORV_STATES("i17", "BGImage", "BGImage", Kind::Text),
    ORV_STATES("i18", "LeftImage", "LeftImage", Kind::Text),
    ORV_STATES("i19", "RightImage", "RightImage", Kind::Text),
    {"i201", "minWidthHeight", "minWidthHeight", Kind::Text},
    ORV_STATES("i21", "HasSubmenuImageNew", "HasSubmenuImage", Kind::Text),
    ORV_STATES("i22", "StyleImageNew", "StyleImage", Kind::Text),
    {"i231", "ItemCursor", "ItemCursor", Kind::Byte},
    {"i241", "Separator", "Separator", Kind::Text},
    {"i300", "Google", "Google", Kind::Text},
};
#undef ORV_STATES

// The customised flags (by grid row 10 to 25, with rows 23 and 24 swapped)
// and the style name.
constexpr Row kFlags[] = {
    {"e08", "EnabledItemAlignment", nullptr, Kind::Boolean},
    {"e09", "EnabledFontFamily", nullptr, Kind::Boolean},
    {"e10", "EnabledFontSize", nullptr, Kind::Boolean},
    {"e11", "EnabledTextDecoration", nullptr, Kind::Boolean},
    {"e12", "EnabledFontColor", nullptr, Kind::Boolean},
    {"e13", "EnabledItemPadding", nullptr, Kind::Boolean},
    {"e14", "EnabledItemMargin", nullptr, Kind::Boolean},
    {"e15", "EnabledBorder", nullptr, Kind::Boolean},
    {"e16", "EnabledBGColor", nullptr, Kind::Boolean},
    {"e17", "EnabledBGImage", nullptr, Kind::Boolean},
    {"e18", "EnabledLeftImage", nullptr, Kind::Boolean},
    {"e19", "EnabledRightImage", nullptr, Kind::Boolean},
    {"e20", "EnabledMinWidthHeight", nullptr, Kind::Boolean},
    {"e21", "EnabledHasSubmenuImage", nullptr, Kind::Boolean},
    {"e22", "EnabledStyleImage", nullptr, Kind::Boolean},
    {"e23", "EnabledItemCursor", nullptr, Kind::Boolean},
    {"ss", "SelectedStyle", nullptr, Kind::Text},
};

const QString kNone = QStringLiteral("n");

// The style part: "i081" to "i213" with guarded (a failing step raises
// error 13) or skipped failures, then the style images from "n" and the cursor.
void readStylePart(ItemObj& r, const XmlRows::Attributes& el, bool guarded, const ImagesObj& images) {
    if (!guarded) {
        XmlRows::ReadRange(r, el, kRows, "i081", "i213", images);
    } else if (const Row* failed = XmlRows::ReadRangeUntilFailure(r, el, kRows, "i081", "i213", images)) {
        RaiseError(ErrNo::TypeMismatch,
                   QStringLiteral("The item style value \"%1\" is missing or not valid.").arg(failed->Code));
    }
    for (int s = 1; s <= 3; ++s) r.SetStyleImageNew(s, kNone);
    XmlRows::ReadRange(r, el, kRows, "i221", "i231", images);
}

template <class Element>
void writeItem(const ItemObj& r, Element& el) {
    XmlRows::WriteAll(r, el, kRows);
    // Only a style shown in the style editor leaves its customised flags out
    // (the header-and-footer window's items keep theirs).
    if (r.RefObj != RecordGrid::ItemStyle) XmlRows::WriteAll(r, el, kFlags);
}

} // namespace

ItemXml::ItemXml(ItemObj& item) : ItemXml(item, CurrentProject()) {}

void ItemXml::XMLString(pugi::xml_node el) const { writeItem(r, el); }
void ItemXml::XMLString(XmlText& el) const { writeItem(r, el); }

void ItemXml::ReadXMLFile(pugi::xml_node node) {
    const XmlRows::Attributes el(node);
    XmlRows::ReadCodes(r, el, kRows, {"i300", "i241"}, project_.Images);
    XmlRows::ReadRange(r, el, kRows, "i011", "i073", project_.Images);
    XmlRows::ReadRange(r, el, kFlags, "e08", "ss", project_.Images);
    readStylePart(r, el, false, project_.Images);
    AddImagesToProject();
}

void ItemXml::ReadXMLStyleFile(pugi::xml_node el) { readStylePart(r, XmlRows::Attributes(el), true, project_.Images); }

void ItemXml::ReadXMLStyleFile2(pugi::xml_node el) {
    ReadXMLStyleFile(el);
    AddImagesToProject();
}

void ItemXml::ASPXMLString(pugi::xml_node el) const { XmlRows::WriteAll(r, el, kRows, true); }

void ItemXml::ASPXMLStyleString(pugi::xml_node el) const {
    XmlRows::WriteRange(r, el, kRows, "i081", "i241", true);
}

void ItemXml::AddImagesToProject() const {
    // Most values name no image ("n" or nothing), and the file name cut out
    // of such a value is the value itself: it is passed over uncut.
    const auto none = [](const QString& v) { return v.isEmpty() || v == kNone; };
    for (int s = 1; s <= 3; ++s) {
        // The item image file: the value before its last comma.
        const QString v = r.ItemImageNew(s);
        if (none(v)) continue;
        const qsizetype comma = v.lastIndexOf(u',');
        AddImageToProject(comma >= 0 ? v.left(comma) : v);
    }
    for (int s = 1; s <= 3; ++s) {
        const QString v = r.BGImage(s);
        if (!none(v)) AddImageToProject(GetBackgroundImageName(v));
    }
    for (const QString* f : {&r.HasSubmenuImage1, &r.HasSubmenuImage2, &r.HasSubmenuImage3, &r.StyleImage1,
                             &r.StyleImage2, &r.StyleImage3})
        AddImageToProject(*f);
    for (int s = 1; s <= 3; ++s) {
        const QString v = r.LeftImage(s);
        if (!none(v)) AddImageToProject(GetImageFileName(v));
    }
    for (int s = 1; s <= 3; ++s) {
        const QString v = r.RightImage(s);
        if (!none(v)) AddImageToProject(GetImageFileName(v));
    }
}

void ItemXml::AddImageToProject(const QString& fileValue) const {
    if (fileValue == kNone || fileValue.isEmpty()) return;
    try {
        // A bare name that the image list does not hold yet names a file of
        // the assets folder, as the list itself does once it is saved.
        ProjectPaths::RegisterImage(project_.Images, ProjectPaths::ImageFileOfName(
                                                         project_, fileValue, !project_.Settings.AssetsFolder.isEmpty()));
    } catch (const OrvError&) {
    }
}
