// The group's container style call, its construction statements (as a
// submenu, as the main menu, as a menu of its own) and its texts in the second
// script vocabulary.
// The texts are joined piece by piece per record: built in one allocation each.
#define QT_USE_QSTRINGBUILDER
#include "compiler/RecordScripts.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "compiler/ScriptText.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"

#include <charconv>
#include <type_traits>

using namespace ScriptText;

namespace {

// The bare n is both the script's argument for "none" and the text the records hold for it, so the
// code below writes it and also compares fields against it.
const QString kN = QStringLiteral("n");
const QString kCRLF = QStringLiteral("\r\n");

// Integers and floating values need different writers: a floating value is narrowed to float and
// goes through ScriptText::Number, an integer through QString::number. The constexpr test drops
// the branch that does not fit the type.
template <class V>
QString num(V value) {
    if constexpr (std::is_floating_point_v<V>)
        return ScriptText::Number(float(value));
    else
        return QString::number(value);
}

// A group script (opening, closing) as an argument: the bare n, or the code
// in double quotes.
QString scriptArgument(const QString& script) { return script == kN ? kN : u'"' + ScriptCode(script) + u'"'; }

// Any number outside 0 to 3 falls back to "left": 1 gives "right", while -1 and 4 both give
// "left".
QString placementName(int placement) {
    static const char* const names[] = {"top", "right", "bottom", "left"};
    return QString::fromLatin1(placement >= 0 && placement <= 3 ? names[placement] : names[3]);
}

QString joined(const QStringList& args) { return args.join(u','); }

} // namespace

// ---------------------------------------------------------------- shared

template <class Group>
QString GroupScriptBase<Group>::ImageIndex() const {
    // Image numbers are 1-based in the record and 0-based in the script: 3 becomes 2, and 0 or
    // less becomes n.
    return r.BGImageNo() > 0 ? num(r.BGImageNo() - 1) : kN;
}

template <class Group>
QString GroupScriptBase<Group>::UniformArguments() const {
    // Returns two script arguments in one text, widths then heights, with their comma inside. The
    // menu type forces one of them to 1: type 0 with UniformItemHeights 0 gives "1,0", and type 1
    // with UniformItemWidths 0 gives "0,1".
    return (r.MenuType == 0 ? QStringLiteral("1") : num(r.UniformItemWidths)) + u',' +
           (r.MenuType > 0 ? QStringLiteral("1") : num(r.UniformItemHeights));
}

template <class Group>
QString GroupScriptBase<Group>::ContainerStyleString() const {
    return QStringLiteral("orvCreateCSS(0,1,0,n,") + SingleQuotedOrN(r.BGColor) + u',' + ImageIndex() +
           QStringLiteral(",n,n,") + SingleQuoted(r.BorderStyle) + u',' + num(r.BorderWidth) + u',' +
           SingleQuotedOrN(r.BorderColor) + QStringLiteral(",0,0);");
}

template <class Group>
QString GroupScriptBase<Group>::HeaderLine(qint16& level) const {
    // The level goes on by value, so the caller's variable stays as it was despite the reference
    // parameter.
    QString out;
    AppendHeaderLine(out, level);
    return out;
}

template <class Group>
void GroupScriptBase<Group>::AppendHeaderLine(QString& text, qint16 level) const {
    // Without a visible header nothing is added, not even the line break, so callers can append
    // unconditionally.
    if (!HeaderAppears(r)) return;
    text += kCRLF;
    // The header is written as an ordinary item statement that adds to s followed by the level.
    // The variable of that name must therefore be declared by the text already in front of it.
    ItemScript(r.HeaderItem(), project_).AppendInitString(text, level);
}

