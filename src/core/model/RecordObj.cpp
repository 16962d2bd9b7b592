/*
 * Turns loosely typed member values into the types that record members store, and lets callers
 * reach a record's members by name at run time. A read or write by name asks the record's class
 * for its table, finds the entry, and calls the getter or setter kept there; the setters built for
 * fields and properties convert the value through RecordValue first. A table is filled first and
 * searched afterwards, since its entries are found by their position in one list. An operation
 * that a record class does not override ends in a raised error.
 */
#include "model/RecordObj.h"

#include "base/Conversions.h"
#include "base/OrvError.h"

#include <cmath>
#include <new>
#include <vector>

// ---------------------------------------------------------------- values
namespace RecordValue {

namespace {

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool isBool(const QVariant& v) { return v.typeId() == QMetaType::Bool; }

// The value of a numeric variant as a double.
double numberOf(const QVariant& v) {
    // Each type is read back as itself, so value<T>() makes no conversion of its own. A double
    // holds integers exactly up to 2^53; larger 64-bit values may round.
    switch (v.typeId()) {
    case QMetaType::Float: return static_cast<double>(v.value<float>());
    case QMetaType::Double: return v.value<double>();
    case QMetaType::UChar: return v.value<uchar>();
    case QMetaType::SChar: return v.value<signed char>();
    case QMetaType::Char: return static_cast<double>(v.value<char>());
    case QMetaType::Short: return v.value<short>();
    case QMetaType::UShort: return v.value<ushort>();
    case QMetaType::Int: return v.value<int>();
    case QMetaType::UInt: return v.value<uint>();
    case QMetaType::Long: return static_cast<double>(v.value<long>());
    case QMetaType::ULong: return static_cast<double>(v.value<ulong>());
    case QMetaType::LongLong: return static_cast<double>(v.value<qlonglong>());
    case QMetaType::ULongLong: return static_cast<double>(v.value<qulonglong>());
    default: return 0.0;
    }
}

// A variant as a double for a numeric conversion: texts are parsed strictly,
// True is -1, an empty variant is 0; anything else does not convert.
double asNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    if (isText(v)) return Conv::CDbl(v.toString());
    // Because True counts as -1, Equal(True, -1) holds and Equal(True, 1) does not.
    if (isBool(v)) return v.toBool() ? -1.0 : 0.0;
    if (IsNumber(v)) return numberOf(v);
    RaiseError(ErrNo::TypeMismatch);
}

} // namespace

// This list must match the cases in numberOf: a type accepted here but absent there would silently
// read as 0.
bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

QString ToText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (isText(v)) return v.toString();
    if (isBool(v)) return Conv::CStr(v.toBool());
    switch (v.typeId()) {
    // A float is formatted by its own function, because widening it first would expose the extra
    // digits of the binary value: 0.1f as a double is 0.10000000149...
    case QMetaType::Float: return Conv::CStrSingle(v.value<float>());
    case QMetaType::Double: return Conv::CStr(v.value<double>());
    default: break;
    }
    // Only the integer types are left here, so the cast to qint64 drops no fraction.
    if (IsNumber(v)) return Conv::CStr(static_cast<qint64>(numberOf(v)));
    RaiseError(ErrNo::TypeMismatch);
}

quint8 ToByte(const QVariant& v) { return Conv::CByte(asNumber(v)); }
qint16 ToInteger(const QVariant& v) { return Conv::CInt(asNumber(v)); }
qint32 ToLong(const QVariant& v) { return Conv::CLng(asNumber(v)); }
float ToSingle(const QVariant& v) { return Conv::CSng(asNumber(v)); }

bool ToBoolean(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (isBool(v)) return v.toBool();
    // Text must branch off before asNumber, which would accept only numeric text.
    if (isText(v)) return Conv::CBool(v.toString());
    return asNumber(v) != 0.0;
}

bool Equal(const QVariant& a, const QVariant& b) {
    // A Boolean counts as a number here. An empty variant does not, so it is compared as an empty
    // text.
    const bool na = IsNumber(a) || isBool(a), nb = IsNumber(b) || isBool(b);
    if (na && nb) return asNumber(a) == asNumber(b);
    if (!na && !nb) return ToText(a) == ToText(b);
    // A number against a text: the text is read as a number when it is one.
    const QVariant& text = na ? b : a;
    // Exactly one side is numeric at this point, so na alone tells which is which. The text "100"
    // against Byte 100 parses to d = 100 and is equal; a text that does not parse is unequal and
    // raises nothing.
    const QVariant& number = na ? a : b;
    double d = 0;
    return Conv::TryParseNumber(ToText(text), d) && d == asNumber(number);
}

} // namespace RecordValue

