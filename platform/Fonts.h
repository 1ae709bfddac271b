#pragma once
// Maps the font faces the game asks for to installed Debian faces with
// Cyrillic coverage. Qt-side only.

#include "platform/Surface.h"

#include <QFont>
#include <QString>

namespace equilo {

// Registers fonts that lie outside fontconfig's path (once; cheap afterwards).
void registerGameFonts();

// The installed family that stands in for a requested face.
QString substituteFace(const std::string &face);

// A QFont for the request: pixel height, average width by stretching, weight.
QFont makeFont(const FontSpec &spec);

} // namespace equilo
