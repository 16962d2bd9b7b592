#pragma once
// The style editor's two lists of the project's style names, as a project
// keeps them: the permanent list (0) and the custom list (1), each entry with
// its kind and, in the custom list, its position.  The style store and its
// routines (styles/StyleCollection.h) fill and read them.
#include <QList>
#include <QString>

namespace StyleEditorFrame {

constexpr int ItemIcon = 1;
constexpr int GroupIcon = 2;

struct StyleListEntry {
    QString Key;       // the style name
    QString Text;      // the style name (always equal to Key)
    int SmallIcon = 0; // ItemIcon or GroupIcon
    QString Position;  // custom list only: "00001" ...
};
// The two lists with the entry selected in each (a project keeps them).
struct StyleLists {
    QList<StyleListEntry> Entries[2];
    QString Selected[2];
};

} // namespace StyleEditorFrame
