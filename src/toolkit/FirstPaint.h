#pragma once
// Work that can wait until a window is on the screen: it runs once the
// window's first paint is done (after its first expose has been handled,
// which paints it), or after `fallbackMs` should that never come.
#include <QWidget>
#include <functional>

namespace FirstPaint {
void After(QWidget* window, std::function<void()> work, int fallbackMs = 1000);
}
