#include "projectfile/WellFormedXml.h"

#include "projectfile/XmlValues.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace WellFormedXml {

namespace {

// Where the bytes stop being UTF-8 text of characters XML allows (nullptr:
// nowhere).  Nearly every byte is printable ASCII: eight of them are passed
// at a time.
const unsigned char* firstBadCharacter(const unsigned char* p, const unsigned char* end) {
    constexpr std::uint64_t high = 0x8080808080808080ull, spaces = 0x2020202020202020ull;
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            // No byte of 0x80 or above, and none below a space (a byte
            // below one borrows, which sets its top bit).
            if ((w & high) == 0 && ((w - spaces) & high) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) return p;
            ++p;
            continue;
        }
        // A lead byte, its number of continuation bytes and the range of the
        // first of them (no overlong form, no surrogate, nothing above U+10FFFF).
        int more = 0;
        unsigned char low = 0x80, top = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) top = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) top = 0x8F;
        } else {
            return p;
        }
        if (end - p <= more || p[1] < low || p[1] > top) return p;
        for (int i = 2; i <= more; ++i)
            if ((p[i] & 0xC0) != 0x80) return p;
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return p;  // U+FFFE, U+FFFF
        p += more + 1;
    }
    return nullptr;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The character of the reference at text ("&...;"), and its length; 0
// characters long for an entity XML does not define or a reference to a
// character XML cannot hold.
struct Reference {
    char32_t Character = 0;
    std::size_t Length = 0;
};
Reference referenceAt(const char* text) {
    static constexpr struct {
        const char* Name;
        char Character;
    } kEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    const char* p = text + 1;
    if (*p != '#') {
        for (const auto& e : kEntities)
            if (std::strncmp(p, e.Name, std::strlen(e.Name)) == 0)
                return {char32_t(e.Character), 1 + std::strlen(e.Name)};
        return {};
    }
    const bool hex = *++p == 'x';
    if (hex) ++p;
    const char* digits = p;
    char32_t c = 0;
    for (;; ++p) {
        int d;
        if (*p >= '0' && *p <= '9') d = *p - '0';
        else if (hex && *p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
        else if (hex && *p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
        else break;
        c = c * (hex ? 16 : 10) + char32_t(d);
        if (c > 0x10FFFF) return {};
    }
    if (p == digits || *p != ';' || !XmlValues::AllowedInXml(c)) return {};
    return {c, std::size_t(p + 1 - text)};
}

// The bytes of a word that are zero, as their top bits (a byte above the
// lowest one found may show falsely).
constexpr std::uint64_t zeroBytes(std::uint64_t w) {
    return (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
}

// The first end, reference or "<" of a value or text that lies in the bytes
// from begin to end: eight bytes are looked at a time while they lie within them.
const char* firstStop(const char* p, const char* begin, const char* end) {
    constexpr std::uint64_t amps = 0x2626262626262626ull, lts = 0x3C3C3C3C3C3C3C3Cull;
    for (; p >= begin && end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (const std::uint64_t stops = zeroBytes(w) | zeroBytes(w ^ amps) | zeroBytes(w ^ lts))
            return p + (__builtin_ctzll(stops) >> 3);
    }
    while (*p && *p != '&' && *p != '<') ++p;
    return p;
}

// The names of one element's attributes, to find one given twice.  A name
// of up to eight bytes (every name a project file has) is one number; the
// numbers go into an open addressing table kept from element to element,
// whose slots of earlier elements are told apart by their mark.  An element
// with a longer name, or with more attributes than the table takes, is
// checked by sorting its names.
class NameSet {
public:
    NameSet(const char* bytes, std::size_t size) : begin_(bytes), end_(bytes + size) {}
    void Next() {
        count_ = 0;
        long_ = false;
        if (++mark_ == 0) {
            for (Slot& s : slots_) s = Slot{};
            mark_ = 1;
        }
    }
    // False when the element has that name already (or, once a name did not
    // fit the table, when Sorted is to tell).
    bool Insert(const char* name) {
        std::uint64_t key = 0;
        if (long_ || ++count_ > kSlots / 2 || !pack(name, key)) return !(long_ = true);
        for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - kBits);; i = (i + 1) & (kSlots - 1)) {
            Slot& s = slots_[i];
            if (s.Mark != mark_) {
                s = Slot{mark_, key};
                return true;
            }
            if (s.Key == key) return false;
        }
    }
    // Whether the names did not fit the table.
    bool Long() const { return long_; }
    static bool Sorted(pugi::xml_node element) {
        std::vector<std::string_view> names;
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) names.emplace_back(a.name());
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) == names.end();
    }

