// The project image list and the image file header reader.
#include "ModelTestSupport.h"

#include "model/CImageInfo.h"

#include <QBuffer>
#include <QtEndian>

namespace {

class ImageList : public ModelTest {};

TEST_F(ImageList, KeysByFileNameWithoutCaseAndKeepsOrder) {
    ImagesObj list;
    EXPECT_EQ(list.Count(), 0);
    const QString logo = Fixture(QStringLiteral("logo.gif"));
    const ImagesObj::Entry first = list.Add(logo, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, QStringLiteral("logo.gif"));
    EXPECT_EQ(first->Width, 88);
    EXPECT_EQ(first->Height, 31);
    list.Add(Fixture(QStringLiteral("tile.gif")), false);

    EXPECT_FALSE(list.Add(QStringLiteral("C:\\b\\LOGO.GIF"), false));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.item(QStringLiteral("Logo.Gif"))->Path, logo);
    EXPECT_EQ(list.item(1)->Path, logo);
    EXPECT_FALSE(list.item(QStringLiteral("none.gif")));
    EXPECT_FALSE(list.item(3));
    EXPECT_FALSE(list.ImageInList(QString()));

    // Replacing puts the new entry last; a missing file is listed as 0 x 0.
    const ImagesObj::Entry second = list.Add(QStringLiteral("C:\\b\\LOGO.GIF"), true);
    ASSERT_TRUE(second);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.item(2)->Path, QStringLiteral("C:\\b\\LOGO.GIF"));
    EXPECT_EQ(list.item(QStringLiteral("logo.gif"))->Width, 0);
    EXPECT_EQ(list.item(QStringLiteral("logo.gif"))->Height, 0);
    EXPECT_EQ(list.item(1)->Name, QStringLiteral("tile.gif"));

    EXPECT_EQ(ErrorOf([&] { list.Remove(QStringLiteral("none.gif")); }), ErrNo::InvalidArgument);
    EXPECT_EQ(list.Count(), 2);
    list.Remove(QVariant(QStringLiteral("TILE.gif")));
    QStringList names;
    for (const ImagesObj::Entry& e : list) names << e->Name;
    EXPECT_EQ(names, QStringList{QStringLiteral("LOGO.GIF")});
}

TEST_F(ImageList, ImageSizesAboveSixteenBitsAreKept) {
    ImagesObj list;
    const ImagesObj::Entry e = list.Add(Fixture(QStringLiteral("png_70000x10.png")), false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Width, 70000);
}

struct Expected {
    const char* file;
    qint32 width, height;
};

TEST_F(ImageList, HeaderReaderFindsTheSizeOfEachFormat) {
    const Expected rows[] = {
        {"png_300x200.png", 300, 200},
        {"png_colortype5.png", 0, 0},
        {"png_70000x10.png", 70000, 10},
        {"gif_40000x10.gif", 40000, 10},
        {"bmp_topdown_20x10.bmp", 20, 10},
        {"bmp_core_33x44.bmp", 33, 44},
        {"pcx_100x50.pcx", 100, 50},
        {"tiff_le_640x480.tif", 640, 480},
        {"tiff_le_no_bps.tif", 0, 0},
        {"tiff_be_640x480.tif", 640, 480},
        {"jpeg_progressive_160x120.jpg", 160, 120},
        {"jpeg_length_ffff.jpg", 0, 0},
        {"short.bin", 0, 0},
    };
    CImageInfo info;
    for (const Expected& r : rows) {
        const QString path = Fixture(QLatin1String(r.file));
        SCOPED_TRACE(r.file);
        info.ReadImageInfo(path);
        EXPECT_EQ(info.Width(), r.width);
        EXPECT_EQ(info.Height(), r.height);
        EXPECT_EQ(info.FileSize(), QFileInfo(path).size());
    }
    // A second read starts from nothing.
    info.ReadImageInfo(Fixture(QStringLiteral("png_300x200.png")));
    info.ReadImageInfo(Fixture(QStringLiteral("missing.png")));
    EXPECT_EQ(info.Width(), 0);
    EXPECT_EQ(info.Height(), 0);
    EXPECT_EQ(info.FileSize(), 0);
    info.ReadImageInfo(Fixture(QString()));
    EXPECT_EQ(info.FileSize(), 0);
}

// Reads a header built in memory.
CImageInfo readBytes(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CImageInfo info;
    info.ReadImageInfo(buffer);
    return info;
}

QByteArray le16(quint16 v) {
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray tiffEntry(quint16 tag, quint16 type, quint32 value) {
    return le16(tag) + le16(type) + le32(1) + le32(value);
}

TEST_F(ImageList, HeaderReaderWalksDamagedAndUnusualHeadersSafely) {
    // A start of image in the middle of other data is walked from there.
    const QByteArray sof0 = QByteArray::fromHex("FFC0000B08004B0064010111");
    EXPECT_EQ(readBytes(QByteArray(20, 'x') + QByteArray::fromHex("FFD8") + sof0 + QByteArray(12, 0)).Width(), 100);

    // Bits per sample above 255 stops the walk with the sizes read before it.
    const QByteArray tiff = QByteArray("II*\0", 4) + le32(8) + le16(3) + tiffEntry(256, 3, 64) +
                            tiffEntry(257, 3, 32) + tiffEntry(258, 4, 300) + QByteArray(8, 0);
    const CImageInfo stopped = readBytes(tiff);
    EXPECT_EQ(stopped.Width(), 64);
    EXPECT_EQ(stopped.Height(), 32);

    // A directory far past the end ends without a size; an entry count far
    // beyond the data ends at the data's end, keeping what it read before.
    EXPECT_EQ(readBytes(QByteArray("II*\0", 4) + le32(0x7FFFFFF0) + QByteArray(8, 0)).Width(), 0);
    const CImageInfo cut = readBytes(QByteArray("II*\0", 4) + le32(8) + le16(0xFFFF) + tiffEntry(256, 3, 5));
    EXPECT_EQ(cut.Width(), 5);
    EXPECT_EQ(cut.Height(), 0);
    // A PCX window turned the wrong way and a PNG size that no 32-bit signed
    // number holds give no size.
    QByteArray pcx(128, 0);
    pcx[0] = 0x0A;
    pcx.replace(8, 2, le16(5));
    pcx.replace(4, 2, le16(9));
    EXPECT_EQ(readBytes(pcx).Width(), 0);
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452FFFFFFFF000000100806000000");
    EXPECT_EQ(readBytes(png).Width(), 0);
    EXPECT_EQ(readBytes(png).Height(), 16);
    EXPECT_EQ(readBytes(QByteArray()).FileSize(), 0);
}

} // namespace
