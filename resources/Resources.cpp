// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Resources.h"

#include <QFile>

namespace equilo {

bool resourcesPresent() { return QFile::exists(QStringLiteral(":/bitmaps/500.png")); }

} // namespace equilo
