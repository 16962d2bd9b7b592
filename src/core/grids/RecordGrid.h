#pragma once
// Which property grid shows a record (the record's RefObj).  The record keeps
// only the kind; the windows hold the grids themselves and fill or read the
// one a record names.  A record that no window shows names None.
#include <QMetaType>
#include <QtGlobal>

enum class RecordGrid : quint8 {
    None,
    Menu,          // the main window's main menu grid ("prctlMenu")
    Submenu,       // the main window's group grid ("prctlSubmenu")
    Item,          // the main window's item grid ("prctlItem")
    GroupStyle,    // the style editor's group grid ("prctlGroupStyle")
    ItemStyle,     // the style editor's item grid ("prctlItemStyle")
    HeaderFooter,  // the header-and-footer window's item grid
};

Q_DECLARE_METATYPE(RecordGrid)
