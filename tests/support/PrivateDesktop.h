#pragma once
// A desktop of the test program's own: an X server without a GPU (Xvfb, on a
// display number it picks itself) and a window manager (openbox) on it, as a
// user of a virtual machine or a remote desktop has.  Started before the
// application, so every window of the test goes there; both programs end with
// the object.  GrabScreen reads the screen from the X server itself, what a
// user would see, not what a widget believes it painted.
#include <QImage>
#include <QRect>
#include <QString>
#include <sys/types.h>

class PrivateDesktop {
public:
    PrivateDesktop() = default;
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;
    ~PrivateDesktop();

    // Starts the server and the window manager and points DISPLAY at them;
    // false with the reason when one of them cannot start.
    bool Start(QString* error);

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
};

namespace ScreenGrab {

// The whole screen as the X server holds it (the root window's pixels); a
// null image when it cannot be read.
QImage GrabScreen();
// The share (0..1) of the rectangle's pixels that have its most common colour.
double LargestColourShare(const QImage& screen, const QRect& area);

} // namespace ScreenGrab
