#include "projectfile/XmlRows.h"

#include "base/OrvError.h"
#include "base/Conversions.h"
#include "model/RecordObj.h"
#include "projectfile/XmlText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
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

// The member a row's path names on a record: "HeaderItem.X" is member X of
// the record's header item.
template <class R>
Target<R> resolve(R& record, const char* path) {
    const char* dot = std::strchr(path, '.');
    const MemberTable::Member* first =
        record.Members().Find(dot ? QLatin1StringView(path, dot - path) : QLatin1StringView(path));
    if (!first) RaiseError(ErrNo::NotSupported);
    if (!dot) return {nullptr, &record, first};
    const QVariant held = first->Get(record);
    RecordPtr owner = held.canConvert<RecordPtr>() ? held.value<RecordPtr>() : nullptr;
    if (!owner) RaiseError(ErrNo::ObjectRequired);
    const MemberTable::Member* last = owner->Members().Find(QLatin1StringView(dot + 1));
    if (!last) RaiseError(ErrNo::NotSupported);
    R* r = owner.get();
    return {std::move(owner), r, last};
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
bool plainFlag(const char* text, bool& flag) {
    if (text[0] == 'T' && text[1] == 'r' && text[2] == 'u' && text[3] == 'e' && !text[4]) flag = true;
    else if (text[0] == 'F' && text[1] == 'a' && text[2] == 'l' && text[3] == 's' && text[4] == 'e' && !text[5]) flag = false;
    else return false;
    return true;
}

// "0" to "9999"; a leading zero is left to the full conversion.
bool plainNumber(const char* text, int& number) {
    number = 0;
    std::size_t digits = 0;
    for (; text[digits]; ++digits) {
        if (digits == 4 || text[digits] < '0' || text[digits] > '9') return false;
        number = number * 10 + (text[digits] - '0');
    }
    return digits != 0 && (digits == 1 || text[0] != '0');
}

bool plainValue(Kind type, const char* text, QVariant& value) {
    if (type == Kind::Boolean) {
        bool flag = false;
        if (!plainFlag(text, flag)) return false;
        value = QVariant::fromValue(flag);
        return true;
    }
    if (type != Kind::Byte && type != Kind::Integer) return false;
    int number = 0;
    if (!plainNumber(text, number)) return false;
    if (type == Kind::Integer) {
        value = QVariant::fromValue(static_cast<qint16>(number));
        return true;
    }
    if (number > 255) return false;
    value = QVariant::fromValue(static_cast<quint8>(number));
    return true;
}

// True when a text holds exactly the attribute's bytes; only plain ASCII is
// compared, any other byte counts as a difference.
bool sameText(const QString& held, const char* text) {
    const QChar* h = held.constData();
    const qsizetype size = held.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0 || c >= 0x80 || h[i].unicode() != c) return false;
    }
    return text[size] == 0;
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
    if (kept.size() >= kMostKept) return converted;
    // A kept text lies in storage that is never given back, and the copies
    // handed out refer to it without a count of references: a project's
    // records hold hundreds of thousands of such copies, and counting each
    // taken and each dropped one costs more than all the rest of their use.
    constexpr std::size_t kBlockUnits = 16384;
    struct Block {
        char16_t* Units = nullptr;
        std::size_t Used = kBlockUnits;
    };
    thread_local Block block;
    const std::size_t units = static_cast<std::size_t>(converted.size());
    if (block.Used + units > kBlockUnits) {
        block.Units = new char16_t[kBlockUnits];  // never freed: records may outlive the thread
        block.Used = 0;
    }
    char16_t* kept16 = block.Units + block.Used;
    std::memcpy(kept16, converted.utf16(), units * sizeof(char16_t));
    block.Used += units;
    const QString lasting = QString::fromRawData(reinterpret_cast<const QChar*>(kept16), converted.size());
    kept.emplace(std::string(value), lasting);
    return lasting;
}

