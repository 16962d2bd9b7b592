#pragma once
// What a replacement of a user's file (base/FileReplacement.h) keeps while
// it works, so that a program stopped on the way (killed, crashed, the power
// cut) leaves nothing broken without a word and nothing beside the file that
// a web server would send: a record in the user's own data folder
// ("Recovery-<user ID>", open to this user only, so that a data folder shared
// with another user keeps each one's apart), made before the file is touched
// (and on the disk before it, where the file is on a disk and its write needs
// it: written in place, or renamed after it was open to its owner only) and
// removed once the write is done.  It names the file and what a
// later run needs to tell how far the write got and to mend it:
//
// - written in place: the old content itself (kept in the recovery folder,
//   never beside the file), the old and new sizes and a digest of each block
//   of the new content, so that a file whose every block is the old one's
//   or the new one's at its place is told from a file someone changed since;
// - replaced by renaming: the hidden name of the new file beside the old,
//   its device and inode, and the permission bits the file gets once renamed;
// - a new file others may read whole (Landing) waits for its rename in the
//   recovery folder itself, its name holding what a later run needs: no
//   record is made for it.
//
// A later run changes only the files the record names by their device and
// inode, looked at through their folder and never followed: whatever else
// stands under a name now (a link, another file) is left as it is and named.
//
// The record is locked while its write runs: a second program mending the
// same folder leaves a write in progress alone.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>
#include <initializer_list>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace WriteRecovery {

// The recovery folder: "Recovery-<user ID>" in the user's data folder.
QString Folder();

// The recovery folder of writes of files on a memory file system, itself
// in memory: "orvanta-recovery-<user ID>-<data folder's mark>" in /dev/shm.
QString MemoryFolder();

// The size of the blocks whose digests a write in place records; the new
// content is written in whole blocks, so that each block of a file stopped
// on the way is the old one's or the new one's.
constexpr qsizetype BlockSize = 4096;
QByteArray BlockDigest(QByteArrayView block);

// What a record says: a JSON object of texts and true/false values, in the
// order they were first set.  Made as text, without a JSON document: a
// record is written up to three times a page.
class Facts {
public:
    Facts() = default;
    Facts(std::initializer_list<std::pair<const char*, QString>> texts);
    // Sets (or replaces) the value of `key`.
    Facts& Set(const char* key, const QString& text);
    Facts& Set(const char* key, bool value);
    QByteArray Json() const;

private:
    Facts& put(const char* key, QByteArray json);
    std::vector<std::pair<const char*, QByteArray>> values_;   // each value as JSON
};

// One write's record, from its start to its end.
class Record {
public:
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    // Closes it and removes it, unless Keep was called: the write is over,
    // done or undone.  (A program stopped on the way leaves it.)
    ~Record();

    // Makes a new record (empty until Write) in the recovery folder, made
    // open to this user only; false with the reason.
    // `inMemory`: for a file on a memory file system, whose record and old
    // content need not outlive the system either.
    bool Begin(QString& why, bool inMemory = false);
    bool Active() const { return fd_ >= 0; }
    // The file that keeps the old content of a write in place, opened for
    // reading and writing; -1 (errno set) when it cannot be made.
    int OldCopy();
    QString OldCopyPath() const;
    // Writes the record; `flush` puts it (and the old content) on the disk
    // before the file is touched.  False (errno set) when it could not.
    // `flushedNext`: an open file the caller flushes (fsync) right after,
    // before it touches anything the record names; where that flush also
    // makes the record last, the record is only written out to the disk
    // (also where it need not be flushed: a power cut then leaves nothing
    // beside the file that no record names).
    bool Write(const Facts& record, bool flush, int flushedNext = -1);
    // The write is done: the record and the old content go.
    void Finish();
    // The write failed and its old content could not be put back: both stay
    // for a later run.
    void Keep();
    // Tells other users, who may not look inside the folder, that this
    // write, should it be stopped, leaves something only a later run of this
    // user's mends: a file half written (written in place, which does it
    // itself) or open to its owner only.  A write that leaves at most a
    // whole file beside its own needs no mark.
    void Mark();

private:
    bool begin();

    QString folder_;
    int dir_ = -1;   // the folder, opened; its files are reached through it alone
    QString id_;
    int fd_ = -1;
    int old_ = -1;
    bool keep_ = false;
    bool marked_ = false;
    bool reused_ = false;   // taken from, and given back to, a Reuse scope
    qsizetype size_ = 0;    // of the file, as last written (a reused record's text with its spaces)
    bool named_ = false;    // its names (record, old content) are on the disk
    qsizetype flushedSize_ = -1;   // its size when it was last flushed
    qint64 disk_ = -1;   // its disk, where a flush of another file there makes it last (+1; 0: none; -1: not looked at)
};

// While one lives, the writes of its thread take the record (and the file
// of old content) that an earlier write of the scope left in the same
// recovery folder, rewritten in place rather than made and removed each
// time: a record of the same size, its blocks already on the disk, is
// flushed without a change to any name or size.  Between writes it holds
// only spaces and stays locked, so that a mend leaves it alone; it and its
// mark for other users go with the scope.  For runs of many writes
// (linking a folder of pages, the library files).
class Reuse {
public:
    Reuse();
    ~Reuse();
    Reuse(const Reuse&) = delete;
    Reuse& operator=(const Reuse&) = delete;
};

