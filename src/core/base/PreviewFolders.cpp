#include "base/PreviewFolders.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace PreviewFolders {

namespace {

// The folders in the preview folder that previews write in.
constexpr const char* Folders[] = {"preview", "preview/orvdata", "Theme Gallery", "Theme Gallery/orvdata",
                                   "sitemap styles"};

QString quoted(const QString& path) { return u'"' + path + u'"'; }

// What the user was told in this run.
QSet<QString>& told() {
    thread_local QSet<QString> texts;
    return texts;
}

// Tells `text` once in a run.
void tellOnce(const QString& text, const QString& title, int style) {
    if (told().contains(text)) return;
    told().insert(text);
    APIsConstants::ShowMessageBox(text, APIsConstants::vbOKOnly | style, title);
}

// Whether the open folder `fd` takes this user's new files.
bool writable(int fd) {
    struct stat st {};
    // The owner's bits suffice, since the folders asked about were opened through OwnFolder, which
    // has checked the owner; write lets names be made, execute lets them be reached.
    return ::fstat(fd, &st) == 0 && (st.st_mode & S_IWUSR) && (st.st_mode & S_IXUSR);
}

// Whether `root` and the preview's folders in it (made where missing) are
// this user's own and take this user's files.  `taken`: the first of them
// that another user's folder or something else holds; `why`: what failed.
bool usable(const QString& root, QString& taken, QString& why) {
    const int top = OwnFolder::Open(QFile::encodeName(root), false);
    if (top < 0) {
        if (errno == EPERM) taken = root;
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    bool ok = writable(top);
    if (!ok) why = QString::fromLocal8Bit(std::strerror(EACCES));
    for (const char* folder : Folders) {
        if (!ok) break;
        // A copy of the descriptor, because the walk closes each level it leaves while `top` must
        // serve the next folder too.
        int dir = ::dup(top);
        QString path = root;
        for (const QByteArray& name : QByteArray(folder).split('/')) {
            path += u'/' + QLatin1String(name);
            int next = OwnFolder::OpenAt(dir, name.constData(), false);
            // EEXIST means someone made the folder since the first try; the second OpenAt then
            // judges whose it is.
            if (next < 0 && errno == ENOENT && (::mkdirat(dir, name.constData(), 0777) == 0 || errno == EEXIST))
                next = OwnFolder::OpenAt(dir, name.constData(), false);
            // Taken before close, which may set errno itself.
            const int error = next < 0 ? errno : writable(next) ? 0 : EACCES;
            ::close(dir);
            dir = next;
            if (error == 0) continue;
            if (error == EPERM) taken = path;
            why = QString::fromLocal8Bit(std::strerror(error));
            ok = false;
            break;
        }
        // After a failed open `dir` is -1 here; after a refusal by writable() it is still an open
        // descriptor.
        if (dir >= 0) ::close(dir);
    }
    ::close(top);
    return ok;
}

} // namespace

QString Choose() {
    const QString data = Constants::UserDataFolder();
    QDir().mkpath(data);
    QString taken, why;
    if (usable(data, taken, why)) return data;
    // Kept apart because the second check below may write over `taken`.
    const QString inData = taken;
    const QString elsewhere = OwnFolder::Fallback(QStringLiteral("preview"), true);
    QString whyElsewhere = QString::fromLocal8Bit(std::strerror(errno));
    if (!elsewhere.isEmpty() && usable(elsewhere, taken, whyElsewhere)) {
        // A data folder that merely refuses writes is left for the other one without a message.
        if (!inData.isEmpty())
            tellOnce(QStringLiteral("%1 is not a folder of your own (another user made it, or something else stands "
                                    "under its name): the previews are written in %2.")
                         .arg(quoted(inData), quoted(elsewhere)),
                     QStringLiteral("Previews written elsewhere"), APIsConstants::vbInformation);
        return elsewhere;
    }
    tellOnce(QStringLiteral("The previews cannot be written: no folder of your own can be had for them (%1: %2; %3: %4).")
                 .arg(quoted(inData.isEmpty() ? data : inData), why,
                      quoted(elsewhere.isEmpty() ? QStringLiteral("/var/tmp") : elsewhere), whyElsewhere),
             QStringLiteral("Preview not written"), APIsConstants::vbExclamation);
    return {};
}

bool Writes::File(const QString& path, const QByteArray& bytes) {
    QString error;
    if (FileHandling::WriteScratchFile(path, bytes, &error)) return true;
    Failed(path + QStringLiteral(": ") + error);
    return false;
}

void Writes::Failed(const QString& failure) { failures_ << failure; }

// The added slash keeps siblings out: for /a/preview, a failure starting with /a/preview/x.html is
// kept and one starting with /a/preview2/x.html is not.
void Writes::Failed(const QStringList& failures, const QString& folder) {
    for (const QString& failure : failures)
        if (failure.startsWith(folder + u'/')) failures_ << failure;
}

void Writes::Tell() {
    QStringList untold;
    for (const QString& failure : std::as_const(failures_))
        if (!told().contains(failure) && !untold.contains(failure)) untold << failure;
    // Cleared even when nothing is left to tell, so Ok() holds again after this call and has to be
    // asked before it.
    failures_.clear();
    if (untold.isEmpty()) return;
    for (const QString& failure : untold) told().insert(failure);
    APIsConstants::ShowMessageBox(QStringLiteral("The preview could not be written:\r\n") + untold.join(QStringLiteral("\r\n")),
                                  APIsConstants::vbOKOnly | APIsConstants::vbExclamation, QStringLiteral("Preview not written"));
}

} // namespace PreviewFolders