// The values a row had last, for rowText.
struct RecentValues {
    static constexpr std::size_t kLongest = 31, kWays = 4;
    struct Value {
        std::uint8_t Size = 0;
        char Bytes[kLongest];
        QString Text;
    };
    const Row* Of = nullptr;
    std::uint8_t Used = 0;
    std::uint8_t Next = 0;  // the value to give up for a new one
    // How often the row's values were new of late (up one for a new value,
    // down four for a repeated one): a row whose values keep changing
    // (names, links) seldom has one worth sharing, and looking for it in the
    // shared table costs more than converting it.
    std::uint8_t Changes = 0;
    std::uint8_t Unshared = 0;  // new values not looked for since the last look
    Value Values[kWays];

    void repeated() { Changes = Changes > 4 ? Changes - 4 : 0; }
};

// sharedText for a row's value: the values a row had last are checked
// first, since most rows carry one of a few values from record to record
// (an item's colour, its header's colour).  The text returned is one of the
// row's recent values or the scratch text, valid until the next rowText: a
// reader passes it on without a copy of its own.
const QString& rowText(RecentValues& l, const Row& row, const char* text, QString& scratch) {
    const std::size_t size = std::strlen(text);
    if (l.Of != &row) {
        l.Of = &row;
        l.Used = l.Next = l.Changes = l.Unshared = 0;
    } else {
        for (std::size_t i = 0; i < l.Used; ++i) {
            const RecentValues::Value& v = l.Values[i];
            if (v.Size == size && std::memcmp(v.Bytes, text, size) == 0) {
                l.repeated();
                return v.Text;
            }
        }
    }
    if (l.Changes < 255) ++l.Changes;
    QString& value = scratch;
    // Now and then such a row looks again, in case its values came to repeat.
    if (l.Changes >= 8 && ++l.Unshared % 32 != 0) {
        value = QString::fromUtf8(text, static_cast<qsizetype>(size));
    } else {
        bool known = false;
        value = sharedText(text, &known);
        if (known) l.repeated();
    }
    if (size <= RecentValues::kLongest) {
        RecentValues::Value& v = l.Values[l.Next];
        l.Next = static_cast<std::uint8_t>((l.Next + 1) % RecentValues::kWays);
        if (l.Used < RecentValues::kWays) ++l.Used;
        v.Size = static_cast<std::uint8_t>(size);
        std::memcpy(v.Bytes, text, size);
        v.Text = value;
    }
    return scratch;
}

// The text of a row of no known table.
const QString& rowText(const char* text, QString& scratch) {
    scratch = sharedText(text);
    return scratch;
}

// What reading a row of a known table keeps from record to record: the
// member its path names in the class read last, and its recent values.
struct RowState {
    const MemberTable* Table = nullptr;
    const MemberTable::Member* Member = nullptr;  // nullptr: the class lacks it
    bool Dotted = false;                          // a member of an owned record: looked up each time
    RecentValues Values;
};

// A name of at most eight bytes as a number, its first byte lowest; 0 for
// an empty name or a longer one.  The codes of rows are such names, so that
// finding a row by an attribute's name compares numbers.
std::uint64_t packedName(const char* name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (!name[i]) return key;
        key |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    return name[8] ? 0 : key;
}

// A table's rows by the packed code, made once per table: open addressing,
// a power of two long.  Rows that repeat a code take their attribute from
// the first row of that code.
struct TableIndex {
    const Row* Rows = nullptr;
    std::size_t Size = 0;
    unsigned Shift = 64;
    std::vector<std::uint64_t> Keys;           // 0: a free slot
    std::vector<std::uint16_t> Positions;      // the row of a slot's key
    std::vector<std::pair<std::size_t, std::size_t>> Repeats;  // (row, the first row of its code)
    std::vector<RowState> States;              // by row
    // The names of the element bound last, by position, and their rows
    // (Size: none of the table's).
    std::vector<std::uint64_t> LastKeys;
    std::vector<std::uint16_t> LastRows;

    std::size_t slotOf(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> Shift; }
    // The row of a packed name; Size when the table has none.
    std::size_t rowOf(std::uint64_t key) const {
        for (std::size_t i = slotOf(key);; i = (i + 1) & (Keys.size() - 1)) {
            if (Keys[i] == key) return Positions[i];
            if (!Keys[i]) return Size;
        }
    }
};

