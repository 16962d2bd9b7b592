// Makes the image gallery's pictures (data/Image Gallery/): bullets,
// buttons, the buttons of the button editor and tiling textures, all drawn
// here, so the gallery holds our own art only.  PNG and JPEG files come from
// Qt's writers; GIF files from the small encoder below.
//
//   cmake --build build --target make_gallery
//   build/tools/make_gallery "data/Image Gallery"
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// ---------------------------------------------------------------- GIF

// The nearest colour of the 6 x 6 x 6 cube, for pictures of more than 255 colours.
QRgb Cube(QRgb c) {
    const auto step = [](int v) { return (v + 25) / 51 * 51; };
    return qRgb(step(qRed(c)), step(qGreen(c)), step(qBlue(c)));
}

// One GIF89a image: a 256-colour table, index 0 transparent when the picture
// has transparent pixels, and LZW data that clears its table before it grows
// past 9-bit codes (valid for every decoder, a little larger than needed).
QByteArray EncodeGif(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    bool transparent = false;
    QSet<QRgb> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) transparent = true;
            else colours.insert(p | 0xFF000000u);
        }
    const bool cube = colours.size() > 255;
    QHash<QRgb, int> index;
    std::vector<QRgb> palette;
    palette.push_back(qRgb(255, 255, 255));  // index 0: the transparent colour
    std::vector<quint8> pixels;
    pixels.reserve(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) {
                pixels.push_back(0);
                continue;
            }
            p = cube ? Cube(p) : (p | 0xFF000000u);
            auto it = index.find(p);
            if (it == index.end()) {
                it = index.insert(p, int(palette.size()));
                palette.push_back(p);
            }
            pixels.push_back(quint8(*it));
        }
    palette.resize(256, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    const auto word = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(w);
    word(h);
    out.append(char(0xF7)).append(char(0)).append(char(0));  // global table of 256 colours
    for (QRgb c : palette) out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    if (transparent) out.append(QByteArray::fromHex("21F9040100000000"));
    out.append(char(0x2C));
    word(0);
    word(0);
    word(w);
    word(h);
    out.append(char(0));
    out.append(char(8));  // the LZW minimum code size

    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    constexpr int Clear = 256, End = 257, Run = 250;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % Run == 0) put(Clear);
        put(pixels[i]);
    }
    put(End);
    if (count > 0) data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    out.append(char(0)).append(char(0x3B));
    return out;
}

// ---------------------------------------------------------------- writing

QString root;

void Save(const QImage& image, const QString& folder, const QString& name) {
    QDir().mkpath(root + u'/' + folder);
    const QString path = root + u'/' + folder + u'/' + name;
    bool ok = false;
    if (name.endsWith(QLatin1String(".gif"))) {
        QFile f(path);
        ok = f.open(QIODevice::WriteOnly) && f.write(EncodeGif(image)) > 0;
    } else if (name.endsWith(QLatin1String(".jpg"))) {
        ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 90);
    } else {
        // Opaque on white: the program paints PNG files without their alpha.
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, image);
        ok = opaque.save(path, "PNG");
    }
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
}

QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// ---------------------------------------------------------------- bullets

QImage Bullet(const QPainterPath& shape, QColor light, QColor dark, bool smooth) {
    QImage image = Canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    QLinearGradient fill(0, 0, 16, 16);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setBrush(smooth ? QBrush(fill) : QBrush(dark));
    p.setPen(QPen(dark.darker(140), 1));
    p.drawPath(shape);
    return image;
}

void Bullets() {
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({{4, 2}, {12, 8}, {4, 14}}));
    arrow.closeSubpath();
    Save(Bullet(arrow, QColor(90, 140, 230), QColor(20, 60, 160), false), "Bullets", "arrow.gif");
    QPainterPath circle;
    circle.addEllipse(QRectF(3, 3, 10, 10));
    Save(Bullet(circle, QColor(250, 120, 110), QColor(190, 30, 30), false), "Bullets", "circle_red.gif");
    QPainterPath plus;
    plus.addRect(6, 2, 4, 12);
    plus.addRect(2, 6, 12, 4);
    plus.setFillRule(Qt::WindingFill);
    Save(Bullet(plus.simplified(), QColor(255, 190, 90), QColor(220, 120, 10), false), "Bullets", "plus_orange.gif");
    QPainterPath square;
    square.addRoundedRect(QRectF(2.5, 2.5, 11, 11), 3, 3);
    Save(Bullet(square, QColor(150, 225, 120), QColor(40, 140, 40), true), "Bullets", "square_green.png");
    QPainterPath diamond;
    diamond.addPolygon(QPolygonF({{8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}}));
    diamond.closeSubpath();
    Save(Bullet(diamond, QColor(160, 200, 255), QColor(40, 80, 200), true), "Bullets", "diamond_blue.png");
}

