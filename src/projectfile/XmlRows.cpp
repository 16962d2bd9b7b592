#include "projectfile/XmlRows.h"

#include "base/OrvError.h"
#include "base/Conversions.h"
#include "model/RecordObj.h"
#include "projectfile/XmlText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace XmlRows {

namespace {

// The member of a member path on a record: "HeaderItem.X" is member X of the
// record's header item.
template <class R>
struct Target {
    RecordPtr Owner;  // keeps an owned record alive
    R* Record;
    const MemberTable::Member* Member;
};

// The members of a row's path, looked up by name once per record class: the
// rows and the member tables live as long as the program, so the path's text
// and the class's table identify the lookup.
struct Path {
    const MemberTable::Member* First = nullptr;  // the member, or the owner's member of a dotted path
    const MemberTable* Inner = nullptr;          // the owner's class of a dotted path, when known
    const MemberTable::Member* Last = nullptr;   // the member in the owner's class
};

struct PathKeyHash {
    std::size_t operator()(const std::pair<const char*, const MemberTable*>& k) const {
        return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
};

Path& pathOf(const char* path, const MemberTable& table) {
    static std::unordered_map<std::pair<const char*, const MemberTable*>, Path, PathKeyHash> known;
    // Every attribute of every record asks: the last path seen at a slot of
    // this small table answers without a look into the map (whose entries
    // stay where they are).
    struct Recent {
        const char* Text = nullptr;
        const MemberTable* Table = nullptr;
        Path* Found = nullptr;
    };
    thread_local Recent recent[1024];
    const auto slot = ((reinterpret_cast<std::uintptr_t>(path) >> 3) ^ (reinterpret_cast<std::uintptr_t>(&table) >> 4)) &
                      (std::size(recent) - 1);
    Recent& r = recent[slot];
    if (r.Text == path && r.Table == &table) return *r.Found;
    auto [it, added] = known.try_emplace({path, &table});
    if (added) {
        const char* dot = std::strchr(path, '.');
        it->second.First = table.Find(dot ? QLatin1StringView(path, dot - path) : QLatin1StringView(path));
    }
    r = Recent{path, &table, &it->second};
    return it->second;
}

template <class R>
Target<R> resolve(R& record, const char* path) {
    Path& p = pathOf(path, record.Members());
    if (!p.First) RaiseError(ErrNo::NotSupported);
    const char* dot = std::strchr(path, '.');
    if (!dot) return {nullptr, &record, p.First};
    const QVariant held = p.First->Get(record);
    RecordPtr owner = held.canConvert<RecordPtr>() ? held.value<RecordPtr>() : nullptr;
    if (!owner) RaiseError(ErrNo::ObjectRequired);
    const MemberTable& inner = owner->Members();
    if (p.Inner != &inner) {
        p.Inner = &inner;
        p.Last = inner.Find(QLatin1StringView(dot + 1));
    }
    if (!p.Last) RaiseError(ErrNo::NotSupported);
    R* r = owner.get();
    return {std::move(owner), r, p.Last};
}

QVariant convert(Kind type, const QString& text) {
    switch (type) {
    case Kind::Text: return text;
    case Kind::Byte: return QVariant::fromValue(Conv::CByte(text));
    case Kind::Integer: return QVariant::fromValue(Conv::CInt(text));
    case Kind::Single: return QVariant::fromValue(Conv::CSng(text));
    case Kind::Boolean: return QVariant::fromValue(Conv::CBool(text));
    }
    return text;
}

// The value of a flag or a small whole number in the form the writer gives it
// ("True", "False", "0" to "9999"), read straight from the attribute's bytes:
// about a quarter of a record's attributes are such, and each would otherwise
// be made a text first.  Any other form goes through the full conversion,
// which gives the same value for these.
bool plainValue(Kind type, const char* text, QVariant& value) {
    if (type == Kind::Boolean) {
        if (std::strcmp(text, "True") == 0) value = QVariant::fromValue(true);
        else if (std::strcmp(text, "False") == 0) value = QVariant::fromValue(false);
        else return false;
        return true;
    }
    if (type != Kind::Byte && type != Kind::Integer) return false;
    int number = 0;
    std::size_t digits = 0;
    for (; text[digits]; ++digits) {
        if (digits == 4 || text[digits] < '0' || text[digits] > '9') return false;
        number = number * 10 + (text[digits] - '0');
    }
    // A leading zero is left to the full conversion.
    if (digits == 0 || (digits > 1 && text[0] == '0')) return false;
    if (type == Kind::Integer) {
        value = QVariant::fromValue(static_cast<qint16>(number));
        return true;
    }
    if (number > 255) return false;
    value = QVariant::fromValue(static_cast<quint8>(number));
    return true;
}

// The written form of a member value by the row's type.
QString textOf(Kind type, const QVariant& v) {
    switch (type) {
    case Kind::Text: return RecordValue::ToText(v);
    case Kind::Byte:
    case Kind::Integer: return QString::number(RecordValue::ToLong(v));
    case Kind::Single: return XmlValues::SingleText(RecordValue::ToSingle(v));
    case Kind::Boolean: return XmlValues::BooleanText(RecordValue::ToBoolean(v));
    }
    return QString();
}

QString valueOf(const RecordObj& record, const Row& row) {
    const Target<const RecordObj> t = resolve(record, row.Member);
    return textOf(row.Type, t.Member->Get(*t.Record));
}

std::span<const Row> range(std::span<const Row> table, const char* first, const char* last) {
    const Row* a = Find(table, first);
    const Row* b = Find(table, last);
    if (!a || !b || b < a) RaiseError(ErrNo::InvalidArgument);
    return {a, static_cast<std::size_t>(b - a + 1)};
}

std::size_t hashOf(std::string_view name) {
    std::size_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Short values repeat from record to record ("n", "14px", "#FFFFFF"): each is
// converted once and then shared, which saves an allocation per attribute on
// reading and a release per value when the records go.  The table stops
// growing at a size that any project's distinct short values fit in.
QString sharedText(const char* text, bool* known = nullptr) {
    const std::string_view value(text);
    constexpr std::size_t kLongest = 32, kMostKept = 8192;
    if (known) *known = false;
    if (value.empty() || value.size() > kLongest) return QString::fromUtf8(value.data(), value.size());
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view v) const { return hashOf(v); }
    };
    thread_local std::unordered_map<std::string, QString, Hash, std::equal_to<>> kept;
    const auto found = kept.find(value);
    if (found != kept.end()) {
        if (known) *known = true;
        return found->second;
    }
    QString converted = QString::fromUtf8(value.data(), value.size());
    if (kept.size() < kMostKept) kept.emplace(std::string(value), converted);
    return converted;
}

// sharedText for a row's value: the value a row had last is checked first,
// since most rows carry the same value from record to record.
QString rowText(const Row& row, const char* text) {
    constexpr std::size_t kLongest = 31;
    struct Last {
        const Row* Of = nullptr;
        std::uint8_t Size = 0;
        // Values in a row that were not the one before: a row whose values
        // keep changing (names, links) seldom has one worth sharing, and
        // looking for it in the shared table costs more than converting it.
        std::uint8_t Changes = 0;
        char Bytes[kLongest];
        QString Value;
    };
    thread_local Last last[512];
    Last& l = last[(reinterpret_cast<std::uintptr_t>(&row) / sizeof(Row)) & (std::size(last) - 1)];
    const std::size_t size = std::strlen(text);
    if (l.Of == &row && l.Size == size && std::memcmp(l.Bytes, text, size) == 0) {
        l.Changes = 0;
        return l.Value;
    }
    if (l.Of != &row) l.Changes = 0;
    l.Changes = l.Changes == 255 ? 8 : l.Changes + 1;
    QString value;
    // Now and then such a row looks again, in case its values came to repeat.
    if (l.Changes >= 8 && l.Changes % 32 != 0) {
        value = QString::fromUtf8(text, static_cast<qsizetype>(size));
    } else {
        bool known = false;
        value = sharedText(text, &known);
        if (known) l.Changes = 0;
    }
    if (size <= kLongest) {
        l.Of = &row;
        l.Size = static_cast<std::uint8_t>(size);
        std::memcpy(l.Bytes, text, size);
        l.Value = value;
    }
    return value;
}

} // namespace

