#include "editor/LinkLocations.h"

#include "base/Constants.h"
#include "base/FileHandling.h"
#include "editor/MenuEditor.h"
#include "editor/TreeEditor.h"
#include "editor/UndoFeature.h"
#include "model/ItemObj.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <algorithm>

namespace TreeEditor {

namespace {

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
    // An anchor or a bare query names no file: made relative, it would become one.
    if (u.isEmpty() || u == QLatin1String("n") || u.startsWith(u'#') || u.startsWith(u'?')) return false;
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
    // An edit still open in a grid belongs to the old location: it goes in
    // (and is rewritten with the rest) before the links are read.
    CommitPropertyEdits();
    const QString from = AddBackslash(ToLocalSeparators(oldLocation));
    const QString to = AddBackslash(ToLocalSeparators(newLocation)) + QStringLiteral("1.1");
    QList<QPair<QString, QString>> changes;  // key, new link
    forEachItem([&](const QString& key, ItemObj& item) {
        const QString url = item.URL.trimmed();
        if (!IsLocalLink(url) || !isRelative(url)) return;
        qsizetype cut = url.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (cut < 0) cut = url.size();
        QString target = CanonicalizeURL(from + ToLocalSeparators(url.left(cut)), URL_FILE_USE_PATHURL);
        target.remove(QStringLiteral("file://"));
        QString link = GetRelativeURL(to, target);
        if (link.startsWith(QLatin1String("./"))) link.remove(0, 2);
        link += url.mid(cut);
        if (link != item.URL) changes.append({key, link});
    });
    if (changes.isEmpty()) return;

    // One step over the items whose link changed, so that undoing an older
    // step never brings back a link written for the old location alone.
    UndoFeature::OpenStep(UndoFeature::Kind::ElementValues, QStringLiteral("Undo Update Links"));
    for (const auto& [key, link] : std::as_const(changes)) {
        UndoFeature::SaveObjectForUndo(key);
        std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key))->URL = link;
        UndoFeature::SaveObjectForRedo(key);
    }
    SetIsDirty();
    const bool currentChanged = std::any_of(changes.cbegin(), changes.cend(),
                                            [](const auto& c) { return c.first == Constants::CurrentNode; });
    // The grid shows the current item's new link at once; the others are
    // filled again when selected.
    if (currentChanged) SelectNode(Constants::CurrentNode);
}

} // namespace TreeEditor
