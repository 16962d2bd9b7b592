#pragma once
// The items' local links and the place of the compiled menu.  A local link
// is written relative to the folder of the compiled menu file, so when that
// folder moves the links must follow, or they address other files.
#include <QString>

namespace TreeEditor {

// True when the link addresses a local file: set ("n" and "" are no link),
// not a web address (a "://" that is not "file://"), and neither another
// scheme ("mailto:", "javascript:"), an anchor of the page ("#top") nor a
// bare query ("?x=1").
bool IsLocalLink(const QString& url);

// found = true when an item of the menu tree has a local link.
void CheckIfAnyURL(bool& found);

// Rewrites every relative local link of the menu tree's items so that it
// addresses, from newLocation, the file it addressed from oldLocation (both
// folders, '/' or '\' separators).  A query or fragment stays as it was;
// absolute paths and "file://" links address the same file from anywhere
// and are left alone.  The grids' open edit is committed first; the changed
// links are one undo step ("Undo Update Links") and mark the project changed
// (nothing is recorded when no link changes).  The item grid is filled again
// when it shows a changed item.
void UpdateAllURLs(const QString& oldLocation, const QString& newLocation);

} // namespace TreeEditor
