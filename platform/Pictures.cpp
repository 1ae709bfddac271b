// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Pictures.h"

#include "platform/SurfaceImage.h"

#include <QImage>
#include <QString>

namespace equilo {

// Moves pictures between files or Qt resources and Surface, converting through QImage on the way;
// a null surface is refused before any file is written.
Surface loadPicture(const std::string &resourcePath)
{
    return fromQImage(QImage(QString::fromStdString(resourcePath)));
}

bool savePng(const Surface &surface, const std::string &path)
{
    if (surface.isNull())
        return false;
    return toQImage(surface).save(QString::fromStdString(path), "PNG");
}

} // namespace equilo
