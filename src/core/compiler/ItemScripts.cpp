// The item's style calls (one per state), its construction statements and its
// texts in the second script vocabulary.
// The texts are joined piece by piece per record: built in one allocation each.
#define QT_USE_QSTRINGBUILDER
#include "compiler/RecordScripts.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/OrvError.h"
#include "compiler/ScriptText.h"
#include "model/ImagesObj.h"
#include "model/ItemObj.h"
#include "project/Project.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>


using namespace ScriptText;

namespace {

const QString kN = QStringLiteral("n");

// The bare n that stands for "none", told without a call into the string
// compare (the statements ask it of many fields of every item).
bool isN(const QString& value) { return value.size() == 1 && value.front() == u'n'; }
const char* const kCursorNames[] = {"default", "hand", "crosshair", "help", "move", "text", "wait", "auto"};
const char* const kAlignmentNames[] = {"left", "center", "right"};
const char* const kPlacementNames[] = {"top", "right", "bottom", "left"};
const QString kBetweenFixed = QStringLiteral(", Between BG Fixed Images");
const QString kCRLF = QStringLiteral("\r\n");

template <class V>
const V& pick(int s, const V& a, const V& b, const V& c) {
    return s == 1 ? a : s == 2 ? b : c;
}

// An image number as the script's 0-based index, or n for none.
QString imageIndex(qint16 number) { return number > 0 ? QString::number(number - 1) : kN; }

// A name from a table; `fallback` for a number the table lacks.
template <size_t N>
QString tableName(const char* const (&table)[N], int index, const char* fallback) {
    return QString::fromLatin1(index >= 0 && size_t(index) < N ? table[index] : fallback);
}

// An optional minus, digits, and optionally a point and more digits.
bool isNumberText(QStringView s) {
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    const qsizetype intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == intStart) return false;
    if (i == s.size()) return true;
    if (s[i] != u'.') return false;
    const qsizetype fracStart = ++i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i > fracStart && i == s.size();
}

// The two parts of a "width,height" size; "Auto" and anything that is no
// number count as 0 in the script.
QStringList sizeParts(const QString& minWidthHeight) {
    QString s = minWidthHeight;
    s.replace(QLatin1String("Auto"), QLatin1String("0"), Qt::CaseInsensitive);
    s.remove(u' ');
    QStringList parts = s.split(u',');
    if (parts.size() != 2) return {QStringLiteral("0"), QStringLiteral("0")};
    for (QString& p : parts)
        if (!isNumberText(p)) p = QStringLiteral("0");
    return parts;
}

