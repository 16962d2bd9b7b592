#include "projectfile/XmlRows.h"

#include "base/OrvError.h"
#include "base/Conversions.h"
#include "model/RecordObj.h"

#include <cstring>

namespace XmlRows {

namespace {

// The record that holds a member path, and the member's own name.
template <class R>
struct Target {
    RecordPtr Owner;  // keeps an owned record alive
    R* Record;
    QString Name;
};

template <class R>
Target<R> resolve(R& record, const char* member) {
    const QString path = QString::fromLatin1(member);
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) return {nullptr, &record, path};
    RecordPtr owner = record.GetObject(path.left(dot));
    R* r = owner.get();
    return {std::move(owner), r, path.mid(dot + 1)};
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

std::span<const Row> range(std::span<const Row> table, const char* first, const char* last) {
    const Row* a = Find(table, first);
    const Row* b = Find(table, last);
    if (!a || !b || b < a) RaiseError(ErrNo::InvalidArgument);
    return {a, static_cast<std::size_t>(b - a + 1)};
}

} // namespace

const Row* Find(std::span<const Row> table, const char* code) {
    for (const Row& r : table)
        if (std::strcmp(r.Code, code) == 0) return &r;
    return nullptr;
}

void Write(const RecordObj& record, pugi::xml_node el, const Row& row, bool longName) {
    const Target<const RecordObj> t = resolve(record, row.Member);
    const QVariant v = t.Record->GetMember(t.Name);
    const char* name = longName ? row.LongName : row.Code;
    switch (row.Type) {
    case Kind::Text: XmlValues::SetText(el, name, RecordValue::ToText(v)); break;
    case Kind::Byte:
    case Kind::Integer: XmlValues::SetNumber(el, name, RecordValue::ToLong(v)); break;
    case Kind::Single: XmlValues::SetSingle(el, name, RecordValue::ToSingle(v)); break;
    case Kind::Boolean: XmlValues::SetBoolean(el, name, RecordValue::ToBoolean(v)); break;
    }
}

void WriteAll(const RecordObj& record, pugi::xml_node el, std::span<const Row> table, bool longName) {
    for (const Row& row : table)
        if (!longName || row.LongName) Write(record, el, row, longName);
}

void WriteRange(const RecordObj& record, pugi::xml_node el, std::span<const Row> table, const char* first,
                const char* last, bool longName) {
    WriteAll(record, el, range(table, first, last), longName);
}

bool Read(RecordObj& record, pugi::xml_node el, const Row& row) {
    if (!XmlValues::Has(el, row.Code)) return false;
    try {
        const Target<RecordObj> t = resolve(record, row.Member);
        const QVariant value = convert(row.Type, XmlValues::Text(el, row.Code));
        const QVariant before = t.Record->GetMember(t.Name);
        try {
            t.Record->SetMember(t.Name, value);
        } catch (const OrvError&) {
            // An assignment that refused the text may have kept part of it.
            try {
                t.Record->SetMember(t.Name, before);
            } catch (const OrvError&) {
            }
            return false;
        }
        return true;
    } catch (const OrvError&) {
        return false;
    }
}

void ReadCodes(RecordObj& record, pugi::xml_node el, std::span<const Row> table,
               std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
        const Row* row = Find(table, code);
        if (!row) RaiseError(ErrNo::InvalidArgument);
        Read(record, el, *row);
    }
}

void ReadRange(RecordObj& record, pugi::xml_node el, std::span<const Row> table, const char* first,
               const char* last) {
    for (const Row& row : range(table, first, last)) Read(record, el, row);
}

} // namespace XmlRows
