#pragma once
// A key as the user's keyboard gives it: sent through the X server to a
// top-level window, it reaches the program by the same road as a key pressed
// (the window system's queue, behind what the program has already queued).
// The figures that wait "until the window takes input" end when it arrives.
#include <QObject>

class QEvent;
class QWidget;

namespace RealKey {

// Sends a press and release of Shift (which changes nothing) to the window
// through the X server.  Off X (offscreen) the key is posted behind every
// event already queued instead, and the answer is false.
bool Send(QWidget* window);

// True when `event` is that key's press arriving at the window or a widget in it.
bool Arrived(QObject* watched, QEvent* event, QWidget* window);

} // namespace RealKey