template <class Group>
QString GroupScriptBase<Group>::HeaderFooterKeys() const {
    // Builds the header's keys and then the footer's with one lambda. The results land inside a
    // double-quoted literal opened by DynamicJS, which is why names, texts and images are escaped
    // for that quote.
    QString out;
    const QString menu = EscapeLiteral(project_.Settings.CompiledMenuName, u'"');
    auto part = [&](bool footer) {
        const ItemObj& item = footer ? r.FooterItem() : r.HeaderItem();
        const QString text = footer ? r.FooterText() : r.HeaderText();
        const QString image = footer ? r.FooterImage() : r.HeaderImage();
        // The prefix tells the two parts apart: the same pieces give ";text=" for the header and
        // ";footertext=" for the footer. Only the style key needs its own name for the header,
        // "headerstyle=".
        const QString prefix = footer ? QStringLiteral(";footer") : QStringLiteral(";");
        if (item.DisplayNameAsTitle1 == 1 && !text.isEmpty())
            out += prefix + QStringLiteral("text=") + EscapeLiteral(text, u'"');
        // The style key is written for each part shown, even when the text is empty or turned off.
        out += prefix + (footer ? QStringLiteral("style=") : QStringLiteral("headerstyle=")) + menu +
               QStringLiteral("_itemstyle") + num(item.StyleID);
        if (!item.ItemTooltip.isEmpty()) out += prefix + QStringLiteral("tooltip=") + ScriptEscape(item.ItemTooltip);
        QString written;
        // The part's own image wins over the image of its style.
        if (image != kN)
            written = image;
        else if (item.StyleImage1 != kN)
            written = item.StyleImage1;
        // A null text means that neither source gave an image. The return leaves only the lambda,
        // so a footer is still handled after a header without an image.
        if (written.isNull()) return;
        out += prefix + QStringLiteral("image=") + EscapeLiteral(written, u'"');
        if (item.DisplayNameAsTitle1 == 1) out += prefix + QStringLiteral("imagealign=") + placementName(item.ImageAlignment1);
    };
    if (r.HeaderShow != 0) part(false);
    if (r.FooterShow != 0) part(true);
    return out;
}

template <class Group>
QString GroupScriptBase<Group>::ScriptKeys() const {
    QString out;
    if (r.JavascriptOnOpen != kN) out += QStringLiteral(";scriptappear=") + ScriptCode(r.JavascriptOnOpen);
    if (r.JavascriptOnClose != kN) out += QStringLiteral(";scriptdisappear=") + ScriptCode(r.JavascriptOnClose);
    return out;
}

template <class Group>
QString GroupScriptBase<Group>::GroupStyleStringDyn() const {
    // Most keys are left out when the property has the value tested for here, such as opacity 100
    // or distance 0. The background color and "how" are written regardless.
    QString out = QStringLiteral("bgcolor=") + r.BGColor;
    if (r.MenuType != 0) out += QStringLiteral(";type=") + num(r.MenuType);
    if (r.Opacity != 100) out += QStringLiteral(";opacity=") + num(r.Opacity);
    // Border width and color depend on the style: with "none" all three keys are dropped, whatever
    // width the record holds.
    if (r.BorderStyle != QLatin1String("none"))
        out += QStringLiteral(";border=") + r.BorderStyle + QStringLiteral(";borderwidth=") + num(r.BorderWidth) +
               QStringLiteral(";bordercolor=") + r.BorderColor;
    if (r.DistanceBetweenItems != 0) out += QStringLiteral(";itemdistance=") + num(r.DistanceBetweenItems);
    if (r.GroupWidth != 0) out += QStringLiteral(";groupwidth=") + num(r.GroupWidth);
    // Two flags share one key: either of them being set gives uniform=1.
    if (r.UniformItemWidths != 0 || r.UniformItemHeights != 0) out += QStringLiteral(";uniform=1");
    if (r.SubmenuWhen == 1) out += QStringLiteral(";when=1");
    out += QStringLiteral(";how=") + num(r.SubmenuHow);
    if (r.BGImage != kN) out += QStringLiteral(";bgimage=") + APIsConstants::GetBackgroundImageName(r.BGImage);
    return out;
}