// ---------------------------------------------------------------- writing
const Row* Find(std::span<const Row> table, const char* code) {
    // Readers ask for the same few first and last codes of every record: the
    // row last found for a code at a slot of this small table is checked
    // before the walk through the table.
    struct Recent {
        const Row* Table = nullptr;
        std::size_t Size = 0;
        const Row* Found = nullptr;
    };
    thread_local Recent recent[256];
    Recent& r = recent[(reinterpret_cast<std::uintptr_t>(code) >> 2) & (std::size(recent) - 1)];
    if (r.Table == table.data() && r.Size == table.size() && std::strcmp(r.Found->Code, code) == 0) return r.Found;
    for (const Row& row : table) {
        if (std::strcmp(row.Code, code) == 0) {
            r = Recent{table.data(), table.size(), &row};
            return &row;
        }
    }
    return nullptr;
}

void Write(const RecordObj& record, pugi::xml_node el, const Row& row, bool longName) {
    XmlValues::SetText(el, longName ? row.LongName : row.Code, valueOf(record, row));
}

void WriteAll(const RecordObj& record, pugi::xml_node el, std::span<const Row> table, bool longName) {
    // Only the attributes the element had before can be replaced: the table's
    // names are its own, each once.
    const Attributes before(el);
    for (const Row& row : table) {
        if (longName && !row.LongName) continue;
        const char* name = longName ? row.LongName : row.Code;
        const pugi::xml_attribute target = before.Find(name);
        const QString value = valueOf(record, row);
        XmlValues::SetText(target ? target : el.append_attribute(name), name, value);
    }
}

