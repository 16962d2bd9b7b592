/*
 * Stores only values that differ from their default, under lower-cased names.
 */
#include "toolkit/PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    return values_.value(name.toLower(), defaultValue);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    // Removing also drops an older stored value, which would otherwise hide the default.
    if (value == defaultValue) values_.remove(name.toLower());
    else values_.insert(name.toLower(), value);
}