TableIndex& indexOf(std::span<const Row> table) {
    thread_local std::vector<std::unique_ptr<TableIndex>> known;
    for (const auto& t : known)
        if (t->Rows == table.data() && t->Size == table.size()) return *t;
    auto t = std::make_unique<TableIndex>();
    t->Rows = table.data();
    t->Size = table.size();
    std::size_t size = 8;
    unsigned bits = 3;
    while (size < table.size() * 2) {
        size *= 2;
        ++bits;
    }
    t->Shift = 64 - bits;
    t->Keys.assign(size, 0);
    t->Positions.assign(size, 0);
    t->States.resize(table.size());
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::uint64_t key = packedName(table[r].Code);
        if (!key) RaiseError(ErrNo::InvalidArgument);
        for (std::size_t i = t->slotOf(key);; i = (i + 1) & (size - 1)) {
            if (t->Keys[i] == key) {
                t->Repeats.emplace_back(r, t->Positions[i]);
                break;
            }
            if (!t->Keys[i]) {
                t->Keys[i] = key;
                t->Positions[i] = static_cast<std::uint16_t>(r);
                break;
            }
        }
    }
    known.push_back(std::move(t));
    return *known.back();
}

} // namespace

// ---------------------------------------------------------------- writing
const Row* Find(std::span<const Row> table, const char* code) {
    const std::uint64_t key = packedName(code);
    if (!key) return nullptr;
    const TableIndex& index = indexOf(table);
    const std::size_t row = index.rowOf(key);
    return row < table.size() ? &table[row] : nullptr;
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
        k.Of.push_back(std::strchr(row.Member, '.') ? nullptr : members.Find(QLatin1StringView(row.Member)));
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
std::vector<std::unique_ptr<Attributes::Buffers>>& Attributes::spare() {
    // A project reads thousands of elements one after another, each needing
    // tables of the same few sizes: asking the allocator for each would cost
    // more than the lookups they serve.
    thread_local std::vector<std::unique_ptr<Buffers>> buffers;
    return buffers;
}

Attributes::Attributes(pugi::xml_node el) : el_(el) {
    if (!spare().empty()) {
        buffers_ = std::move(spare().back());
        spare().pop_back();
    } else {
        buffers_ = std::make_unique<Buffers>();
    }
    buffers_->Names.clear();
    buffers_->Found.clear();
    buffers_->Slots.clear();
}

Attributes::~Attributes() {
    // A few are enough: elements are read one at a time, with their owners' open.
    if (spare().size() < 8) spare().push_back(std::move(buffers_));
}

void Attributes::fillSlots() const {
    std::vector<Slot>& byName = buffers_->Slots;
    std::size_t count = 0;
    for (pugi::xml_attribute a = el_.first_attribute(); a; a = a.next_attribute()) ++count;
    std::size_t size = 8;
    while (size < count * 2) size *= 2;
    byName.assign(size, Slot{});
    for (pugi::xml_attribute a = el_.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name(a.name());
        for (std::size_t i = hashOf(name) & (size - 1);; i = (i + 1) & (size - 1)) {
            // The first of attributes of the same name counts, as pugixml's own lookup finds it.
            if (byName[i].Attribute && byName[i].Name == name) break;
            if (!byName[i].Attribute) {
                byName[i] = Slot{name, a};
                break;
            }
        }
    }
}

pugi::xml_attribute Attributes::Find(std::string_view name) const {
    if (buffers_->Slots.empty()) fillSlots();
    const std::vector<Slot>& byName = buffers_->Slots;
    const std::size_t mask = byName.size() - 1;
    for (std::size_t i = hashOf(name) & mask;; i = (i + 1) & mask) {
        if (!byName[i].Attribute || byName[i].Name == name) return byName[i].Attribute;
    }
}

const char* Attributes::Value(std::string_view name) const {
    const pugi::xml_attribute a = Find(name);
    return a ? a.value() : nullptr;
}

const Attributes::Named* const* Attributes::Bind(std::span<const Row> table) const {
    for (std::size_t b = 0; b < boundCount_; ++b)
        if (bound_[b].Rows == table.data() && bound_[b].Size == table.size())
            return buffers_->Found.data() + bound_[b].First;
    if (boundCount_ == std::size(bound_)) return nullptr;  // the lookups by name serve the rest
    TableIndex& index = indexOf(table);
    std::vector<Named>& names = buffers_->Names;
    if (boundCount_ == 0) {
        // An attribute of a parsed document has a name: an empty one marks
        // the end of the list (a handle past the last attribute has none),
        // and only then is the handle itself asked.
        for (pugi::xml_attribute a = el_.first_attribute();; a = a.next_attribute()) {
            const char* name = a.name();
            if (!*name && !a) break;
            names.push_back(Named{packedName(name), a, a.value()});
        }
    }
    std::vector<const Named*>& found = buffers_->Found;
    const std::size_t first = found.size();
    found.resize(first + table.size());
    const Named** rows = found.data() + first;
    // Elements of a table come with their attributes in the same order, as
    // the writer gives them: the row at a position is looked up only when
    // the name there is not the one of the element bound before.
    if (index.LastKeys.size() < names.size()) {
        index.LastKeys.resize(names.size(), 0);
        index.LastRows.resize(names.size(), 0);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Named& n = names[i];
        if (!n.Key) continue;
        std::size_t r;
        if (index.LastKeys[i] == n.Key) {
            r = index.LastRows[i];
        } else {
            r = index.rowOf(n.Key);
            index.LastKeys[i] = n.Key;
            index.LastRows[i] = static_cast<std::uint16_t>(r);
        }
        // The first of attributes of the same name counts, as pugixml's own lookup finds it.
        if (r < table.size() && !rows[r]) rows[r] = &n;
    }
    for (const auto& [row, of] : index.Repeats) rows[row] = rows[of];
    bound_[boundCount_++] = Bound{table.data(), table.size(), first};
    return rows;
}

const Attributes::Named* const* Attributes::boundRow(const Row& row) const {
    for (std::size_t b = 0; b < boundCount_; ++b) {
        const Bound& t = bound_[b];
        if (&row >= t.Rows && &row < t.Rows + t.Size) return buffers_->Found.data() + t.First + (&row - t.Rows);
    }
    return nullptr;
}

pugi::xml_attribute Attributes::Find(const Row& row) const {
    const Named* const* a = boundRow(row);
    if (!a) return Find(std::string_view(row.Code));
    return *a ? (*a)->Attribute : pugi::xml_attribute();
}

namespace {

// Read with the attribute's text found; state: the row's in its table, or
// nullptr for a row of no known table; images: the list a member that
// measures the image it names measures it in (null: no such write is read).
bool readText(RecordObj& record, const char* text, const Row& row, RowState* state,
              const MemberTable* recordMembers, const ImagesObj* images) {
    try {
        Target<RecordObj> t{};
        if (state && !state->Dotted) {
            const MemberTable& members = recordMembers ? *recordMembers : record.Members();
            if (state->Table != &members) {
                state->Table = &members;
                state->Dotted = std::strchr(row.Member, '.') != nullptr;
                state->Member = state->Dotted ? nullptr : members.Find(QLatin1StringView(row.Member));
            }
        }
        if (state && !state->Dotted) {
            if (!state->Member) return false;
            t = Target<RecordObj>{nullptr, &record, state->Member};
        } else {
            t = resolve(record, row.Member);
        }
        if (!t.Member->Set) return false;
        QString scratch;
        auto textOf = [&]() -> const QString& {
            return state ? rowText(state->Values, row, text, scratch) : rowText(text, scratch);
        };
        // A plain field of the row's type takes the value as Set would,
        // without the call; a text it holds already is left as it is.
        const MemberTable::Member& m = *t.Member;
        if (m.Plain) {
            RecordObj& r = *t.Record;
            int number = 0;
            switch (row.Type) {
            case Kind::Text:
                if (m.TextField) {
                    QString& field = r.*m.TextField;
                    // (An empty one is given as the reading makes it, null or not.)
                    if (!*text || !sameText(field, text)) {
                        // A new text made for this value alone is handed over, not copied.
                        const QString& value = textOf();
                        if (&value == &scratch) field = std::move(scratch);
                        else field = value;
                    }
                    return true;
                }
                break;
            case Kind::Boolean:
                if (m.FlagField && plainFlag(text, r.*m.FlagField)) return true;
                break;
            case Kind::Byte:
                if (m.ByteField && plainNumber(text, number) && number <= 255) {
                    r.*m.ByteField = static_cast<quint8>(number);
                    return true;
                }
                if (m.IntegerField && plainNumber(text, number) && number <= 255) {
                    r.*m.IntegerField = static_cast<qint16>(number);
                    return true;
                }
                break;
            case Kind::Integer:
                if (m.IntegerField && plainNumber(text, number)) {
                    r.*m.IntegerField = static_cast<qint16>(number);
                    return true;
                }
                break;
            case Kind::Single: break;
            }
        }
        // An image is measured in the image list of the project read; a
        // refused value puts the one before back, measured the same way.
        if (images && row.Type == Kind::Text && m.SetTextMeasured) {
            const QString before = m.GetText ? m.GetText(*t.Record) : RecordValue::ToText(m.Get(*t.Record));
            try {
                m.SetTextMeasured(*t.Record, textOf(), *images);
            } catch (const OrvError&) {
                try {
                    m.SetTextMeasured(*t.Record, before, *images);
                } catch (const OrvError&) {
                }
                return false;
            }
            return true;
        }
        // A text into a text member is written as it is, without a variant.
        const bool asText = row.Type == Kind::Text && t.Member->SetText;
        QVariant value;
        if (!asText && !plainValue(row.Type, text, value)) value = convert(row.Type, textOf());
        auto write = [&] {
            if (asText) t.Member->SetText(*t.Record, textOf());
            else t.Member->Set(*t.Record, value);
        };
        if (t.Member->Plain) {
            write();
            return true;
        }
        // An assignment that refused the value may have kept part of it: the
        // value before is put back (a text one without a variant).
        if (asText && m.GetText) {
            const QString before = m.GetText(*t.Record);
            try {
                write();
            } catch (const OrvError&) {
                try {
                    m.SetText(*t.Record, before);
                } catch (const OrvError&) {
                }
                return false;
            }
            return true;
        }
        const QVariant before = t.Member->Get(*t.Record);
        try {
            write();
        } catch (const OrvError&) {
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

// Read for rows of a table, in their order; the first failing row, or
// nullptr when none failed.  A failing row stops the reading when stopOnFailure.
const Row* readRows(RecordObj& record, const Attributes& el, std::span<const Row> table, std::span<const Row> rows,
                    bool stopOnFailure, const ImagesObj& images) {
    const Attributes::Named* const* found = el.Bind(table);
    RowState* states = found ? indexOf(table).States.data() : nullptr;
    const MemberTable& members = record.Members();
    const Row* failed = nullptr;
    for (const Row& row : rows) {
        const std::size_t at = static_cast<std::size_t>(&row - table.data());
        const bool read = found ? found[at] && readText(record, found[at]->Value, row, &states[at], &members, &images)
                                : Read(record, el, row, images);
        if (!read && !failed) {
            failed = &row;
            if (stopOnFailure) break;
        }
    }
    return failed;
}

} // namespace

bool Read(RecordObj& record, const Attributes& el, const Row& row, const ImagesObj& images) {
    const pugi::xml_attribute attribute = el.Find(row);
    return attribute && readText(record, attribute.value(), row, nullptr, nullptr, &images);
}

void ReadCodes(RecordObj& record, const Attributes& el, std::span<const Row> table,
               std::initializer_list<const char*> codes, const ImagesObj& images) {
    for (const char* code : codes) {
        const Row* row = Find(table, code);
        if (!row) RaiseError(ErrNo::InvalidArgument);
        readRows(record, el, table, {row, 1}, false, images);
    }
}

void ReadRange(RecordObj& record, const Attributes& el, std::span<const Row> table, const char* first,
               const char* last, const ImagesObj& images) {
    readRows(record, el, table, range(table, first, last), false, images);
}

const Row* ReadRangeUntilFailure(RecordObj& record, const Attributes& el, std::span<const Row> table,
                                 const char* first, const char* last, const ImagesObj& images) {
    return readRows(record, el, table, range(table, first, last), true, images);
}

} // namespace XmlRows
