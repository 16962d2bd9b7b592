/*
 * Reads and writes per-user texts through one QSettings object that is opened at first use and
 * then kept. The typed readers go through Get and GetSetting to theStore, and the writers through
 * Save and SaveSetting. The file path is settled when the store opens, so a later change must go
 * through SetSettingsFile, which drops the open store.
 */
#include "app/Settings.h"

#include "app/Constants.h"
#include "app/Conversions.h"
#include "app/OrvError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace Settings {

namespace {
QString& fileOverride() {
    static QString s;
    return s;
}
std::unique_ptr<QSettings>& store() {
    static std::unique_ptr<QSettings> s;
    return s;
}
QSettings& theStore() {
    if (!store()) {
        const QString path = SettingsFile();
        // The folder may not exist on a first start, and QSettings needs a place to write its
        // file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        store() = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *store();
}
QString fullKey(const QString& appName, const QString& section, const QString& key) {
    // QSettings splits at the slashes: App/Sec/Key lands in the INI group App as Sec\Key.
    return appName + u'/' + section + u'/' + key;
}
} // namespace

void SetSettingsFile(const QString& path) {
    // Pending values go to the old file before its store is dropped; the next access opens the new
    // path.
    if (store()) store()->sync();
    store().reset();
    fileOverride() = path;
}

QString SettingsFile() {
    if (!fileOverride().isEmpty()) return fileOverride();
    const QString env = qEnvironmentVariable("ORVANTA_SETTINGS");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           QLatin1String(Constants::MakerFolderName) + QStringLiteral("/Orvanta.ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const QVariant v = theStore().value(fullKey(appName, section, key));
    // An invalid variant means the key is missing, so a stored empty text is returned as empty and
    // not replaced by the default.
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    theStore().setValue(fullKey(appName, section, key), value);
    theStore().sync();
}

QString Get(const QString& key, const QString& defaultValue) {
    return GetSetting(QLatin1String(Constants::SettingsApp), QLatin1String(Constants::SettingsSection), key,
                      defaultValue);
}

void Save(const QString& key, const QString& value) {
    SaveSetting(QLatin1String(Constants::SettingsApp), QLatin1String(Constants::SettingsSection), key, value);
}

void SaveBool(const QString& key, bool value) { Save(key, value ? QStringLiteral("1") : QStringLiteral("0")); }

bool GetBoolTwoDefault(const QString& key) {
    // A missing key already gives true in the first test. A stored True fails the first and passes
    // the second; 0 fails both.
    return Get(key, QStringLiteral("1")) == QLatin1String("1") ||
           Get(key, QStringLiteral("True")) == QLatin1String("True");
}

bool GetBoolOnlyOne(const QString& key, const QString& defaultValue) {
    return Get(key, defaultValue) == QLatin1String("1");
}

qint32 GetLong(const QString& key, qint32 defaultValue) {
    const QString text = Get(key, QString());
    // A stored empty text counts as missing here.
    if (text.isEmpty()) return defaultValue;
    try {
        return Conv::CLng(text);
    } catch (const OrvError&) {
        return defaultValue;
    }
}

bool GetBoolText(const QString& key, bool defaultValue) {
    const QString text = Get(key, QString());
    if (text.isEmpty()) return defaultValue;
    try {
        return Conv::CBool(text);
    } catch (const OrvError&) {
        return defaultValue;
    }
}

} // namespace Settings
