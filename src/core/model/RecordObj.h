#pragma once
// Common base of the menu records (ItemObj, SubmenuObj, MenuObj).
//
// Records reach each other's values by member name at run time: a copy names
// the members it moves, the compiler and the project file ask for members by
// name.  Each record class keeps one table from member name to a getter and a
// setter; a setter of a compound property runs the property's own write, so
// the fields it derives follow.  A name that the class lacks raises error 438.
//
// The operations that callers invoke on "any record" are virtual here.  The
// default of each one raises error 438, the way a late-bound call of a member
// that the object does not have fails; each record class overrides the ones
// it has.
#include "base/KeyedList.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <type_traits>

class ImagesObj;
class RecordObj;
using RecordPtr = std::shared_ptr<RecordObj>;
Q_DECLARE_METATYPE(RecordPtr)

// ---------------------------------------------------------------- values
// Conversions of a member value the way an assignment to a typed member
// converts it: numbers halve to even, a text that is not a number raises
// error 13, a value out of range raises error 6.
namespace RecordValue {
QString ToText(const QVariant& v);
quint8 ToByte(const QVariant& v);
qint16 ToInteger(const QVariant& v);
qint32 ToLong(const QVariant& v);
float ToSingle(const QVariant& v);
bool ToBoolean(const QVariant& v);
// True for a variant that holds a number (not a text, not a Boolean).
bool IsNumber(const QVariant& v);
// Equality of two member values: texts exactly (case counts), numbers by
// value whatever their type (Single 100 equals Byte 100), a number and a
// numeric text by value, anything else unequal.
bool Equal(const QVariant& a, const QVariant& b);

template <class V> V From(const QVariant& v);
template <> inline QString From<QString>(const QVariant& v) { return ToText(v); }
template <> inline quint8 From<quint8>(const QVariant& v) { return ToByte(v); }
template <> inline qint16 From<qint16>(const QVariant& v) { return ToInteger(v); }
template <> inline qint32 From<qint32>(const QVariant& v) { return ToLong(v); }
template <> inline float From<float>(const QVariant& v) { return ToSingle(v); }
template <> inline bool From<bool>(const QVariant& v) { return ToBoolean(v); }
} // namespace RecordValue

// ---------------------------------------------------------------- member table
class MemberTable {
public:
    using Getter = std::function<QVariant(const RecordObj&)>;
    using Setter = std::function<void(RecordObj&, const QVariant&)>;
    using TextSetter = std::function<void(RecordObj&, const QString&)>;
    using TextGetter = std::function<QString(const RecordObj&)>;
    using MeasuredTextSetter = std::function<void(RecordObj&, const QString&, const ImagesObj&)>;
    struct Member {
        QString Name;
        Getter Get;
        Setter Set;   // empty for a read-only member
        // A plain field: a value that converts is stored whole, a value that
        // does not leaves the field as it was.  A property's write may stop
        // part-way.
        bool Plain = false;
        // For a writable text member: the same write as Set with a text,
        // without wrapping it in a variant (readers set thousands of texts).
        TextSetter SetText;
        // For a text member: the same read as Get, without the variant
        // (writers read thousands of texts).
        TextGetter GetText;
        // For a text member whose write measures the image it names in the
        // open project's image list: the same write, measuring in the list
        // given (that of a project being read).
        MeasuredTextSetter SetTextMeasured;
        // For a plain field of one of these types, the field itself (the
        // others null): a reader of thousands of records stores a value it
        // has already converted without a call, the same as Set would.
        QString RecordObj::*TextField = nullptr;
        bool RecordObj::*FlagField = nullptr;
        quint8 RecordObj::*ByteField = nullptr;
        qint16 RecordObj::*IntegerField = nullptr;
    };

    Member& Add(const QString& name, Getter get, Setter set, bool plain = false, TextSetter setText = {},
                TextGetter getText = {});
    // Names compare without regard to case; nullptr when the class lacks it.
    // The name is not copied.
    const Member* Find(QStringView name) const;
    const Member* Find(QLatin1StringView name) const;
    // Gives a member its measured write (see Member::SetTextMeasured).
    void SetMeasured(QStringView name, MeasuredTextSetter set);
    // Every member in the order it was added (the class's member order).
    const QList<Member>& Members() const { return members_; }

private:
    QList<Member> members_;
    CaseBlind::Map<qsizetype> index_;
};

// Fills a member table of record class T from its fields and properties.
template <class T>
class MemberTableBuilder {
public:
    explicit MemberTableBuilder(MemberTable& table) : table_(table) {}

