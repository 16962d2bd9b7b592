#pragma once
// The web-editor host of the plug-in mode.
#include <QString>

// Minimises every top-level window whose title contains the text (case ignored).
void MinimizeHostWindow(const QString& title);
