// The main menu record: defaults, clone, the position texts and the member
// table.
#include "model/MenuObj.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"

#include <QStringList>
#include <cmath>

namespace {

// A distance in plain decimal form: at most seven significant digits, no
// trailing zeros and no exponent.
QString plainDecimal(float v) {
    // The converted text is used as it stands unless it holds an exponent, so only very large or
    // very small distances take the longer path below.
    const QString s = Conv::CStrSingle(v);
    if (!s.contains(u'E')) return s;
    // Rounding to seven digits comes before the logarithm, so a value just under a power of ten
    // gets the magnitude of its rounded form. For 1.5E-05 the magnitude is -5, which asks for 11
    // decimals: "0.00001500000", trimmed to "0.000015".
    const double r = QString::number(static_cast<double>(v), 'g', 7).toDouble();
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(r))));
    QString out = QString::number(r, 'f', std::max(0, 6 - magnitude));
    // Zeros are cut only behind a decimal point; without this check 1E+10, printed with no
    // decimals, would lose the zeros that carry its size.
    if (out.contains(u'.')) {
        while (out.endsWith(u'0')) out.chop(1);
        if (out.endsWith(u'.')) out.chop(1);
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- creation
MenuObj::MenuObj() : MenuObj(OpenProjectValues()) {}

MenuObj::MenuObj(const PositionValues& values) {
    SetDefaultValues(values);
    // The project's main menu gets its defaults again from its creator;
    // working copies are filled by clone or CopyValuesFromObject.
    ResetItems();
}

MenuObj::~MenuObj() = default;

// The struct holds references, so a write through the result lands in Constants at once, even
// where it is passed as const.
MenuObj::PositionValues MenuObj::OpenProjectValues() {
    return PositionValues{Constants::RelativeCorner, Constants::MainMenuX, Constants::MainMenuY};
}

void MenuObj::SetDefaultValues() { SetDefaultValues(OpenProjectValues()); }

void MenuObj::SetDefaultValues(const PositionValues& values) {
    ResetItems();
    BindItemsToHeaderFooterGrid();
    HeaderText(QStringLiteral("Main Menu Group"));
    HeaderShow = 1;
    FooterText(QStringLiteral("Footer"));
    FooterShow = 0;
    PaintHeadFootItem(HeaderItem());
    HeaderImage(QStringLiteral("n"));
    PaintHeadFootItem(FooterItem());
    FooterImage(QStringLiteral("n"));
    Movable(0);
    Drifty = 0;
    // Gives both corners 0, both distances 10 and element-relative 0; MenuPosition becomes
    // "0,10,10", and the X and Y in values become 10.
    NewMenuPosition(QStringLiteral("0,0,10,10,0"), values);
    StickySubmenus = 0;
    ZIndex = 1000;
    Collapsable = 0;
    AppearsWhere(QStringLiteral("0,-4"));
    AppearsHow(QStringLiteral("0,0"));
    BGColor = QStringLiteral("#FFFFFF");
    BGImage = QStringLiteral("n");
    DistanceBetweenItems = 0;
    GroupWidth = 0;
    JavascriptOnOpen = QStringLiteral("n");
    JavascriptOnClose = QStringLiteral("n");
    Opacity = 100;
    MenuBorder(QStringLiteral("#C0C0C0, outset, 2"));
    MenuTypeNew(QStringLiteral("Vertical"));
    AlignsWith(QStringLiteral("0,0"));
    Anchor = QStringLiteral("0,0,0,0");
}

// The tree editor never copies the main menu itself, so the copy leaves out
// SubmenuWhen, Anchor, StyleID, ContainerStyleID, SelectedStyle, GroupName,
// AppearsWhere and AlignsWith; its header and footer items keep the plain
// item defaults but for their texts, images, tool tips and movability.
std::shared_ptr<MenuObj> MenuObj::clone() const {
    // Constructing the copy puts the default position into the open project's values; the
    // NewMenuPosition write further down replaces it with this record's position.
    auto c = std::make_shared<MenuObj>();
    c->HeaderText(HeaderText());
    c->HeaderItem().ItemTooltip = HeaderItem().ItemTooltip;
    c->HeaderShow = HeaderShow;
    c->FooterText(FooterText());
    c->FooterItem().ItemTooltip = FooterItem().ItemTooltip;
    c->FooterShow = FooterShow;
    c->FooterImage(FooterImage());
    c->Movable(Movable());
    c->Drifty = Drifty;
    // Must come before Collapsable is copied, because this setter clears it. The stored text is
    // never "null", so a collapsable menu gets its 1 back only from that later assignment.
    c->NewMenuPosition(NewMenuPosition());
    c->StickySubmenus = StickySubmenus;
    c->ZIndex = ZIndex;
    c->Collapsable = Collapsable;
    c->AppearsHow(AppearsHow());
    c->HeaderImage(HeaderImage());
    c->BGColor = BGColor;
    c->BGImage = BGImage;
    c->DistanceBetweenItems = DistanceBetweenItems;
    c->GroupWidth = GroupWidth;
    c->JavascriptOnOpen = JavascriptOnOpen;
    c->JavascriptOnClose = JavascriptOnClose;
    c->Opacity = Opacity;
    c->MenuBorder(MenuBorder());
    c->MenuTypeNew(MenuTypeNew());
    c->CopyRowFlags(*this);
    c->RefObj = RefObj;
    return c;
}

RecordPtr MenuObj::cloneRecord() const { return clone(); }

// ---------------------------------------------------------------- properties
void MenuObj::Movable(quint8 vData) {
    // Both items carry the value as isHeadFoot, so assigning m_Movable alone would leave them with
    // the former one.
    m_Movable = vData;
    HeaderItem().isHeadFoot = vData;
    FooterItem().isHeadFoot = vData;
}

void MenuObj::MenuTypeNew(const QString& vData) { StoreMenuType(vData, 2); }

void MenuObj::NewMenuPosition(const QString& vData) { NewMenuPosition(vData, OpenProjectValues()); }

void MenuObj::NewMenuPosition(const QString& vData, const PositionValues& values) {
    // These aliases refer to the caller's variables, so the assignments below change the project's
    // values and not local copies.
    qint16& relativeCorner = values.RelativeCorner;
    qint16& mainMenuX = values.MainMenuX;
    qint16& mainMenuY = values.MainMenuY;
    // Returns before anything else is stored: the earlier text, distances and project values stay
    // as they were.
    if (vData == QLatin1String("null")) {
        Collapsable = 1;
        return;
    }
    // The text is kept as given, before parsing, so the getter returns it even when some of its
    // numbers cannot be used.
    m_NewMenuPosition = vData;
    const QStringList parts = vData.split(u',');
    // Raises an error for a missing number instead of indexing past the end of the list, which Qt
    // does not allow.
    const auto part = [&parts](int i) {
        if (i >= parts.size()) RaiseError(ErrNo::SubscriptOutOfRange);
        return parts[i];
    };
    // Each number has its own guard, so one that is missing or unreadable leaves its target
    // unchanged and the rest are still tried. "3,4" sets the two corners and keeps the former
    // distances and MenuElementRel.
    SkipOnError([&] { relativeCorner = Conv::CByte(part(0)); });
    SkipOnError([&] { CornerForPositioning = Conv::CByte(part(1)); });
    SkipOnError([&] { HorizontalDistanceFromCorner = Conv::CSng(part(2)); });
    SkipOnError([&] { VerticalDistanceFromCorner = Conv::CSng(part(3)); });
    SkipOnError([&] { MenuElementRel = Conv::CByte(part(4)); });
    Collapsable = 0;
    // Built from the fields and not from vData, so a skipped number appears with its former value.
    // "2,4,12.5,-3,1" gives "4,12.5,-3".
    MenuPosition(QString::number(CornerForPositioning) + u',' + plainDecimal(HorizontalDistanceFromCorner) + u',' +
                 plainDecimal(VerticalDistanceFromCorner));
    // If this conversion fails, the project's X keeps its old value although the record already
    // holds the new distance; Y is tried on its own.
    SkipOnError([&] { mainMenuX = Conv::CInt(static_cast<double>(HorizontalDistanceFromCorner)); });
    SkipOnError([&] { mainMenuY = Conv::CInt(static_cast<double>(VerticalDistanceFromCorner)); });
}

void MenuObj::MenuPosition(const QString& vData) {
    if (vData.contains(u',')) m_MenuPosition = vData;
}

// ---------------------------------------------------------------- member table
const MemberTable& MenuObj::Members() const {
    // Built once, on the first call, and shared by every MenuObj; the entries therefore hold
    // member pointers, not addresses inside one record.
    static const MemberTable table = [] {
        MemberTable t;
        using namespace GroupTable;
// The key is the member's own identifier as text, so renaming a member also changes the name by
// which GetMember and SetMember find it.
#define F(name) Field(t, #name, &MenuObj::name)
// The name is passed twice, once for the getter and once for the setter; the parameter types of
// Property pick the overload.
#define P(name) Property(t, #name, &MenuObj::name, &MenuObj::name)
        // F entries reach the field directly. Setting a distance or CornerForPositioning by name
        // thus leaves the NewMenuPosition and MenuPosition texts as they are.
        F(VerticalDistanceFromCorner); F(HorizontalDistanceFromCorner); F(CornerForPositioning); F(Drifty);
        F(StickySubmenus); F(ZIndex); F(Collapsable); F(JavascriptOnOpen); F(JavascriptOnClose); F(HeaderShow);
        F(FooterShow); F(Opacity); F(BGColor); F(BGImage); F(DistanceBetweenItems); F(GroupWidth); F(SubmenuWhen);
        Items(t, false);
        Items(t, true);
        F(Anchor); F(StyleID);
        F(EnabledSubMenuTypeNew); F(EnabledSubHeaderShow); F(EnabledSubFooterShow); F(EnabledSubAppearsHow);
        F(EnabledSubOpacity); F(EnabledSubBGColor); F(EnabledSubBGImage); F(EnabledSubMenuBorder);
        F(EnabledSubDistanceBetweenItems); F(EnabledSubGroupWidth);
        F(BorderColor); F(BorderWidth); F(BorderStyle); F(ContainerStyleID); F(UniformItemWidths);
        F(UniformItemHeights); F(SubmenuHow); F(MenuType); F(SelectedStyle);
        GroupTable::RefObj(t);
        F(MenuElementRel); F(GroupName);
        P(AppearsHow); P(Movable); P(MenuBorder); P(HeaderText); P(FooterText); P(HeaderImage); P(FooterImage);
        // Setting NewMenuPosition by name runs its setter, with the same effect on Collapsable,
        // the distances and the open project's values as a direct call.
        P(MenuTypeNew); P(AppearsWhere); P(AlignsWith); P(NewMenuPosition); P(MenuPosition);
        MeasuredImages(t);
#undef P
#undef F
        return t;
    }();
    return table;
}
