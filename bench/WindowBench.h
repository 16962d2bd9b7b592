#pragma once
// What the user waits for, through the real main window (shown on the X
// server of the virtual screen, offscreen without one): File > Open until a
// key pressed at its return is taken, one grid edit until the preview page
// has reloaded, and Compile until its summary would show.  Needs a
// BenchProject::Session.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

namespace WindowBench {

// Runs the event loop until done() or the milliseconds have passed; false
// when they have.
template <class Done>
bool WaitUntil(Done done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The main window, made and activated as at start-up, then shown; kept until
// Close.  The library's own figures run without it: the window follows every
// change of the editor's tree.
void Ensure();
void Close();

// The wait of one command: from the moment the user has answered its chooser
// to the moment what it shows has painted, in wall-clock and in this thread's
// processor time.
struct Wait {
    double WallSeconds = 0;
    double CpuMs = 0;
};

// A wait's start: the moment the user has answered a command's chooser.
void StartWait();
// A key sent through the X server (RealKey.h) the moment a command has
// returned, waited for until the window has taken it, behind what the
// command left queued: the wait since StartWait.
Wait KeyTaken();

// File > Open with the chooser answered with the path.  Painted: until the
// tree and the grid of the first node have painted; Ready: until, besides,
// a key sent through the X server when the command returned has arrived
// (RealKey.h), behind what the command left queued; Loaded: until the
// preview pane has loaded the page of the project.
struct OpenWaits {
    Wait Painted, Ready, Loaded;
};
OpenWaits Open(const QString& path);
// Waits until the preview pane has finished loading its page; false after
// ten seconds without.
bool WaitForPreview();
// Changes the text of one item in the item grid to a text no edit of the run
// has shown, as a committed cell edit, once the pane has settled (untimed:
// no load going, and the pages of the pane and of the bare view below no
// longer changing, as the menu library builds its groups after the load);
// returns when the preview page has reloaded.  Loaded: from the edit to the
// end of that load; Command: until the command returned.
struct EditWaits {
    Wait Loaded, Command;
};
EditWaits EditItemText();
// Writes the preview page of the open project as an edit does and copies its
// files into a folder (the pane deletes its own a moment after loading them),
// then loads it once, untimed, into a browser view of its own that lives
// until Close: the figure is a warm view's load, as the pane's is.  The view
// is the pane's size, in the same process and browser profile, on the same
// screen, where the main window does not cover it nor it the main window.
void CopyPreviewPage(const QString& folder);
// Loads the copied preview page into that view again, in the pane's browser
// profile, once the pane and the view have settled as for an edit (untimed), its edited text replaced by
// one of its own (new bytes, as an edit's page has); returns when it has
// finished loading, with the wait from the new bytes' writing to then.
Wait LoadPreviewPage();
// File > Import Project with the chooser answered with the path, into the
// project open in the window: until a key sent through the X server when the
// command returned has been taken, as for the open.
Wait ImportProject(const QString& path);
// Tools > Compile Menu into a site folder, its questions answered; returns
// when the summary would show.
void Compile(const QString& siteFolder);

} // namespace WindowBench
