#include "resources/Resources.h"

#include <QFile>

namespace equilo {

bool resourcesPresent() { return QFile::exists(QStringLiteral(":/bitmaps/500.png")); }

} // namespace equilo
