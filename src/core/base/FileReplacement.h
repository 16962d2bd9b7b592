#pragma once
// Replacing a file the user keeps (a project, a compiled menu, a library
// file, a site map, a linked web page) with new content, so that it stays
// the user's file and is never lost on the way.
//
// The file keeps what the system holds beside its bytes: its owner and
// group, its permission bits (set-group-ID and sticky included), its access
// control list and its other extended attributes, and every name it has (a
// file with hard links stays one file).  Two roads lead there:
//
// - By renaming (the usual one, and the cheaper): the new content is written
//   into a new file beside the old one, under a hidden name (".<name>.XXXXXX")
//   and open to its owner only, which is given the old one's owner, group
//   and attributes, flushed to the disk and renamed over it; only then does
//   it get the old one's permission bits for its group and others (its
//   access list's entries with them), unless the caller says that they may
//   read it beside (Options::OpenBeside).  A program stopped at any moment
//   leaves the old file or the new one, whole.
// - In place, where the file beside cannot be made the same (its owner or
//   group cannot be given by this user, an attribute cannot be copied, or
//   the file has more than one name): the old content is first copied into
//   the user's recovery folder (base/WriteRecovery.h), never beside the
//   file, and flushed to the disk; then the file itself is written, cut to
//   its new length and flushed, and only then is the copy removed.  A
//   failure on the way writes the old content back; where even that fails,
//   the copy stays and the error names it.
//
// Each write keeps a record in the recovery folder while it works.  A
// program stopped on the way leaves it, and the next write of the file (or
// a linking in its folder, see Mend) finds it: a file left half written gets
// its old content back, a file changed by someone since is left as it is
// with its old content kept and named, and the file beside goes; the user
// is told which.
// A symbolic link in place of the file (or of a folder on its way) is
// followed, the file it leads to replaced as an editor would, only where that
// gives the link's maker nothing they had not: the link is this user's (or
// root's), or its maker owns the file it leads to.  Any other is refused and
// named, whoever owns the folder it stands in.  What a later run mends it knows by what
// the record holds (the file's device and inode), never by its name alone.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace FileReplacement {

// Writes a piece of the new content; false once a write failed.
using Put = std::function<bool(QByteArrayView piece)>;
// Gives the whole new content to `put`, from its start, each time it is
// called.  False when it could not: with the reason in `why`, or with `why`
// left empty when `put` failed.
using Content = std::function<bool(const Put& put, QString& why)>;

struct Options {
    // The permission bits the file gets; unset, those of the file it
    // replaces (a file new to its folder gets the usual ones).
    std::optional<unsigned> Mode;
    // Whether anyone who may read the file may read its whole new content
    // under the hidden name beside it, for the instant before the rename:
    // true for a file a web server sends as it stands or not at all (a
    // menu, a library file, a project, a theme, a site map, a plain HTML
    // page).  The file beside then has its permission bits before it is
    // renamed, so that nothing is left to give it afterwards, and its write
    // waits for no record on the disk: only the file's own flush.  Where the
    // file system can, it has no name at all until it is whole and flushed:
    // a stop before that leaves nothing, and its record (written out with
    // that flush, so that a power cut that keeps the name keeps it too)
    // serves only the instant between its name and the rename.  False (a
    // server page, whose code a web server would send as text under another
    // name): it is open to its owner only until renamed, its record on the
    // disk before the rename.  A file with an execute bit, which a server
    // may run, is so whatever this says.
    bool OpenBeside = false;
    // Called once nothing of the old file can be lost any more (the new file
    // is whole beside it, or the copy of its old content is on the disk),
    // right before the file itself is touched; `besideHandle` is the open
    // file beside it: the new content when the file is replaced by renaming,
    // the copy of the old (in the recovery folder) when it is written in place.  It may throw to leave
    // the file as it is; the file beside it then goes.
    std::function<void(int besideHandle)> BeforeReplace;
    // Called with the file replaced, opened (following no link) before
    // anything is written; each later step works on that file alone.  It may
    // throw to leave the file as it is.  Not called where there is none.
    std::function<void(int fileHandle)> Opened;
    // Where the texts that tell the user what an earlier, stopped write of
    // the file left (and how it was mended) go; unset, they are shown in one
    // message.
    QStringList* Notices = nullptr;
    // The file as the caller reached it (Reached) after it mended the
    // file's folder in this run, for a caller that checks with `Opened` that
    // the file opened is the one it read: the write does not mend again, and
    // it is refused where the name now reaches another file or none.  Empty:
    // the write mends on its own.
    QString ReachedFile;
    // The handle of ReachedFile's folder (Folder), opened when the file was
    // read: the write goes into that folder, whatever its path stands for
    // by now, and its links are not walked again.  -1: the write walks them
    // and opens the folder itself.
    int ReachedFolder = -1;
    // The file's absolute path, where the caller mended it (MendBeforeWriting)
    // right before this write: the write does not mend it again.
    QString Mended;
    // The file's absolute path as WithNoLink gave it, with no symbolic link on
    // its way, and the handle of the folder it opened, where the caller walked
    // the path so right before this write: the write takes both as they are
    // (a file the caller reached as it read it is ReachedFile).  -1: the write
    // walks the path itself.
    QString NoLinkFile;
    int NoLinkFolder = -1;
};

