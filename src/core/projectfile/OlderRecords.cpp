/*
 * Reads the fields of one menu, submenu or item record from an older text project and converts
 * them to the forms the current model uses. The public readers only choose a layout number; the
 * shared readers below branch on it and consume the fields strictly in file order. Image values
 * hold full paths while a record is being read and are cut to file names once the images are
 * entered into the project's list. For the layouts before 20, the main menu leaves its submenu
 * settings in the Constants::Legacy values, and each later submenu takes them from there, so the
 * menu has to be read first.
 */
#include "projectfile/OlderRecords.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/FieldReader.h"
#include "projectfile/ProjectPaths.h"
#include "project/Project.h"
#include "model/GalleryState.h"

#include <array>

namespace OlderRecords {

namespace {

// The model's mark for "no value"; an empty text is treated the same by the image helpers.
const QString kNone = QStringLiteral("n");

bool isNoneOrEmpty(const QString& v) { return v == kNone || v.isEmpty(); }

// The fields of one record, read and converted one at a time.
struct Fields {
    // Both are references, so the reader and the folder text must outlive this helper. Every
    // method below takes one or more fields from the reader, and the order of calls is therefore
    // the file layout itself.
    FieldReader& In;
    const QString& Folder;

    QString Text() { return In.Field(); }
    quint8 Byte() { return Conv::CByte(In.Field()); }
    float Single() { return Conv::CSng(In.Field()); }
    // A text written between two enclosing characters (quotes or apostrophes).
    QString Enclosed() {
        // Drops the first and last character whatever they are, so "'Home'" gives "Home" and an
        // empty text in quotes is still valid with its two characters.
        const QString s = In.Field();
        if (s.size() < 2) RaiseError(ErrNo::InvalidArgument, QStringLiteral("A text field is too short."));
        return RestoreCommas(s.mid(1, s.size() - 2));
    }
    QString Restored() { return RestoreCommas(In.Field()); }
    // Commas are restored before the folder is put in front, so the folder's own characters are
    // never converted.
    QString Path() { return ProjectFolderMarker(Restored(), Folder); }
    // Three flags joined by ",".
    QString Decoration() {
        // Separate declarations fix the reading order; as arguments of one call the three reads
        // could run in any order.
        const quint8 a = Byte(), b = Byte(), c = Byte();
        return QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c);
    }
    // Style, width and colour.
    QString Border() {
        // Named variables are needed because BorderValue takes references and may change them.
        QString style = Text();
        quint8 width = Byte();
        QString colour = Text();
        return BorderValue(style, width, colour);
    }
    // One number for all four sides.
    QString Padding() {
        // "5" becomes "5,5,5,5".
        const QString v = Text();
        return QStringList{v, v, v, v}.join(u',');
    }
    // Reads and drops fields up to and including the marker.
    void SkipTo(const QString& marker) {
        // Passes over trailing fields that the readers do not use, so that the next record starts
        // at its own first field.
        while (Text() != marker) {
        }
    }
};

// Enters an image into the project's list (an unreadable file is passed
// over) and gives its file name; "n" and the empty text stay.
QString registerImage(const QString& path, Project& project) {
    // Takes a full path and gives back the bare file name, "a.gif" for "C:\menus\img\a.gif". The
    // name is returned even when the registration fails, so one lost image does not stop the
    // reading of the project.
    if (isNoneOrEmpty(path)) return path;
    // A theme read for the gallery brings its images only when it is chosen.
    if (GalleryState::isGallery) return GetFileNameFromPath(path);
    QString local = path;
    local.replace(u'\\', u'/');
    try {
        ProjectPaths::RegisterImage(project.Images, ProjectPaths::ImageFileOfName(project, local));
    } catch (const OrvError&) {
    }
    return GetFileNameFromPath(path);
}

// An item image value: the path registered, the file name kept with its placement.
QString registerItemImage(const QString& value, Project& project) {
    // Only the path part is registered; "img\a.gif, Above Text" becomes "a.gif, Above Text". When
    // GetItemImageName gives the value back unchanged there is no placement to put behind it.
    if (isNoneOrEmpty(value)) return value;
    const QString path = APIsConstants::GetItemImageName(value);
    const QString file = registerImage(path, project);
    return path == value ? file : file + QStringLiteral(", ") + APIsConstants::GetImagePlacement(value);
}

using StateTexts = std::array<QString ItemObj::*, 3>;
// Pointers to the three state fields, in state order, so that one loop can serve each property;
// index 0 is state 1.
const StateTexts kPadding = {&ItemObj::ItemPadding1, &ItemObj::ItemPadding2, &ItemObj::ItemPadding3};
const StateTexts kFamily = {&ItemObj::FontFamily1, &ItemObj::FontFamily2, &ItemObj::FontFamily3};
const StateTexts kSize = {&ItemObj::FontSize1, &ItemObj::FontSize2, &ItemObj::FontSize3};
const StateTexts kColour = {&ItemObj::FontColor1, &ItemObj::FontColor2, &ItemObj::FontColor3};
const StateTexts kBGColour = {&ItemObj::BGColor1, &ItemObj::BGColor2, &ItemObj::BGColor3};
const StateTexts kArrow = {&ItemObj::HasSubmenuImage1, &ItemObj::HasSubmenuImage2, &ItemObj::HasSubmenuImage3};

// The same value in all three states.
void setAllStates(ItemObj& item, const StateTexts& fields, const QString& value) {
    for (auto f : fields) item.*f = value;
}
// One field per state.
template <class Read>
void readStates(ItemObj& item, const StateTexts& fields, Read read) {
    // Calls read once for each state and so takes three values from the file, unlike setAllStates,
    // which spreads a single one.
    for (auto f : fields) item.*f = read();
}

// ---------------------------------------------------------------- groups
// The header item's look, from the header image to the header border.
void readHeaderLook(GroupRecord& g, Fields& f, quint8 headerKind, bool v20, const ImagesObj& images) {
    // The older formats keep one look for a header, while the model has three states, so each
    // value read here is copied to all of them.
    ItemObj& h = g.HeaderItem();
    g.HeaderImage(f.Path(), images);
    // Read even when there is no image, since the field is in the file either way.
    const quint8 placement = f.Byte();
    // Header kind 0 means an image without text. It gets ", Image only" whatever the placement;
    // any other kind with placement 2 gets ", Below Text". Kind 0 with no image has nothing to
    // show, so the header is hidden.
    if (g.HeaderImage() != kNone)
        g.HeaderImage(g.HeaderImage() + (headerKind == 0 ? QStringLiteral(", Image only") : PlacementTail(placement)),
                      images);
    else if (headerKind == 0)
        g.HeaderShow = 0;
    const quint8 alignment = f.Byte();
    h.ItemAlignment1 = h.ItemAlignment2 = h.ItemAlignment3 = alignment;
    // Only layout 20 has these fields; in the others the header item keeps its defaults.
    if (v20) {
        h.ItemTooltip = f.Restored();
        h.ItemCursor = f.Byte();
        setAllStates(h, kPadding, f.Padding());
    }
    setAllStates(h, kFamily, f.Text());
    // Layout 20 stores the size as text, the older ones as a number from 0 to 7 that is turned
    // into a size name.
    const QString size = v20 ? f.Text() : FontSizeName(f.Text());
    setAllStates(h, kSize, size);
    const QString decoration = f.Decoration();
    for (int s = 1; s <= 3; ++s) h.SetTextDecoration(s, decoration);
    setAllStates(h, kColour, f.Text());
    setAllStates(h, kBGColour, f.Text());
    // Border() consumes three fields, so it is called once and the other states copy the result.
    h.Border1(f.Border());
    h.Border2(h.Border1());
    h.Border3(h.Border1());
}

// Background colour and image, border and distance between items.
void readGroupLook(GroupRecord& g, Fields& f) {
    // BGImage holds the full path until registerGroupImages cuts it down.
    g.BGColor = f.Text();
    g.BGImage = f.Path();
    g.MenuBorder(f.Border());
    g.DistanceBetweenItems = f.Single();
}

void readScripts(GroupRecord& g, Fields& f) {
    g.JavascriptOnOpen = f.Restored();
    g.JavascriptOnClose = f.Restored();
}

// The group's own images after its fields: background and header image.
void registerGroupImages(GroupRecord& g, Project& project) {
    // Has to follow the readers of the header and group look, which leave full paths in both
    // values; afterwards only file names remain, with the placement kept for the header image.
    g.BGImage = registerImage(g.BGImage, project);
    g.HeaderImage(registerItemImage(g.HeaderImage(), project), project.Images);
}

// These layouts have no header margin, so it is set to zero instead of the default.
void groupPresets(GroupRecord& g) {
    ItemObj& h = g.HeaderItem();
    h.ItemMargin1 = h.ItemMargin2 = h.ItemMargin3 = QStringLiteral("0,0");
}

// Kind 2 hides the header. The kind is also returned because readHeaderLook needs it to tell an
// image-only header.
quint8 readHeaderKind(GroupRecord& g, Fields& f) {
    const quint8 kind = f.Byte();
    g.HeaderShow = kind == 2 ? 0 : 1;
    return kind;
}

// ---------------------------------------------------------------- main menu
void readMenu(MenuObj& m, FieldReader& in, const QString& folder, int version, Project& project) {
    // The values set first stand in for fields that some layouts lack; layout 20 overwrites
    // several of them further down.
    Fields f{in, folder};
    m.Collapsable = 0;
    m.AppearsHow(QStringLiteral("0,1"));
    m.Opacity = 100;
    m.MenuElementRel = 0;
    groupPresets(m);

    m.HeaderText(f.Enclosed());
    m.MenuType = f.Byte();
    m.Movable(f.Byte());
    m.Drifty = f.Byte();
    m.CornerForPositioning = f.Byte();
    m.HorizontalDistanceFromCorner = f.Single();
    m.VerticalDistanceFromCorner = f.Single();
    // Corner 1 with distances 10 and 20 gives "0,1,10,20,0".
    m.NewMenuPosition(QStringLiteral("0,%1,%2,%3,0")
                          .arg(m.CornerForPositioning)
                          .arg(Conv::CStrSingle(m.HorizontalDistanceFromCorner),
                               Conv::CStrSingle(m.VerticalDistanceFromCorner)),
                      MenuObj::ValuesOf(project.Settings));
    if (version < 20) {
        // Layouts 11 and 12 store these settings once for the whole menu, and readGroup copies
        // them into every submenu. The first is turned round on the way: 1 in the file becomes 0,
        // anything else 1.
        Constants::LegacySubmenuWhen = f.Byte() == 1 ? 0 : 1;
        Constants::LegacySubmenuOffset = Conv::CInt(f.Single());
        // Layout 11 has no such field; reading one would shift all the fields that follow.
        if (version == 12) m.ZIndex = f.Single();
    } else {
        m.StickySubmenus = f.Byte();
        m.ZIndex = f.Single();
    }
    const quint8 headerKind = readHeaderKind(m, f);
    if (version == 20) {
        m.Collapsable = f.Byte();
        const quint8 effect = f.Byte();
        const quint8 direction = f.Byte();
        m.AppearsHow(QStringLiteral("%1,%2").arg(effect).arg(direction));
    }
    readHeaderLook(m, f, headerKind, version == 20, project.Images);
    readGroupLook(m, f);
    m.UniformItemWidths = f.Byte();
    m.UniformItemHeights = f.Byte();
    if (version < 20)
        Constants::LegacySubmenuHow = f.Byte();
    else
        readScripts(m, f);

    // Runs after the look is read, because it replaces the header item's image paths with file
    // names.
    FixOlderVersionImages(m.HeaderItem(), project);
    // A type above 2 gives no name, and MenuTypeNew is then not called.
    const QString name = MenuTypeName(m.MenuType, m.UniformItemWidths, m.UniformItemHeights);
    if (!name.isEmpty()) m.MenuTypeNew(name);
    registerGroupImages(m, project);

    if (version < 20) return;
    // The closing block of layout 20 may stop after any field. Each value is therefore compared
    // with the marker before it is converted, and a missing one keeps the preset 100 or 0.
    const QString marker = QStringLiteral("[orvEM]");
    QString field = f.Text();
    if (field == marker) return;
    m.Opacity = Conv::CSng(field);
    field = f.Text();
    if (field == marker) return;
    m.MenuElementRel = Conv::CByte(field);
    f.SkipTo(marker);
}

// ---------------------------------------------------------------- groups
void readGroup(SubmenuObj& g, FieldReader& in, const QString& folder, int version, Project& project) {
    // The presets cover what the older layouts do not store. Layout 11 also lacks the menu type
    // and the uniform widths, hence the version tests between the reads.
    Fields f{in, folder};
    g.Opacity = 100;
    groupPresets(g);

    g.HeaderText(f.Enclosed());
    const quint8 headerKind = readHeaderKind(g, f);
    if (version == 20) {
        // The fields are read in file order first and joined afterwards: effect 2, direction 3,
        // side 1 and offset 5 give "2,3" for AppearsHow and "1,5" for AppearsWhere. The effect is
        // kept in SubmenuHow as well.
        g.SubmenuWhen = f.Byte();
        const qint16 offset = Conv::CInt(f.Single());
        const quint8 effect = f.Byte();
        g.SubmenuHow = effect;
        const quint8 side = f.Byte();
        const quint8 direction = f.Byte();
        const quint8 alignment = f.Byte();
        g.AppearsHow(QStringLiteral("%1,%2").arg(effect).arg(direction));
        g.AppearsWhere(QStringLiteral("%1,%2").arg(side).arg(offset));
        g.AlignsWith(QStringLiteral("%1,0").arg(alignment));
    }
    if (version != 11) g.MenuType = f.Byte();
    readHeaderLook(g, f, headerKind, version == 20, project.Images);
    readGroupLook(g, f);
    if (version != 11) g.UniformItemWidths = f.Byte();
    g.UniformItemHeights = f.Byte();
    if (version == 20) readScripts(g, f);

    FixOlderVersionImages(g.HeaderItem(), project);
    if (version < 20) {
        // The file's menu-wide submenu settings, the offset included (kept in
        // AppearsWhere, so that the group opens where it did).
        g.SubmenuWhen = Constants::LegacySubmenuWhen;
        g.SubmenuHow = Constants::LegacySubmenuHow;
        g.AppearsWhere(QStringLiteral("0,%1").arg(Constants::LegacySubmenuOffset));
        // Only the effect is replaced; the direction is taken from the group's present value.
        g.AppearsHow(QStringLiteral("%1,%2").arg(Constants::LegacySubmenuHow).arg(g.AppearsDirection()));
    }
    if (version == 11) {
        // Layout 11 has no type field, so its groups are named as vertical, with only the uniform
        // heights deciding about the suffix.
        g.MenuTypeNew(MenuTypeName(0, 0, g.UniformItemHeights));
    } else if (g.MenuType <= 1) {
        g.MenuTypeNew(MenuTypeName(g.MenuType, g.UniformItemWidths, g.UniformItemHeights));
    }
    registerGroupImages(g, project);

    if (version < 20) return;
    const QString marker = QStringLiteral("[orvES]");
    // Works like the end of the main menu record, with opacity as its single optional value.
    const QString field = f.Text();
    if (field == marker) return;
    g.Opacity = Conv::CByte(field);
    f.SkipTo(marker);
}

// ---------------------------------------------------------------- items
void readItem(ItemObj& it, FieldReader& in, const QString& folder, int version, Project& project) {
    // Sets what the older layouts do not store, then reads the fields. Most are grouped by
    // property and then by state, so all three names come before the first image.
    Fields f{in, folder};
    it.ItemMargin1 = it.ItemMargin2 = it.ItemMargin3 = QStringLiteral("0,0");
    it.minWidthHeight = QStringLiteral("Auto,Auto");
    for (int s = 1; s <= 3; ++s) {
        it.SetStyleImageNew(s, kNone);
        it.SetLeftImage(s, kNone, project.Images);
        it.SetRightImage(s, kNone, project.Images);
    }

    // Texts, the text-with-image flags, image paths, placements, alignments.
    it.ItemName1 = f.Enclosed();
    it.ItemName2 = f.Enclosed();
    it.ItemName3 = f.Enclosed();
    // The flags, paths and placements stand in separate groups of three, so they are collected
    // first and combined for each state once all nine are known.
    std::array<quint8, 3> withText{}, placement{};
    std::array<QString, 3> image;
    for (auto& v : withText) v = f.Byte();
    it.DisplayNameAsTitle1 = withText[0];
    it.DisplayNameAsTitle2 = withText[1];
    it.DisplayNameAsTitle3 = withText[2];
    for (auto& v : image) v = f.Path();
    for (auto& v : placement) v = f.Byte();
    it.ImageAlignment1 = placement[0];
    it.ItemAlignment1 = f.Byte();
    it.ItemAlignment2 = f.Byte();
    it.ItemAlignment3 = f.Byte();
    // For "a.gif", a text flag of 1 and placement 1 give "a.gif, Right of Text"; any other text
    // flag gives "a.gif, Image only".
    for (int s = 1; s <= 3; ++s) {
        const std::size_t i = std::size_t(s - 1);
        if (image[i] == kNone) {
            it.SetItemImageNew(s, kNone, project.Images);  // shows the text again
        } else if (withText[i] != 1) {
            it.SetItemImageNew(s, image[i] + QStringLiteral(", Image only"), project.Images);
        } else if (placement[i] <= 3) {
            it.SetItemImageNew(s, image[i] + PlacementTail(placement[i]), project.Images);
        }
    }

    if (version == 20) {
        it.ItemTooltip = f.Restored();
        it.ItemCursor = f.Byte();
        readStates(it, kPadding, [&] { return f.Padding(); });
    }
    readStates(it, kFamily, [&] { return f.Text(); });
    readStates(it, kSize, [&] { return version == 20 ? f.Text() : FontSizeName(f.Text()); });

    // The look block: decorations by kind, then by state.
    std::array<quint8, 9> flags{};
    // The nine flags run by kind first, so a state finds its three at distance 3. From
    // 1,1,0,0,0,1,0,0,0 state 1 takes positions 0, 3 and 6 and gets "1,0,0", and state 3 takes 2,
    // 5 and 8 and gets "0,1,0".
    for (auto& v : flags) v = f.Byte();
    for (int s = 0; s < 3; ++s)
        it.SetTextDecoration(s + 1, QStringLiteral("%1,%2,%3").arg(flags[s]).arg(flags[s + 3]).arg(flags[s + 6]));
    readStates(it, kColour, [&] { return f.Text(); });
    readStates(it, kArrow, [&] { return f.Path(); });
    // Border parts are also stored by kind: three styles, three widths, three colours. They can be
    // joined only after the last colour is read.
    std::array<QString, 3> styles, colours;
    std::array<quint8, 3> widths{};
    for (auto& v : styles) v = f.Text();
    for (auto& v : widths) v = f.Byte();
    for (auto& v : colours) v = f.Text();
    for (int s = 0; s < 3; ++s) it.SetBorder(s + 1, BorderValue(styles[s], widths[s], colours[s]));
    readStates(it, kBGColour, [&] { return f.Text(); });
    for (int s = 1; s <= 3; ++s) it.SetBGImage(s, f.Path(), project.Images);
    it.StatusBarText = f.Enclosed();

    // Needs the item images, arrows and backgrounds set above, and swaps their full paths for file
    // names.
    FixOlderVersionImages(it, project);

    // Layout 12 has a single script, which goes to state 3; layout 11 has none.
    if (version == 12) it.JavascriptCommand3 = f.Restored();
    if (version == 20) {
        for (QString* script : {&it.JavascriptCommand1, &it.JavascriptCommand2, &it.JavascriptCommand3}) {
            *script = f.Restored();
            if (script->isEmpty() || *script == QLatin1String("multipleselectionnullvalue")) *script = kNone;
        }
    }
    it.URL = f.Restored();
    // A blank link is stored as "n", the model's mark for none.
    if (it.URL.trimmed().isEmpty()) it.URL = kNone;
    it.TargetFrame = f.Restored();
    // Older names for link targets are changed to the HTML ones; other names pass unchanged.
    if (it.TargetFrame == QLatin1String("new")) it.TargetFrame = QStringLiteral("_blank");
    else if (it.TargetFrame == QLatin1String("top")) it.TargetFrame = QStringLiteral("_top");
    it.HasSubmenu = f.Text() == QLatin1String("0") ? -1 : 0;

    if (version < 20) return;
    const QString marker = QStringLiteral("[orvEI]");
    QString field = f.Text();
    if (field == marker) return;
    // One number serves both parts of a margin, so "4" becomes "4,4". The first value is already
    // in field from the marker test, so only states 2 and 3 read a new one.
    for (QString* margin : {&it.ItemMargin1, &it.ItemMargin2, &it.ItemMargin3}) {
        if (margin != &it.ItemMargin1) field = f.Text();
        *margin = field + u',' + field;
    }
    f.SkipTo(marker);
}

} // namespace

