#pragma once
// What the image readers draw into: a picture that keeps its drawing, with an
// outer size (border included) and an inner drawing area, in pixels. The
// picture boxes of the windows are such surfaces; the readers know no window.
#include <QImage>

class PictureSurface {
public:
    virtual ~PictureSurface() = default;
    // Outer size, border included.
    virtual int SurfaceWidth() const = 0;
    virtual int SurfaceHeight() const = 0;
    virtual void ResizeSurface(int width, int height) = 0;
    // The inner area.
    virtual int ScaleWidth() const = 0;
    virtual int ScaleHeight() const = 0;
    // The persistent drawing, as large as the inner area.
    virtual QImage& Image() = 0;
    // Clears the drawing: back colour, then the picture.
    virtual void Cls() = 0;
    virtual void SetPicture(const QImage& picture) = 0;
};