namespace {
// The differing style properties of a group against a reference read by
// member name, each as the piece its script line ends with.
QStringList groupDifferences(const RecordObj& mine, const RecordObj& ref) {
    QStringList out;
    auto differs = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        // Values are compared as stored, before any formatting, so a difference is decided by the
        // record and not by its written form.
        return !RecordValue::Equal(mine.GetMember(n), ref.GetMember(n));
    };
    auto text = [&](const char* name) { return RecordValue::ToText(mine.GetMember(QString::fromLatin1(name))); };
    // The quoted flag is independent of the value's type: DistanceBetweenItems and GroupWidth are
    // quoted even when they hold numbers.
    struct Row {
        const char* member;
        const char* key;
        bool quoted;
    };
    static const Row rows[] = {
        {"BGColor", ".bgcolor=", true},          {"MenuType", ".type=", false},
        {"Opacity", ".opacity=", false},         {"BorderStyle", ".border=", true},
        {"BorderWidth", ".borderwidth=", false}, {"BorderColor", ".bordercolor=", true},
        {"DistanceBetweenItems", ".itemdistance=", true}, {"GroupWidth", ".groupwidth=", true},
        {"SubmenuWhen", ".when=", false},        {"SubmenuHow", ".how=", false},
    };
    for (const Row& row : rows) {
        if (!differs(row.member)) continue;
        const QVariant v = mine.GetMember(QString::fromLatin1(row.member));
        const QString value = RecordValue::IsNumber(v) ? ScriptText::Number(RecordValue::ToSingle(v)) : text(row.member);
        out << QString::fromLatin1(row.key) + (row.quoted ? DoubleQuoted(value) : value) + u';';
    }
    // Kept out of the table because the stored text is compared while the name derived from it is
    // written.
    if (differs("BGImage"))
        out << QStringLiteral(".bgimage=") + DoubleQuoted(APIsConstants::GetBackgroundImageName(text("BGImage"))) + u';';
    // Compares the combined flag, not the two members: a group with only uniform heights and a
    // reference with only uniform widths give no line.
    auto uniform = [](const RecordObj& g) {
        return RecordValue::ToByte(g.GetMember(QStringLiteral("UniformItemHeights"))) != 0 ||
               RecordValue::ToByte(g.GetMember(QStringLiteral("UniformItemWidths"))) != 0;
    };
    if (uniform(mine) != uniform(ref))
        out << QStringLiteral(".uniform=") + (uniform(mine) ? QStringLiteral("1") : QStringLiteral("0")) + u';';
    return out;
}
} // namespace

template <class Group>
QString GroupScriptBase<Group>::GroupStyleDiffString(const RecordObj& reference) const {
    // The copy statement has to come first, since each following line assigns to the variable it
    // creates. With style 12 against reference 5 the text starts with grs12=CopyGroupStyle(grs5,
    // and a changed opacity adds a line starting with grs12.opacity=.
    const QString id = num(r.StyleID);
    QString out = QStringLiteral("grs") + id + QStringLiteral("=CopyGroupStyle(grs") +
                  num(RecordValue::ToInteger(reference.GetMember(QStringLiteral("StyleID")))) + u',' +
                  DoubleQuoted(project_.Settings.CompiledMenuName + QStringLiteral("_groupstyle") + id) + QStringLiteral(");");
    for (const QString& piece : groupDifferences(r, reference)) out += kCRLF + QStringLiteral("grs") + id + piece;
    return out;
}

template <class Group>
quint8 GroupScriptBase<Group>::GroupStyleDiffCount(const RecordObj& reference) const {
    // Counts the same list that GroupStyleDiffString writes, without the copy line. Ten table rows
    // plus image and uniform make 12 at the most, so the narrow type is wide enough; new rows must
    // keep it so.
    return quint8(groupDifferences(r, reference).size());
}

// The template bodies are defined in this source file, so other sources can link only to the
// instantiations made here. Another group type needs its own line.
template class GroupScriptBase<MenuObj>;
template class GroupScriptBase<SubmenuObj>;

