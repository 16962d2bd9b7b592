#pragma once
// Fields of a tree node (key, icon indexes, tag), kept in the data of a
// QTreeWidgetItem's first column; every tree of the program uses these roles.
#include <Qt>

namespace TreeNodes {
inline constexpr int KeyRole = Qt::UserRole + 1;            // the node's key ("M0", "S3", "I12")
inline constexpr int ImageRole = Qt::UserRole + 2;          // icon index in the tree's image list
inline constexpr int SelectedImageRole = Qt::UserRole + 3;  // icon index while selected
inline constexpr int TagRole = Qt::UserRole + 4;            // the node's free text
} // namespace TreeNodes