// Equal texts, told at once when they are shared copies (most items'
// style texts are shared copies of a few texts).
inline bool sameText(const QString& a, const QString& b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// What was made of the last few different texts a statement read: items
// share a few sizes and margins, and each group's header and footer mostly
// have their own, met between the group's items.
template <class Made>
class RecentTexts {
public:
    // The value made of the text, made with make(text) when not kept.
    template <class Make>
    const Made& Of(const QString& text, Make&& make) {
        for (Entry& e : entries_)
            if (e.Kept && sameText(e.Text, text)) return e.Value;
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % kKept;
        e.Text = text;
        e.Value = make(text);
        e.Kept = true;
        return e.Value;
    }

private:
    static constexpr std::size_t kKept = 4;
    struct Entry {
        bool Kept = false;
        QString Text;
        Made Value{};
    };
    std::array<Entry, kKept> entries_;
    std::size_t next_ = 0;
};

// The size parts joined by a comma.
struct SizeTexts {
    RecentTexts<QString> Made;
    const QString& Text(const QString& minWidthHeight) {
        return Made.Of(minWidthHeight, [](const QString& size) { return sizeParts(size).join(u','); });
    }
};

// The raw first or second part of minWidthHeight (empty when it has no comma).
QString sizePart(const QString& minWidthHeight, int which) {
    const qsizetype comma = minWidthHeight.indexOf(u',');
    if (comma < 0) return QString();
    return which == 0 ? minWidthHeight.left(comma) : minWidthHeight.mid(comma + 1);
}


// The spaces a margin "left,right" adds before and after a state's text:
// none when it is not two numbers.  Items share a few margins: the numbers
// of the last few are kept.
struct MarginSpaces {
    qsizetype Left = 0, Right = 0;
    void Read(const QString& margin) {
        const auto& [left, right] = Made.Of(margin, spaces);
        Left = left;
        Right = right;
    }

private:
    static std::pair<qsizetype, qsizetype> spaces(const QString& margin) {
        const qsizetype comma = margin.indexOf(u',');
        if (comma <= 0) return {0, 0};
        try {
            const qint16 left = Conv::CInt(margin.left(comma));
            const qint16 right = Conv::CInt(margin.mid(comma + 1));
            return {qMax<qsizetype>(left, 0), qMax<qsizetype>(right, 0)};
        } catch (const OrvError&) {
        }
        return {0, 0};
    }
    RecentTexts<std::pair<qsizetype, qsizetype>> Made;
};

// Where "<br>" is in the text, or -1 (a plain loop: the texts are short,
// and a general search costs more to set up than to run here).
qsizetype lineBreakTag(QStringView text) {
    const char16_t* const p = text.utf16();
    for (qsizetype i = 0; i + 3 < text.size(); ++i)
        if (p[i] == u'<' && p[i + 1] == u'b' && p[i + 2] == u'r' && p[i + 3] == u'>') return i;
    return -1;
}

// A state's text as the statement shows it: the name escaped for a
// double-quoted literal, the margin's spaces before and after it and around
// every "<br>", and a space for an empty text.  ("<br>" has nothing to
// escape, so the name's "<br>"s are the escaped text's.)
void putDisplayText(Writer& out, MarginSpaces& spaces, const QString& margin, const QString& name) {
    spaces.Read(margin);
    if (spaces.Left == 0 && spaces.Right == 0) {
        if (name.isEmpty())
            out.Put(u' ');
        else
            out.PutEscaped(name, u'"');
        return;
    }
    out.PutSpaces(spaces.Left);
    QStringView rest(name);
    for (qsizetype at = lineBreakTag(rest); at >= 0; at = lineBreakTag(rest)) {
        out.PutEscaped(rest.left(at), u'"');
        out.PutSpaces(spaces.Right);
        out.Put("<br>");
        out.PutSpaces(spaces.Left);
        rest = rest.mid(at + 4);
    }
    out.PutEscaped(rest, u'"');
    out.PutSpaces(spaces.Right);
}

// An image number as the script's 0-based index, or n for none.
void putImageIndex(Writer& out, qint16 number) {
    if (number > 0)
        out.PutNumber(number - 1);
    else
        out.Put(u'n');
}

// A build writes the statements of thousands of items, whose fields and
// texts lie in some twenty places in memory that are mostly outside the
// cache by then: asking for all of them at once lets their fetches overlap,
// where the statement's own reads would wait for each in turn.  (Inlined:
// on its own the compiler finds that it changes nothing and drops the call.)
// What the statements keep from one to the next: the room they are written
// in and the last margin and size read.
struct StatementScratch {
    Room Text;
    MarginSpaces Margin;
    SizeTexts Size;
};

StatementScratch& statementScratch() {
    thread_local StatementScratch scratch;
    return scratch;
}

QString stateText(int s) { return QString::number(s - 1); }

// The padding "top,right,bottom,left" as the script's CSS order.
QString paddingText(const QString& padding) {
    const qsizetype comma = padding.indexOf(u',');
    // A padding without a comma cannot be reordered: the default stands in.
    if (comma < 0) return QStringLiteral("0px 0px 0px 0");
    // The part after the first comma, then the part before it, each comma a "px ".
    QString out;
    out.reserve(padding.size() + 12);
    auto add = [&out](QStringView part) {
        for (qsizetype comma = part.indexOf(u','); comma >= 0; comma = part.indexOf(u',')) {
            out += part.left(comma);
            out += QLatin1String("px ");
            part = part.mid(comma + 1);
        }
        out += part;
    };
    add(QStringView(padding).mid(comma + 1));
    out += QLatin1String("px ");
    add(QStringView(padding).left(comma));
    return out;
}

} // namespace

// A per-state member of the record (public or private): state 1, 2 or 3.
#define AT(name, s) pick((s), r.name##1, r.name##2, r.name##3)

// ---------------------------------------------------------------- shared forms

QString ItemScript::DecorationLetters(int s) const {
    QString out;
    if (AT(TextBold, s)) out += u'B';
    if (AT(TextItalic, s)) out += u'I';
    if (AT(TextUnderline, s)) out += u'U';
    return out;
}