// A whole new file of a write by renaming, one that others may read under
// another name for an instant (its bits given already), is named until its
// rename over the file in this user's recovery folder on its own file
// system, never beside the file.  A write stopped in between (killed, the
// power cut) leaves nothing beside the file, and the next mend of the file or
// its folder removes it and tells.  What that mend needs of it is kept on the
// file itself, in an extended attribute given before it is named: no record
// is written or flushed for it, the new file's own flush puts both on the
// disk.  The file stays locked while the write runs, so that a mend of
// another program leaves it alone.
class Landing {
public:
    // The extended attribute that keeps the facts where they are too long
    // for the name: never copied to another file.
    static constexpr const char* Attribute = "user.orvanta.write";
    // What the mend needs of the write: the file's path, its folder's
    // identity (device, inode, birth) and whether it replaces a file.
    struct Write {
        QByteArray Path;
        quint64 DirDev = 0, DirIno = 0, DirBirth = 0;
        bool HadOld = false;
    };
    Landing() = default;
    Landing(const Landing&) = delete;
    Landing& operator=(const Landing&) = delete;
    // Removes the name given, unless the file was renamed over its own.
    ~Landing();
    // Readies the new file `fd` (on the device `device`; `inMemory`: on a
    // memory file system): locks it and finds the recovery folder on its
    // file system.  False where there is none, or where `write` fits
    // neither in a name nor in an attribute of the file: the file is then
    // named beside its own.
    bool Ready(int fd, dev_t device, bool inMemory, const Write& write);
    // Names the readied file in the recovery folder; false (errno set) where
    // it cannot be (EXDEV: another mount of the same file system).
    bool Name(int fd);
    int Folder() const { return dir_; }
    const QByteArray& Name() const { return name_; }
    // The file was renamed over its own (by any road): it keeps no facts.
    static void Landed(int fd);
    void Renamed(int fd);

private:
    int dir_ = -1;
    bool ownDir_ = false;    // closed with the landing (not one kept for the thread)
    QByteArray facts_;       // the write's facts as its name holds them; empty: in an attribute
    QByteArray name_;
    bool renamed_ = false;
};

// Names the unnamed (O_TMPFILE) file `fd` `name` in the open folder
// `folder`: as this user (a right few hold), or through the process's own
// table of open files.  False (errno set) when it cannot.
bool NameUnnamed(int fd, int folder, const QByteArray& name);

// When the file under `name` in the folder `dir` (or, with an empty name,
// the open file `dir` itself) was made, in nanoseconds; 0 where the file
// system does not keep it.  With its device and inode it tells a file from
// one made later under a number the system gave again.
quint64 BirthOf(int dir, const char* name = "");

// Flushes the open file `fd` to the disk (`dataOnly`: its content and size,
// as fdatasync); false (errno set) when that failed.  Every flush of a
// replacement and its record goes through here.
bool Flush(int fd, bool dataOnly = false);
// For tests: how many flushes Flush has asked the system for so far, on
// every thread (a write-out of a record's blocks alone is none).
quint64 FlushesSoFar();

// Writes all the bytes at `at`, which moves past them; false (errno set)
// when a write failed.
bool WriteAt(int fd, off_t& at, QByteArrayView bytes);
// Copies the whole of `from` into `to` from its start; the number of bytes
// copied, or -1 (errno set).  `digests`, where given, gets the digest of
// each block copied (BlockDigest).
off_t CopyAll(int from, int to, QByteArray* digests = nullptr);

// The mark a write in place leaves on the file itself (an extended
// attribute, its value the writer's user ID) until its record goes: another
// user's run, which may not read that record, knows from it that the file
// may be half written, and by whom.  Where the file system keeps no such
// attribute, there is no mark.
constexpr const char* InPlaceMark = "user.orvanta.inplace";
// The user ID in the mark on the open file `fd`; -1 where there is none.
qint64 InPlaceMarkOf(int fd);
// Why the file `file`, marked by `writer`, is not written over.
QString MarkedRefusal(const QString& file, uid_t writer);

// Finds what this user's writes stopped on the way left for `fileOrFolder`
// (one file, or every file in one folder) and mends it; one text for the
// user per file.  Only the recovery folder is listed, never the file's.
// Another user's records beside this user's, which only that user may read,
// are told of once in a run.  What a thread mended (a file, or every file
// of a folder) is not looked for again by it, unless one of its writes kept
// its record, or another program of this user's made one or had one under
// way since, which the system tells of without a listing.
// `othersWriting`, where given, is told whether another write of this user
// was under way (its record locked), which a later mend may find stopped.
QStringList Mend(const QString& fileOrFolder, bool* othersWriting = nullptr);

// Mend for the file `file` (known to be one, not a folder), whose folder the
// caller holds open as `folder` (-1: looked up by its path).
QStringList MendFile(const QString& file, int folder = -1);

// Mends what a stopped write of this user left in the open file `file`,
// reached as `path` in the open folder `folder`, where the last Mend found a
// record that names that very file (its device, inode and birth) under
// another name: its folder's old one, or another of its names.  Telling the
// user in `notices`; false where the file is still half written (its
// earlier content could not be put back): it is not to be read as it stands.
bool MendReached(int folder, const QString& path, int file, QStringList& notices);

} // namespace WriteRecovery
