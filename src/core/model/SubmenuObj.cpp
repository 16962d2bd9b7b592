// The submenu group record: defaults, clone, the type and placement texts,
// and the member table.
#include "model/SubmenuObj.h"

#include "base/Conversions.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"

namespace {

// A placement text: a choice and an offset joined by ",".  Each part that
// cannot be read leaves its value as it was; without a comma the whole text
// is the offset.
void splitPlacement(const QString& text, quint8& choice, qint16& offset) {
    const int p = text.indexOf(u',');
    if (p >= 0) SkipOnError([&] { choice = Conv::CByte(text.left(p)); });
    SkipOnError([&] { offset = Conv::CInt(text.mid(p + 1)); });
}

} // namespace

// ---------------------------------------------------------------- creation
SubmenuObj::SubmenuObj() : SubmenuObj(defaults()) {
    OwnItems();
    BindItemsToHeaderFooterGrid();
}

SubmenuObj::SubmenuObj(Defaults) {
    SetDefaultValues();
    // A group made for the tree or the style editor gets its defaults again;
    // until then its items are plain items.
    ResetItems();
}

const SubmenuObj& SubmenuObj::defaults() {
    // The default writes depend on no project state but the items' grid, which
    // each new record binds again.
    static const SubmenuObj prototype{Defaults{}};
    return prototype;
}

SubmenuObj::~SubmenuObj() = default;

void SubmenuObj::SetDefaultValues() {
    ResetItems();
    BindItemsToHeaderFooterGrid();
    HeaderImage(QStringLiteral("n"));
    HeaderText(QStringLiteral(" Submenu "));
    PaintHeadFootItem(HeaderItem());
    HeaderShow = 1;
    FooterImage(QStringLiteral("n"));
    FooterText(QStringLiteral("Footer"));
    PaintHeadFootItem(FooterItem());
    FooterShow = 0;
    SubmenuWhen = 0;
    AppearsWhere(QStringLiteral("0,-4"));
    AppearsHow(QStringLiteral("2,0"));
    AlignsWith(QStringLiteral("0,0"));
    BGColor = QStringLiteral("#FFFFFF");
    BGImage = QStringLiteral("n");
    DistanceBetweenItems = 0;
    GroupWidth = 0;
    JavascriptOnOpen = QStringLiteral("n");
    JavascriptOnClose = QStringLiteral("n");
    Opacity = 100;
    MenuBorder(QStringLiteral("#C0C0C0, outset, 2"));
    MenuTypeNew(QStringLiteral("Vertical"));
    Anchor = QStringLiteral("0,0,0,0");
}

std::shared_ptr<SubmenuObj> SubmenuObj::clone() const {
    auto c = std::make_shared<SubmenuObj>();
    c->HeaderItem(HeaderItem().clone());
    c->FooterItem(FooterItem().clone());
    // An item's clone is an ordinary item again; a pasted group's header and
    // footer must stay header and footer, or the copy compiles differently.
    c->HeaderItem().isHeadFoot = HeaderItem().isHeadFoot;
    c->FooterItem().isHeadFoot = FooterItem().isHeadFoot;
    c->HeaderShow = HeaderShow;
    c->FooterShow = FooterShow;
    c->HeaderText(HeaderText());
    c->FooterText(FooterText());
    c->HeaderImage(HeaderImage());
    c->FooterImage(FooterImage());
    c->SubmenuWhen = SubmenuWhen;
    c->AppearsWhere(AppearsWhere());
    c->AppearsHow(AppearsHow());
    c->AlignsWith(AlignsWith());
    c->BGColor = BGColor;
    c->BGImage = BGImage;
    c->DistanceBetweenItems = DistanceBetweenItems;
    c->GroupWidth = GroupWidth;
    c->JavascriptOnOpen = JavascriptOnOpen;
    c->JavascriptOnClose = JavascriptOnClose;
    c->Opacity = Opacity;
    c->MenuBorder(MenuBorder());
    c->MenuTypeNew(MenuTypeNew());
    // A pasted group keeps its anchor settings: the paste expects a full copy.
    c->Anchor = Anchor;
    c->CopyRowFlags(*this);
    c->SelectedStyle = SelectedStyle;
    c->RefObj = RefObj;
    return c;
}

RecordPtr SubmenuObj::cloneRecord() const { return clone(); }

// ---------------------------------------------------------------- properties
void SubmenuObj::MenuTypeNew(const QString& vData) {
    StoreMenuType(vData, 1);
    // "MenuBar" is a type of the main menu: only a group style, shown in the
    // style editor's group grid, keeps it for the main menu to take.
    if (!vData.contains(QLatin1String("MenuBar"))) return;
    if (RefObj == RecordGrid::GroupStyle) return;
    MenuTypeNew(vData.contains(QLatin1String(" (with")) ? QStringLiteral("Horizontal (with Uniform Items)")
                                                        : QStringLiteral("Horizontal"));
}

void SubmenuObj::AppearsWhere(const QString& vData) {
    m_AppearsWhere = vData;
    splitPlacement(vData, m_AppearsWhereSide, m_AppearsWhereOffset);
}

void SubmenuObj::AlignsWith(const QString& vData) {
    m_AlignsWith = vData;
    splitPlacement(vData, m_AlignsWithChoice, m_AlignsWithOffset);
}

// ---------------------------------------------------------------- member table
const MemberTable& SubmenuObj::Members() const {
    static const MemberTable table = [] {
        MemberTable t;
        using namespace GroupTable;
#define F(name) Field(t, #name, &SubmenuObj::name)
#define P(name) Property(t, #name, &SubmenuObj::name, &SubmenuObj::name)
        F(UniformItemHeights); F(UniformItemWidths); F(MenuType); F(BorderColor); F(BorderWidth);
        F(BorderStyle); F(HeaderShow); F(FooterShow); F(StyleID); F(ContainerStyleID); F(JavascriptOnClose);
        F(JavascriptOnOpen); F(DistanceBetweenItems); F(GroupWidth); F(BGImage); F(BGColor); F(SubmenuHow);
        F(SubmenuWhen); F(Opacity); F(Anchor);
        F(EnabledSubMenuTypeNew); F(EnabledSubSubmenuWhen); F(EnabledSubAppearsWhere); F(EnabledSubAppearsHow);
        F(EnabledSubAlignsWith); F(EnabledSubOpacity); F(EnabledSubBGColor); F(EnabledSubBGImage);
        F(EnabledSubMenuBorder); F(EnabledSubDistanceBetweenItems); F(EnabledSubGroupWidth);
        F(EnabledSubHeaderShow); F(EnabledSubFooterShow); F(SelectedStyle);
        GroupTable::RefObj(t);
        Items(t, false);
        Items(t, true);
        F(GroupName);
        P(HeaderText); P(FooterText); P(HeaderImage); P(FooterImage); P(MenuTypeNew); P(MenuBorder);
        P(AppearsHow); P(AppearsWhere); P(AlignsWith);
        MeasuredImages(t);
#undef P
#undef F
        return t;
    }();
    return table;
}
