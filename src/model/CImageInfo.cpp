#include "model/CImageInfo.h"

#include <QFile>

void CImageInfo::ReadImageInfo(const QString& sFileName) {
    width_ = height_ = fileSize_ = 0;
    QFile f(sFileName);
    if (f.open(QIODevice::ReadOnly)) ReadImageInfo(f);
}

void CImageInfo::ReadImageInfo(QIODevice& device) {
    width_ = height_ = 0;
    fileSize_ = static_cast<qint32>(device.size());
}
