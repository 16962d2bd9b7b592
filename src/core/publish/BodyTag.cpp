#include "publish/BodyTag.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace HtmlPage {

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isWordChar(QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

bool startsAt(const QString& t, qsizetype i, QLatin1String s) {
    return QStringView(t).mid(i).startsWith(s, Qt::CaseInsensitive);
}

// Whether `name` is one of `names` (ASCII): its length and first letter
// are looked at before the whole, as every tag of a page asks several lists.
bool oneOf(QStringView name, std::initializer_list<std::string_view> names) {
    for (const std::string_view e : names)
        if (qsizetype(e.size()) == name.size() && !e.empty() && name[0] == QLatin1Char(e[0]) &&
            name == QLatin1String(e.data(), qsizetype(e.size())))
            return true;
    return false;
}

// The length of a UTF-8 byte order mark that begins the page (one character
// a byte), or 0: the browser's decoder takes it, so that it is no text.
qsizetype byteOrderMark(const QString& t) { return t.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")) ? 3 : 0; }

// ---------------------------------------------------------------- tags

qsizetype skipSpaces(const QString& t, qsizetype i, qsizetype to) {
    while (i < to && isSpace(t.at(i))) ++i;
    return i;
}

// Whether `name` in lower case is `lower` (lower-case ASCII).  A name of
// ASCII alone is compared in place, without a copy.
bool lowerIs(QStringView name, QLatin1String lower) {
    if (name.size() > lower.size()) return false;   // lower case never has fewer characters
    for (const QChar c : name)
        if (c.unicode() >= 0x80) return name.toString().toLower() == lower;
    if (name.size() != lower.size()) return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char16_t c = name[k].unicode();
        if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != lower[k].unicode()) return false;
    }
    return true;
}

// Reads the attributes of a tag whose name ends at `from`, as the
// tokenizer reads them: a quoted value may hold '>', and a '=' that begins
// an attribute belongs to its name.  Each attribute, its name as written and
// its value, goes to `visit`, which returns true to stop the reading there
// (the answer is then 0).  Returns one past the '>' that ends the tag, -1
// when the page ends first.
template <class Visit>
qsizetype readAttributes(QStringView t, qsizetype from, bool& selfClosing, Visit visit) {
    const qsizetype n = t.size();
    for (qsizetype i = from;;) {
        while (i < n && (isSpace(t.at(i)) || t.at(i) == u'/')) {
            selfClosing = t.at(i) == u'/' && i + 1 < n && t.at(i + 1) == u'>';
            ++i;
        }
        if (i >= n) return -1;
        if (t.at(i) == u'>') return i + 1;
        selfClosing = false;
        const qsizetype nameFrom = i++;
        while (i < n && !isSpace(t.at(i)) && t.at(i) != u'/' && t.at(i) != u'>' && t.at(i) != u'=') ++i;
        const QStringView name = t.mid(nameFrom, i - nameFrom);
        QStringView value;
        while (i < n && isSpace(t.at(i))) ++i;
        if (i < n && t.at(i) == u'=') {
            ++i;
            while (i < n && isSpace(t.at(i))) ++i;
            if (i >= n) return -1;
            if (t.at(i) == u'"' || t.at(i) == u'\'') {
                qsizetype close = i + 1;   // values are short: a loop costs less than a search
                while (close < n && t.at(close) != t.at(i)) ++close;
                if (close >= n) return -1;
                value = t.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype valueFrom = i;
                while (i < n && !isSpace(t.at(i)) && t.at(i) != u'>') ++i;
                value = t.mid(valueFrom, i - valueFrom);
            }
        }
        if (visit(name, value)) return 0;
    }
}

// A tag read: its attributes are read again where they are asked for, so
// that a tag of many attributes costs no copy of each.
struct Tag {
    bool SelfClosing = false;
    QStringView Read;     // the page up to the tag's end
    qsizetype From = 0;   // where its attributes begin
    // Gives each attribute to `visit` (see readAttributes).
    template <class Visit> void ForEach(Visit visit) const {
        bool selfClosing = false;
        readAttributes(Read, From, selfClosing, visit);
    }
    // The value of the first attribute whose name is `name` in lower case.
    QStringView Attribute(const char* name) const {
        QStringView found;
        ForEach([&](QStringView n, QStringView v) {
            if (!lowerIs(n, QLatin1String(name))) return false;
            found = v;
            return true;
        });
        return found;
    }
};

// One past the '>' that ends a tag whose name ends at `from` (see
// readAttributes), -1 when the page ends first.
qsizetype readTag(const QString& t, qsizetype from, Tag& tag) {
    const qsizetype end = readAttributes(t, from, tag.SelfClosing, [](QStringView, QStringView) { return false; });
    tag.Read = QStringView(t).first(end < 0 ? t.size() : end);
    tag.From = from;
    return end;
}

// Whether an end tag's or a start tag's name ends at `at`.
bool nameEndsAt(const QString& t, qsizetype at) {
    return at < t.size() && (isSpace(t.at(at)) || t.at(at) == u'/' || t.at(at) == u'>');
}

qsizetype nameEnd(const QString& t, qsizetype from) {
    while (from < t.size() && !nameEndsAt(t, from)) ++from;
    return from;
}

// Elements opened and not yet closed, in order, with where each name
// stands among them: an end tag finds the last element of its name at
// once, however many others are open, so that a page of many elements left
// open and many end tags that close none is read in one pass.
class OpenElements {
public:
    void push_back(const QString& name) {
        at_[name].push_back(names_.size());
        names_.push_back(name);
    }
    bool contains(const QString& name) const {
        const auto it = at_.find(name);
        return it != at_.end() && !it->second.empty();
    }
    // Takes the last `name` out, with all opened after it; false when none is open.
    bool closeLast(const QString& name) {
        const auto it = at_.find(name);
        if (it == at_.end() || it->second.empty()) return false;
        const std::size_t from = it->second.back();
        while (names_.size() > from) {
            at_[names_.back()].pop_back();
            names_.pop_back();
        }
        return true;
    }
    const QString& front() const { return names_.front(); }
    bool empty() const { return names_.empty(); }
    std::size_t size() const { return names_.size(); }

private:
    std::vector<QString> names_;
    std::unordered_map<QString, std::vector<std::size_t>> at_;
};

// ---------------------------------------------------------------- server code

// One stretch of server code, or one tag of a server-side tag element:
// [From, To).  Depth counts the branches and loops the server code before To
// leaves open, Tags the server-side tag elements open there (the whole
// file's counts, not this stretch's alone).
struct ServerBlock {
    qsizetype From = 0;
    qsizetype To = 0;
    int Depth = 0;
    int Tags = 0;
    bool WritesBody = false;
    bool Closed = true;
};