// ---------------------------------------------------------------- main menu

QString MenuScript::statement(qint16& level, bool preview) const {
    // The arguments are positional. UniformArguments fills two positions, so these 24 entries make
    // 25 arguments, and JavascriptInitStringMimicMenu must keep the same layout. A preview writes
    // 0 for collapsing and element-relative placement and n for both scripts. Direction 0 is
    // written as 1, and a collapsable menu passes 0 for drifty.
    const QStringList args = {
        preview ? QStringLiteral("0") : num(r.Collapsable),
        QStringLiteral("0"),
        QStringLiteral("0"),
        num(r.SubmenuHow),
        r.AppearsDirection() == 0 ? QStringLiteral("1") : num(r.AppearsDirection()),
        QStringLiteral("0"),
        num(r.Movable()),
        r.Collapsable == 1 ? QStringLiteral("0") : num(r.Drifty),
        num(r.CornerForPositioning),
        num(r.HorizontalDistanceFromCorner),
        num(r.VerticalDistanceFromCorner),
        num(r.StickySubmenus),
        num(r.MenuType),
        StyleNumber(r.ContainerStyleID),
        num(r.DistanceBetweenItems),
        UniformArguments(),
        preview ? kN : scriptArgument(r.JavascriptOnOpen),
        preview ? kN : scriptArgument(r.JavascriptOnClose),
        num(r.Opacity),
        preview ? QStringLiteral("0") : num(r.MenuElementRel),
        GroupNameNumber(r.GroupName),
        num(r.HorizontalDistanceFromCorner),
        num(r.VerticalDistanceFromCorner),
        num(r.GroupWidth),
    };
    // The variable is fixed as s0 while the header line uses the level, so the two match only when
    // the caller passes level 0.
    return QStringLiteral("var s0=orvCreateMenu(") + joined(args) + QStringLiteral(");") + HeaderLine(level);
}

QString MenuScript::JavascriptInitString(qint16& level) const { return statement(level, false); }

QString MenuScript::JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const {
    // The key has no place in a group's statement; ItemScript is where it gets written.
    Q_UNUSED(nodeKey);
    return statement(level, true);
}

QString MenuScript::DynamicJS() const {
    // Everything up to the closing quote is one string literal of key=value pairs separated by
    // semicolons, so each added piece brings its own leading semicolon.
    QString out = QStringLiteral("new Menu(\"style=") + EscapeLiteral(project_.Settings.CompiledMenuName, u'"') +
                  QStringLiteral("_groupstyle") + num(r.StyleID) + HeaderFooterKeys();
    if (r.Movable() != 0) out += QStringLiteral(";movable=1");
    if (r.Drifty != 0) out += QStringLiteral(";drifty=") + num(r.Drifty);
    if (r.MenuElementRel != 0) out += QStringLiteral(";elementrelative=1");
    if (r.CornerForPositioning != 0) out += QStringLiteral(";corner=") + num(r.CornerForPositioning);
    // Offsets are written only above 0; zero and negative distances leave the key out.
    if (r.HorizontalDistanceFromCorner > 0) out += QStringLiteral(";offsetx=") + num(r.HorizontalDistanceFromCorner);
    if (r.VerticalDistanceFromCorner > 0) out += QStringLiteral(";offsety=") + num(r.VerticalDistanceFromCorner);
    out += ScriptKeys();
    if (r.StickySubmenus != 0) out += QStringLiteral(";sticky=1");
    return out + QStringLiteral("\");");
}

// ---------------------------------------------------------------- submenu groups

namespace {
// Appends a value as num() writes it; a whole number without a text of its own.
template <class V>
void appendNumber(QString& out, V value) {
    if constexpr (std::is_integral_v<V>) {
        // The longest 64-bit integer takes 20 characters with its sign, so the buffer suffices. No
        // terminator is written, hence the length taken from the end pointer.
        char digits[24];
        const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out += QLatin1StringView(digits, end - digits);
    } else {
        out += num(value);
    }
}
} // namespace

