// The group records in the project file: a submenu group or group style
// ("s01" to "s95", flags "e08" to "e20", "ss") and the main menu ("m01" to
// "m99", flags "e14" to "e23", the per-browser offsets, "ss"); their long
// names; and the dispatch of any record to its reader and writer.
#include "projectfile/RecordXml.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/XmlRows.h"
#include "projectfile/XmlText.h"
#include "project/Project.h"

using XmlRows::Kind;
using XmlRows::Row;

namespace {

// Row order matters, because the range calls name just a first and a last code. "s08" to "s20" is
// the part a style element holds, so a row put between them also joins the style reading and
// writing; "s30" and "s95" stand after it and are read singly.
constexpr Row kSubmenuRows[] = {
    {"s01", "HeaderText", "HeaderText", Kind::Text},
    {"s02", "HeaderImage", "HeaderImage", Kind::Text},
    {"s03", "HeaderItem.ItemTooltip", "HeaderTooltip", Kind::Text},
    {"s04", "FooterText", "FooterText", Kind::Text},
    {"s05", "FooterImage", "FooterImage", Kind::Text},
    {"s06", "JavascriptOnOpen", "JSOnOpen", Kind::Text},
    {"s07", "JavascriptOnClose", "JSOnClose", Kind::Text},
    {"s08", "MenuTypeNew", "MenuType", Kind::Text},
    {"s09", "HeaderShow", "HeaderShow", Kind::Byte},
    {"s10", "FooterShow", "FooterShow", Kind::Byte},
    {"s11", "SubmenuWhen", "SubmenuWhen", Kind::Byte},
    {"s12", "AppearsWhere", "AppearsWhere", Kind::Text},
    {"s13", "AppearsHow", "AppearsHow", Kind::Text},
    {"s14", "AlignsWith", "AlignsWith", Kind::Text},
    {"s15", "Opacity", "Opacity", Kind::Byte},
    {"s16", "BGColor", "BGColor", Kind::Text},
    {"s17", "BGImage", "BGImage", Kind::Text},
    {"s18", "MenuBorder", "MenuBorder", Kind::Text},
    {"s19", "DistanceBetweenItems", "DistanceBetweenItems", Kind::Single},
    {"s20", "GroupWidth", "GroupWidth", Kind::Integer},
    {"s30", "GroupName", "GroupName", Kind::Text},
    {"s95", "Anchor", nullptr, Kind::Text},
};

// The flag codes are numbered separately for each group kind: "e14" is EnabledSubAlignsWith here
// but EnabledSubMenuTypeNew in kMenuRows, so the two tables can't be exchanged. ReadXMLFile reads
// from "e08" to "ss", which must therefore stay the first and last rows.
constexpr Row kSubmenuFlags[] = {
    {"e08", "EnabledSubMenuTypeNew", nullptr, Kind::Boolean},
    {"e09", "EnabledSubHeaderShow", nullptr, Kind::Boolean},
    {"e10", "EnabledSubFooterShow", nullptr, Kind::Boolean},
    {"e11", "EnabledSubSubmenuWhen", nullptr, Kind::Boolean},
    {"e12", "EnabledSubAppearsWhere", nullptr, Kind::Boolean},
    {"e13", "EnabledSubAppearsHow", nullptr, Kind::Boolean},
    {"e14", "EnabledSubAlignsWith", nullptr, Kind::Boolean},
    {"e15", "EnabledSubOpacity", nullptr, Kind::Boolean},
    {"e16", "EnabledSubBGColor", nullptr, Kind::Boolean},
    {"e17", "EnabledSubBGImage", nullptr, Kind::Boolean},
    {"e18", "EnabledSubMenuBorder", nullptr, Kind::Boolean},
    {"e19", "EnabledSubDistanceBetweenItems", nullptr, Kind::Boolean},
    {"e20", "EnabledSubGroupWidth", nullptr, Kind::Boolean},
    {"ss", "SelectedStyle", nullptr, Kind::Text},
};

// writeMenu takes this table in three spans, "m01" to "m95", "m99" to "e23" and "ss", and puts the
// project's own values between them. A new row must lie inside a span to be written.
// MenuXml::ReadXMLFile lists the "m" codes one by one, so a new "m" row must be added there too; a
// new flag between "e14" and "e23" is picked up by its range.
constexpr Row kMenuRows[] = {
    {"m01", "HeaderText", "HeaderText", Kind::Text},
    {"m02", "HeaderImage", "HeaderImage", Kind::Text},
    {"m03", "MenuPosition", "MenuPosition", Kind::Text},
    {"m04", "Movable", "Movable", Kind::Byte},
    {"m05", "Drifty", "Drifty", Kind::Byte},
    {"m06", "StickySubmenus", "StickySubmenus", Kind::Byte},
    {"m07", "HeaderItem.ItemTooltip", "HeaderTooltip", Kind::Text},
    {"m08", "FooterText", "FooterText", Kind::Text},
    {"m09", "FooterImage", "FooterImage", Kind::Text},
    {"m10", "ZIndex", "ZIndex", Kind::Single},
    {"m11", "Collapsable", "Collapsable", Kind::Byte},
    {"m12", "JavascriptOnOpen", "JSOnOpen", Kind::Text},
    {"m13", "JavascriptOnClose", "JSOnClose", Kind::Text},
    {"m14", "MenuTypeNew", "MenuType", Kind::Text},
    {"m15", "HeaderShow", "HeaderShow", Kind::Byte},
    {"m16", "FooterShow", "FooterShow", Kind::Byte},
    {"m17", "AppearsHow", "AppearsHow", Kind::Text},
    {"m18", "Opacity", "Opacity", Kind::Single},
    {"m19", "BGColor", "BGColor", Kind::Text},
    {"m20", "BGImage", "BGImage", Kind::Text},
    {"m21", "MenuBorder", "MenuBorder", Kind::Text},
    {"m22", "DistanceBetweenItems", "DistanceBetweenItems", Kind::Single},
    {"m23", "GroupWidth", "GroupWidth", Kind::Integer},
    {"m30", "GroupName", "GroupName", Kind::Text},
    {"m90", "NewMenuPosition", nullptr, Kind::Text},
    {"m95", "Anchor", nullptr, Kind::Text},
    // "m96" to "m98" are program-wide values, written and read apart.
    {"m99", "MenuElementRel", nullptr, Kind::Byte},
    {"e14", "EnabledSubMenuTypeNew", nullptr, Kind::Boolean},
    {"e15", "EnabledSubHeaderShow", nullptr, Kind::Boolean},
    {"e16", "EnabledSubFooterShow", nullptr, Kind::Boolean},
    {"e17", "EnabledSubAppearsHow", nullptr, Kind::Boolean},
    {"e18", "EnabledSubOpacity", nullptr, Kind::Boolean},
    {"e19", "EnabledSubBGColor", nullptr, Kind::Boolean},
    {"e20", "EnabledSubBGImage", nullptr, Kind::Boolean},
    {"e21", "EnabledSubMenuBorder", nullptr, Kind::Boolean},
    {"e22", "EnabledSubDistanceBetweenItems", nullptr, Kind::Boolean},
    {"e23", "EnabledSubGroupWidth", nullptr, Kind::Boolean},
    {"ss", "SelectedStyle", "SelectedStyle", Kind::Text},
};

// Registers the assets-folder copy of a group's background image.
void AddBGImageFromAssets(const GroupRecord& g, Project& project) {
    // An image name of "n" counts as no image, just like an empty one.
    if (g.BGImage == QLatin1String("n") || g.BGImage.isEmpty()) return;
    try {
        // Finding or registering the file may raise an OrvError. It is dropped here so that a
        // missing picture doesn't stop the group from being read; BGImage keeps its name either
        // way.
        ProjectPaths::RegisterImage(project.Images, ProjectPaths::FileInProjectAssets(project, g.BGImage));
    } catch (const OrvError&) {
    }
}

// The name of the "ox"/"oy" attribute of a browser.
QByteArray offsetName(char axis, int browser) { return QByteArray("o") + axis + QByteArray::number(browser); }

// These two overloads let writeMenu make the same call for a document node and for an XmlText.
void setNumber(pugi::xml_node el, const char* name, qint64 value) { XmlValues::SetNumber(el, name, value); }
void setNumber(XmlText& el, const char* name, qint64 value) { el.Number(name, value); }

// One body serves both kinds of output, so a node and a text writer get the same attributes in the
// same order.
template <class Element>
void writeSubmenu(const SubmenuObj& r, Element& el) {
    XmlRows::WriteAll(r, el, kSubmenuRows);
    // Only a style shown in the style editor leaves its customised flags out.
    if (r.RefObj != RecordGrid::GroupStyle) XmlRows::WriteAll(r, el, kSubmenuFlags);
}

template <class Element>
void writeMenu(const MenuObj& r, Element& el, const Project& project) {
    // The order of these calls sets the order of the attributes: the project-wide position goes
    // between "m95" and "m99", and the browser offsets between "e23" and "ss".
    XmlRows::WriteRange(r, el, kMenuRows, "m01", "m95");
    setNumber(el, "m96", project.Settings.RelativeCorner);
    setNumber(el, "m97", project.Settings.MainMenuX);
    setNumber(el, "m98", project.Settings.MainMenuY);
    XmlRows::WriteRange(r, el, kMenuRows, "m99", "e23");
    // Writes the offsets in pairs, "ox0", "oy0", "ox1" and so on up to "oy6". The loop bound must
    // match the seven entries of OffsetX and OffsetY. The pointer from constData() is good just
    // for the call, as the name is a temporary.
    for (std::size_t i = 0; i <= 6; ++i) {
        setNumber(el, offsetName('x', int(i)).constData(), project.Settings.OffsetX[i]);
        setNumber(el, offsetName('y', int(i)).constData(), project.Settings.OffsetY[i]);
    }
    XmlRows::WriteRange(r, el, kMenuRows, "ss", "ss");
}

} // namespace

