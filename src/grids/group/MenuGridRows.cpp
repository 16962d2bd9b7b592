// The main-menu grid's 26 property rows, its row blocks and the names of the
// "Appears - How" row.  The model addresses rows by their numbers, so the
// order of the table is fixed.
#include "grids/group/orvMenuGrid.h"

#include "base/OrvError.h"

namespace {

struct RowSpec {
    const char* Name;
    int Kind;
    QVariant NoneValue;
    QVariant NoneCaption;
    qint16 Min;
    qint16 Max;
    float HelpID;
    const char* ExampleFile;
    bool IsStyle;
    bool MenuWide;
    const char* Help;
};

const QString Corners[] = {QStringLiteral("Top-Left"),     QStringLiteral("Top-Right"),
                           QStringLiteral("Bottom-Right"), QStringLiteral("Bottom-Left"),
                           QStringLiteral("Center-Left"),  QStringLiteral("Top-Center"),
                           QStringLiteral("Center-Right"), QStringLiteral("Bottom-Center"),
                           QStringLiteral("Center-Center")};

QVariantList values(std::initializer_list<int> list) {
    QVariantList out;
    for (int v : list) out << QVariant::fromValue<qint16>(qint16(v));
    return out;
}
QVariantList texts(std::initializer_list<const char*> list) {
    QVariantList out;
    for (const char* t : list) out << QString::fromUtf8(t);
    return out;
}

} // namespace

