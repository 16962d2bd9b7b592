/*
 * Gives a web profile a fixed user agent and one named script that adds a tags function to
 * HTMLAllCollection's prototype.
 */
#include "publish/EmbeddedBrowserIdentity.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace EmbeddedBrowserIdentity {

QString UserAgent() {
    return QStringLiteral("Mozilla/5.0 (compatible; MSIE 7.0; Windows NT 6.1; Orvanta)");
}

void Apply(QWebEngineProfile* profile) {
    if (!profile) return;
    profile->setHttpUserAgent(UserAgent());
    const QString name = QStringLiteral("orvanta-document-all-tags");
    // Clearing earlier scripts of this name keeps repeated calls from stacking copies.
    for (const QWebEngineScript& s : profile->scripts()->find(name)) profile->scripts()->remove(s);
    QWebEngineScript script;
    script.setName(name);
    // Runs before the page's own scripts, and in their world, since an isolated world would hide
    // the patched prototype from them.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(
        "(function(){var c=window.HTMLAllCollection&&HTMLAllCollection.prototype;"
        "if(c&&!c.tags)c.tags=function(t){return document.getElementsByTagName(t);};})();"));
    profile->scripts()->insert(script);
}

} // namespace EmbeddedBrowserIdentity