// ---------------------------------------------------------------- any record
void RecordXml::ReadXMLStyleFile(pugi::xml_node) { RaiseError(ErrNo::NotSupported); }
// These are the defaults for record kinds that have no style form: calling one raises NotSupported
// instead of silently doing nothing. SubmenuXml overrides them below.
void RecordXml::ReadXMLStyleFile2(pugi::xml_node) { RaiseError(ErrNo::NotSupported); }
void RecordXml::ASPXMLStyleString(pugi::xml_node) const { RaiseError(ErrNo::NotSupported); }

// CurrentProject() gives a writable project, so this picks the overload that can also read. A
// reader filling a project that is not the open one must pass that project itself, or settings and
// images would go to the open one.
std::unique_ptr<RecordXml> XmlOf(RecordObj& record) { return XmlOf(record, CurrentProject()); }

// The casts test the record's real class, and the first that fits decides. A record of any other
// class raises, so callers never get a null pointer.
std::unique_ptr<RecordXml> XmlOf(RecordObj& record, Project& project) {
    if (auto* i = dynamic_cast<ItemObj*>(&record)) return std::make_unique<ItemXml>(*i, project);
    if (auto* s = dynamic_cast<SubmenuObj*>(&record)) return std::make_unique<SubmenuXml>(*s, project);
    if (auto* m = dynamic_cast<MenuObj*>(&record)) return std::make_unique<MenuXml>(*m, project);
    RaiseError(ErrNo::NotSupported);
}

