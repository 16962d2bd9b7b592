#pragma once
// The menu's block in the web's bottom shared border "_borders/bottom.htm":
// the start marker, one line of three scripts (the menu's name and the
// program's revision, the menu file loaded from the web's root folder, the
// menu built) and the end marker, each line ending in CR LF.
#include "platform/HostWeb.h"

#include <QString>

namespace PlugInFP {

// The block for the menu file (in plug-in mode always "menu.js").
QString BuildBorderSnippet(const QString& menuFile);

// The border page's body text with every earlier block of the menu "menu"
// removed and the block appended after two line breaks.
QString BorderBodyWithBlock(const QString& body, const QString& block);

// Rewrites "_borders/bottom.htm" of the web so that it ends with the block,
// keeping its theme.  On an error the page gets its body text and its theme
// back before the error goes on to the caller.
void PutBlockIntoBorder(HostWeb::Web& web, const QString& block);

} // namespace PlugInFP