private:
    static constexpr int kBits = 9;
    static constexpr std::size_t kSlots = std::size_t(1) << kBits;
    struct Slot {
        std::uint32_t Mark = 0;
        std::uint64_t Key = 0;
    };
    // The name's bytes as one number, read eight at a time where the bytes
    // go on that far; false for a name longer than eight.
    bool pack(const char* name, std::uint64_t& key) const {
        if (name < begin_ || end_ - name < 9) {
            // Byte by byte, into the same number as below.
            for (int i = 0; i < 8; ++i, ++name) {
                if (!*name) return true;
                key |= std::uint64_t(static_cast<unsigned char>(*name)) << (8 * i);
            }
            return !*name;
        }
        std::uint64_t w;
        std::memcpy(&w, name, 8);
        // The lowest byte that is zero ends the name.
        const std::uint64_t zero = zeroBytes(w);
        if (!zero) {
            key = w;
            return !name[8];
        }
        const int bits = __builtin_ctzll(zero) & ~7;
        key = bits ? w & (~std::uint64_t(0) >> (64 - bits)) : 0;
        return true;
    }
    const char* begin_;
    const char* end_;
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
    std::uint32_t mark_ = 0;
    std::size_t count_ = 0;
    bool long_ = false;
};

class Checker {
public:
    Checker(const char* bytes, std::size_t size) : bytes_(bytes), end_(bytes + size), names_(bytes, size) {}
    const QString& Why() const { return why_; }

    // Checks the attributes and texts of the element and everything in it.
    bool Tree(pugi::xml_node top) {
        for (pugi::xml_node n = top; n;) {
            if (!node(n)) return false;
            if (const pugi::xml_node child = n.first_child()) {
                n = child;
                continue;
            }
            while (n != top && !n.next_sibling()) n = n.parent();
            if (n == top) break;
            n = n.next_sibling();
        }
        return true;
    }
    bool Fail(const char* what, const char* at) {
        why_ = QStringLiteral("%1 at byte %2").arg(QLatin1String(what)).arg(at - bytes_);
        return false;
    }

private:
    bool node(pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata) return text(n.value(), [&](const std::string& v) { n.set_value(v.c_str()); });
        if (n.type() != pugi::node_element) return true;
        names_.Next();
        // An attribute of a parsed document has a name: an empty one marks the
        // handle past the last, which alone is then asked whether it is one.
        for (pugi::xml_attribute a = n.first_attribute();; a = a.next_attribute()) {
            const char* name = a.name();
            if (!*name && !a) break;
            if (!names_.Insert(name)) return Fail("Attribute given twice", name);
            if (!text(a.value(), [&](const std::string& v) { a.set_value(v.c_str(), v.size()); })) return false;
        }
        if (names_.Long() && !NameSet::Sorted(n)) return Fail("Attribute given twice", n.name());
        return true;
    }
    // A value or a text as it stands in the file: no "<", every reference
    // one XML defines; one that holds references is given them decoded.
    template <class Set>
    bool text(const char* value, Set&& set) {
        const char* p = firstStop(value, bytes_, end_);
        if (!*p) return true;
        std::string decoded(value, std::size_t(p - value));
        while (*p) {
            if (*p == '<') return Fail("\"<\" in an attribute value", p);
            if (*p == '&') {
                const Reference r = referenceAt(p);
                if (!r.Length) return Fail("Unknown entity or character reference", p);
                appendUtf8(decoded, r.Character);
                p += r.Length;
            } else {
                decoded += *p++;
            }
        }
        set(decoded);
        return true;
    }

    const char* bytes_;
    const char* end_;
    NameSet names_;
    QString why_;
};

// The file's top level: the XML declaration first or not at all, no document
// type declaration, one element and no text beside it.
bool topLevel(pugi::xml_document& document, const char* begin, std::size_t size, Checker& check) {
    const char* start = begin;
    if (size >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
    pugi::xml_node root;
    bool first = true;
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling(), first = false) {
        switch (n.type()) {
        case pugi::node_declaration:
            // Its name lies in the bytes, just after "<?".
            if (!first || n.name() != start + 2) return check.Fail("XML declaration not at the start", n.name());
            break;
        case pugi::node_doctype: return check.Fail("Document type declaration", n.value());
        case pugi::node_element:
            if (root) return check.Fail("Second root element", n.name());
            root = n;
            break;
        default: return check.Fail("Text outside the root element", n.value());
        }
    }
    if (!root) return check.Fail("No root element", begin + size);
    return check.Tree(root);
}

} // namespace

QString Load(QByteArray& bytes, pugi::xml_document& document) {
    // The document is parsed in place: every name and value points into these bytes.
    char* const data = bytes.data();
    const std::size_t size = std::size_t(bytes.size());
    const auto* begin = reinterpret_cast<const unsigned char*>(data);
    Checker check(data, size);
    if (const unsigned char* bad = firstBadCharacter(begin, begin + size)) {
        const bool noCharacter = *bad < 0x80 || (bad[0] == 0xEF && bad + 2 < begin + size && bad[1] == 0xBF);
        check.Fail(noCharacter ? "Character not allowed in XML" : "Bytes that are not UTF-8 text",
                   reinterpret_cast<const char*>(bad));
        return check.Why();
    }
    // The references are decoded by the check, which refuses an unknown one;
    // parsed as a fragment, a text or an element after the root is kept to be seen.
    constexpr unsigned options =
        (pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_fragment) &
        ~pugi::parse_escapes;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(data, size, options, pugi::encoding_utf8);
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    if (!parsed)
        return QStringLiteral("%1 at byte %2").arg(QString::fromUtf8(parsed.description())).arg(parsed.offset);
    if (!topLevel(document, data, size, check)) return check.Why();
    return QString();
}

} // namespace WellFormedXml
