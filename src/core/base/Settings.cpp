/*
 * Reads and writes the program's settings in one INI file. Typed getters and savers turn values
 * from and to text and pass through Get and Save, which add the fixed application and section
 * names, down to one QSettings object opened at first use. Where a key is missing the caller's
 * default comes back, so the named getters at the end hold the defaults for their keys.
 * SetSettingsFile closes the store and redirects later calls.
 */
#include "base/Settings.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/OrvError.h"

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
// The path is settled when the store is opened: a later change of ORVANTA_SETTINGS has no effect
// until SetSettingsFile drops the store.
QSettings& theStore() {
    if (!store()) {
        const QString path = SettingsFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        store() = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *store();
}
// QSettings takes the slashes as groups, so an INI file holds a/b/c as the key b\c under the
// heading [a].
QString fullKey(const QString& appName, const QString& section, const QString& key) {
    return appName + u'/' + section + u'/' + key;
}
} // namespace

// Pending changes go to the old file before its store is dropped; the next access opens the new
// one. An empty path brings back the choice made without an override. References got from
// theStore() do not outlive this call.
void SetSettingsFile(const QString& path) {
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
    // A key stored with empty text is valid, and reads as empty rather than as the default.
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    theStore().setValue(fullKey(appName, section, key), value);
    // Written out with each save instead of waiting for QSettings' own later sync.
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

// A missing key reads as true, since the first lookup falls back on "1". Stored "1" and "True" are
// true, anything else is false, "true" and "-1" included.
bool GetBoolTwoDefault(const QString& key) {
    return Get(key, QStringLiteral("1")) == QLatin1String("1") ||
           Get(key, QStringLiteral("True")) == QLatin1String("True");
}

// A stored "True" reads as false here, so keys read this way need the "1" and "0" that SaveBool
// writes.
bool GetBoolOnlyOne(const QString& key, const QString& defaultValue) {
    return Get(key, defaultValue) == QLatin1String("1");
}

namespace {
// Reads a key through a conversion; a missing key or a text the conversion
// refuses reads as the default.
template <class T, class Convert>
T readConverted(const QString& key, T defaultValue, Convert convert) {
    const QString text = Get(key, QString());
    // Empty text stands for a missing key, so a stored empty value gives the default too, unlike
    // in Get.
    if (text.isEmpty()) return defaultValue;
    try {
        return convert(text);
    } catch (const OrvError&) {
        // Other exception types pass through to the caller.
        return defaultValue;
    }
}
} // namespace

qint32 GetLong(const QString& key, qint32 defaultValue) {
    return readConverted(key, defaultValue, [](const QString& t) { return Conv::CLng(t); });
}

bool GetBoolText(const QString& key, bool defaultValue) {
    return readConverted(key, defaultValue, [](const QString& t) { return Conv::CBool(t); });
}

void SaveBoolText(const QString& key, bool value) { Save(key, Conv::CStr(value)); }

float GetSingle(const QString& key, float defaultValue) {
    return readConverted(key, defaultValue, [](const QString& t) { return Conv::CSng(t); });
}

void SaveSingle(const QString& key, float value) { Save(key, Conv::CStrSingle(value)); }
void SaveLong(const QString& key, qint32 value) { Save(key, Conv::CStr(static_cast<qint64>(value))); }

// ---------------------------------------------------------------- keys of the start-up and main window
float GetMainLeft() { return GetSingle(QStringLiteral("MainLeft"), 100); }
float GetMainTop() { return GetSingle(QStringLiteral("MainTop"), 100); }
float GetMainWidth() { return GetSingle(QStringLiteral("MainWidth"), DefaultMainWidth); }
float GetMainHeight() { return GetSingle(QStringLiteral("MainHeight"), 10100); }
float GetSpLft() { return GetSingle(QStringLiteral("SpLft"), 2310); }
qint32 GetSpliter2() { return GetLong(QStringLiteral("Spliter2"), 3750); }
bool GetInLineBroswer() { return GetBoolTwoDefault(QStringLiteral("InLineBroswer")); }
bool GetHelpTips() { return GetBoolTwoDefault(QStringLiteral("HelpTips")); }
bool GetHelpTipsDoc() { return GetBoolText(QStringLiteral("HelpTipsDoc"), false); }
void SaveHelpTipsDoc(bool value) { SaveBoolText(QStringLiteral("HelpTipsDoc"), value); }
bool GetPreviewMenu() { return GetBoolTwoDefault(QStringLiteral("PreviewMenu")); }
bool GetPreviewStyle() { return GetBoolTwoDefault(QStringLiteral("PreviewStyle")); }
bool GetMenuPreviewFront() { return GetBoolOnlyOne(QStringLiteral("MenuPreviewFront"), QStringLiteral("0")); }

quint8 GetButtonText() {
    const qint32 v = GetLong(QStringLiteral("ButtonText"), 1);
    // Checked before narrowing: a stored 256 would otherwise wrap to 0, and here gives 1, as -1
    // does.
    return v >= 0 && v <= 255 ? static_cast<quint8>(v) : 1;
}

bool GetUseSampleItems() { return GetBoolTwoDefault(QStringLiteral("Use Sample Items")); }
qint32 GetBGColor() { return GetLong(QStringLiteral("BGColor"), 16777215); }
qint32 GetAutoRefresh() { return GetLong(QStringLiteral("AutoRefresh"), 1); }
QString GetCurrentEncode() { return Get(QStringLiteral("CurrentEncode"), QStringLiteral("_autodetect_all")); }
QString GetAuthorName() { return Get(QStringLiteral("AuthorName")); }
QString GetAuthorURL() { return Get(QStringLiteral("AuthorURL")); }
QString GetAuthorDescr() { return Get(QStringLiteral("AuthorDescr")); }
QString GetAuthorNotes() { return Get(QStringLiteral("AuthorNotes")); }
qint32 GetRTLSupport() { return GetLong(QStringLiteral("RTLSupport"), 0); }
bool GetCustomViewOpen() { return GetBoolOnlyOne(QStringLiteral("CustomViewOpen"), QStringLiteral("0")); }
bool GetShowTipsAtStartup() { return GetBoolTwoDefault(QStringLiteral("Show Tips at Startup")); }
// True until something other than "1" is stored.
bool GetFirstOpen() { return GetBoolOnlyOne(QStringLiteral("FirstOpen"), QStringLiteral("1")); }
// For n = 1 the keys are "mru1fp" for the folder and "mru1fn" for the file name.
QString GetMruFolder(int n) { return Get(QStringLiteral("mru%1fp").arg(n)); }
QString GetMruFileName(int n) { return Get(QStringLiteral("mru%1fn").arg(n)); }

} // namespace Settings