// One past the ')' that closes the '(' at i in `code`, or its end.
qsizetype skipParens(QStringView code, qsizetype i) {
    const qsizetype to = code.size();
    int open = 0;
    for (; i < to; ++i) {
        const QChar c = code.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype close = code.indexOf(c, i + 1);
            if (close < 0) return to;
            i = close;
        } else if (c == u'(') {
            ++open;
        } else if (c == u')' && --open == 0) {
            return i + 1;
        }
    }
    return to;
}

// Code with C's strings, comments and braces (PHP, Java, C#, JavaScript)
// from `from` up to `to`.  For PHP, "?>" outside a string or a block comment
// ends it, and its "if (...):" ... "endif;" forms open and close as braces do.
// Returns where the code ends: the '?' of PHP's "?>", else `to`.
qsizetype lexBraces(const QString& t, qsizetype from, qsizetype to, bool php, int& depth) {
    const QStringView code = QStringView(t).first(to);
    for (qsizetype i = from; i < to;) {
        const QChar c = t.at(i);
        const QChar next = i + 1 < to ? t.at(i + 1) : QChar();
        if (php && c == u'?' && next == u'>') return i;
        if (c == u'"' || c == u'\'' || c == u'`') {
            qsizetype j = i + 1;
            while (j < to && t.at(j) != c) j += t.at(j) == u'\\' ? 2 : 1;
            i = j + 1;
        } else if ((c == u'/' && next == u'/') || (php && c == u'#' && next != u'[')) {
            qsizetype j = i + 1;
            for (; j < to && t.at(j) != u'\n'; ++j)
                if (php && t.at(j) == u'?' && j + 1 < to && t.at(j + 1) == u'>') return j;
            i = j;
        } else if (c == u'/' && next == u'*') {
            // Searched within the code alone: a comment left open in each of
            // many blocks costs no read of the rest of the page each.
            const qsizetype close = code.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? to : close + 2;
        } else if (php && startsAt(t, i, QLatin1String("<<<"))) {
            // A here-document: its text runs to a line that holds its name alone.
            qsizetype j = i + 3;
            while (j < to && (t.at(j) == u' ' || t.at(j) == u'"' || t.at(j) == u'\'')) ++j;
            const qsizetype nameFrom = j;
            while (j < to && isWordChar(t.at(j))) ++j;
            const QString name = t.mid(nameFrom, j - nameFrom);
            if (name.isEmpty()) {
                i += 3;
                continue;
            }
            i = to;
            for (qsizetype line = code.indexOf(u'\n', j); line >= 0; line = code.indexOf(u'\n', line + 1)) {
                const qsizetype s = skipSpaces(t, line + 1, to);
                if (QStringView(t).mid(s).startsWith(name) && (s + name.size() >= to || !isWordChar(t.at(s + name.size())))) {
                    i = s + name.size();
                    break;
                }
            }
        } else if (c == u'{') {
            ++depth;
            ++i;
        } else if (c == u'}') {
            --depth;
            ++i;
        } else if (php && isLetter(c) && (i == from || !isWordChar(t.at(i - 1)))) {
            qsizetype j = i;
            while (j < to && isWordChar(t.at(j))) ++j;
            const QString word = t.mid(i, j - i).toLower();
            if (oneOf(word, {"endif", "endforeach", "endfor", "endwhile", "endswitch", "enddeclare"})) {
                --depth;
            } else if (oneOf(word, {"if", "foreach", "for", "while", "switch", "declare"})) {
                qsizetype k = skipSpaces(t, j, to);
                if (k < to && t.at(k) == u'(') k = skipSpaces(t, skipParens(code, k), to);
                if (k < to && t.at(k) == u':' && (k + 1 >= to || t.at(k + 1) != u':')) ++depth;
            }
            i = j;
        } else {
            ++i;
        }
    }
    return to;
}

// Visual Basic statements (classic ASP): each line or ':'-separated
// statement that opens a block (a multi-line If, For, Do, While, Select,
// With, Sub, Function) or ends one.  `read` is the caller's buffer, lent to
// each statement in turn, so that many blocks of code cost no allocation each.
void lexBasic(const QString& t, qsizetype from, qsizetype to, int& depth, std::u16string& read) {
    // The statement as read: its strings each an "s" and its comments left
    // out, trimmed, in lower case, each run of white space (ASCII's) one space.
    read.clear();
    bool ascii = true;
    auto put = [&](char16_t c) {
        if (read.empty() && QChar(c).isSpace()) return;
        const bool blank = c == u' ' || (c >= u'\t' && c <= u'\r');
        if (blank && !read.empty() && read.back() == u' ') return;
        ascii = ascii && c < 0x80;
        read += blank ? u' ' : c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    };
    auto take = [&] {
        while (!read.empty() && QChar(read.back()).isSpace()) read.pop_back();
        if (!ascii) read = QStringView(read).toString().toLower().toStdU16String();
        QStringView s = read;
        // A word runs up to a space or a '('.
        auto firstWord = [](QStringView v) {
            qsizetype k = 0;
            while (k < v.size() && v[k] != u' ' && v[k] != u'(') ++k;
            return v.first(k);
        };
        for (const QLatin1String prefix : {QLatin1String("private "), QLatin1String("public ")})
            if (s.startsWith(prefix)) s = s.sliced(prefix.size());
        const QStringView word = firstWord(s);
        if (word == QLatin1String("end") && s.size() > 3 && s[3] == u' ') {
            if (oneOf(firstWord(s.sliced(4)), {"if", "select", "with", "sub", "function", "property"})) --depth;
        } else if (oneOf(word, {"next", "loop", "wend"})) {
            --depth;
        } else if (word == QLatin1String("if")) {
            if (s.endsWith(QLatin1String(" then"))) ++depth;
        } else if (oneOf(word, {"for", "do", "while", "select", "with", "sub", "function", "property"})) {
            ++depth;
        }
        read.clear();
        ascii = true;
    };
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = t.at(i);
        if (c == u'"') {
            qsizetype j = i + 1;
            while (j < to && !(t.at(j) == u'"' && (j + 1 >= to || t.at(j + 1) != u'"'))) j += t.at(j) == u'"' ? 2 : 1;
            put(u's');
            i = j;
        } else if (c == u'\'') {
            while (i + 1 < to && t.at(i + 1) != u'\n') ++i;
        } else if (c == u'\n' || c == u':') {
            take();
        } else {
            put(c.unicode());
        }
    }
    take();
}

// The first `s` at or after `from`, -1 when none: found by its first
// character, as a search for one character reads a page of many short
// blocks faster than a search for a text.
qsizetype find(const QString& t, QLatin1String s, qsizetype from) {
    for (qsizetype at = t.indexOf(s.front(), from); at >= 0; at = t.indexOf(s.front(), at + 1)) {
        qsizetype k = 1;
        while (k < s.size() && at + k < t.size() && t.at(at + k) == s.at(k)) ++k;
        if (k == s.size()) return at;
    }
    return -1;
}

