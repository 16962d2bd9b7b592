#pragma once
// Scripts for waiting on a page in its own time, in any browser: a timer of
// the page's own, and frames it draws.  On a busy machine the page's timers
// and its drawing fall behind the test's clock; a pause measured by the
// test's clock may end before the page has lived through it.
#include <QString>

namespace PageWaits {

// Starts a timer of the page for `ms`; ClockDone holds once it has fired,
// or once the page has been replaced (a page that navigated away needs no
// more waiting for).
inline QString ClockStart(int ms) {
    return QStringLiteral("(function(c){window.orvPageClock=c;setTimeout(function(){c.done=true;},%1);})({done:false})").arg(ms);
}
inline QString ClockDone() { return QStringLiteral("!window.orvPageClock||window.orvPageClock.done"); }

// Counts two frames drawn from now; FramesDone holds once they are (or the
// page has been replaced).
inline QString FramesStart() {
    return QStringLiteral("(function(c){window.orvFramesDrawn=c;requestAnimationFrame(function(){c.n++;"
                          "requestAnimationFrame(function(){c.n++;});});})({n:0})");
}
inline QString FramesDone() { return QStringLiteral("!window.orvFramesDrawn||window.orvFramesDrawn.n>=2"); }

} // namespace PageWaits