void orvMenuGrid::FillPropertyArray() {
    const QVariant none;
    const QString n = QStringLiteral("n");
    const QString empty;
    const QVariant thousand = QVariant::fromValue<qint16>(1000);
    const QVariant hundred = QVariant::fromValue<qint16>(100);
    const QVariant zero = QVariant::fromValue<qint16>(0);
    const RowSpec specs[RowCount - 1] = {
        {"Header Text", 0, empty, empty, 0, 0, 1100, "LE_group_header_text.html", false, false,
         "Specifies the text shown on the Header of the Group, provided that the <Has Header> property is set to "
         "\"Yes\"."},
        {"Header Image", 7, n, QStringLiteral("[no image]"), 0, 0, 1120, "LE_group_header_image.html", false, false,
         "Specifies the image shown on the Header of the Group, provided that the <Has Header> property is set to "
         "\"Yes\"."},
        {"Positioning", 12, none, none, 0, 0, 1040, "LE_group_positioning.html", false, true,
         "Specifies the positioning method and placement for the menu."},
        {"Movable", 3, none, none, 0, 0, 1020, "LE_group_movable.html", false, true,
         "Should the user be able to relocate the menu on the Web Page?"},
        {"Menu Drifts on Scroll", 3, none, none, 0, 0, 1030, "LE_group_menu_drifts_on_scroll.html", false, true,
         "Should the menu drift on the page when the user scrolls the page? If Yes, how?"},
        {"Sticky Submenus", 3, none, none, 0, 0, 2420, "LE_group_sticky_submenus.html", false, true,
         "Should submenus keep their open status when the mouse moves away from the menu area?"},
        {"Advanced ...", 5, empty, QStringLiteral("Advanced ..."), 0, 0, 0, "", false, false, ""},
        {"    Header Tooltip", 0, empty, empty, 0, 0, 2470, "LE_group_header_tooltip.html", false, false,
         "Specifies the text to be displayed as a tooltip when the user pauses the mouse pointer over the Header, if "
         "a Header exists."},
        {"    Footer Text", 0, empty, empty, 0, 0, 3110, "LE_group_footer_text.html", false, false,
         "Specifies the text shown on the Footer of the Group, provided that the <Has Footer> property is set to "
         "\"Yes\"."},
        {"    Footer Image", 7, n, QStringLiteral("[no image]"), 0, 0, 3130, "LE_group_footer_image.html", false,
         false,
         "Specifies the image shown on the Footer of the Group, provided that the <Has Footer> property is set to "
         "\"Yes\"."},
        {"    Footer Tooltip", 0, empty, empty, 0, 0, 3140, "LE_group_footer_tooltip.html", false, false,
         "Specifies the text to be displayed as a tooltip when the user pauses the mouse pointer over the Footer, if "
         "a Footer exists."},
        {"    Z-Index", 1, thousand, QStringLiteral("1000"), -1000, 1000, 2330, "LE_group_Zindex.html", false, true,
         "Specifies a Z-Index value for the menu."},
        {"    PopUp", 13, none, none, 0, 0, 2430, "", false, true,
         "This property cannot be further modified from this section. In order to modify the <Popup> property please "
         "use the <Positioning> property and choose either \"Automatically show Main Menu on page load\" (Popup=No) "
         "or \"Manually trigger Groups as popup menus\" (Popup=Yes)."},
        {"    Javascript Command on Appear", 0, n, empty, 0, 0, 2500, "LE_group_javascript_command.html", false, false,
         "Specifies a javascript code to be executed when the Group appears."},
        {"    Javascript Command on Disappear", 0, n, empty, 0, 0, 2510, "LE_group_javascript_command.html", false,
         false, "Specifies a javascript code to be executed when the Group disappears."},
        {"Main Menu Group Style", 4, empty, QStringLiteral("Main Menu Group Style"), 0, 0, 0, "", false, false, ""},
        {"Type", 8, none, none, 0, 0, 1000, "LE_group_type.html", true, false, "Is the Group Vertical or Horizontal?"},
        {"Has Header", 9, none, none, 0, 0, 3150, "LE_group_has_header.html", true, false,
         "Specifies whether the Group uses a Header or not. If yes, the Header shows the <Header Text> and/or "
         "<Header Image> properties."},
        {"Has Footer", 10, none, none, 0, 0, 3160, "LE_group_has_footer.html", true, false,
         "Specifies whether the Group uses a Footer or not. If yes, the Footer shows the <Footer Text> and/or "
         "<Footer Image> properties."},
        {"Appears - How", 11, none, none, 0, 0, 1090, "LE_group_appears_how.html", true, false,
         "Specifies how the Group appears: Instantly or in an unfolding manner.\r\nThe \"IE5.5+ only\" values "
         "default to \"Unfolding 2\" on other browsers."},
        {"Opacity*", 1, hundred, QStringLiteral("100"), 0, 100, 2880, "LE_group_opacity.html", true, false,
         "A value of 0 opacity makes the Group fully transparent. A value of 100 opacity makes the Group fully "
         "opaque.\r\n* IE 5.0+, Netscape 7.0+ and Mozilla 1.0+ only. All other browsers default to fully opaque "
         "(100)."},
        {"Background Color", 2, n, QStringLiteral("(None)"), 0, 0, 1240, "LE_group_BG_color.html", true, false,
         "Fills the Group's background with a color or shows it transparent if left blank."},
        {"Background Tile Image", 7, n, QStringLiteral("[No image: show Background Color]"), 0, 0, 1250,
         "LE_group_BG_tile_image.html", true, false,
         "Displays an image on the Group's background, or the <Background Color> if left blank."},
        {"Border", 6, none, none, 0, 0, 1260, "LE_group_border.html", true, false,
         "Specifies the style of the Group's border."},
        {"Distance Between Items", 1, zero, QStringLiteral("0"), 0, 200, 1290, "LE_group_distance_between_items.html",
         true, false, "Specifies the distance between the adjacent items of the Group."},
        {"Width", 1, zero, QStringLiteral("0"), 0, 9999, 3500, "", true, false,
         "Specifies the exact width of the Group in pixels. Currently, it applies only to Vertical Groups."},
    };
    rows_[0] = MenuPropertyRow();
    for (int i = 1; i < RowCount; ++i) {
        const RowSpec& s = specs[i - 1];
        MenuPropertyRow& r = rows_[std::size_t(i)];
        r = MenuPropertyRow();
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
    }
    QVariantList corners;
    for (const QString& c : Corners) corners << c;
    rows_[3].ListValues = values({0, 1, 2, 3, 4, 5, 6, 7, 8});
    rows_[3].ListTexts = corners;
    rows_[4].ListValues = values({1, 0});
    rows_[4].ListTexts = texts({"Yes", "No"});
    rows_[5].ListValues = values({1, 2, 3, 4, 5, 6, 0});
    rows_[5].ListTexts = texts({"Yes - Instantly On Both Scrolls", "Yes - Instantly On Vertical Scroll Only ",
                                "Yes - Instantly On Horizontal Scroll Only", "Yes - Smoothly On Both Scrolls",
                                "Yes - Smoothly On Vertical Scroll Only ", "Yes - Smoothly On Horizontal Scroll Only",
                                "No - Menu remains static"});
    rows_[6].ListValues = values({1, 0});
    rows_[6].ListTexts = texts({"Yes", "No"});
    rows_[13].Value = QStringLiteral("[In order to modify the <Popup> property please use the <Positioning> property]");
    rows_[18].ListValues = values({0, 1});
    rows_[18].ListTexts = texts({"No, Do not show Header", "Yes, Show Header"});
    rows_[19].ListValues = values({0, 1});
    rows_[19].ListTexts = texts({"No, Do not show Footer", "Yes, Show Footer"});

    effectNames_ = {QStringLiteral("Instantly"), QStringLiteral("Unfolding 1"), QStringLiteral("Unfolding 2")};
    for (const char* e : {"Barn", "Blinds", "Checker Board", "Fade", "Iris - Circle", "Iris - Cross", "Iris - Plus",
                          "Iris - Square", "Iris - Star", "Pixelate", "Radial Wipe", "Random Bars", "Random Dissolve",
                          "Slide", "Spiral", "Stretch", "Wheel"})
        effectNames_ << QString::fromLatin1(e) + QStringLiteral(" (IE5.5+ only)");
    directionNames_ = {QStringLiteral("Auto"),          QStringLiteral("Right"),         QStringLiteral("Left"),
                       QStringLiteral("Downwards"),     QStringLiteral("Upwards"),       QStringLiteral("Right-Downwards"),
                       QStringLiteral("Right-Upwards"), QStringLiteral("Left-Downwards"), QStringLiteral("Left-Upwards")};
}

void orvMenuGrid::BuildRowGroups() {
    auto make = [this](int id, int start, int end) {
        auto g = std::make_shared<GroupObj>();
        g->GroupId = id;
        g->RowStart = start;
        g->RowEnd = end;
        rowGroups_[id] = g;
        return g;
    };
    auto menu = make(0, 1, 15);
    make(16, 17, 26);
    menu->ChildGroups[7] = make(7, 8, 15);
}

const orvMenuGrid::GroupObj* orvMenuGrid::RowGroup(int groupId) const {
    const auto it = rowGroups_.find(groupId);
    return it == rowGroups_.end() ? nullptr : it->second.get();
}

orvMenuGrid::MenuPropertyRow& orvMenuGrid::rowAt(int row) {
    if (row < 0 || row >= RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)];
}

const orvMenuGrid::MenuPropertyRow& orvMenuGrid::rowAt(int row) const {
    if (row < 0 || row >= RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)];
}
