#pragma once
#include <sys/types.h>
// Folders of this user's own, for the files the program keeps for itself
// (the records of its writes, the previews' pages): a folder is trusted only
// where it is reached through no symbolic link and owned by this user, and
// where the data folder cannot hold one, a folder of this user's under
// /var/tmp stands in for it, with a name no one can take first.
#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

namespace OwnFolder {

// Opens the folder `name` in the folder `dir` (AT_FDCWD: `name` is a path)
// where it is this user's own: reached through no symbolic link, owned by
// this user; `closed`: open to no one else (bits this user gave it beyond
// that are taken back).  -1 otherwise, errno EPERM where something else
// (another user's folder, a link, a file) stands under its name.
int OpenAt(int dir, const char* name, bool closed = true);
inline int Open(const QByteArray& folder, bool closed = true) { return OpenAt(AT_FDCWD, folder.constData(), closed); }

// A mark of the data folder (the first bytes of its path's digest, in hex)
// that names the folders standing in for it, worked out once for each data
// folder: every write asks for it.
QString DataFolderMark();

// The folder of this user's under /var/tmp that stands in for the data
// folder's `kind` folder: "orvanta-<kind>-<user ID>-<data folder's mark>-..."
// (closed to others), found again by later runs by its beginning and its
// owner.  Empty where there is none (and, with `make`, none can be made).
QString Fallback(const QString& kind, bool make);
// The same for `user`, where the caller knows it is this process's user.
QString Fallback(const QString& kind, bool make, uid_t user);

// The identity and dates of change of the folder `st` describes, as text, so
// that a later look tells whether a name in it may have come or gone since;
// empty where its dates are too recent to tell apart from the next change's
// (a file system dates a change by its clock's tick).
QByteArray ChangeStamp(const struct stat& st);

} // namespace OwnFolder