// ---------------------------------------------------------------- member table
MemberTable::Member& MemberTable::Add(const QString& name, Getter get, Setter set, bool plain, TextSetter setText,
                                      TextGetter getText) {
    // The size before the append is the position the new member will get, so this must run before
    // members_ grows.
    const bool added = index_.emplace(name, members_.size()).second;
    Q_ASSERT(added);
    Q_UNUSED(added);
    // A text write without the general one would bypass a read-only member.
    if (!set) setText = {};
    members_.append(Member{name, std::move(get), std::move(set), plain, std::move(setText), std::move(getText), {}});
    // The reference holds only until the next Add, which may move the list's storage;
    // MemberTableBuilder::Field sets its field pointer through it at once.
    return members_.last();
}

void MemberTable::SetMeasured(QStringView name, MeasuredTextSetter set) {
    const auto it = index_.find(name);
    // The member must have been added already. Where asserts are compiled out, an unknown name is
    // ignored.
    Q_ASSERT(it != index_.end());
    if (it != index_.end()) members_[it->second].SetTextMeasured = std::move(set);
}

const MemberTable::Member* MemberTable::Find(QStringView name) const {
    const auto it = index_.find(name);
    // The pointer leads into members_, so a later Add may invalidate it.
    return it == index_.end() ? nullptr : &members_[it->second];
}

const MemberTable::Member* MemberTable::Find(QLatin1StringView name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &members_[it->second];
}

// ---------------------------------------------------------------- the base
RecordObj::~RecordObj() = default;

QVariant RecordObj::GetMember(const QString& name) const {
    const MemberTable::Member* m = Members().Find(name);
    if (!m) NotSupported();
    return m->Get(*this);
}

void RecordObj::SetMember(const QString& name, const QVariant& value) {
    const MemberTable::Member* m = Members().Find(name);
    // A read-only member has an empty Set and fails just as an unknown name does.
    if (!m || !m->Set) NotSupported();
    m->Set(*this, value);
}

void RecordObj::SetMember(const QString& name, const QVariant& value, const ImagesObj& images) {
    const MemberTable::Member* m = Members().Find(name);
    if (!m || !m->Set) NotSupported();
    // The value becomes text before the record is touched, so one that cannot convert raises its
    // error with the member unchanged. Members without a measured write ignore the image list.
    if (m->SetTextMeasured) m->SetTextMeasured(*this, RecordValue::ToText(value), images);
    else m->Set(*this, value);
}

bool RecordObj::HasMember(const QString& name) const { return Members().Find(name) != nullptr; }

RecordPtr RecordObj::GetObject(const QString& name) const {
    const QVariant v = GetMember(name);
    // This catches a member of another type, such as a text; the null check below catches an
    // object member that is not set. Both raise the same error, while an unknown name has already
    // failed in GetMember.
    if (!v.canConvert<RecordPtr>()) RaiseError(ErrNo::ObjectRequired);
    RecordPtr p = v.value<RecordPtr>();
    if (!p) RaiseError(ErrNo::ObjectRequired);
    return p;
}

void RecordObj::NotSupported() { RaiseError(ErrNo::NotSupported); }
void RecordObj::WrongRecordType() { RaiseError(ErrNo::TypeMismatch); }

// These defaults raise before touching either record. Those with a result need no return statement
// because NotSupported never returns.
RecordPtr RecordObj::cloneRecord() const { NotSupported(); }
void RecordObj::SetDefaultValues() { NotSupported(); }
void RecordObj::CopyValuesFromObject(RecordObj&, bool) { NotSupported(); }
void RecordObj::CopyStyleValuesFromObject(RecordObj&) { NotSupported(); }
void RecordObj::CopyEnabledValuesFromObject(RecordObj&) { NotSupported(); }
void RecordObj::CopyStyleValuesToObject(RecordObj&) { NotSupported(); }
void RecordObj::CopyStyleValuesToNonEnabled(RecordObj&) { NotSupported(); }
void RecordObj::CopyValueTo(RecordObj&, qint16) { NotSupported(); }
void RecordObj::CopyStyleValueTo(RecordObj&, qint16) { NotSupported(); }
QString RecordObj::getImage(qint16, const ImagesObj&) { NotSupported(); }
QString RecordObj::getImageDims(qint16) { NotSupported(); }
void RecordObj::setImageNo(qint16, qint16) { NotSupported(); }
bool RecordObj::GetEnabledValue(qint16) { NotSupported(); }
void RecordObj::SetEnabledValue(qint16, bool) { NotSupported(); }
bool RecordObj::EnabledProperties() { NotSupported(); }
void RecordObj::ResetEnabledProperties() { NotSupported(); }
void RecordObj::FixEnabledProperties(RecordObj&) { NotSupported(); }
bool RecordObj::CompareOldValues(qint16, RecordObj&) { NotSupported(); }