QString SubmenuScript::statement(qint16& level, bool preview) const {
    // Every group of a menu makes one: the arguments go straight onto the text.
    QString out;
    // Only a starting size: longer scripts make the text grow as usual.
    out.reserve(128);
    out += QLatin1String("var s");
    appendNumber(out, level);
    // The group is attached to "it", the variable that item statements assign, so the parent
    // item's statement must be the last one to have set it. At level 2 this reads var
    // s2=it.addSubmenu( and so on.
    out += QLatin1String("=it.addSubmenu(");
    appendNumber(out, r.MenuType);
    out += u',';
    appendNumber(out, r.SubmenuWhen);
    out += u',';
    appendNumber(out, r.AppearsWhereOffset());
    out += u',';
    appendNumber(out, r.SubmenuHow);
    out += u',';
    appendNumber(out, r.AppearsDirection());
    out += u',';
    appendNumber(out, r.AlignsWithChoice());
    out += u',';
    appendNumber(out, r.AppearsWhereSide());
    out += u',';
    out += StyleNumber(r.ContainerStyleID);
    out += u',';
    appendNumber(out, r.DistanceBetweenItems);
    out += u',';
    // Adds two arguments at once, the comma between them included.
    out += UniformArguments();
    out += u',';
    out += preview ? kN : scriptArgument(r.JavascriptOnOpen);
    out += u',';
    out += preview ? kN : scriptArgument(r.JavascriptOnClose);
    out += u',';
    appendNumber(out, r.Opacity);
    out += u',';
    appendNumber(out, r.AlignsWithOffset());
    out += u',';
    out += GroupNameNumber(r.GroupName);
    out += u',';
    appendNumber(out, r.GroupWidth);
    out += QLatin1String(");");
    // The header must follow the declaration, because its statement calls the variable declared
    // above and then sets "it" to the header item.
    AppendHeaderLine(out, level);
    return out;
}

QString SubmenuScript::JavascriptInitString(qint16& level) const { return statement(level, false); }

QString SubmenuScript::JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const {
    Q_UNUSED(nodeKey);
    return statement(level, true);
}

QString SubmenuScript::JavascriptInitStringMimicMenu(qint16& level) const {
    // Follows the argument layout of MenuScript::statement, entry by entry. Submenu values fill
    // the leading placement entries, while movable, corner, distances, sticky and element-relative
    // are fixed at 0 and drifty at 1. Here too the s0 below needs level 0 to agree with the header
    // line.
    const QStringList args = {
        QStringLiteral("1"),
        num(r.SubmenuWhen),
        num(r.AppearsWhereOffset()),
        num(r.SubmenuHow),
        num(r.AppearsDirection()),
        num(r.AlignsWithChoice()),
        QStringLiteral("0"),
        QStringLiteral("1"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        num(r.MenuType),
        StyleNumber(r.ContainerStyleID),
        num(r.DistanceBetweenItems),
        UniformArguments(),
        scriptArgument(r.JavascriptOnOpen),
        scriptArgument(r.JavascriptOnClose),
        num(r.Opacity),
        QStringLiteral("0"),
        GroupNameNumber(r.GroupName),
        QStringLiteral("0"),
        QStringLiteral("0"),
        num(r.GroupWidth),
    };
    return QStringLiteral("var s0=orvCreateMenu(") + joined(args) + QStringLiteral(");") + HeaderLine(level);
}

QString SubmenuScript::DynamicJS() const {
    // Starts with a dot, so the caller has to put the object it is called on in front. The style,
    // header, footer and script keys match the main menu's, without its positioning keys.
    return QStringLiteral(".newGroup(\"style=") + EscapeLiteral(project_.Settings.CompiledMenuName, u'"') +
           QStringLiteral("_groupstyle") + num(r.StyleID) + HeaderFooterKeys() + ScriptKeys() + QStringLiteral("\");");
}
