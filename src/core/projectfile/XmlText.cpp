/*
 * Appends XML text to a string the caller owns, with no document tree in between. Open leaves the
 * start tag unfinished so that attributes can still follow; the next Open or Node finishes it with
 * ">", and Close either turns it into "/>" or writes an end tag from the stack of open names.
 * Attribute values pass through one escape table on their way out. Nothing checks the order of
 * calls, so an attribute must come before any child and each Open needs its Close.
 */
#include "projectfile/XmlText.h"

#include "projectfile/XmlValues.h"

#include <charconv>
#include <cstring>

namespace {

// What an attribute value's byte becomes: 0 for itself, else the index of
// its escape.  pugixml escapes '&', '<', '"' and every control character
// ("&#NN;" with two decimal digits); '>' and '\'' stay as they are.
enum : unsigned char { kSelf = 0, kAmp, kLt, kQuot, kControl };

constexpr unsigned char kindOf(unsigned char c) {
    if (c < 0x20) return kControl;
    if (c == '&') return kAmp;
    if (c == '<') return kLt;
    if (c == '"') return kQuot;
    return kSelf;
}

struct Kinds {
    unsigned char Of[256];
    constexpr Kinds() : Of{} {
        for (int c = 0; c < 256; ++c) Of[c] = kindOf(static_cast<unsigned char>(c));
    }
};
// Built at compile time, so classifying a byte costs one array lookup.
constexpr Kinds kKinds;

void appendEscape(std::string& out, unsigned char c) {
    switch (kKinds.Of[c]) {
    case kAmp: out.append("&amp;", 5); break;
    case kLt: out.append("&lt;", 4); break;
    case kQuot: out.append("&quot;", 6); break;
    default: {
        // Two digits are enough because only bytes below 0x20 get here: a tab (9) becomes "&#09;",
        // a line feed "&#10;".
        const char code[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
        out.append(code, sizeof code);
    }
    }
}

// A control character that XML holds (tab, line feed, carriage return).
bool keptControl(char16_t u) { return u == 0x09 || u == 0x0A || u == 0x0D; }

} // namespace

void XmlText::endStartTag() {
    if (startTagOpen_) {
        out_.push_back('>');
        startTagOpen_ = false;
    }
}

void XmlText::Open(const char* name) {
    endStartTag();
    out_.push_back('<');
    out_.append(name);
    // Only the pointer is kept, so the name must stay alive until the matching Close.
    open_.push_back(name);
    startTagOpen_ = true;
}

void XmlText::Close() {
    if (startTagOpen_) {
        out_.append("/>", 2);
        startTagOpen_ = false;
    } else {
        out_.append("</", 2);
        out_.append(open_.back());
        out_.push_back('>');
    }
    open_.pop_back();
}

// Copies unescaped stretches whole: "a<b" goes out as "a", "&lt;", "b". Bytes of 0x80 and above
// pass unchanged, which keeps UTF-8 sequences intact.
void XmlText::escaped(std::string_view utf8) {
    const char* run = utf8.data();
    const char* const end = run + utf8.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (kKinds.Of[c] == kSelf) continue;
        out_.append(run, static_cast<std::size_t>(p - run));
        appendEscape(out_, c);
        run = p + 1;
    }
    out_.append(run, static_cast<std::size_t>(end - run));
}

void XmlText::Attribute(const char* name, std::string_view utf8) {
    out_.push_back(' ');
    out_.append(name);
    out_.append("=\"", 2);
    escaped(utf8);
    out_.push_back('"');
}

void XmlText::Attribute(const char* name, const QString& value) {
    out_.push_back(' ');
    out_.append(name);
    out_.append("=\"", 2);
    // Nearly every value is plain ASCII: its characters go straight in,
    // without a converted copy of the text.
    const std::size_t start = out_.size();
    const qsizetype n = value.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(value.constData());
    // One byte per UTF-16 unit is exact for ASCII; any other text is cut back to start below.
    out_.resize(start + static_cast<std::size_t>(n));
    char* w = out_.data() + start;
    bool plain = true, special = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (u >= 0x80 || (u < 0x20 && !keptControl(u))) {
            plain = false;
            break;
        }
        w[i] = static_cast<char>(u);
        special |= kKinds.Of[u] != kSelf;
    }
    if (plain) {
        // Escapes are rare: a value that needs one is written again.
        if (special) {
            // The copy is needed because escaped appends to out_, the very buffer that holds this
            // text.
            const std::string text(out_, start);
            out_.resize(start);
            escaped(text);
        }
    } else {
        out_.resize(start);
        const QByteArray utf8 = XmlValues::XmlSafe(value).toUtf8();
        escaped(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    out_.push_back('"');
}

void XmlText::Number(const char* name, qint64 value) {
    // The longest qint64, "-9223372036854775808", takes 20 characters, so the conversion cannot
    // run out of room.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    Attribute(name, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void XmlText::Node(pugi::xml_node node) {
    struct Appender : pugi::xml_writer {
        std::string& Out;
        explicit Appender(std::string& out) : Out(out) {}
        void write(const void* data, std::size_t size) override { Out.append(static_cast<const char*>(data), size); }
    } appender(out_);
    endStartTag();
    node.print(appender, "", pugi::format_raw, pugi::encoding_utf8);
}
