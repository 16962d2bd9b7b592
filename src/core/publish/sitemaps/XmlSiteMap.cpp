/*
 * Turns the menu's items into a sitemap.xml or ror.xml document. Generate builds a pugi tree: for
 * each item with a link it works out the page address, skips addresses outside the site or already
 * written, splits the settings text and appends an entry. For an automatic date it asks PageFile
 * for the local file and reads its modification day. Addresses and files both come from sitePath,
 * so they name the same place below the base URL and below the site root. Generate returns the
 * bytes and SaveFile is a separate step; the base URL is expected in the form NormaliseBaseURL
 * gives.
 */
#include "publish/sitemaps/XmlSiteMap.h"

#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/TagLines.h"
#include "compiler/CompileSettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <pugixml.hpp>

namespace XmlSiteMap {

namespace {

const QString Http = QStringLiteral("http://");
const QString Https = QStringLiteral("https://");

// True when `address` is `base` or lies below it: what follows the base
// starts a path, a query or a fragment ("http://a.com" does not hold
// "http://a.com.evil.org/").
bool lies(const QString& base, const QString& address) {
    // The comparison minds letter case. A base that ends in "/" needs no further look, as the
    // boundary is already part of it.
    if (!address.startsWith(base)) return false;
    if (address.size() == base.size() || base.endsWith(u'/')) return true;
    return QStringLiteral("/?#").contains(address.at(base.size()));
}

// The menu's folder below the site root, without a separator at either end.
QString menuFolder(const Site& site) {
    // "/menus/" becomes "menus", and "/" becomes the empty text, which sitePath takes as the site
    // root.
    QString folder = ToLocalSeparators(site.MenuSubfolder);
    while (folder.startsWith(u'/')) folder.remove(0, 1);
    while (folder.endsWith(u'/')) folder.chop(1);
    return folder;
}

// The link's path below the site root: a site-rooted link as it is, any
// other relative link below the menu's folder.
QString sitePath(const QString& folder, const QString& link) {
    // The leading slash goes because the callers put their own separator in front of the result.
    if (link.startsWith(u'/')) return link.mid(1);
    return folder.isEmpty() ? link : folder + u'/' + link;
}

// PageAddress with what is the same for every link of the site worked out once.
QString pageAddress(const Site& site, const QString& canonicalBase, const QString& folder, const QString& link) {
    if (link.contains(QLatin1String("://")))
        return lies(site.BaseURL, link) ? CanonicalizeURL(link, URL_ESCAPE_UNSAFE) : QString();
    const QString address = CanonicalizeURL(site.BaseURL + u'/' + sitePath(folder, link), URL_ESCAPE_UNSAFE);
    // A link that climbs out of the base URL's folder is not part of the site.
    return lies(canonicalBase, address) ? address : QString();
}

// An empty value adds no element, so callers leave out an optional field by passing the empty
// text. pugi copies the string, so the temporary UTF-8 bytes need to live only for this call.
void text(pugi::xml_node parent, const char* name, const QString& value) {
    if (!value.isEmpty()) parent.append_child(name).text().set(value.toUtf8().constData());
}

pugi::xml_node WriteSitemapUrl(pugi::xml_node root, const char* name, const QString& address, const QString& date,
                               const QString& freq, const QString& prio) {
    pugi::xml_node entry = root.append_child(name);
    text(entry, "loc", address);
    text(entry, "lastmod", date);
    text(entry, "changefreq", freq);
    text(entry, "priority", prio);
    return entry;
}

pugi::xml_node WriteRORResource(pugi::xml_node root, const char* name, const QString& address, const QString& date,
                                const QString& period) {
    pugi::xml_node entry = root.append_child(name);
    text(entry, "url", address);
    text(entry, "updated", date);
    text(entry, "updatePeriod", period);
    // Ties the entry to the resource that Generate declares with rdf:about "sitemap", so the two
    // texts must stay equal.
    entry.append_child("resourceOf").append_attribute("rdf:resource").set_value("sitemap");
    return entry;
}

QString withoutDefault(const QString& value) { return value == QLatin1String(DefaultValue) ? QString() : value; }

} // namespace

SitemapSettings ParseSitemapSettings(QString& text) {
    QStringList parts = text.split(QStringLiteral(", "));
    // DefaultSettings holds exactly two separators, so after the fallback the three parts read
    // below exist.
    if (parts.size() != 3) {
        text = QLatin1String(DefaultSettings);
        parts = text.split(QStringLiteral(", "));
    }
    return {parts[0], parts[1], parts[2]};
}

// The reverse of ParseSitemapSettings as long as no part holds ", " itself; such a text would
// split into more than three parts and be read back as the defaults.
QString JoinSitemapSettings(const QString& date, const QString& freq, const QString& prio) {
    return date + QStringLiteral(", ") + freq + QStringLiteral(", ") + prio;
}

QList<QString> Frequencies() {
    return {QLatin1String(DefaultValue), QStringLiteral("always"), QStringLiteral("hourly"),
            QStringLiteral("daily"),     QStringLiteral("weekly"), QStringLiteral("monthly"),
            QStringLiteral("yearly"),    QStringLiteral("never")};
}

QList<QString> Priorities() {
    QList<QString> out{QLatin1String(DefaultValue)};
    // Whole-number arithmetic gives the exact texts: 1 becomes "0.1", 9 becomes "0.9" and 10
    // becomes "1.0".
    for (int i = 1; i <= 10; ++i) out << QStringLiteral("%1.%2").arg(i / 10).arg(i % 10);
    return out;
}

bool HasWebScheme(const QString& text) {
    return text.startsWith(Http, Qt::CaseInsensitive) || text.startsWith(Https, Qt::CaseInsensitive);
}

QString NormaliseBaseURL(const QString& typed) {
    QString url = typed.trimmed();
    if (url.isEmpty() || url.compare(Http, Qt::CaseInsensitive) == 0 || url.compare(Https, Qt::CaseInsensitive) == 0)
        return QString();
    if (!HasWebScheme(url)) url.prepend(Http);
    // pageAddress joins base and path with a "/" of its own.
    if (url.endsWith(u'/')) url.chop(1);
    return url;
}

QString FileNameOf(bool ror) { return ror ? QStringLiteral("ror.xml") : QStringLiteral("sitemap.xml"); }

QString UpdatePeriodOf(const QString& freq) {
    // "never" and "<default>" have no row, so they give the empty text and the entry gets no
    // updatePeriod.
    static const char* const table[][2] = {{"always", "second"}, {"hourly", "hour"}, {"daily", "day"},
                                           {"weekly", "week"},   {"monthly", "month"}, {"yearly", "year"}};
    for (const auto& row : table)
        if (freq == QLatin1String(row[0])) return QLatin1String(row[1]);
    return QString();
}

QString PageAddress(const Site& site, const QString& link) {
    // Works out the base and folder anew for a single link; Generate computes them once and calls
    // the inner function directly.
    return pageAddress(site, CanonicalizeURL(site.BaseURL, URL_ESCAPE_UNSAFE), menuFolder(site), link);
}

QString PageFile(const Site& site, const QString& link) {
    if (link.contains(QLatin1String("://")) || site.SiteRoot.isEmpty()) return QString();
    const QString root = CompileSettings::Normalise(ToLocalSeparators(site.SiteRoot));
    QString file = CanonicalizeURL(QStringLiteral("file://") + AddBackslash(root) + sitePath(menuFolder(site), link), URL_UNESCAPE);
    file.remove(0, QStringLiteral("file://").size());
    // Only the site's own files: a link such as "../../x" reads no date elsewhere.
    if (!CompileSettings::IsInsideFolder(file, root) || !FileExists(file)) return QString();
    return file;
}

QByteArray Generate(const Site& site, const QList<Item>& items) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root;
    if (site.ROR) {
        doc.append_child(pugi::node_comment)
            .set_value("This ROR file describes the resources of this website (sitemap, products, etc). For more "
                       "info about ROR visit http://www.rorweb.com/");
        root = doc.append_child("rdf:RDF");
        root.append_attribute("xmlns").set_value(RorNamespace);
        root.append_attribute("xmlns:rdf").set_value(RdfNamespace);
        root.append_child(pugi::node_comment).set_value("******** Main Info ********");
        pugi::xml_node main = root.append_child("Resource");
        main.append_attribute("rdf:about").set_value("main");
        text(main, "type", QStringLiteral("Main"));
        text(main, "url", site.BaseURL);
        root.append_child(pugi::node_comment).set_value("******** Sitemap Info ********");
        pugi::xml_node map = root.append_child("Resource");
        map.append_attribute("rdf:about").set_value("sitemap");
        text(map, "type", QStringLiteral("SiteMap"));
        text(map, "title", QStringLiteral("SiteMap"));
        map.append_child("resourceOf").append_attribute("rdf:resource").set_value("main");
    } else {
        root = doc.append_child("urlset");
        root.append_attribute("xmlns").set_value(GoogleNamespace);
    }