// ---------------------------------------------------------------- the readers
void ReadPropertiesFromFile11(MenuObj& menu, FieldReader& in, const QString& folder, Project& project) {
    // The number names the layout: 11 for "orv110", 12 for "orv120" and "orv130", 20 for "orv200"
    // and "orv300". The overloads for groups and items follow the same scheme.
    readMenu(menu, in, folder, 11, project);
}
void ReadPropertiesFromFile12(MenuObj& menu, FieldReader& in, const QString& folder, Project& project) {
    readMenu(menu, in, folder, 12, project);
}
void ReadPropertiesFromFile20(MenuObj& menu, FieldReader& in, const QString& folder, Project& project) {
    readMenu(menu, in, folder, 20, project);
}
void ReadPropertiesFromFile11(SubmenuObj& group, FieldReader& in, const QString& folder, Project& project) {
    readGroup(group, in, folder, 11, project);
}
void ReadPropertiesFromFile12(SubmenuObj& group, FieldReader& in, const QString& folder, Project& project) {
    readGroup(group, in, folder, 12, project);
}
void ReadPropertiesFromFile20(SubmenuObj& group, FieldReader& in, const QString& folder, Project& project) {
    readGroup(group, in, folder, 20, project);
}
void ReadPropertiesFromFile11(ItemObj& item, FieldReader& in, const QString& folder, Project& project) {
    readItem(item, in, folder, 11, project);
}
void ReadPropertiesFromFile12(ItemObj& item, FieldReader& in, const QString& folder, Project& project) {
    readItem(item, in, folder, 12, project);
}
void ReadPropertiesFromFile20(ItemObj& item, FieldReader& in, const QString& folder, Project& project) {
    readItem(item, in, folder, 20, project);
}

