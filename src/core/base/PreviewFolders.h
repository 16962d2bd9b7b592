#pragma once
// The folder the previews write their pages in: the Menu Preview's
// ("preview/", with the right-click pages "rrp.html" and "mrp.html" beside
// it), the style preview's and the Theme Gallery's ("Theme Gallery/") and
// the site map's ("sitemap styles/preview.html"), and the tellings of what
// could not be written there.  A preview the browser engine loads from a
// folder it could not write would show the engine's error page, without a
// word of why.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace PreviewFolders {

// The data folder, where it and its folders the previews write in are this
// user's own and open to this user's writes (those missing are made);
// otherwise a folder of this user's own under /var/tmp
// ("orvanta-preview-<user ID>-...", base/OwnFolder.h), laid out alike, and
// where another user's folder (or something else) took one of those names,
// the user is told once in a run.  Empty where no folder can be had, the
// user told why.
QString Choose();

// What one preview writes: each failure is kept, and Tell shows them in one
// message, each failure once in a run (a preview is written again at every
// edit).
class Writes {
public:
    // Writes a preview file (FileHandling::WriteScratchFile); false when it
    // could not.
    bool File(const QString& path, const QByteArray& bytes);
    void Failed(const QString& failure);
    // Keeps those of a menu build's failures that name a file in `folder`
    // (its other failures are no write's).
    void Failed(const QStringList& failures, const QString& folder);
    bool Ok() const { return failures_.isEmpty(); }
    // Tells the user of the failures not yet told.
    void Tell();

private:
    QStringList failures_;
};

} // namespace PreviewFolders