    // Each address once; looked up in a hash, so a site of many pages is written in linear time.
    QSet<QString> written;
    written.reserve(items.size());
    const QString canonicalBase = CanonicalizeURL(site.BaseURL, URL_ESCAPE_UNSAFE);
    const QString folder = menuFolder(site);
    // Most items share their settings text: it is split when it changes.
    QString settingsText;
    SitemapSettings s;
    // settingsText starts empty, so without this flag a first item with empty settings would look
    // already split and use the blank fields of s.
    bool split = false;
    for (const Item& item : items) {
        if (item.URL == QLatin1String("n")) continue;
        QString link = item.URL;
        if (link.startsWith(QLatin1String("./"))) link.remove(0, 2);
        const QString address = pageAddress(site, canonicalBase, folder, link);
        // The first item with an address decides its date, frequency and priority; later items
        // with the same address are passed over.
        if (address.isEmpty() || written.contains(address)) continue;
        if (!split || item.Settings != settingsText) {
            settingsText = item.Settings;
            // A copy, because ParseSitemapSettings overwrites a malformed text. settingsText keeps
            // the item's own text, so the next item with the same malformed settings is still
            // recognised as equal.
            QString settings = item.Settings;
            s = ParseSitemapSettings(settings);
            split = true;
        }
        QString date;
        // With "<automatic>" and no local file the date stays empty, as it does for "<default>",
        // and the entry has no date element. Any other text is written as it stands.
        if (s.Date == QLatin1String(AutomaticDate)) {
            const QString file = PageFile(site, link);
            if (!file.isEmpty()) date = QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
        } else if (s.Date != QLatin1String(DefaultValue)) {
            date = s.Date;
        }
        if (site.ROR)
            WriteRORResource(root, "Resource", address, date, UpdatePeriodOf(s.Freq));
        else
            WriteSitemapUrl(root, "url", address, date, withoutDefault(s.Freq), withoutDefault(s.Prio));
        written.insert(address);
    }

    TagLines out(qsizetype(written.size()) * 160 + 512);
    // The flag stops pugi from adding a default declaration; the declaration node appended at the
    // start is still written.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.Take();
}

QString SaveFile(const QString& path, const QByteArray& bytes) {
    QString error;
    return ReplaceFile(ToLocalSeparators(path), bytes, &error, FileHandling::Beside::Open) ? QString() : error;
}

} // namespace XmlSiteMap