// For callers without a project at hand: images go into the list of the current project.
void FixOlderVersionImages(ItemObj& item) { FixOlderVersionImages(item, CurrentProject()); }

// Brings an item's image values into their present form. Outside the gallery every image is
// registered and cut to its file name; in the gallery only the arrows are changed and nothing is
// registered.
void FixOlderVersionImages(ItemObj& item, Project& project) {
    std::array<QString*, 3> arrows = {&item.HasSubmenuImage1, &item.HasSubmenuImage2, &item.HasSubmenuImage3};
    const QString when = QStringLiteral(", When Submenu Exists");
    if (GalleryState::isGallery) {
        // A theme's arrow image lies in the theme's own folder: the path
        // after its first separator.
        for (int s = 1; s <= 3; ++s) {
            const QString v = *arrows[std::size_t(s - 1)];
            if (isNoneOrEmpty(v)) {
                item.SetHasSubmenuImageNew(s, kNone);
                continue;
            }
            qsizetype sep = v.indexOf(u'\\');
            const qsizetype slash = v.indexOf(u'/');
            // Takes whichever separator comes first, so "Blue\img\a.gif" gives "img\a.gif". With
            // neither present sep is -1 and the whole value is kept.
            if (sep < 0 || (slash >= 0 && slash < sep)) sep = slash;
            item.SetHasSubmenuImageNew(s, v.mid(sep + 1) + when);
        }
        return;
    }
    // The arrow fields are rewritten in place first, because the last loop builds the combined
    // values, such as "a.gif, When Submenu Exists", from them.
    for (QString* arrow : arrows) *arrow = registerImage(*arrow, project);
    for (int s = 1; s <= 3; ++s)
        item.SetItemImageNew(s, registerItemImage(item.ItemImageNew(s), project), project.Images);
    for (int s = 1; s <= 3; ++s) item.SetBGImage(s, registerImage(item.BGImage(s), project), project.Images);
    for (int s = 1; s <= 3; ++s) {
        const QString v = *arrows[std::size_t(s - 1)];
        item.SetHasSubmenuImageNew(s, isNoneOrEmpty(v) ? kNone : v + when);
    }
}

