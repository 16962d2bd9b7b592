#pragma once
// A control's stored design settings: named values, keys compared without
// regard to case.  A value equal to the default it is written against is not
// stored, so reading it back gives that default.
#include <QMap>
#include <QString>
#include <QVariant>

class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);
    bool Contains(const QString& name) const { return values_.contains(name.toLower()); }
    bool operator==(const PropertyBag& other) const { return values_ == other.values_; }

private:
    QMap<QString, QVariant> values_;
};
