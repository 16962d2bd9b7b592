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
//   into a new file beside the old one, which is given the old one's owner,
//   group, attributes and permission bits, flushed to the disk and renamed
//   over it.  A program stopped at any moment leaves the old file or the new
//   one, whole.
// - In place, where the file beside cannot be made the same (its owner or
//   group cannot be given by this user, an attribute cannot be copied, or
//   the file has more than one name): the old content is first copied beside
//   the file ("<name>.old-XXXXXX") and flushed to the disk; then the file
//   itself is written, cut to its new length and flushed, and only then is
//   the copy removed.  A failure on the way writes the old content back and
//   removes the copy; where even that fails, the copy stays and the error
//   names it.  A program stopped on the way leaves the copy of the old
//   content whole beside the file.
//
// A symbolic link in place of the file is followed: the file it leads to is
// replaced, as an editor would.
#include <QByteArrayView>
#include <QString>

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
    // Called once nothing of the old file can be lost any more (the new file
    // is whole beside it, or the copy of its old content is on the disk),
    // right before the file itself is touched; `besideHandle` is the open
    // file beside it: the new content when the file is replaced by renaming,
    // the copy of the old when it is written in place.  It may throw to leave
    // the file as it is; the file beside it then goes.
    std::function<void(int besideHandle)> BeforeReplace;
};

// False, with the reason in `error`, when the file could not be replaced:
// it then holds its old content (or the error names the copy that does).
bool Replace(const QString& path, const Content& content, QString* error = nullptr, const Options& options = {});
bool Replace(const QString& path, QByteArrayView bytes, QString* error = nullptr, const Options& options = {});

// The moments of a replacement at which a test may stop the program or make
// the write fail.
enum class Step {
    Ready,        // the new file is whole beside the old one, or (in place) the copy of the old content is on the disk
    HalfWritten,  // in place: the first half of the new content is written over the old
    Written,      // in place: all of it is written, the file not yet cut to its new length
    Cut,          // in place: cut to its length, not yet flushed to the disk
    OnDisk,       // in place: the new content is on the disk, the copy of the old not yet removed
};
// For tests: called with the file's path at each step; false makes the
// replacement fail there, as a failed write would.
using StepHook = std::function<bool(Step step, const QString& path)>;
void SetStepHook(StepHook hook);

} // namespace FileReplacement