// ---------------------------------------------------------------- shared conversions
QString RestoreCommas(QString value) { return value.replace(QChar(0xB3), u','); }

// No separator is added: "*img\a.gif" needs a folder ending in one, such as "C:\menus\", to give
// "C:\menus\img\a.gif".
QString ProjectFolderMarker(const QString& value, const QString& projectFolder) {
    return value.startsWith(u'*') ? projectFolder + value.mid(1) : value;
}

// The text begins with its own comma and space, so callers append it directly to a path; a code
// outside 0 to 3 adds nothing.
QString PlacementTail(int code) {
    switch (code) {
    case 0: return QStringLiteral(", Above Text");
    case 1: return QStringLiteral(", Right of Text");
    case 2: return QStringLiteral(", Below Text");
    case 3: return QStringLiteral(", Left of Text");
    default: return QString();
    }
}

// Sizes 0 and 1 share the smallest name, and "3" gives "small". The comparison is by text, so a
// fraction such as 2.5 or a number above 7 matches no entry and gives "medium".
QString FontSizeName(const QString& number) {
    static const char* const names[] = {"xx-small", "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"};
    const QString n = Conv::CStr(Conv::Val(number));
    for (int i = 0; i <= 7; ++i)
        if (n == QString::number(i)) return QString::fromLatin1(names[i]);
    return QStringLiteral("medium");
}