std::unique_ptr<RecordXml> XmlOf(RecordObj& record, const Project& project) {
    // Items and groups write nothing of their project.
    if (auto* i = dynamic_cast<ItemObj*>(&record)) return std::make_unique<ItemXml>(*i);
    // The one-argument constructor falls back on CurrentProject(). That doesn't affect the output,
    // because writeSubmenu takes nothing from a project.
    if (auto* s = dynamic_cast<SubmenuObj*>(&record)) return std::make_unique<SubmenuXml>(*s);
    // The menu does need the project passed in: writeMenu takes the corner, position and offsets
    // from its settings.
    if (auto* m = dynamic_cast<MenuObj*>(&record)) return std::make_unique<MenuXml>(*m, project);
    RaiseError(ErrNo::NotSupported);
}

// ---------------------------------------------------------------- submenu groups and group styles
SubmenuXml::SubmenuXml(SubmenuObj& group) : SubmenuXml(group, CurrentProject()) {}

void SubmenuXml::XMLString(pugi::xml_node el) const { writeSubmenu(r, el); }
void SubmenuXml::XMLString(XmlText& el) const { writeSubmenu(r, el); }

void SubmenuXml::ReadXMLFile(pugi::xml_node node) {
    // Collects the attributes once for the several table reads that follow.
    const XmlRows::Attributes el(node);
    XmlRows::ReadRange(r, el, kSubmenuRows, "s01", "s07", project_.Images);
    XmlRows::ReadRange(r, el, kSubmenuFlags, "e08", "ss", project_.Images);
    XmlRows::ReadRange(r, el, kSubmenuRows, "s08", "s20", project_.Images);
    // Cleared first, so that an element without "s30" gives an empty name and not one the record
    // held before. The anchor below gets its default ahead of "s95" for the same reason.
    r.GroupName.clear();
    XmlRows::ReadCodes(r, el, kSubmenuRows, {"s30"}, project_.Images);
    r.Anchor = QStringLiteral("0,0,0,0");
    XmlRows::ReadCodes(r, el, kSubmenuRows, {"s95"}, project_.Images);
    // Must come after the "s08" to "s20" range, which fills BGImage from "s17".
    AddBGImageFromAssets(r, project_);
}