// ---------------------------------------------------------------- buttons

// A rounded button face: a vertical gradient, a lighter upper half and a border.
QImage Button(QColor top, QColor bottom, qreal radius, bool smooth, QColor background = Qt::transparent) {
    QImage image = Canvas(160, 40, background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    const QRectF face(0.5, 0.5, 159, 39);
    if (smooth) {
        QLinearGradient fill(0, 0, 0, 40);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setBrush(fill);
    } else {
        p.setBrush(bottom);
    }
    p.setPen(QPen(bottom.darker(150), 1));
    p.drawRoundedRect(face, radius, radius);
    // The gloss over the upper half.
    QPainterPath gloss;
    gloss.addRoundedRect(QRectF(3, 3, 154, 16), radius * 0.7, radius * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(smooth ? QColor(255, 255, 255, 70) : top);
    p.drawPath(gloss);
    return image;
}

void Buttons() {
    Save(Button(QColor(130, 180, 250), QColor(30, 80, 190), 8, true), "Buttons", "blue.png");
    Save(Button(QColor(255, 200, 120), QColor(230, 110, 20), 4, true), "Buttons", "orange.png");
    Save(Button(QColor(150, 220, 130), QColor(50, 150, 50), 6, false), "Buttons", "green.gif");
    Save(Button(QColor(245, 245, 245), QColor(150, 150, 160), 0, true, Qt::white), "Buttons", "silver.jpg");

    // The button editor's buttons: each picture and its mouse-over state.
    Save(Button(QColor(150, 210, 255), QColor(20, 110, 200), 19.5, true), "TSL Buttons", "glass_blue.png");
    Save(Button(QColor(200, 235, 255), QColor(60, 150, 230), 19.5, true), "TSL Buttons", "glass_blue_mouseover.png");
    Save(Button(QColor(170, 225, 150), QColor(60, 150, 60), 12, false), "TSL Buttons", "pill_green.gif");
    Save(Button(QColor(210, 245, 190), QColor(90, 185, 90), 12, false), "TSL Buttons", "pill_green_mouseover.gif");
}

// ---------------------------------------------------------------- textures

// Every texture repeats with the picture's own width and height, so copies
// laid side by side meet without a seam.
template <class F> QImage Texture(int w, int h, F colour) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, colour(x, y));
    return image;
}

int Clamp(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

void Textures() {
    constexpr double Tau = 2 * std::numbers::pi;
    Save(Texture(32, 32, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? qRgb(225, 232, 245) : qRgb(200, 212, 235); }),
         "Textures", "checks.gif");
    Save(Texture(40, 40, [](int x, int y) { return (x + y) % 20 < 10 ? qRgb(250, 246, 232) : qRgb(238, 228, 200); }),
         "Textures", "stripes.png");
    Save(Texture(64, 32,
                 [&](int x, int y) {
                     const double wave = std::sin(Tau * (y / 32.0 + std::sin(Tau * x / 64.0) / 6));
                     return qRgb(Clamp(205 + 20 * wave), Clamp(228 + 15 * wave), 250);
                 }),
         "Textures", "waves.png");
    Save(Texture(64, 64,
                 [&](int x, int y) {
                     // Sand: a few waves of whole periods and a fine grain.
                     const double grain = double((x * 73856093u ^ y * 19349663u) % 97) / 97 - 0.5;
                     const double ripple = std::sin(Tau * (2 * x + y) / 64.0) + 0.5 * std::sin(Tau * (x - 3 * y) / 64.0);
                     return qRgb(Clamp(226 + 6 * ripple + 18 * grain), Clamp(204 + 6 * ripple + 16 * grain),
                                 Clamp(160 + 5 * ripple + 12 * grain));
                 }),
         "Textures", "sand.jpg");
    Save(Texture(48, 48,
                 [](int x, int y) {
                     const int fleck = int((x * 2654435761u + y * 40503u) % 11);
                     return fleck == 0 ? qRgb(214, 214, 206) : qRgb(244, 243, 236);
                 }),
         "Textures", "paper.gif");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gallery <gallery folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    Bullets();
    Buttons();
    Textures();
    return 0;
}
