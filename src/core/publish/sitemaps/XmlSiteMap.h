#pragma once
// The XML site maps of the web site the menu serves: "sitemap.xml" in the
// Google Sitemap 0.84 schema or "ror.xml" in the ROR 0.1 vocabulary, written
// into the site root folder.  No window: the site-map settings window hands
// in the base URL, the folders and the items in its tree's order.
//
// Only items with a link give entries.  A relative link is relative to the
// compiled menu's folder ("x", "./x"), or to the site root ("/x"); its page
// address is the base URL followed by that path, and its file (for the date
// "<automatic>") lies at the same place below the site root.  An absolute
// link counts only when it lies under the base URL.
#include <QByteArray>
#include <QList>
#include <QString>

namespace XmlSiteMap {

inline constexpr const char* GoogleNamespace = "http://www.google.com/schemas/sitemap/0.84";
inline constexpr const char* RorNamespace = "http://rorweb.com/0.1/";
inline constexpr const char* RdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// ---------------------------------------------------------------- settings texts
// An item's site-map settings: date, change frequency and priority joined by ", ".
inline constexpr const char* DefaultSettings = "<default>, <default>, <default>";
inline constexpr const char* DefaultValue = "<default>";
inline constexpr const char* AutomaticDate = "<automatic>";
struct SitemapSettings {
    QString Date, Freq, Prio;
};
// Splits the text; a text that is not three parts becomes DefaultSettings
// (in the caller's variable too) and is split again.
SitemapSettings ParseSitemapSettings(QString& text);
QString JoinSitemapSettings(const QString& date, const QString& freq, const QString& prio);
// The change frequencies and priorities the window offers, "<default>" first.
QList<QString> Frequencies();
QList<QString> Priorities();

// ---------------------------------------------------------------- base URL
// True when the text begins with "http://" or "https://" in any letter case.
bool HasWebScheme(const QString& text);
// The base URL of a typed text: trimmed, "http://" put in front of a text
// without a web scheme, one closing "/" removed.  The empty text when nothing
// but a scheme (or nothing) was typed.
QString NormaliseBaseURL(const QString& typed);

// ---------------------------------------------------------------- the file
struct Site {
    QString BaseURL;        // normalised
    QString SiteRoot;       // local folder
    QString MenuSubfolder;  // the compiled menu's folder below SiteRoot; empty: the root
    bool ROR = false;
};
struct Item {
    QString Settings;  // date, frequency, priority
    QString URL;       // the item's link; "n": none
};
// "ror.xml" or "sitemap.xml".
QString FileNameOf(bool ror);
// The ROR update period of a change frequency; empty for none.
QString UpdatePeriodOf(const QString& freq);
// The address an item's link gives in the site map, and the local file whose
// date "<automatic>" reads; empty when there is none.
QString PageAddress(const Site& site, const QString& link);
QString PageFile(const Site& site, const QString& link);
// The whole file: UTF-8 without a byte-order mark, one tag a line (CR LF).
QByteArray Generate(const Site& site, const QList<Item>& items);
// Writes the bytes through a temporary file that replaces `path` only when
// complete.  The empty text on success, else what went wrong.
QString SaveFile(const QString& path, const QByteArray& bytes);

} // namespace XmlSiteMap