void WriteRange(const RecordObj& record, pugi::xml_node el, std::span<const Row> table, const char* first,
                const char* last, bool longName) {
    WriteAll(record, el, range(table, first, last), longName);
}

namespace {

// The members of a table's rows on one record class: a file is thousands of
// records written by the same few tables, so each row's member is found once
// per class.  A row whose member is reached through another record (a dotted
// path) or that the class lacks has none here and is resolved as it comes.
std::span<const MemberTable::Member* const> membersOf(std::span<const Row> table, const MemberTable& members) {
    struct Known {
        const Row* Table;
        std::size_t Size;
        const MemberTable* Members;
        std::vector<const MemberTable::Member*> Of;
    };
    thread_local std::vector<Known> known;
    for (const Known& k : known)
        if (k.Table == table.data() && k.Size == table.size() && k.Members == &members) return k.Of;
    Known k{table.data(), table.size(), &members, {}};
    for (const Row& row : table)
        k.Of.push_back(std::strchr(row.Member, '.') ? nullptr : pathOf(row.Member, members).First);
    known.push_back(std::move(k));
    // The members stay where they are when the list of tables grows.
    return known.back().Of;
}

} // namespace

void WriteAll(const RecordObj& record, XmlText& el, std::span<const Row> table) {
    const std::span<const MemberTable::Member* const> members = membersOf(table, record.Members());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        if (row.Type == Kind::Text && members[i] && members[i]->GetText) {
            el.Attribute(row.Code, members[i]->GetText(record));
            continue;
        }
        const QVariant v = members[i] ? members[i]->Get(record) : [&] {
            const Target<const RecordObj> t = resolve(record, row.Member);
            return t.Member->Get(*t.Record);
        }();
        // Each type's written form (as textOf gives it) goes straight into
        // the text; a text member's value is used where the variant holds it.
        switch (row.Type) {
        case Kind::Text:
            if (v.typeId() == QMetaType::QString) el.Attribute(row.Code, *static_cast<const QString*>(v.constData()));
            else el.Attribute(row.Code, RecordValue::ToText(v));
            break;
        case Kind::Byte:
        case Kind::Integer: el.Number(row.Code, RecordValue::ToLong(v)); break;
        case Kind::Single: {
            char digits[32];
            const auto r = std::to_chars(digits, digits + sizeof digits, RecordValue::ToSingle(v));
            el.Attribute(row.Code, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
            break;
        }
        case Kind::Boolean:
            el.Attribute(row.Code, std::string_view(RecordValue::ToBoolean(v) ? "True" : "False"));
            break;
        }
    }
}