// A folder opened once and known by its handle from then on: what is made,
// renamed or written through it lands in that folder, even where a folder
// on its path is moved or swapped for a symbolic link meanwhile.
class Folder {
public:
    Folder() = default;
    // Opens `reachedFolder`, an absolute path with no symbolic link on it (as
    // Reached gives), following no link: where one stands on its way now, it
    // stays closed (errno ELOOP), as it does on any other failure (errno set).
    explicit Folder(const QString& reachedFolder);
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();
    bool IsOpen() const { return fd_ >= 0; }
    int Handle() const { return fd_; }

private:
    int fd_ = -1;
};

// The absolute path of `path` where no symbolic link stands on its way (the
// usual case), with its folder opened in `folder`, following none; empty
// where one may (the links' rule then decides), or it cannot be told.
QString WithNoLink(const QString& path, Folder& folder);

// False, with the reason in `error`, when the file could not be replaced:
// it then holds its old content (or the error names the copy that does).
bool Replace(const QString& path, const Content& content, QString* error = nullptr, const Options& options = {});
bool Replace(const QString& path, QByteArrayView bytes, QString* error = nullptr, const Options& options = {});

// The moments of a replacement at which a test may stop the program or make
// the write fail.
enum class Step {
    Begun,        // by renaming: the file beside is made, its content not yet written
    Ready,        // the new file is whole beside the old one, or (in place) the copy of the old content is on the disk
    HalfWritten,  // in place: the first half of the new content (in whole blocks) is written over the old
    Written,      // in place: all of it is written, the file not yet cut to its new length
    Cut,          // in place: cut to its length, not yet flushed to the disk
    OnDisk,       // in place: the new content is on the disk, the copy of the old not yet removed
    Renamed,      // renamed over the old file, open to its owner only: the bits of its group and others not yet given
                  // (only a stop counts here: the file is replaced by then)
};
// The file a write of `path` reaches through the symbolic links on its way;
// empty, with why in `refusal`, when one of them may not be followed (see
// above) or none can be.
QString Reached(const QString& path, QString* refusal);

// For tests: called with the file's path at each step; false makes the
// replacement fail there, as a failed write would.
using StepHook = std::function<bool(Step step, const QString& path)>;
void SetStepHook(StepHook hook);

// Mends what writes of the file stopped on the way left before it is
// written, telling the user (in `notices` where given, else in one message).
// Replace does so first; a writer that may leave the file as it is (its
// content already the new one) calls it before it compares.
void MendBeforeWriting(const QString& path, QStringList* notices = nullptr);
// The same for a file known to be one (not a folder): its folder alone is looked up.
void MendFileBeforeWriting(const QString& file, QStringList* notices = nullptr, int folder = -1);

// Mends what writes stopped on the way left for one file, or for every file
// in one folder, from the records of this user's writes alone (no file of the
// folder is looked at by its name's pattern).  One text per file for the user.
// `othersWriting` as for WriteRecovery::Mend.
QStringList Mend(const QString& fileOrFolder, bool* othersWriting = nullptr);

} // namespace FileReplacement
