// The property rows both group grids have: the same name, none value, help
// and example page in the main menu's grid and in the submenu group grid
// (only their kinds and places differ, which each grid's own table gives).
#include "grids/group/GroupGridBase.h"

#include <QHash>

namespace {

// The table is built on the first call and shared by later ones. It is keyed by the exact row
// name, so SharedRow must be given the same spelling, including marks such as the asterisk in
// "Opacity*".
const QHash<QString, GroupGridBase::RowSpec>& sharedRows() {
    static const QHash<QString, GroupGridBase::RowSpec> rows = [] {
        // An invalid variant: rows given this have neither a none value nor a caption of their
        // own.
        const QVariant none;
        const QString n = QStringLiteral("n");
        const QString empty;
        // Held as qint16, the type ShortValues gives to list values.
        const QVariant hundred = QVariant::fromValue<qint16>(100);
        const QVariant zero = QVariant::fromValue<qint16>(0);
        const QString noImage = QStringLiteral("[no image]");
        QHash<QString, GroupGridBase::RowSpec> t;
        // Kind and place are each grid's own: both are left 0 here.
        auto add = [&t](const GroupGridBase::RowSpec& spec) { t.insert(QString::fromUtf8(spec.Name), spec); };
        add({"Header Text", 0, empty, empty, 0, 0, 1100, "LE_group_header_text.html", false, false,
             "Specifies the text shown on the Header of the Group, provided that the <Has Header> property is set to "
             "\"Yes\"."});
        // The row stores "n" but shows the caption: formatImage puts "[no image]" in the cell and
        // parseImage turns that text back into "n".
        add({"Header Image", 0, n, noImage, 0, 0, 1120, "LE_group_header_image.html", false, false,
             "Specifies the image shown on the Header of the Group, provided that the <Has Header> property is set to "
             "\"Yes\"."});
        add({"Header Tooltip", 0, empty, empty, 0, 0, 2470, "LE_group_header_tooltip.html", false, false,
             "Specifies the text to be displayed as a tooltip when the user pauses the mouse pointer over the Header, "
             "if a Header exists."});
        add({"Footer Text", 0, empty, empty, 0, 0, 3110, "LE_group_footer_text.html", false, false,
             "Specifies the text shown on the Footer of the Group, provided that the <Has Footer> property is set to "
             "\"Yes\"."});
        add({"Footer Image", 0, n, noImage, 0, 0, 3130, "LE_group_footer_image.html", false, false,
             "Specifies the image shown on the Footer of the Group, provided that the <Has Footer> property is set to "
             "\"Yes\"."});
        add({"Footer Tooltip", 0, empty, empty, 0, 0, 3140, "LE_group_footer_tooltip.html", false, false,
             "Specifies the text to be displayed as a tooltip when the user pauses the mouse pointer over the Footer, "
             "if a Footer exists."});
        // The none value "n" has an empty caption here, so a formatter that swaps in the caption
        // leaves the cell blank instead of showing the letter.
        add({"Javascript Command on Appear", 0, n, empty, 0, 0, 2500, "LE_group_javascript_command.html", false, false,
             "Specifies a javascript code to be executed when the Group appears."});
        add({"Javascript Command on Disappear", 0, n, empty, 0, 0, 2510, "LE_group_javascript_command.html", false, false,
             "Specifies a javascript code to be executed when the Group disappears."});
        // From this entry on IsStyle is true. These rows can be hidden by ShowStyleRows and carry
        // the customised mark, while the entries above stay out of both.
        add({"Type", 0, none, none, 0, 0, 1000, "LE_group_type.html", true, false,
                                     "Is the Group Vertical or Horizontal?"});
        // The Yes/No choices are not in the table; SharedRow adds them for this row and for "Has
        // Footer".
        add({"Has Header", 0, none, none, 0, 0, 3150, "LE_group_has_header.html", true, false,
             "Specifies whether the Group uses a Header or not. If yes, the Header shows the <Header Text> and/or "
             "<Header Image> properties."});
        add({"Has Footer", 0, none, none, 0, 0, 3160, "LE_group_has_footer.html", true, false,
             "Specifies whether the Group uses a Footer or not. If yes, the Footer shows the <Footer Text> and/or "
             "<Footer Image> properties."});
        add({"Appears - How", 0, none, none, 0, 0, 1090, "LE_group_appears_how.html", true, false,
             "Specifies how the Group appears: Instantly or in an unfolding manner.\r\nThe \"IE5.5+ only\" values "
             "default to \"Unfolding 2\" on other browsers."});
        // Runs from 0 to 100 with 100 as the none value, so an opacity left empty means fully
        // opaque, not transparent.
        add({"Opacity*", 0, hundred, QStringLiteral("100"), 0, 100, 2880, "LE_group_opacity.html", true, false,
             "A value of 0 opacity makes the Group fully transparent. A value of 100 opacity makes the Group fully "
             "opaque.\r\n* IE 5.0+, Netscape 7.0+ and Mozilla 1.0+ only. All other browsers default to fully opaque "
             "(100)."});
        // parseColour falls back to this "n" for a text that is not a colour, and typing the
        // caption "(None)" ends there too.
        add({"Background Color", 0, n, QStringLiteral("(None)"), 0, 0, 1240, "LE_group_BG_color.html", true, false,
             "Fills the Group's background with a color or shows it transparent if left blank."});
        // The caption differs from the other image rows. parseImage compares with the row's own
        // caption, so the text can be changed here without touching the parser.
        add({"Background Tile Image", 0, n, QStringLiteral("[No image: show Background Color]"), 0, 0, 1250, "LE_group_BG_tile_image.html", true, false,
             "Displays an image on the Group's background, or the <Background Color> if left blank."});
        add({"Border", 0, none, none, 0, 0, 1260, "LE_group_border.html", true, false,
                                       "Specifies the style of the Group's border."});
        // Limits of 0 and 200, with 0 as both the none value and its caption.
        add({"Distance Between Items", 0, zero, QStringLiteral("0"), 0, 200, 1290, "LE_group_distance_between_items.html", true, false,
             "Specifies the distance between the adjacent items of the Group."});
        add({"Width", 0, zero, QStringLiteral("0"), 0, 9999, 3500, "", true, false,
             "Specifies the exact width of the Group in pixels. Currently, it applies only to Vertical Groups."});
        return t;
    }();
    return rows;
}

} // namespace

