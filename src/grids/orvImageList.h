#pragma once
// A list of small pictures numbered from 1, each drawn on the list's
// background colour (0x00BBGGRR), as list boxes with pictures take them.
#include <QPixmap>
#include <QtGlobal>
#include <functional>
#include <vector>

class QPainter;

class orvImageList {
public:
    // Draws one picture into a square of the given side (pixels).
    using Drawing = std::function<void(QPainter&, int side)>;

    explicit orvImageList(std::vector<Drawing> drawings, int side = 16);

    qint32 BackColor() const { return backColor_; }
    void SetBackColor(qint32 colour) { backColor_ = colour; }
    int Count() const { return int(drawings_.size()); }
    // Picture `index` (1..Count) on the background colour; null outside the list.
    QPixmap ListImages(int index) const;

    // The main window's list of the property grids' list pictures: the border
    // styles none, solid, outset and inset (1-4), the content alignments Left,
    // Center and Right (5-7) and the group openings "On Mouse Over of parent
    // item" and "On Mouse Click of parent item" (8, 9).
    static orvImageList BorderStyles();

private:
    std::vector<Drawing> drawings_;
    int side_;
    qint32 backColor_ = 0xFFFFFF;
};
