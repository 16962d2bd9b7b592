#include "editor/LinkLocations.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "editor/TreeEditor.h"
#include "model/ItemObj.h"

#include <QRegularExpression>

namespace TreeEditor {

namespace {

constexpr qint16 LinkRow = 2;  // the item grid's "Link" row

bool hasOtherScheme(const QString& url) {
    // Two letters at least, so that a drive ("c:") is no scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(url).hasMatch() && !url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

bool isRelative(const QString& url) {
    if (url.startsWith(u'/') || url.startsWith(u'\\') || url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return false;
    return !(url.size() > 1 && url[1] == u':');  // a drive path
}

// The items of the menu tree with their records.
template <class F>
void forEachItem(F&& f) {
    for (MenuTreeNode* node : tvTreeView().Nodes()) {
        if (!node->Key().startsWith(u'I') || !Constants::ElementColl.Contains(node->Key())) continue;
        if (auto item = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(node->Key())))
            f(node->Key(), *item);
    }
}

} // namespace

bool IsLocalLink(const QString& url) {
    const QString u = url.trimmed();
    if (u.isEmpty() || u == QLatin1String("n") || u.startsWith(u'#')) return false;
    if (u.contains(QLatin1String("://")) && !u.contains(QLatin1String("file://"), Qt::CaseInsensitive)) return false;
    return !hasOtherScheme(u);
}

void CheckIfAnyURL(bool& found) {
    found = false;
    forEachItem([&](const QString&, ItemObj& item) {
        if (IsLocalLink(item.URL)) found = true;
    });
}

void UpdateAllURLs(const QString& oldLocation, const QString& newLocation) {
    const QString from = AddBackslash(ToLocalSeparators(oldLocation));
    const QString to = AddBackslash(ToLocalSeparators(newLocation)) + QStringLiteral("1.1");
    forEachItem([&](const QString& key, ItemObj& item) {
        const QString url = item.URL.trimmed();
        if (!IsLocalLink(url) || !isRelative(url)) return;
        qsizetype cut = url.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (cut < 0) cut = url.size();
        QString target = CanonicalizeURL(from + ToLocalSeparators(url.left(cut)), URL_FILE_USE_PATHURL);
        target.remove(QStringLiteral("file://"));
        QString link = GetRelativeURL(to, target);
        if (link.startsWith(QLatin1String("./"))) link.remove(0, 2);
        item.URL = link + url.mid(cut);
        if (key == Constants::CurrentNode && item.RefObj) {
            try {
                item.PutValuesToPropertyControlNew(LinkRow);
            } catch (const OrvError&) {
                // The grid shows the link again when the item is next selected.
            }
        }
    });
}

} // namespace TreeEditor