// Takes the style part alone: header and footer texts, scripts, group name, anchor and flags are
// left as the record has them. The background image is not looked for in the assets folder;
// ReadXMLStyleFile2 adds that step.
void SubmenuXml::ReadXMLStyleFile(pugi::xml_node el) {
    XmlRows::ReadRange(r, XmlRows::Attributes(el), kSubmenuRows, "s08", "s20", project_.Images);
}

void SubmenuXml::ReadXMLStyleFile2(pugi::xml_node el) {
    ReadXMLStyleFile(el);
    AddBGImageFromAssets(r, project_);
}

// Unlike XMLString, this leaves out the kSubmenuFlags table whatever the group's RefObj is.
void SubmenuXml::ASPXMLString(pugi::xml_node el) const { XmlRows::WriteAll(r, el, kSubmenuRows, true); }

// The span must stay the same as in ReadXMLStyleFile, so that both deal with the same style
// fields.
void SubmenuXml::ASPXMLStyleString(pugi::xml_node el) const {
    XmlRows::WriteRange(r, el, kSubmenuRows, "s08", "s20", true);
}

// ---------------------------------------------------------------- the main menu
MenuXml::MenuXml(MenuObj& menu) : MenuXml(menu, CurrentProject()) {}

void MenuXml::XMLString(pugi::xml_node el) const { writeMenu(r, el, project_); }
void MenuXml::XMLString(XmlText& el) const { writeMenu(r, el, project_); }

