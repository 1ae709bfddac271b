#include "platform/Pictures.h"

#include <QImage>
#include <QString>

namespace equilo {

Surface loadPicture(const std::string &resourcePath)
{
    QImage image(QString::fromStdString(resourcePath));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_RGB32);
    Surface surface(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        Colour *d = surface.row(y);
        for (int x = 0; x < image.width(); ++x)
            d[x] = rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return surface;
}

bool savePng(const Surface &surface, const std::string &path)
{
    if (surface.isNull())
        return false;
    QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const Colour *s = surface.row(y);
        for (int x = 0; x < surface.width(); ++x)
            line[x] = qRgb(int(s[x] & 0xFF), int((s[x] >> 8) & 0xFF), int((s[x] >> 16) & 0xFF));
    }
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace equilo