    // A plain field: get returns it, set converts and stores.
    template <class V>
    void Field(const QString& name, V T::*field) {
        MemberTable::TextSetter text;
        MemberTable::TextGetter getText;
        if constexpr (std::is_same_v<V, QString>) {
            text = [field](RecordObj& r, const QString& v) { static_cast<T&>(r).*field = v; };
            getText = [field](const RecordObj& r) { return static_cast<const T&>(r).*field; };
        }
        MemberTable::Member& m = table_.Add(
            name, [field](const RecordObj& r) { return QVariant::fromValue(static_cast<const T&>(r).*field); },
            [field](RecordObj& r, const QVariant& v) { static_cast<T&>(r).*field = RecordValue::From<V>(v); }, true,
            std::move(text), std::move(getText));
        if constexpr (std::is_same_v<V, QString>) m.TextField = static_cast<QString RecordObj::*>(field);
        else if constexpr (std::is_same_v<V, bool>) m.FlagField = static_cast<bool RecordObj::*>(field);
        else if constexpr (std::is_same_v<V, quint8>) m.ByteField = static_cast<quint8 RecordObj::*>(field);
        else if constexpr (std::is_same_v<V, qint16>) m.IntegerField = static_cast<qint16 RecordObj::*>(field);
    }
    // A property: get through the getter, set through the property's write.
    template <class V>
    void Property(const QString& name, V (T::*get)() const, void (T::*set)(const V&)) {
        MemberTable::TextSetter text;
        MemberTable::TextGetter getText;
        if constexpr (std::is_same_v<V, QString>) {
            text = [set](RecordObj& r, const QString& v) { (static_cast<T&>(r).*set)(v); };
            getText = [get](const RecordObj& r) { return (static_cast<const T&>(r).*get)(); };
        }
        table_.Add(
            name, [get](const RecordObj& r) { return QVariant::fromValue((static_cast<const T&>(r).*get)()); },
            [set](RecordObj& r, const QVariant& v) { (static_cast<T&>(r).*set)(RecordValue::From<V>(v)); }, false,
            std::move(text), std::move(getText));
    }
    // A property of a plain value type (setter by value).
    template <class V>
    void Property(const QString& name, V (T::*get)() const, void (T::*set)(V)) {
        MemberTable::TextSetter text;
        MemberTable::TextGetter getText;
        if constexpr (std::is_same_v<V, QString>) {
            text = [set](RecordObj& r, const QString& v) { (static_cast<T&>(r).*set)(v); };
            getText = [get](const RecordObj& r) { return (static_cast<const T&>(r).*get)(); };
        }
        table_.Add(
            name, [get](const RecordObj& r) { return QVariant::fromValue((static_cast<const T&>(r).*get)()); },
            [set](RecordObj& r, const QVariant& v) { (static_cast<T&>(r).*set)(RecordValue::From<V>(v)); }, false,
            std::move(text), std::move(getText));
    }
    // An object member (a record the class owns or refers to), read as a RecordPtr.
    void Object(const QString& name, std::function<RecordPtr(const T&)> get,
                std::function<void(T&, const RecordPtr&)> set = {}) {
        MemberTable::Setter s;
        if (set)
            s = [set](RecordObj& r, const QVariant& v) { set(static_cast<T&>(r), v.value<RecordPtr>()); };
        table_.Add(
            name, [get](const RecordObj& r) { return QVariant::fromValue(get(static_cast<const T&>(r))); },
            std::move(s));
    }

private:
    MemberTable& table_;
};

// ---------------------------------------------------------------- the base
class RecordObj {
public:
    virtual ~RecordObj();

    // The class's name ("ItemObj", "SubmenuObj", "MenuObj").
    virtual QString TypeName() const = 0;
    // The class's member table.
    virtual const MemberTable& Members() const = 0;

    // Late-bound member access.  Raise error 438 for a name the class lacks.
    QVariant GetMember(const QString& name) const;
    void SetMember(const QString& name, const QVariant& value);
    // The same write; a member that measures the image it names measures it
    // in the list given.
    void SetMember(const QString& name, const QVariant& value, const ImagesObj& images);
    bool HasMember(const QString& name) const;
    // An object member (HeaderItem, FooterItem ...): error 438 for an unknown
    // name, 424 when the member holds no object.
    RecordPtr GetObject(const QString& name) const;

    // A new record that carries this record's values (each class's clone).
    RecordPtr clone() const { return cloneRecord(); }

    // ---- operations that callers invoke on any record; default: error 438
    virtual void SetDefaultValues();
    virtual void CopyValuesFromObject(RecordObj& copyItem, bool AllOtherValues);
    virtual void CopyStyleValuesFromObject(RecordObj& copyItem);
    virtual void CopyEnabledValuesFromObject(RecordObj& copyItem);
    virtual void CopyStyleValuesToObject(RecordObj& copyItem);
    virtual void CopyStyleValuesToNonEnabled(RecordObj& copyItem);
    virtual void CopyValueTo(RecordObj& copyItem, qint16 Prop);
    virtual void CopyStyleValueTo(RecordObj& copyItem, qint16 Prop);
    // The file of image slot i, from the project's image list given.
    virtual QString getImage(qint16 i, const ImagesObj& images);
    virtual QString getImageDims(qint16 i);
    virtual void setImageNo(qint16 i, qint16 j);
    virtual bool GetEnabledValue(qint16 PropertyOrdinal);
    virtual void SetEnabledValue(qint16 PropertyOrdinal, bool flag);
    virtual bool EnabledProperties();
    virtual void ResetEnabledProperties();
    virtual void FixEnabledProperties(RecordObj& SrcObj);
    virtual bool CompareOldValues(qint16 Prop, RecordObj& tmpItem);

protected:
    RecordObj() = default;
    RecordObj(const RecordObj&) = default;
    RecordObj& operator=(const RecordObj&) = default;

    virtual RecordPtr cloneRecord() const;
    // Raises error 438 (the record has no such member).
    [[noreturn]] static void NotSupported();
    // The other record as class T, or error 13 when it is another kind of record.
    template <class T>
    static T& As(RecordObj& other) {
        T* t = dynamic_cast<T*>(&other);
        if (!t) WrongRecordType();
        return *t;
    }

private:
    [[noreturn]] static void WrongRecordType();
};