QString ItemScript::PaddingText(int s) const { return paddingText(AT(ItemPadding, s)); }

int ItemScript::CursorNumber() const {
    if (r.ItemCursor == 7) return isN(r.URL) ? 0 : 1;
    return r.ItemCursor;
}

QString ItemScript::PadTextWithMargin(const QString& margin, const QString& text) {
    thread_local MarginSpaces spaces;
    spaces.Read(margin);
    const qsizetype left = spaces.Left, right = spaces.Right;
    if (left == 0 && right == 0) return text;
    QString out;
    if (text.contains(QLatin1String("<br>"))) {
        const QString L(left, u' ');
        const QString R(right, u' ');
        QString middle = text;
        out = L + middle.replace(QLatin1String("<br>"), R + QLatin1String("<br>") + L) + R;
    } else {
        out.reserve(text.size() + left + right);
        out.resize(left, u' ');
        out += text;
        out.resize(out.size() + right, u' ');
    }
    return out;
}

bool ItemScript::HasImages() const {
    if (namesNoImage_) return false;
    for (int s = 1; s <= 3; ++s) {
        if (!isN(AT(ItemImageFile, s)) || !isN(AT(HasSubmenuImage, s)) || !isN(AT(StyleImage, s)) ||
            !isN(AT(m_LeftImage, s)) || !isN(AT(m_RightImage, s)))
            return true;
    }
    return false;
}

qint32 ItemScript::imageWidth(const QString& fileName) const {
    if (auto entry = project_.Images.item(fileName)) return entry->Width;
    return 0;
}