// Gives "#FF0000, solid, 1" for a solid red border of width 1. A width of 0 makes any style
// "none", and "n" as colour counts as black. The arguments are changed along with the result, so
// callers must not expect their old values afterwards.
QString BorderValue(QString& style, quint8& width, QString& colour) {
    if (style == QLatin1String("none")) {
        colour = QStringLiteral("#000000");
        width = 0;
        return QStringLiteral("none");
    }
    if (width == 0) style = QStringLiteral("none");
    if (colour == kNone) colour = QStringLiteral("#000000");
    if (style == QLatin1String("none")) return QStringLiteral("none");
    return colour + QStringLiteral(", ") + style + QStringLiteral(", ") + QString::number(width);
}

// Vertical menus are uniform by height, the other two types by width: type 0 with uniform heights
// gives "Vertical (with Uniform Items)", while uniform widths alone give "Vertical".
QString MenuTypeName(int type, int uniformWidths, int uniformHeights) {
    static const char* const names[] = {"Vertical", "Horizontal", "MenuBar"};
    if (type < 0 || type > 2) return QString();
    const bool uniform = type == 0 ? uniformHeights != 0 : uniformWidths != 0;
    return QString::fromLatin1(names[type]) + (uniform ? QStringLiteral(" (with Uniform Items)") : QString());
}

QString GetCommonPrefix(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return a.left(i);
}

} // namespace OlderRecords
