#include "publish/PluginHost.h"

#include <QApplication>
#include <QWidget>

void MinimizeHostWindow(const QString& title) {
    // Only windows of this process can be reached here; the host's own
    // window belongs to the host.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(title, Qt::CaseInsensitive)) w->showMinimized();
}