// Whether the page's "<% %>" code is Visual Basic: as its language directive
// says; else always in classic ASP and ASP.NET (their default language) and
// never in JSP; in a page of another kind, when no code of it has a ';' or a
// brace outside its strings and its Visual Basic comments.
bool basicCode(const QString& t, PageKind kind) {
    if (kind == PageKind::Jsp) return false;
    // Possessive spaces, and a quote only with the spaces after it: no two
    // parts of the pattern can take the same text, so a miss costs no
    // more than reading the directive.
    static const QRegularExpression directive(QStringLiteral("<%@[^%]*language\\s*+=\\s*+(?:[\"']\\s*+)?(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Tried at each "<%@" alone, so that a page of many other blocks costs the pattern nothing.
    for (qsizetype at = find(t, QLatin1String("<%@"), 0); at >= 0; at = find(t, QLatin1String("<%@"), at + 1))
        if (const QRegularExpressionMatch m =
                directive.match(t, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            m.hasMatch())
            return m.captured(1).startsWith(QLatin1String("vb"), Qt::CaseInsensitive);
    if (kind == PageKind::Asp || kind == PageKind::AspNet) return true;
    // Each "<% ... %>" but directives and comments; where no "%>" follows,
    // none of the "<%" after it is closed either.  Its strings are '"' to
    // '"' on one line (a '"' with no other after it on its line is none),
    // its comments '\'' to the line's end, and a string comes first where
    // it begins first.
    for (qsizetype from = find(t, QLatin1String("<%"), 0); from >= 0; from = find(t, QLatin1String("<%"), from + 1)) {
        if (from + 2 < t.size() && (t.at(from + 2) == u'@' || t.at(from + 2) == u'-')) continue;
        const qsizetype end = find(t, QLatin1String("%>"), from + 2);
        if (end < 0) break;
        for (qsizetype k = from + 2; k < end; ++k) {
            const QChar c = t.at(k);
            if (c == u'"') {
                qsizetype close = k + 1;
                while (close < end && t.at(close) != u'"' && t.at(close) != u'\n') ++close;
                if (close < end && t.at(close) == u'"') k = close;
            } else if (c == u'\'') {
                while (k + 1 < end && t.at(k + 1) != u'\n') ++k;
            } else if (c == u';' || c == u'{' || c == u'}') {
                return false;
            }
        }
        from = end + 1;
    }
    return true;
}

// Ranges [from, to) of a page that a browser's tokenizer reads as text: of
// scripts and other text elements, comments and declarations, in page order.
using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

// The name of a server-side tag ("prefix:name", in lower case) whose start
// or end tag begins at i, or the empty text.  The name is an XML name, so
// that in "<body<c:if ...>" the server's tag begins at the second '<'.
QString serverTagName(const QString& t, qsizetype i, qsizetype& nameTo) {
    const qsizetype from = i + 1 < t.size() && t.at(i + 1) == u'/' ? i + 2 : i + 1;
    if (from >= t.size() || !isLetter(t.at(from))) return QString();
    nameTo = from;
    while (nameTo < t.size() && (isWordChar(t.at(nameTo)) || t.at(nameTo) == u'-' || t.at(nameTo) == u'.' ||
                                 t.at(nameTo) == u':'))
        ++nameTo;
    const QStringView name = QStringView(t).mid(from, nameTo - from);
    return name.contains(u':') ? name.toString().toLower() : QString();
}

// Whether a JSP expression ("${" or "#{") begins at i: one that a backslash
// before it does not make text.
bool expressionAt(const QString& t, qsizetype i) {
    return (t.at(i) == u'$' || t.at(i) == u'#') && i + 1 < t.size() && t.at(i + 1) == u'{' &&
           (i == 0 || t.at(i - 1) != u'\\');
}

// One past the '}' that ends the JSP expression at i, or -1 when the page
// ends first.  Its string literals ('...' and "...", with backslash escapes)
// and the braces nested in it (set and map literals) hold no end of it.
qsizetype expressionEnd(const QString& t, qsizetype i) {
    int open = 0;
    for (qsizetype j = i + 2; j < t.size(); ++j) {
        const QChar c = t.at(j);
        if (c == u'"' || c == u'\'') {
            qsizetype k = j + 1;
            while (k < t.size() && t.at(k) != c) k += t.at(k) == u'\\' ? 2 : 1;
            j = k;
        } else if (c == u'{') {
            ++open;
        } else if (c == u'}' && open-- == 0) {
            return j + 1;
        }
    }
    return -1;
}

// One past the '>' that ends the document type declaration whose "<!" is
// at i, -1 when the page ends first: its quoted literals, and the
// declarations, comments, instructions and literals of its internal subset
// in brackets, may hold a '>'.
qsizetype doctypeEnd(const QString& t, qsizetype i) {
    bool subset = false;
    for (qsizetype j = i + 2; j < t.size(); ++j) {
        const QChar c = t.at(j);
        if (c == u'"' || c == u'\'') {
            j = t.indexOf(c, j + 1);
            if (j < 0) return -1;
        } else if (subset && startsAt(t, j, QLatin1String("<!--"))) {
            j = t.indexOf(QLatin1String("-->"), j + 4);
            if (j < 0) return -1;
            j += 2;
        } else if (subset && startsAt(t, j, QLatin1String("<?"))) {
            j = t.indexOf(QLatin1String("?>"), j + 2);
            if (j < 0) return -1;
            ++j;
        } else if (c == u'[') {
            subset = true;
        } else if (c == u']') {
            subset = false;
        } else if (c == u'>' && !subset) {
            return j + 1;
        }
    }
    return -1;
}

// The JSP document's mark: its first element is a "root" element of JSP's
// namespace, whatever prefix names it, after the XML declaration,
// processing instructions, comments and a document type declaration, as an
// XML parser reads them.  One pass, each character looked at once.
bool jspDocument(const QString& t) {
    const qsizetype n = t.size();
    qsizetype i = byteOrderMark(t);
    for (;;) {
        i = skipSpaces(t, i, n);
        qsizetype end = -1;
        if (startsAt(t, i, QLatin1String("<?"))) {
            end = t.indexOf(QLatin1String("?>"), i + 2);
            if (end >= 0) end += 2;
        } else if (startsAt(t, i, QLatin1String("<!--"))) {
            end = t.indexOf(QLatin1String("-->"), i + 4);
            if (end >= 0) end += 3;
        } else if (startsAt(t, i, QLatin1String("<!"))) {
            end = doctypeEnd(t, i);
        } else {
            break;
        }
        if (end < 0) return false;
        i = end;
    }
    if (i >= n || t.at(i) != u'<') return false;
    auto inName = [](QChar c) { return isWordChar(c) || c == u'.' || c == u'-'; };
    qsizetype j = i + 1;
    while (j < n && inName(t.at(j))) ++j;
    const QString prefix = t.mid(i + 1, j - i - 1);
    if (prefix.isEmpty() || !QStringView(t).mid(j).startsWith(QLatin1String(":root"))) return false;
    j += 5;
    if (j < n && (inName(t.at(j)) || t.at(j) == u':')) return false;
    Tag root;
    if (readTag(t, j, root) < 0) return false;
    const QByteArray declaration = "xmlns:" + prefix.toLower().toLatin1();   // a name of ASCII
    return root.Attribute(declaration.constData()) == QLatin1String("http://java.sun.com/JSP/Page");
}

// The '<' of the end tag of the JSP element `name` (text or scripting)
// whose content begins at `from`, -1 when the page ends first.  Its CDATA
// sections may hold any markup, an end tag among it.
qsizetype jspEndTag(const QString& t, qsizetype from, const QString& name) {
    const QString closing = QStringLiteral("</") + name;
    for (qsizetype i = t.indexOf(u'<', from); i >= 0; i = t.indexOf(u'<', i + 1)) {
        if (startsAt(t, i, QLatin1String("<![CDATA["))) {
            i = t.indexOf(QLatin1String("]]>"), i + 9);
            if (i < 0) return -1;
        } else if (QStringView(t).mid(i).startsWith(closing) &&
                   (i + closing.size() >= t.size() || !isWordChar(t.at(i + closing.size())))) {
            return i;
        }
    }
    return -1;
}

// Whether `code` holds "<body" in any letter case: its '<' are looked for
// first, as a case-blind search costs several times a plain one.
bool holdsBodyText(QStringView code) {
    for (qsizetype at = 0; at + 5 <= code.size(); ++at)
        if (code[at] == u'<' && code.mid(at + 1, 4).compare(QLatin1String("body"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The server code of a page of the given kind.  In a page that is no server
// page, a "<?" or "<%" that lies in the text ranges is text, not server code.
// The tags of JSP's and ASP.NET's server-side tag elements are the server's
// wherever they stand, inside an HTML tag too: the server replaces them with
// what they write, so that they go as server code does, and the elements
// they open count as branches of their own.  So are a JSP page's
// expressions, "${...}" and "#{...}", as its "<%= %>" is: in a tag, in a
// value, in a script's text; they open no branch.
std::vector<ServerBlock> serverBlocks(const QString& t, PageKind kind, const Ranges& texts) {
    static const QRegularExpression bodyText(QStringLiteral("<body(?![\\w-])"), QRegularExpression::CaseInsensitiveOption);
    const bool php = kind == PageKind::Php || kind == PageKind::Html;
    const bool percent =
        kind == PageKind::Asp || kind == PageKind::AspNet || kind == PageKind::Jsp || kind == PageKind::Html;
    const bool tagElements = kind == PageKind::AspNet || kind == PageKind::Jsp;
    const bool expressions = kind == PageKind::Jsp;
    const qsizetype n = t.size();
    // Where server code may begin next: a '<', and in a JSP page a '$' or
    // '#' before a '{'.  The next '<' and the next such '{' are kept from one
    // search to the next, so that a page of many expressions and few tags is
    // read once, not once for each expression.
    qsizetype lt = -2;
    qsizetype brace = -2;
    auto next = [&](qsizetype from) -> qsizetype {
        if (lt != -1 && lt < from) lt = t.indexOf(u'<', from);
        if (!expressions) return lt;
        if (brace != -1 && brace - 1 < from) {
            for (brace = t.indexOf(u'{', from + 1); brace >= 0; brace = t.indexOf(u'{', brace + 1))
                if (t.at(brace - 1) == u'$' || t.at(brace - 1) == u'#') break;
        }
        const qsizetype expression = brace < 0 ? -1 : brace - 1;
        return lt < 0 ? expression : expression < 0 ? lt : std::min(lt, expression);
    };
    std::vector<ServerBlock> blocks;
    OpenElements openTags;
    int depth = 0;
    int basic = -1;   // unknown until the first "<%"
    std::u16string statement;  // lent to each Visual Basic statement in turn
    size_t text = 0;  // the first text range that does not end before i
    for (qsizetype i = next(0); i >= 0 && i + 1 < n; i = next(i)) {
        while (text < texts.size() && texts[text].second <= i) ++text;
        if (text < texts.size() && texts[text].first <= i) {
            ++i;
            continue;
        }
        ServerBlock b;
        b.From = i;
        QString name;   // of a server-side tag
        qsizetype nameTo = 0;
        if (expressions && expressionAt(t, i)) {
            const qsizetype end = expressionEnd(t, i);
            b.Closed = end >= 0;
            b.To = b.Closed ? end : n;
        } else if (t.at(i) != u'<') {
            ++i;
            continue;
        } else if (php && t.at(i + 1) == u'?') {
            const qsizetype end = lexBraces(t, i + 2, n, true, depth);
            b.Closed = end < n;
            b.To = b.Closed ? end + 2 : n;
        } else if (percent && t.at(i + 1) == u'%') {
            const qsizetype end = find(t, QLatin1String("%>"), i + 2);
            b.Closed = end >= 0;
            b.To = b.Closed ? end + 2 : n;
            const QChar kindOfCode = i + 2 < n ? t.at(i + 2) : QChar();
            if (kindOfCode != u'@' && !(kindOfCode == u'-' && i + 3 < n && t.at(i + 3) == u'-')) {
                if (basic < 0) basic = basicCode(t, kind) ? 1 : 0;
                const qsizetype codeEnd = b.Closed ? end : n;
                if (basic) lexBasic(t, i + 2, codeEnd, depth, statement);
                else lexBraces(t, i + 2, codeEnd, false, depth);
            }
        } else if (startsAt(t, i, QLatin1String("<!--#"))) {
            const qsizetype end = t.indexOf(QLatin1String("-->"), i + 5);
            b.Closed = end >= 0;
            b.To = b.Closed ? end + 3 : n;
            qsizetype j = skipSpaces(t, i + 5, b.To);
            const qsizetype word = j;
            while (j < b.To && isLetter(t.at(j))) ++j;
            const QString directive = t.mid(word, j - word).toLower();
            if (directive == QLatin1String("if")) ++depth;
            else if (directive == QLatin1String("endif")) --depth;
        } else if (tagElements && !(name = serverTagName(t, i, nameTo)).isEmpty()) {
            Tag tag;
            const qsizetype end = readTag(t, nameTo, tag);
            b.Closed = end >= 0;
            b.To = b.Closed ? end : n;
            const bool start = t.at(i + 1) != u'/';
            // JSP's scripting elements hold Java code, as "<% %>" does.
            const bool java = name == QLatin1String("jsp:scriptlet") || name == QLatin1String("jsp:declaration") ||
                              name == QLatin1String("jsp:expression");
            if (expressions && start && !tag.SelfClosing && b.Closed && (java || name == QLatin1String("jsp:text"))) {
                // JSP's text action holds template text only, which the
                // server writes out, and its scripting elements code: the
                // element is server code up to its end tag.
                const qsizetype close = jspEndTag(t, end, name);
                const qsizetype closeEnd = close < 0 ? -1 : t.indexOf(u'>', close + 2 + name.size());
                b.Closed = closeEnd >= 0;
                b.To = b.Closed ? closeEnd + 1 : n;
                if (java) lexBraces(t, end, close < 0 ? n : close, false, depth);
            } else if (!start) {
                openTags.closeLast(name);
            } else if (!tag.SelfClosing) {
                openTags.push_back(name);
            }
            // JSP's element action writes the element its name names; a
            // name given by an expression is the server's to choose, as
            // "${'body'}" chooses BODY.
            const QStringView element = tag.Attribute("name").trimmed();
            b.WritesBody = name == QLatin1String("jsp:element") && start &&
                           (element.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0 ||
                            element.contains(QLatin1String("${")) || element.contains(QLatin1String("#{")));
        } else {
            ++i;
            continue;
        }
        b.Depth = depth;
        b.Tags = int(openTags.size());
        const QStringView code = QStringView(t).mid(b.From, b.To - b.From);
        b.WritesBody = b.WritesBody || (holdsBodyText(code) && bodyText.match(code).hasMatch());
        blocks.push_back(b);
        i = b.To;
    }
    return blocks;
}

// ---------------------------------------------------------------- the tokenizer

// Elements whose content is text up to their own end tag, in HTML.
bool holdsText(const QString& name) {
    return oneOf(name, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes", "noscript"});
}

// The '<' of the end tag of the text element `name` at or after `from`, -1 when none.
qsizetype textEnd(const QString& t, const QString& name, qsizetype from) {
    const QString closing = QStringLiteral("</") + name;
    for (qsizetype at = t.indexOf(closing, from, Qt::CaseInsensitive); at >= 0;
         at = t.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
        if (nameEndsAt(t, at + closing.size())) return at;
    }
    return -1;
}

// The '<' of the end tag of a script whose text begins at `from`, -1 when
// none.  Comment marks in a script are script text, except that an old
// page's script hidden in "<!--" may write a whole script element of its own
// (document.write("<script ...></script>")): the browser takes such an inner
// "</script" for the inner script's end, not for this one's, until a "-->"
// closes the hidden run.  One pass, each character looked at once.
qsizetype scriptEnd(const QString& t, qsizetype from) {
    enum class In { Text, Hidden, InnerScript } in = In::Text;
    qsizetype hiddenFrom = 0;   // the first '-' of the "<!--" that hid the run
    auto at = [&](qsizetype i, QLatin1String s) { return startsAt(t, i, s); };
    for (qsizetype i = from; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'>') {
            if (in != In::Text && i - 2 >= hiddenFrom && t.at(i - 1) == u'-' && t.at(i - 2) == u'-') in = In::Text;
        } else if (c != u'<') {
            continue;
        } else if (at(i, QLatin1String("</script")) && nameEndsAt(t, i + 8)) {
            if (in != In::InnerScript) return i;
            in = In::Hidden;
            i += 7;
        } else if (in == In::Text && at(i, QLatin1String("<!--"))) {
            in = In::Hidden;
            hiddenFrom = i + 2;
            i += 3;
        } else if (in == In::Hidden && at(i, QLatin1String("<script")) && nameEndsAt(t, i + 7)) {
            in = In::InnerScript;
            i += 6;
        }
    }
    return -1;
}

// One past the end of the comment whose "<!--" is at i, -1 when the page
// ends inside it.  "<!-->" and "<!--->" are whole comments; "-->" and "--!>" end one.
qsizetype commentEnd(const QString& t, qsizetype i) {
    const qsizetype from = i + 4;
    if (startsAt(t, from, QLatin1String(">"))) return from + 1;
    if (startsAt(t, from, QLatin1String("->"))) return from + 2;
    for (qsizetype at = t.indexOf(QLatin1String("--"), from); at >= 0; at = t.indexOf(QLatin1String("--"), at + 1)) {
        if (startsAt(t, at + 2, QLatin1String(">"))) return at + 3;
        if (startsAt(t, at + 2, QLatin1String("!>"))) return at + 4;
    }
    return -1;
}

// HTML start tags that end a drawing: the browser closes the SVG or MathML
// elements and reads the tag as HTML.
bool leavesDrawing(const QString& name, const Tag& tag) {
    static const QStringList names = {
        QStringLiteral("b"),      QStringLiteral("big"),  QStringLiteral("blockquote"), QStringLiteral("body"),
        QStringLiteral("br"),     QStringLiteral("center"), QStringLiteral("code"),     QStringLiteral("dd"),
        QStringLiteral("div"),    QStringLiteral("dl"),   QStringLiteral("dt"),         QStringLiteral("em"),
        QStringLiteral("embed"),  QStringLiteral("h1"),   QStringLiteral("h2"),         QStringLiteral("h3"),
        QStringLiteral("h4"),     QStringLiteral("h5"),   QStringLiteral("h6"),         QStringLiteral("head"),
        QStringLiteral("hr"),     QStringLiteral("i"),    QStringLiteral("img"),        QStringLiteral("li"),
        QStringLiteral("listing"), QStringLiteral("menu"), QStringLiteral("meta"),      QStringLiteral("nobr"),
        QStringLiteral("ol"),     QStringLiteral("p"),    QStringLiteral("pre"),        QStringLiteral("ruby"),
        QStringLiteral("s"),      QStringLiteral("small"), QStringLiteral("span"),      QStringLiteral("strong"),
        QStringLiteral("strike"), QStringLiteral("sub"),  QStringLiteral("sup"),        QStringLiteral("table"),
        QStringLiteral("tt"),     QStringLiteral("u"),    QStringLiteral("ul"),         QStringLiteral("var")};
    if (names.contains(name)) return true;
    if (name != QLatin1String("font")) return false;
    bool sized = false;
    tag.ForEach([&sized](QStringView n, QStringView) {
        sized = lowerIs(n, QLatin1String("color")) || lowerIs(n, QLatin1String("face")) || lowerIs(n, QLatin1String("size"));
        return sized;
    });
    return sized;
}

// Elements of a drawing whose content is HTML again.
bool holdsHtml(const QString& drawing, const QString& name, const Tag& tag) {
    if (drawing == QLatin1String("svg")) return oneOf(name, {"foreignobject", "desc", "title"});
    if (oneOf(name, {"mi", "mo", "mn", "ms", "mtext"})) return true;
    const QString encoding = tag.Attribute("encoding").toString().toLower();
    return name == QLatin1String("annotation-xml") &&
           (encoding == QLatin1String("text/html") || encoding == QLatin1String("application/xhtml+xml"));
}

// Where the tokenizer is: HTML, or inside a drawing (its open elements), or
// HTML again inside one of the drawing's elements that holds HTML.
// Open holds a drawing's open elements, its root first, or the HTML
// elements opened in an HTML context and not yet closed (void and text
// elements aside): an end tag in a drawing that names none of the drawing's
// elements closes the drawing only where the HTML around it has such an
// element open, and is ignored otherwise.
struct Context {
    bool Drawing = false;
    OpenElements Open;
};

bool isVoid(const QString& name) {
    return oneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img",
                        "input", "keygen", "link", "meta", "param", "source", "track", "wbr", "html", "head", "body"});
}

// ---------------------------------------------------------------- text before a frameset

// Characters that leave a browser's "frameset-ok" flag on: white space, and
// NUL, which the tree builder drops (in a drawing it inserts U+FFFD).  One
// engine passes U+FFFD as well: it reads NUL and the references that stand
// for no character as that.
bool leavesFramesetOk(char32_t c) {
    return c == 0 || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ' || c == 0xFFFD;
}

// The value of a digit in base 10 or 16, or -1.
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    const int v = u >= u'0' && u <= u'9'   ? u - u'0'
                  : u >= u'a' && u <= u'f' ? u - u'a' + 10
                  : u >= u'A' && u <= u'F' ? u - u'A' + 10
                                           : base;
    return v < base ? v : -1;
}

// The character that the text at i, a '&', stands for, with `end` one past
// the reference, or the '&' itself where no reference begins.  Only what
// decides the flag is told apart: a numeric reference by its number (0, a
// surrogate and anything beyond U+10FFFF give U+FFFD), and the two named
// references that stand for white space; any other name stands for some
// other character.
char32_t readReference(const QString& t, qsizetype i, qsizetype to, qsizetype& end) {
    end = i + 1;
    if (i + 1 < to && t.at(i + 1) == u'#') {
        qsizetype j = i + 2;
        const int base = j < to && (t.at(j) == u'x' || t.at(j) == u'X') ? 16 : 10;
        if (base == 16) ++j;
        const qsizetype digits = j;
        char32_t value = 0;
        for (int d; j < to && (d = digitValue(t.at(j), base)) >= 0; ++j)
            value = std::min<char32_t>(value * char32_t(base) + char32_t(d), 0x110000);
        if (j == digits) return u'&';
        end = j < to && t.at(j) == u';' ? j + 1 : j;
        return value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) ? 0xFFFD : value;
    }
    for (const auto& [name, value] :
         {std::pair{QLatin1String("&Tab;"), u'\t'}, std::pair{QLatin1String("&NewLine;"), u'\n'}})
        if (QStringView(t).mid(i, qMin(to - i, qsizetype(name.size()))) == name) {
            end = i + name.size();
            return value;
        }
    return u'&';
}

// The character the UTF-8 bytes (one page character each) at i stand for,
// with `end` one past them; U+FFFD and one byte on for a byte that begins no
// character, as a browser's decoder gives it.
char32_t readUtf8(const QString& t, qsizetype i, qsizetype to, qsizetype& end) {
    const char16_t b = t.at(i).unicode();
    end = i + 1;
    const int more = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
    if (more < 0 || i + more >= to) return 0xFFFD;
    // The second byte's range is narrower after E0, ED, F0 and F4.
    const char16_t low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const char16_t high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    char32_t c = b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
        const char16_t next = t.at(i + k).unicode();
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    end = i + 1 + more;
    return c;
}

// Whether a browser reads the page as UTF-8 by what the page says: its byte
// order mark, or a META tag's charset among its first 1,024 bytes.
bool saysUtf8(const QString& t) {
    static const QRegularExpression meta(QStringLiteral("<meta\\s[^>]*charset\\s*+=\\s*+(?:[\"']\\s*+)?utf-?8(?![\\w-])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return byteOrderMark(t) > 0 || meta.match(QStringView(t).left(1024)).hasMatch();
}

// Whether the characters [from, to) of the page's text (between tags, or a
// drawing's CDATA section, which holds no references) turn the flag off.
// Bytes beyond ASCII are characters of the page's encoding: UTF-8 where the
// page says so, else a single-byte set, where none of them is white space.
// `utf8` is -1 until that is known.
bool endsFramesetOk(const QString& t, qsizetype from, qsizetype to, bool references, int& utf8) {
    for (qsizetype i = from; i < to;) {
        const QChar c = t.at(i);
        if (c == u' ' || c == u'\n' || c == u'\r' || c == u'\t') {   // most of a blank run: no reading
            ++i;
            continue;
        }
        char32_t read = c.unicode();
        qsizetype end = i + 1;
        if (references && c == u'&') {
            read = readReference(t, i, to, end);
        } else if (c.unicode() >= 0x80) {
            if (utf8 < 0) utf8 = saysUtf8(t) ? 1 : 0;
            if (!utf8) return true;
            read = readUtf8(t, i, to, end);
        }
        if (!leavesFramesetOk(read)) return true;
        i = end;
    }
    return false;
}

// Start tags after which a browser's tree builder ignores a frameset start
// tag (they turn its "frameset-ok" flag off), as any text does.
bool endsFramesetChance(const QString& name, const Tag& tag) {
    if (name == QLatin1String("input"))
        return tag.Attribute("type").toString().toLower() != QLatin1String("hidden");
    return oneOf(name, {"applet", "area", "br", "button", "dd", "dt", "embed", "hr", "iframe", "image", "img",
                        "keygen", "li", "listing", "marquee", "object", "pre", "select", "table", "textarea", "wbr",
                        "xmp"});
}

// The tokenizer's walk over the page `t`, its server code blanked out.  With
// `texts`, it only notes there the ranges it reads as text, up to the page's
// end.  With `code`, it notes there whether anything that could begin server
// code in a page of no server kind ("<?", "<%", "<!--#" where it reads
// markup, a '<' inside a tag) lies in what it read before its answer.
BodyTag scan(const QString& t, const std::vector<ServerBlock>& blocks, PageKind kind, Ranges* texts,
             bool* code = nullptr) {
    const qsizetype n = t.size();
    const bool server = IsServerPage(kind);
    // A frameset page is refused whatever follows its frameset.  A frameset
    // start tag after text or after such tags as <img> is ignored.  A byte
    // order mark is no text: the browser's decoder takes it.
    bool frameset = false;
    bool framesetOk = true;
    int utf8 = -1;
    const qsizetype start = byteOrderMark(t);
    auto refused = [&frameset](NoPlace why) {
        BodyTag none;
        none.Refused = frameset ? NoPlace::Frameset : why;
        return none;
    };
    auto text = [&](qsizetype from, qsizetype to) {
        if (texts) texts->emplace_back(from, to < 0 ? n : to);
    };
    // Whether the tag from its '<' at `at` to `end` holds a '<' that may begin server code.
    auto codeInTag = [&](qsizetype at, qsizetype end) {
        if (code && QStringView(t).mid(at + 1, (end < 0 ? n : end) - at - 1).contains(u'<')) *code = true;
    };
    // Why the server leaves no place after a BODY tag that begins at `at`
    // and ends at `end` (-1: the page ends inside it): its server code
    // chooses whether each page gets the tag, or where the tag ends, when the
    // tag begins or ends in a branch of that code or in a server-side tag element.
    auto serverChoice = [&blocks](qsizetype at, qsizetype end) {
        auto before = [&blocks](qsizetype p) -> const ServerBlock* {
            const auto after = std::upper_bound(blocks.begin(), blocks.end(), p,
                                                [](qsizetype a, const ServerBlock& b) { return a < b.To; });
            return after == blocks.begin() ? nullptr : &*std::prev(after);
        };
        const ServerBlock* open = before(at);
        const ServerBlock* close = end < 0 ? nullptr : before(end - 1);
        if ((open && open->Depth != 0) || (close && close->Depth != 0)) return NoPlace::ServerChooses;
        if ((open && open->Tags != 0) || (close && close->Tags != 0)) return NoPlace::InServerTag;
        return NoPlace::None;
    };

    std::vector<Context> context(1);
    // The first BODY tag in HTML inside a drawing.
    BodyTag inDrawing;
    // Templates open: their content, nested templates included, is no part
    // of the page's body, and a BODY tag there is ignored by the browser.
    qsizetype templates = 0;
    auto leaveDrawing = [&context] { context.pop_back(); };
    // An end tag of one of the drawing's open elements closes it (and the drawing with its root).
    auto closeInDrawing = [&context](const QString& name) {
        Context& drawing = context.back();
        if (!drawing.Open.closeLast(name)) return false;
        if (drawing.Open.empty()) context.pop_back();
        return true;
    };

    for (qsizetype i = start; i < n;) {
        const qsizetype lt = t.indexOf(u'<', i);
        if (framesetOk && endsFramesetOk(t, i, lt < 0 ? n : lt, true, utf8)) framesetOk = false;
        if (lt < 0 || lt + 1 >= n) break;
        i = lt;
        const QChar next = t.at(i + 1);
        const bool drawing = context.back().Drawing;
        if (drawing && startsAt(t, i, QLatin1String("<![CDATA["))) {
            const qsizetype end = t.indexOf(QLatin1String("]]>"), i + 9);
            text(i + 9, end);
            if (end < 0) return refused(NoPlace::EndsInside);
            if (framesetOk && endsFramesetOk(t, i + 9, end, false, utf8)) framesetOk = false;
            i = end + 3;
        } else if (startsAt(t, i, QLatin1String("<!--"))) {
            if (code && startsAt(t, i + 4, QLatin1String("#"))) *code = true;
            const qsizetype end = commentEnd(t, i);
            text(i + 4, end);
            if (end < 0) return refused(NoPlace::EndsInside);
            i = end;
        } else if (next == u'!' || next == u'?') {
            if (code && next == u'?') *code = true;
            const qsizetype end = t.indexOf(u'>', i + 2);
            text(i + 2, end);
            if (end < 0) return refused(NoPlace::EndsInside);
            i = end + 1;
        } else if (next == u'/') {
            // "</" at the page's end would join what is added after it into a tag or a comment.
            if (i + 2 >= n) return refused(NoPlace::EndsInside);
            const QChar first = t.at(i + 2);
            if (!isLetter(first)) {
                // "</>" is dropped; "</" and any other character opens a comment up to '>'.
                const qsizetype end = first == u'>' ? i + 2 : t.indexOf(u'>', i + 2);
                text(i + 2, end);
                if (end < 0) return refused(NoPlace::EndsInside);
                i = end + 1;
                continue;
            }
            const qsizetype j = nameEnd(t, i + 2);
            const QString name = t.mid(i + 2, j - i - 2).toLower();
            Tag tag;
            const qsizetype end = readTag(t, j, tag);
            codeInTag(i, end);
            if (end < 0) return refused(NoPlace::EndsInside);
            i = end;
            if (name == QLatin1String("br")) framesetOk = false;   // read as a <br> start tag
            if (context.back().Drawing) {
                if (name == QLatin1String("br") || name == QLatin1String("p")) {
                    leaveDrawing();
                    continue;
                }
                if (closeInDrawing(name)) continue;
                if (!context[context.size() - 2].Open.contains(name)) continue;
                leaveDrawing();   // an end tag of an HTML element around the drawing
            } else if (context.size() > 1 && !context.back().Open.contains(name)) {
                // HTML inside a drawing's element: the drawing's own end tags close it.
                Context html = std::move(context.back());
                context.pop_back();
                if (closeInDrawing(name)) continue;
                context.push_back(std::move(html));
            }
            if (context.back().Open.closeLast(name) && name == QLatin1String("template") && templates > 0)
                --templates;
        } else if (isLetter(next)) {
            const qsizetype j = nameEnd(t, i + 1);
            const QString name = t.mid(i + 1, j - i - 1).toLower();
            Tag tag;
            const qsizetype end = readTag(t, j, tag);
            codeInTag(i, end);
            if (context.back().Drawing && leavesDrawing(name, tag)) leaveDrawing();
            if (context.back().Drawing) {
                if (end < 0) return refused(NoPlace::EndsInside);
                i = end;
                if (tag.SelfClosing) continue;
                Context& d = context.back();
                d.Open.push_back(name);
                if (holdsHtml(d.Open.front(), name, tag)) context.push_back(Context());
                continue;
            }
            // A BODY tag in a template is none of the page's; one in HTML
            // inside a drawing counts only when the page has no other.
            const bool body = name == QLatin1String("body") && templates == 0;
            if (body && !texts && (context.size() == 1 || (!inDrawing.Found() && end >= 0))) {
                const BodyTag tag = {i, end, frameset ? NoPlace::Frameset : serverChoice(i, end)};
                if (context.size() == 1) return tag;
                inDrawing = tag;
            }
            if (end < 0) return refused(NoPlace::EndsInside);
            i = end;
            if (body || endsFramesetChance(name, tag)) framesetOk = false;
            if (name == QLatin1String("frameset") && templates == 0 && framesetOk) frameset = true;
            if (name == QLatin1String("plaintext")) {
                text(end, -1);
                return refused(NoPlace::Plaintext);
            }
            if (name == QLatin1String("template")) ++templates;
            if (name == QLatin1String("svg") || name == QLatin1String("math")) {
                if (tag.SelfClosing) continue;
                Context d;
                d.Drawing = true;
                d.Open.push_back(name);
                context.push_back(std::move(d));
            } else if (name == QLatin1String("script")) {
                i = scriptEnd(t, end);
                text(end, i);
            } else if (holdsText(name)) {
                i = textEnd(t, name, end);
                text(end, i);
            } else if (!isVoid(name)) {
                context.back().Open.push_back(name);
            }
            if (i < 0) return refused(NoPlace::EndsInside);
        } else {
            if (code && next == u'%') *code = true;
            framesetOk = false;   // a '<' that begins no tag is text
            ++i;
        }
    }
    if (texts) return {};
    // A page that ends inside HTML within a drawing (a <foreignObject>, a
    // MathML <mi>) gets the block there: a browser reads its BODY tag and
    // scripts as HTML, and the scripts run.  In a template they would not.
    if (templates > 0 || frameset) return refused(NoPlace::EndsInside);
    // A BODY tag within a drawing is such a place too (the one that ends the
    // page when it was linked so).
    if (inDrawing.Found()) return inDrawing;
    // No BODY tag: text added at the end must be outside server code and its branches.
    if (!blocks.empty()) {
        if (!blocks.back().Closed) return refused(NoPlace::EndsInServerCode);
        for (const ServerBlock& b : blocks)
            if (b.WritesBody) return refused(NoPlace::WrittenByServer);
        if (blocks.back().Depth != 0) return refused(NoPlace::ServerChooses);
    }
    // A server page without a BODY tag of its own is part of other pages, or
    // is made from other files: a BODY element added at its end would land
    // outside the page a visitor gets.
    if (server) return refused(NoPlace::FromOtherFiles);
    return {};
}

// Whether a stylesheet instruction ("xml-stylesheet") with these
// pseudo-attributes makes a browser show the output of an XSLT stylesheet in
// place of the page (or nothing, when the stylesheet cannot be had): by its
// type, which one engine takes in these forms exactly and the other in any
// letter case, whatever its other pseudo-attributes say.  Quoted values
// only; the first "type" counts, and what follows a part that is no
// pseudo-attribute is not read.
bool transformsPage(QStringView data) {
    static const QRegularExpression pseudo(QStringLiteral("\\G\\s*+([^\\s=]++)\\s*+=\\s*+(?:\"([^\"]*+)\"|'([^']*+)')"));
    for (auto it = pseudo.globalMatch(data); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedView(1) != u"type") continue;
        const QStringView type = m.capturedView(2).isNull() ? m.capturedView(3) : m.capturedView(2);
        for (const char* any : {"text/xsl", "text/xml", "application/xml", "application/xslt+xml"})
            if (type.compare(QLatin1String(any), Qt::CaseInsensitive) == 0) return true;
        for (const char* exact : {"application/xhtml+xml", "application/rss+xml", "application/atom+xml"})
            if (type == QLatin1String(exact)) return true;
        return false;
    }
    return false;
}

// The BODY tag of a page read as XML: the start tag of its first body
// element of XHTML's namespace, whatever prefix names it.  A page that a
// stylesheet instruction outside its root element makes a browser transform
// is refused, as is one without such a BODY tag or broken before it.
BodyTag xmlBodyTag(const QString& page) {
    const qsizetype from = byteOrderMark(page);
    QXmlStreamReader xml(page.mid(from));
    BodyTag body;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!body.Found() && xml.name() == u"body" && xml.namespaceUri() == u"http://www.w3.org/1999/xhtml") {
                body.End = from + xml.characterOffset();
                body.Start = page.lastIndexOf(u'<', body.End - 1);
                body.Prefixed = !xml.prefix().isEmpty();
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (depth == 0 && xml.processingInstructionTarget() == u"xml-stylesheet" &&
                transformsPage(xml.processingInstructionData())) {
                BodyTag none;
                none.Refused = NoPlace::RenderedByStylesheet;
                return none;
            }
            break;
        default:
            break;
        }
    }
    if (body.Found()) return body;
    body.Refused = xml.error() == QXmlStreamReader::NotWellFormedError ? NoPlace::XmlBroken : NoPlace::XmlWithoutBody;
    return body;
}

// The BODY tag of a page read as HTML, its server code passed over.
BodyTag htmlBodyTag(const QString& page, PageKind kind) {
    // In a page that is no server page, server code begins only where a
    // browser reads markup.  Most such pages have none: one walk reads them,
    // and tells whether anything before its answer may be server code; only
    // then a second walk notes where it reads text, for the server code's search.
    Ranges texts;
    if (kind == PageKind::Html) {
        bool code = false;
        const BodyTag tag = scan(page, {}, kind, nullptr, &code);
        if (!code) return tag;
        scan(page, {}, kind, &texts);
    }
    const std::vector<ServerBlock> blocks = serverBlocks(page, kind, texts);
    // The tokenizer reads the page with its server code blanked out.
    if (blocks.empty()) return scan(page, blocks, kind, nullptr);
    QString blanked = page;
    for (const ServerBlock& b : blocks) std::fill(blanked.begin() + b.From, blanked.begin() + b.To, u' ');
    return scan(blanked, blocks, kind, nullptr);
}

} // namespace

PageKind KindOfPage(const QString& path) {
    const QString name = path.toLower();
    auto endsWithAny = [&name](std::initializer_list<const char*> endings) {
        return std::any_of(endings.begin(), endings.end(),
                           [&name](const char* e) { return name.endsWith(QLatin1String(e)); });
    };
    if (endsWithAny({".xhtml", ".xht", ".xml"})) return PageKind::Xml;
    if (endsWithAny({".php", ".php3", ".php4"})) return PageKind::Php;
    if (endsWithAny({".asp"})) return PageKind::Asp;
    if (endsWithAny({"aspx"})) return PageKind::AspNet;
    if (endsWithAny({".jsp", ".jspf", ".tag"})) return PageKind::Jsp;
    if (endsWithAny({".jspx", ".tagx"})) return PageKind::JspXml;
    if (endsWithAny({".shtm", ".shtml"})) return PageKind::Ssi;
    return PageKind::Html;
}

bool IsServerPage(PageKind kind) { return kind != PageKind::Html && kind != PageKind::Xml; }

bool IsPlainPage(const QString& path, QByteArrayView content) {
    const QString name = path.toLower();
    const auto ends = [&](const char* ending) { return name.endsWith(QLatin1String(ending)); };
    if (!ends(".htm") && !ends(".html") && !ends(".xhtml") && !ends(".xht") && !ends(".xml")) return false;
    if (content.contains("<%") || content.contains("<!--#")) return false;
    for (qsizetype at = content.indexOf("<?"); at >= 0; at = content.indexOf("<?", at + 2))
        if (content.size() - at < 5 || qstrnicmp(content.data() + at + 2, 3, "xml", 3) != 0) return false;
    return true;
}

BodyTag FindBodyTag(const QString& page, PageKind kind) {
    if (kind == PageKind::Xml) return xmlBodyTag(page);
    // A JSP document's tags and expressions are read as a JSP page's, for
    // where its BODY tag lies; it is refused all the same.
    BodyTag tag = htmlBodyTag(page, kind == PageKind::JspXml ? PageKind::Jsp : kind);
    if (kind == PageKind::JspXml || (kind == PageKind::Jsp && jspDocument(page))) tag.Refused = NoPlace::JspDocument;
    return tag;
}

} // namespace HtmlPage
