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
void SaveBoolText(const QString& key, bool value);
// Single-precision number (window measures); a missing key or a text that is
// not a number reads as the default.
float GetSingle(const QString& key, float defaultValue);
// Written in the shortest text that reads back as the same single.
void SaveSingle(const QString& key, float value);
void SaveLong(const QString& key, qint32 value);

// ---------------------------------------------------------------- keys of the start-up and main window
// Each reader applies the key's default and reading rule; a stored value that
// does not convert to the expected number reads as the key's default.
// Measures are twips.
inline constexpr float DefaultMainWidth = 13500;  // 900 pixels at 15 twips per pixel
float GetMainLeft();          // "MainLeft", 100
float GetMainTop();           // "MainTop", 100
float GetMainWidth();         // "MainWidth", DefaultMainWidth
float GetMainHeight();        // "MainHeight", 10100
float GetSpLft();             // "SpLft", 2310
qint32 GetSpliter2();         // "Spliter2" as a whole number, 3750
bool GetInLineBroswer();      // two-default rule
bool GetHelpTips();           // two-default rule
bool GetHelpTipsDoc();        // "True"/"False", missing: false
void SaveHelpTipsDoc(bool value);  // the one Boolean key written as its own text
bool GetPreviewMenu();        // two-default rule
bool GetPreviewStyle();       // two-default rule
bool GetMenuPreviewFront();   // only "1"; missing: "0"
quint8 GetButtonText();       // "ButtonText", 1
bool GetUseSampleItems();     // "Use Sample Items", two-default rule
qint32 GetBGColor();          // 16777215 (white)
qint32 GetAutoRefresh();      // 1
QString GetCurrentEncode();   // "_autodetect_all"
QString GetAuthorName();      // ""
QString GetAuthorURL();       // ""
QString GetAuthorDescr();     // ""
QString GetAuthorNotes();     // ""
qint32 GetRTLSupport();       // 0
bool GetCustomViewOpen();     // only "1"; missing: "0"
bool GetShowTipsAtStartup();  // "Show Tips at Startup", two-default rule
bool GetFirstOpen();          // only "1"; missing: "1"
// Recent projects 1 (newest) to 4: "mru<n>fp" folder and "mru<n>fn" file name.
QString GetMruFolder(int n);
QString GetMruFileName(int n);

} // namespace Settings
