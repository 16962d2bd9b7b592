/*
 * Keeps keys and values in a JSON file and works from a fresh load at each call, so the object
 * holds nothing but the file's path. Keys are stored flat: a root maps whole key paths to their
 * values, and a sub-key belongs to its parent only through the text of its path. The nested JSON
 * objects are copies, so a change has to be put back from the innermost outwards before the
 * document is saved. Values can be set only in a key that exists, so CreateKey comes first.
 */
#include "platform/Registry.h"

#include "base/Constants.h"
#include "base/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// File layout: { "<root>": { "<key path as first written>": { "<value name>": [type, data] } } }.
// Key paths are matched without regard to case, as the registry does.

namespace {
const char* rootName(Registry::RootKey r) {
    switch (r) {
    case Registry::HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case Registry::HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case Registry::HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

// "a\\b\\" and "a/b" alike become "a\b".
QString normalKey(const QString& keyPath) {
    QString k = keyPath;
    k.replace(u'/', u'\\');
    return k.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// A missing file gives an empty object, so a store that was never written reads as one without
// keys.
QJsonObject load(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool save(const QString& file, const QJsonObject& all) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    return FileReplacement::Replace(file, QJsonDocument(all).toJson());
}

// The stored spelling of a key path, or an empty text when the key does not exist.
QString findKey(const QJsonObject& rootObj, const QString& keyPath) {
    // Only the wanted path is normalised, as CreateKey stores paths in normal form already. The
    // scan is needed because JSON names are looked up by exact case.
    const QString want = normalKey(keyPath);
    for (auto it = rootObj.begin(); it != rootObj.end(); ++it)
        if (it.key().compare(want, Qt::CaseInsensitive) == 0) return it.key();
    return QString();
}
} // namespace

Registry::Registry() : file_(DefaultFile()) {}
Registry::Registry(const QString& file) : file_(file) {}

QString Registry::DefaultFile() { return Constants::UserDataFolder() + QStringLiteral("/registry.json"); }

bool Registry::KeyExists(RootKey root, const QString& keyPath) const {
    return !normalKey(keyPath).isEmpty() && !findKey(load(file_).value(QLatin1String(rootName(root))).toObject(), keyPath).isEmpty();
}

bool Registry::CreateKey(RootKey root, const QString& keyPath) {
    const QStringList parts = normalKey(keyPath).split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return false;
    QJsonObject all = load(file_);
    QJsonObject r = all.value(QLatin1String(rootName(root))).toObject();
    bool changed = false;
    // For "Software\Maker\Tool" this tries "Software", "Software\Maker" and then the full path. A
    // parent stored as "software" is kept, while its new sub-key takes the caller's spelling, so
    // parents and children may differ in case.
    for (int n = 1; n <= parts.size(); ++n) {
        const QString path = parts.mid(0, n).join(u'\\');
        if (findKey(r, path).isEmpty()) {
            r.insert(path, QJsonObject());
            changed = true;
        }
    }
    if (!changed) return true;
    all.insert(QLatin1String(rootName(root)), r);
    return save(file_, all);
}

long Registry::SetString(RootKey root, const QString& keyPath, const QString& name, const QString& text) {
    return setValue(root, keyPath, name, Value{REG_SZ, text, 0});
}

long Registry::SetDWord(RootKey root, const QString& keyPath, const QString& name, qint32 number) {
    return setValue(root, keyPath, name, Value{REG_DWORD, QString(), number});
}

long Registry::setValue(RootKey root, const QString& keyPath, const QString& name, const Value& v) {
    QJsonObject all = load(file_);
    QJsonObject r = all.value(QLatin1String(rootName(root))).toObject();
    const QString key = findKey(r, keyPath);
    if (key.isEmpty()) return ERROR_FILE_NOT_FOUND;
    QJsonObject values = r.value(key).toObject();
    // Value names ignore case too; a rewrite keeps the first spelling.
    QString stored = name;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) stored = it.key();
    // The type is stored beside the data, so the comparison below also notices a change from text
    // to number.
    const QJsonArray value = v.Type == REG_SZ ? QJsonArray{REG_SZ, v.Text} : QJsonArray{REG_DWORD, v.Number};
    // The same value again (every start registers the file types) leaves the file alone.
    if (values.value(stored) == value) return ERROR_SUCCESS;
    values.insert(stored, value);
    r.insert(key, values);
    all.insert(QLatin1String(rootName(root)), r);
    return save(file_, all) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

// A missing key and a missing value give the same empty result.
std::optional<Registry::Value> Registry::GetValue(RootKey root, const QString& keyPath, const QString& name) const {
    const QJsonObject r = load(file_).value(QLatin1String(rootName(root))).toObject();
    const QString key = findKey(r, keyPath);
    if (key.isEmpty()) return std::nullopt;
    const QJsonObject values = r.value(key).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) != 0) continue;
        const QJsonArray a = it.value().toArray();
        Value v;
        v.Type = a.at(0).toInt();
        if (v.Type == REG_DWORD)
            v.Number = static_cast<qint32>(a.at(1).toInteger());
        else
            v.Text = a.at(1).toString();
        return v;
    }
    return std::nullopt;
}

QStringList Registry::SubKeys(RootKey root, const QString& keyPath) const {
    const QJsonObject r = load(file_).value(QLatin1String(rootName(root))).toObject();
    const QString parent = normalKey(keyPath);
    // The number of parts in a direct sub-key's path. "Software\Maker" holds one backslash, which
    // gives 3: "Software\Maker\Tool" is listed, deeper keys are not. An empty path lists the keys
    // directly under the root.
    const int depth = parent.isEmpty() ? 1 : parent.count(u'\\') + 2;
    QStringList names;
    for (auto it = r.begin(); it != r.end(); ++it) {
        const QStringList parts = it.key().split(u'\\');
        if (parts.size() != depth) continue;
        if (parent.isEmpty() || parts.mid(0, depth - 1).join(u'\\').compare(parent, Qt::CaseInsensitive) == 0)
            names.append(parts.last());
    }
    return names;
}

long Registry::DeleteKey(RootKey root, const QString& keyPath) {
    QJsonObject all = load(file_);
    QJsonObject r = all.value(QLatin1String(rootName(root))).toObject();
    const QString key = findKey(r, keyPath);
    // An empty path ends here too, so a whole root cannot be deleted.
    if (key.isEmpty()) return ERROR_FILE_NOT_FOUND;
    // The closing backslash keeps neighbours apart: deleting "Maker" must not take "Maker2" with
    // it.
    const QString below = key + u'\\';
    // keys() returns a separate list, so removing from the object does not disturb the loop.
    for (const QString& k : r.keys())
        if (k == key || k.startsWith(below, Qt::CaseInsensitive)) r.remove(k);
    all.insert(QLatin1String(rootName(root)), r);
    return save(file_, all) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}