void WriteRange(const RecordObj& record, XmlText& el, std::span<const Row> table, const char* first,
                const char* last) {
    WriteAll(record, el, range(table, first, last));
}

// ---------------------------------------------------------------- reading
std::vector<std::vector<Attributes::Slot>>& Attributes::spare() {
    // A project reads thousands of elements one after another, each needing a
    // table of the same few sizes: asking the allocator for each would cost
    // more than the lookups it serves.
    thread_local std::vector<std::vector<Slot>> tables;
    return tables;
}

Attributes::Attributes(pugi::xml_node el) {
    std::size_t count = 0;
    for (pugi::xml_attribute a = el.first_attribute(); a; a = a.next_attribute()) ++count;
    std::size_t size = 8;
    while (size < count * 2) size *= 2;
    if (!spare().empty()) {
        slots_ = std::move(spare().back());
        spare().pop_back();
    }
    slots_.assign(size, Slot{});
    for (pugi::xml_attribute a = el.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name(a.name());
        for (std::size_t i = hashOf(name) & (size - 1);; i = (i + 1) & (size - 1)) {
            // The first of attributes of the same name counts, as pugixml's own lookup finds it.
            if (slots_[i].Attribute && slots_[i].Name == name) break;
            if (!slots_[i].Attribute) {
                slots_[i] = Slot{name, a};
                break;
            }
        }
    }
}

Attributes::~Attributes() {
    // A few tables are enough: elements are read one at a time, with their owners' open.
    if (spare().size() < 8) spare().push_back(std::move(slots_));
}

pugi::xml_attribute Attributes::Find(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hashOf(name) & mask;; i = (i + 1) & mask) {
        if (!slots_[i].Attribute || slots_[i].Name == name) return slots_[i].Attribute;
    }
}

const char* Attributes::Value(std::string_view name) const {
    const pugi::xml_attribute a = Find(name);
    return a ? a.value() : nullptr;
}

bool Read(RecordObj& record, const Attributes& el, const Row& row) {
    const char* text = el.Value(row.Code);
    if (!text) return false;
    try {
        const Target<RecordObj> t = resolve(record, row.Member);
        if (!t.Member->Set) return false;
        // A text into a text member is written as it is, without a variant.
        const bool asText = row.Type == Kind::Text && t.Member->SetText;
        QVariant value;
        if (!asText && !plainValue(row.Type, text, value)) value = convert(row.Type, rowText(row, text));
        auto write = [&] {
            if (asText) t.Member->SetText(*t.Record, rowText(row, text));
            else t.Member->Set(*t.Record, value);
        };
        if (t.Member->Plain) {
            write();
            return true;
        }
        const QVariant before = t.Member->Get(*t.Record);
        try {
            write();
        } catch (const OrvError&) {
            // An assignment that refused the text may have kept part of it.
            try {
                t.Member->Set(*t.Record, before);
            } catch (const OrvError&) {
            }
            return false;
        }
        return true;
    } catch (const OrvError&) {
        return false;
    }
}

void ReadCodes(RecordObj& record, const Attributes& el, std::span<const Row> table,
               std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
        const Row* row = Find(table, code);
        if (!row) RaiseError(ErrNo::InvalidArgument);
        Read(record, el, *row);
    }
}

void ReadRange(RecordObj& record, const Attributes& el, std::span<const Row> table, const char* first,
               const char* last) {
    for (const Row& row : range(table, first, last)) Read(record, el, row);
}

} // namespace XmlRows