// Looks the row up by its bare name and only then puts the lead in front. A lead that starts with
// a space matters beyond looks: BuildRowGroups takes such rows into the "Advanced ..." block above
// them. The table is const, so a name it lacks adds no entry and raises no error; the row is then
// filled from a default-built spec.
GroupGridBase::PropertyRow GroupGridBase::SharedRow(const char* name, int kind, const char* lead) {
    PropertyRow r = OwnRow(sharedRows()[QString::fromUtf8(name)]);
    r.Name = QString::fromUtf8(lead) + QString::fromUtf8(name);
    r.Kind = kind;
    if (r.Name == QLatin1String("Has Header") || r.Name == QLatin1String("Has Footer")) {
        const bool header = r.Name == QLatin1String("Has Header");
        // Values and texts are paired by position: 0 belongs to "No" and 1 to "Yes". formatList
        // and parseList rely on both lists having the same order and length.
        r.ListValues = ShortValues({0, 1});
        r.ListTexts = header ? Texts({"No, Do not show Header", "Yes, Show Header"})
                             : Texts({"No, Do not show Footer", "Yes, Show Footer"});
    }
    return r;
}

// Copies the fixed description of a row, turning its char texts into strings read as UTF-8. The
// current value, display text, Enabled flag and choice lists are not part of the spec and keep the
// defaults of a new PropertyRow, so callers fill in what they need.
GroupGridBase::PropertyRow GroupGridBase::OwnRow(const RowSpec& s) {
    PropertyRow r;
    r.Name = QString::fromUtf8(s.Name);
    r.Kind = s.Kind;
    r.NoneValue = s.NoneValue;
    r.NoneCaption = s.NoneCaption;
    r.Min = s.Min;
    r.Max = s.Max;
    r.HelpID = s.HelpID;
    r.ExampleFile = QString::fromUtf8(s.ExampleFile);
    r.IsStyle = s.IsStyle;
    r.MenuWide = s.MenuWide;
    r.Help = QString::fromUtf8(s.Help);
    return r;
}

// Each number is narrowed to qint16, so entries must lie between -32768 and 32767. The order is
// kept because the list's index is what ties a value to its text.
QVariantList GroupGridBase::ShortValues(std::initializer_list<int> list) {
    QVariantList out;
    for (int v : list) out << QVariant::fromValue<qint16>(qint16(v));
    return out;
}

// The counterpart of ShortValues: entry i here is the text shown for entry i there.
QVariantList GroupGridBase::Texts(std::initializer_list<const char*> list) {
    QVariantList out;
    for (const char* t : list) out << QString::fromUtf8(t);
    return out;
}
