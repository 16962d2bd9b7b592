#pragma once
// The per-user settings store: texts under an application name and a section.
// Every value is text; readers convert.  The store lives in an INI file in the
// user's configuration folder; tests point it at a file of their own.
#include <QString>
#include <QtGlobal>

namespace Settings {

// Uses this file for the store from now on (tests); empty restores the default.
void SetSettingsFile(const QString& path);
QString SettingsFile();

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

// The program's own section ("OrvantaPRO4", "Settings2").
QString Get(const QString& key, const QString& defaultValue = QString());
void Save(const QString& key, const QString& value);
// A Boolean written as "1" or "0".
void SaveBool(const QString& key, bool value);

// Boolean read with the two-default rule: true when the text is "1" or "True";
// a missing key is therefore true, any other text false.
bool GetBoolTwoDefault(const QString& key);
// Boolean for which only "1" counts; a missing key reads as defaultValue.
bool GetBoolOnlyOne(const QString& key, const QString& defaultValue = QStringLiteral("0"));
// Whole number (halves to even); a missing key, or a text that is not a number
// or does not fit, reads as the default.
qint32 GetLong(const QString& key, qint32 defaultValue);
// Boolean stored as its own text ("True"/"False"); other texts read as the default.
bool GetBoolText(const QString& key, bool defaultValue);

} // namespace Settings