void MenuXml::ReadXMLFile(pugi::xml_node node) {
    // A main menu's element also carries project settings, so reading needs a project it may
    // change. The check comes first, before the record or any setting is touched.
    if (!target_) RaiseError(ErrNo::NotSupported);
    Project::SettingValues& settings = target_->Settings;
    const XmlRows::Attributes attributes(node);
    const pugi::xml_node el = node;
    // "m11" and "m90" are missing from this list on purpose: both are dealt with further down,
    // around the building of the position.
    XmlRows::ReadCodes(r, attributes, kMenuRows,
                       {"m01", "m02", "m03", "m04", "m05", "m06", "m07", "m08", "m09", "m10", "m12", "m13", "m14",
                        "m15", "m16", "m17", "m18", "m19", "m20", "m21", "m22", "m23"}, project_.Images);
    r.GroupName.clear();
    XmlRows::ReadCodes(r, attributes, kMenuRows, {"m30"}, project_.Images);
    r.Anchor = QStringLiteral("0,0,0,0");
    XmlRows::ReadCodes(r, attributes, kMenuRows, {"m95"}, project_.Images);
    // These three go into the project's settings, not the record. They must be read before the
    // MenuElementRel test, which copies them into the record.
    XmlValues::ReadInteger(el, "m96", settings.RelativeCorner);
    XmlValues::ReadInteger(el, "m97", settings.MainMenuX);
    XmlValues::ReadInteger(el, "m98", settings.MainMenuY);
    XmlRows::ReadCodes(r, attributes, kMenuRows, {"m99"}, project_.Images);
    if (r.MenuElementRel == 1) {
        // If the corner can't be converted, for instance because it is negative, the error is
        // skipped: the record keeps its earlier corner and still takes both distances.
        SkipOnError([&] { r.CornerForPositioning = Conv::CByte(static_cast<double>(settings.RelativeCorner)); });
        r.HorizontalDistanceFromCorner = settings.MainMenuX;
        r.VerticalDistanceFromCorner = settings.MainMenuY;
    }
    // Files without "m90" keep the position in "m03" (window-relative) or in
    // the program-wide values (element-relative).
    QString position;
    // Presence is what counts, so an "m90" that is there but empty is still used. Otherwise the
    // text is put together: MenuElementRel 1 with corner 2 and distances 10 and 20 gives
    // "0,2,10,20,1", while MenuElementRel 0 puts "0," before the "m03" text and ",0" after it.
    if (XmlValues::Has(el, "m90"))
        position = XmlValues::Text(el, "m90");
    else if (r.MenuElementRel != 0)
        position = QStringLiteral("0,") + QString::number(r.CornerForPositioning) + u',' +
                   XmlValues::SingleText(r.HorizontalDistanceFromCorner) + u',' +
                   XmlValues::SingleText(r.VerticalDistanceFromCorner) + u',' + QString::number(r.MenuElementRel);
    else
        position = QStringLiteral("0,") + r.MenuPosition() + u',' + QString::number(r.MenuElementRel);
    // A position that can't be applied is skipped, so the rest of the menu still loads. It works
    // on the settings of the project being read, which need not be the open one.
    SkipOnError([&] { r.NewMenuPosition(position, MenuObj::ValuesOf(settings)); });
    // Read after NewMenuPosition, so the file's own "m11" has the last word over anything applying
    // the position may do to the record.
    XmlRows::ReadCodes(r, attributes, kMenuRows, {"m11"}, project_.Images);
    XmlRows::ReadRange(r, attributes, kMenuRows, "e14", "e23", project_.Images);
    for (std::size_t i = 0; i <= 6; ++i) {
        qint16 v = 0;
        // An offset is replaced just when its attribute was read. Without "ox3", for example,
        // OffsetX[3] keeps its value; v is a scratch variable, so a failed read can't disturb the
        // setting.
        if (XmlValues::ReadInteger(el, offsetName('x', int(i)).constData(), v)) settings.OffsetX[i] = v;
        if (XmlValues::ReadInteger(el, offsetName('y', int(i)).constData(), v)) settings.OffsetY[i] = v;
    }
    XmlRows::ReadCodes(r, attributes, kMenuRows, {"ss"}, project_.Images);
    // Runs at the end because it needs BGImage from "m20"; the picture is registered in the
    // project being filled.
    AddBGImageFromAssets(r, *target_);
}

// Writes the table in one go, so the project's "m96" to "m98" and the browser offsets, which
// writeMenu adds by hand, are not part of this form.
void MenuXml::ASPXMLString(pugi::xml_node el) const { XmlRows::WriteAll(r, el, kMenuRows, true); }