bool ItemScript::NamesNoImage() const {
    for (int s = 1; s <= 3; ++s) {
        if (!isN(AT(ItemImageFile, s)) || !isN(AT(HasSubmenuImage, s)) || !isN(AT(m_BGImage, s)) ||
            !isN(AT(StyleImage, s)) || !isN(AT(m_LeftImage, s)) || !isN(AT(m_RightImage, s)))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- style calls

ItemScript::StyleInputs ItemScript::ItemStyleInputs(int s) const {
    StyleInputs in;
    in.FirstState = s == 1;
    in.Alignment = AT(ItemAlignment, s);
    in.FontColor = AT(FontColor, s);
    in.BGColor = AT(BGColor, s);
    in.BGImageNo = AT(BGImageNo, s);
    in.Italic = AT(TextItalic, s) != 0;
    in.Bold = AT(TextBold, s) != 0;
    in.Underline = AT(TextUnderline, s) != 0;
    in.FontSize = AT(FontSize, s);
    in.FontFamily = AT(FontFamily, s);
    in.BorderStyle = AT(BorderStyle, s);
    in.BorderWidth = AT(BorderWidth, s);
    in.BorderColor = AT(BorderColor, s);
    in.Padding = AT(ItemPadding, s);
    in.Cursor = CursorNumber();
    return in;
}

bool ItemScript::StyleInputs::operator==(const StyleInputs& o) const {
    return FirstState == o.FirstState && Alignment == o.Alignment && BGImageNo == o.BGImageNo &&
           Italic == o.Italic && Bold == o.Bold && Underline == o.Underline && BorderWidth == o.BorderWidth &&
           Cursor == o.Cursor && FontColor == o.FontColor && BGColor == o.BGColor && FontSize == o.FontSize &&
           FontFamily == o.FontFamily && BorderStyle == o.BorderStyle && BorderColor == o.BorderColor &&
           Padding == o.Padding;
}

namespace {
std::size_t styleHash(bool firstState, int alignment, int bgImageNo, bool italic, bool bold, bool underline,
                      int borderWidth, int cursor, std::initializer_list<const QString*> texts) {
    std::size_t h = (std::size_t(firstState) << 1) ^ (std::size_t(alignment) << 3) ^ (std::size_t(bgImageNo) << 7) ^
                    (std::size_t(italic) << 13) ^ (std::size_t(bold) << 14) ^ (std::size_t(underline) << 15) ^
                    (std::size_t(borderWidth) << 17) ^ (std::size_t(cursor) << 25);
    for (const QString* t : texts)
        h = (h ^ reinterpret_cast<std::uintptr_t>(t->constData()) ^ std::size_t(t->size())) * 1099511628211ull;
    return h;
}
} // namespace

std::size_t ItemScript::StyleInputs::SharedHash() const {
    return styleHash(FirstState, Alignment, BGImageNo, Italic, Bold, Underline, BorderWidth, Cursor,
                     {&FontColor, &BGColor, &FontSize, &FontFamily, &BorderStyle, &BorderColor, &Padding});
}

std::size_t ItemScript::StyleInputsHash(int s) const {
    return styleHash(s == 1, AT(ItemAlignment, s), AT(BGImageNo, s), AT(TextItalic, s) != 0, AT(TextBold, s) != 0,
                     AT(TextUnderline, s) != 0, AT(BorderWidth, s), CursorNumber(),
                     {&AT(FontColor, s), &AT(BGColor, s), &AT(FontSize, s), &AT(FontFamily, s), &AT(BorderStyle, s),
                      &AT(BorderColor, s), &AT(ItemPadding, s)});
}

bool ItemScript::HasStyleInputs(const StyleInputs& in, int s) const {
    return in.FirstState == (s == 1) && in.Alignment == AT(ItemAlignment, s) && in.BGImageNo == AT(BGImageNo, s) &&
           in.Italic == (AT(TextItalic, s) != 0) && in.Bold == (AT(TextBold, s) != 0) &&
           in.Underline == (AT(TextUnderline, s) != 0) && in.BorderWidth == AT(BorderWidth, s) &&
           in.Cursor == CursorNumber() && sameText(in.FontColor, AT(FontColor, s)) &&
           sameText(in.BGColor, AT(BGColor, s)) && sameText(in.FontSize, AT(FontSize, s)) &&
           sameText(in.FontFamily, AT(FontFamily, s)) && sameText(in.BorderStyle, AT(BorderStyle, s)) &&
           sameText(in.BorderColor, AT(BorderColor, s)) && sameText(in.Padding, AT(ItemPadding, s));
}

QString ItemScript::StyleCall(const StyleInputs& in) {
    QString out;
    // Room for the whole call: each piece is appended straight onto it.
    out.reserve(256);
    out += in.FirstState ? QLatin1StringView("orvCreateCSS(1,2,") : QLatin1StringView("orvCreateCSS(0,2,");
    out += QString::number(in.Alignment);
    out += u',';
    AppendSingleQuotedOrN(out, in.FontColor);
    out += u',';
    AppendSingleQuotedOrN(out, in.BGColor);
    out += u',';
    out += imageIndex(in.BGImageNo);
    QString font;
    if (in.Italic) font += QLatin1String("italic ");
    if (in.Bold) font += QLatin1String("bold ");
    font += in.FontSize;
    font += u' ';
    if (in.FontFamily != QLatin1String("Default Font")) font += in.FontFamily;
    out += u',';
    AppendSingleQuoted(out, font);
    out += in.Underline ? QLatin1StringView(",'underline',") : QLatin1StringView(",n,");
    AppendSingleQuoted(out, in.BorderStyle);
    out += u',';
    out += QString::number(in.BorderWidth);
    out += u',';
    AppendSingleQuotedOrN(out, in.BorderColor);
    out += u',';
    AppendSingleQuoted(out, paddingText(in.Padding));
    out += u',';
    out += QString::number(in.Cursor);
    out += QLatin1String(");");
    return out;
}

// ---------------------------------------------------------------- statements

QString ItemScript::JavascriptInitString(qint16& level) const { return statement(level, nullptr).toString(); }

QString ItemScript::JavascriptInitStringNOjs(qint16& level, const QString& nodeKey) const {
    return statement(level, &nodeKey).toString();
}

void ItemScript::InitStringInto(QString& text, qint16 level, const QString* nodeKey) const {
    const QStringView written = statement(level, nodeKey);
    text.resize(written.size());
    std::copy(written.begin(), written.end(), text.begin());
}

void ItemScript::AppendInitString(QString& text, qint16 level) const { text += statement(level, nullptr); }

QStringView ItemScript::statement(qint16 level, const QString* nodeKey) const {
    const bool preview = nodeKey != nullptr;
    const bool ignoreThird = project_.Settings.IgnoreThirdState != 0;
    const bool images = HasImages();
    const bool hasLink = !isN(r.URL);
    const bool blankWithFeatures = r.TargetFrame.size() >= 7 && r.TargetFrame.contains(QLatin1String("_blank "));
    const bool newWindow = blankWithFeatures && hasLink && !r.URL.isEmpty();
    // Written into room that stays from one statement to the next; the
    // statement is handed out in a copy of its own size (a build keeps
    // thousands of them, and room for the longest in each would be most of
    // the memory a build touches).
    StatementScratch& scratch = statementScratch();
    Writer out(scratch.Text);
    out.Put("it=s");
    out.PutNumber(level);
    if (images)
        out.Put(".addItemWithImages(");
    else
        out.Put(".addItem(");

    out.PutStyleNumber(r.ItemStyleID1);
    out.Put(u',');
    out.PutStyleNumber(r.ItemStyleID2);
    out.Put(u',');
    if (ignoreThird)
        out.Put(u'n');
    else
        out.PutStyleNumber(r.ItemStyleID3);
    out.Put(u',');

    // A state whose text is the first state's gives n.  The first state's
    // text is compared where it was written or, when that state shows no
    // text, where it is written apart the first time a state needs it.
    const bool text1Shown = r.DisplayNameAsTitle1 == 1;
    qsizetype text1From = 0, text1To = 0;
    Room apartRoom;
    std::optional<Writer> apart;
    auto text1 = [&]() -> QStringView {
        if (text1Shown) return out.View(text1From, text1To);
        if (!apart) {
            apart.emplace(apartRoom);
            putDisplayText(*apart, scratch.Margin, r.ItemMargin1, r.ItemName1);
        }
        return apart->View(0, apart->Size());
    };
    if (text1Shown) {
        out.Put(u'"');
        text1From = out.Size();
        putDisplayText(out, scratch.Margin, r.ItemMargin1, r.ItemName1);
        text1To = out.Size();
        out.Put("\",");
    } else {
        out.Put("\"\",");
    }
    for (int s = 2; s <= 3; ++s) {
        const QString& name = AT(ItemName, s);
        const QString& margin = AT(ItemMargin, s);
        if (AT(DisplayNameAsTitle, s) != 1 || (s == 3 && ignoreThird)) {
            out.Put("\"\",");
        } else if (name == r.ItemName1 && margin == r.ItemMargin1) {
            // The same name and margin make the same text.
            out.Put("n,");
        } else {
            out.Put(u'"');
            const qsizetype from = out.Size();
            putDisplayText(out, scratch.Margin, margin, name);
            if (out.View(from, out.Size()) == text1()) {
                out.Truncate(from - 1);
                out.Put("n,");
            } else {
                out.Put("\",");
            }
        }
    }
    out.Put(u'"');
    out.PutEscaped(r.ItemTooltip, u'"');
    out.Put("\",");

    if (images) {
        for (int s = 1; s <= 3; ++s) {
            const qint16 item = AT(ItemImageNo, s);
            putImageIndex(out, item > 0 ? item : AT(StyleImageNo, s));
            out.Put(u',');
        }
        for (int s = 1; s <= 3; ++s) {
            out.PutNumber(AT(ImageAlignment, s));
            out.Put(u',');
        }
        for (int s = 1; s <= 3; ++s) {
            putImageIndex(out, AT(HasSubmenuImageNo, s));
            out.Put(u',');
        }
    }

    // %LINK% in the status stands for the link, in any letter case.
    out.Put(u'"');
    if (QStringView(r.StatusBarText).contains(u'%') &&
        r.StatusBarText.contains(QLatin1String("%LINK%"), Qt::CaseInsensitive)) {
        QString status = ScriptEscape(r.StatusBarText);
        status.replace(QLatin1String("%LINK%"), hasLink ? EscapeLiteral(r.URL, u'"') : QString(), Qt::CaseInsensitive);
        out.Put(status);
    } else {
        out.PutEscaped(r.StatusBarText, u'"');
    }
    out.Put("\",");

    auto script = [&out](const QString& code) {
        if (isN(code)) {
            out.Put("n,");
        } else {
            out.Put(u'"');
            out.PutCode(code);
            out.Put("\",");
        }
    };
    if (preview) {
        out.Put("n,n,");
    } else {
        script(r.JavascriptCommand1);
        script(r.JavascriptCommand2);
    }

    if (newWindow) {
        // window.open's arguments are literals inside the double-quoted script.
        auto inner = [](const QString& v) { return EscapeLiteral(EscapeLiteral(v, u'\''), u'"'); };
        out.Put("\"window.open('");
        out.Put(inner(r.URL));
        out.Put("','test','");
        out.Put(inner(r.TargetFrame.mid(7)));
        out.Put("')");
        if (!preview) {
            out.Put(u';');
            if (!isN(r.JavascriptCommand3)) out.PutCode(r.JavascriptCommand3);
        }
        out.Put("\",");
    } else if (preview) {
        out.Put("n,");
    } else {
        script(r.JavascriptCommand3);
    }

    if (hasLink && !blankWithFeatures) {
        out.Put(u'"');
        out.PutLink(r.URL);
        out.Put("\",");
    } else {
        out.Put("n,");
    }

    if (!hasLink) {
        out.Put(u'n');
    } else if (r.TargetFrame == QLatin1String("_blank")) {
        out.Put("\"new\"");
    } else if (r.TargetFrame == QLatin1String("_top")) {
        out.Put("\"top\"");
    } else if (!preview && !isN(r.TargetFrame) && !blankWithFeatures) {
        out.Put(u'"');
        out.PutEscaped(r.TargetFrame, u'"');
        out.Put(u'"');
    } else {
        out.Put(u'n');
    }
    out.Put(u',');

    out.Put(scratch.Size.Text(r.minWidthHeight));
    out.Put(u',');
    out.PutNumber(r.isHeadFoot);

    if (images) {
        for (int s = 1; s <= 3; ++s) {
            out.Put(u',');
            putImageIndex(out, AT(LeftImageNo, s));
        }
        for (int s = 1; s <= 3; ++s) {
            out.Put(u',');
            putImageIndex(out, AT(RightImageNo, s));
        }
        for (int s = 1; s <= 3; ++s) {
            if (AT(BGImageNo, s) != 0 && r.BGImage(s).contains(kBetweenFixed))
                out.Put(",1");
            else
                out.Put(",0");
        }
    }

    out.Put(u',');
    out.PutNumber(r.SepNo);
    if (preview) {
        out.Put(",\"n\",\"n\",\"n\",\"");
        out.PutEscaped(*nodeKey, u'"');
        out.Put(u'"');
    }
    out.Put(");");
    return out.View(0, out.Size());
}

// ---------------------------------------------------------------- second vocabulary

struct ItemScript::Difference {
    QString lines;  // each line with its leading CR LF
};

QList<ItemScript::Difference> ItemScript::differences(const ItemObj& R) const {
    const QString prefix = kCRLF + QStringLiteral("its") + QString::number(r.StyleID);
    QList<Difference> out;
    auto line = [&](const QString& key, const QString& value) -> QString { return prefix + key + value + u';'; };
    auto dqOrN = [](const QString& v) { return v == kN ? kN : DoubleQuoted(v); };
    auto fileOrN = [](const QString& value, QString (*name)(const QString&)) {
        return value == kN ? kN : DoubleQuoted(name(value));
    };
// One line per state whose value differs from the reference's.
#define DIFF_STATES(key, mine, theirs, written)                                                \
    for (int s = 1; s <= 3; ++s)                                                               \
        if ((mine) != (theirs)) out.append({line(QStringLiteral(key) + stateText(s) + u'=', written)});
#define DIFF_FIELD(key, name, written) DIFF_STATES(key, AT(name, s), pick(s, R.name##1, R.name##2, R.name##3), written)

    DIFF_FIELD(".textfont", FontFamily, DoubleQuoted(AT(FontFamily, s)))
    DIFF_FIELD(".textsize", FontSize, DoubleQuoted(AT(FontSize, s)))
    DIFF_STATES(".textdecor", r.TextDecoration(s), R.TextDecoration(s),
                DecorationLetters(s).isEmpty() ? kN : DoubleQuoted(DecorationLetters(s)))
    DIFF_FIELD(".color", FontColor, DoubleQuoted(AT(FontColor, s)))
    DIFF_FIELD(".padding", ItemPadding, DoubleQuoted(PaddingText(s)))
    DIFF_FIELD(".bgcolor", BGColor, dqOrN(AT(BGColor, s)))
    DIFF_FIELD(".border", BorderStyle, DoubleQuoted(AT(BorderStyle, s)))
    DIFF_FIELD(".bordercolor", BorderColor, dqOrN(AT(BorderColor, s)))
    DIFF_FIELD(".borderwidth", BorderWidth, QString::number(AT(BorderWidth, s)))
    DIFF_FIELD(".align", ItemAlignment, DoubleQuoted(tableName(kAlignmentNames, AT(ItemAlignment, s), "center")))
    if (r.ItemCursor != R.ItemCursor)
        out.append({line(QStringLiteral(".cursor="), DoubleQuoted(tableName(kCursorNames, CursorNumber(), "auto")))});
    DIFF_FIELD(".margin", ItemMargin, DoubleQuoted(AT(ItemMargin, s)))
    for (int part = 0; part < 2; ++part) {
        const QString mine = sizePart(r.minWidthHeight, part);
        if (mine != sizePart(R.minWidthHeight, part))
            out.append({line(part == 0 ? QStringLiteral(".minwidth=") : QStringLiteral(".minheight="),
                             isNumberText(mine) ? mine : QStringLiteral("0"))});
    }
    // A submenu image and its width count as one difference.
    for (int s = 1; s <= 3; ++s) {
        const QString mine = AT(HasSubmenuImage, s);
        if (mine == pick(s, R.HasSubmenuImage1, R.HasSubmenuImage2, R.HasSubmenuImage3)) continue;
        out.append({line(QStringLiteral(".subimage") + stateText(s) + u'=', dqOrN(mine)) +
                    line(QStringLiteral(".subimagewidth") + stateText(s) + u'=',
                         QString::number(mine == kN ? 0 : imageWidth(mine)))});
    }
    DIFF_STATES(".bgimage", r.BGImage(s), R.BGImage(s), fileOrN(r.BGImage(s), &APIsConstants::GetBackgroundImageName))
    DIFF_STATES(".leftimage", r.LeftImage(s), R.LeftImage(s), fileOrN(r.LeftImage(s), &APIsConstants::GetImageFileName))
    DIFF_STATES(".rightimage", r.RightImage(s), R.RightImage(s), fileOrN(r.RightImage(s), &APIsConstants::GetImageFileName))
#undef DIFF_FIELD
#undef DIFF_STATES
    return out;
}

QString ItemScript::ItemStyleDiffString(const ItemObj& reference) const {
    const QString id = QString::number(r.StyleID);
    QString out = QStringLiteral("its") + id + QStringLiteral("=CopyItemStyle(its") + QString::number(reference.StyleID) +
                  u',' + DoubleQuoted(project_.Settings.CompiledMenuName + QStringLiteral("_itemstyle") + id) +
                  QStringLiteral(");");
    for (const Difference& d : differences(reference)) out += d.lines;
    return out;
}

quint8 ItemScript::ItemStyleDiffCount(const ItemObj& reference) const {
    return quint8(differences(reference).size());
}

QString ItemScript::ItemStyleStringDyn() const {
    QStringList pairs;
    auto add = [&](const QString& key, int s, const QString& value) { pairs << key + stateText(s) + u'=' + value; };
    for (int s = 1; s <= 3; ++s) add(QStringLiteral("textfont"), s, AT(FontFamily, s));
    for (int s = 1; s <= 3; ++s) add(QStringLiteral("textsize"), s, AT(FontSize, s));
    for (int s = 1; s <= 3; ++s)
        if (!DecorationLetters(s).isEmpty()) add(QStringLiteral("textdecor"), s, DecorationLetters(s));
    for (int s = 1; s <= 3; ++s)
        if (AT(FontColor, s) != kN) add(QStringLiteral("color"), s, AT(FontColor, s));
    for (int s = 1; s <= 3; ++s)
        if (PaddingText(s) != QLatin1String("0px 0px 0px 0")) add(QStringLiteral("padding"), s, PaddingText(s));
    for (int s = 1; s <= 3; ++s)
        if (AT(BGColor, s) != kN) add(QStringLiteral("bgcolor"), s, AT(BGColor, s));
    for (int s = 1; s <= 3; ++s) {
        if (AT(BorderStyle, s) == QLatin1String("none")) continue;
        add(QStringLiteral("border"), s, AT(BorderStyle, s));
        add(QStringLiteral("borderwidth"), s, QString::number(AT(BorderWidth, s)));
        add(QStringLiteral("bordercolor"), s, AT(BorderColor, s));
    }
    for (int s = 1; s <= 3; ++s) add(QStringLiteral("align"), s, tableName(kAlignmentNames, AT(ItemAlignment, s), "center"));
    if (r.ItemCursor >= 1 && r.ItemCursor <= 6)
        pairs << QStringLiteral("cursor=") + tableName(kCursorNames, r.ItemCursor, "auto");
    else if (r.ItemCursor == 7 && r.URL != kN)
        pairs << QStringLiteral("cursor=hand");
    for (int s = 1; s <= 3; ++s)
        if (AT(ItemMargin, s) != QLatin1String("0,0")) add(QStringLiteral("margin"), s, AT(ItemMargin, s));
    for (int part = 0; part < 2; ++part) {
        const QString value = sizePart(r.minWidthHeight, part);
        if (value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("Auto")) continue;
        pairs << (part == 0 ? QStringLiteral("minwidth=") : QStringLiteral("minheight=")) + value;
    }
    for (int s = 1; s <= 3; ++s) {
        const QString image = AT(HasSubmenuImage, s);
        if (image == kN) continue;
        add(QStringLiteral("subimage"), s, image);
        add(QStringLiteral("subimagewidth"), s, QString::number(imageWidth(image)));
    }
    for (int s = 1; s <= 3; ++s)
        if (r.BGImage(s) != kN) add(QStringLiteral("bgimage"), s, APIsConstants::GetBackgroundImageName(r.BGImage(s)));
    for (int s = 1; s <= 3; ++s)
        if (r.LeftImage(s) != kN) add(QStringLiteral("leftimage"), s, APIsConstants::GetImageFileName(r.LeftImage(s)));
    for (int s = 1; s <= 3; ++s)
        if (r.RightImage(s) != kN) add(QStringLiteral("rightimage"), s, APIsConstants::GetImageFileName(r.RightImage(s)));
    return pairs.join(u';');
}

QString ItemScript::DynamicJS() const {
    auto raw = [](const QString& v) { return EscapeLiteral(v, u'"'); };
    QString out = QStringLiteral(".newItem(\"style=") + raw(project_.Settings.CompiledMenuName) + QStringLiteral("_itemstyle") +
                  QString::number(r.StyleID);
    for (int s = 1; s <= 3; ++s) {
        QString image;
        if (AT(ItemImageFile, s) != kN)
            image = AT(ItemImageFile, s);
        else if (r.StyleImageNew(s) != kN)
            image = AT(StyleImage, s);
        else
            continue;
        out += QStringLiteral(";image") + stateText(s) + u'=' + raw(image);
        if (AT(DisplayNameAsTitle, s) == 1)
            out += QStringLiteral(";imagealign") + stateText(s) + u'=' +
                   tableName(kPlacementNames, AT(ImageAlignment, s), "left");
    }
    auto text = [&](int s) {
        if (AT(DisplayNameAsTitle, s) != 1) return QString();
        const QString t = ScriptEscape(AT(ItemName, s));
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    const QString t1 = text(1), t2 = text(2), t3 = text(3);
    if (!t1.isEmpty()) out += QStringLiteral(";text0=") + t1;
    if (t2 != t1) out += QStringLiteral(";text1=") + t2;
    if (t3 != t1) out += QStringLiteral(";text2=") + t3;
    if (r.URL != kN) out += QStringLiteral(";url=") + LinkText(r.URL);
    for (int s = 1; s <= 3; ++s)
        if (AT(JavascriptCommand, s) != kN) out += QStringLiteral(";script") + stateText(s) + u'=' + ScriptCode(AT(JavascriptCommand, s));
    if (!r.ItemTooltip.isEmpty()) out += QStringLiteral(";tooltip=") + ScriptEscape(r.ItemTooltip);
    if (r.StatusBarText.toUpper() != QLatin1String("%LINK%")) out += QStringLiteral(";status=") + ScriptEscape(r.StatusBarText);
    if (r.URL != kN && r.TargetFrame != kN) {
        if (r.TargetFrame == QLatin1String("_blank"))
            out += QStringLiteral(";targetframe=new");
        else if (r.TargetFrame == QLatin1String("_top"))
            out += QStringLiteral(";targetframe=top");
        else
            out += QStringLiteral(";targetframe=") + raw(r.TargetFrame);
    }
    return out + QStringLiteral("\");");
}
