// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the shell's forms share: fonts given as a face and a
// character height in pixels, colours given as RGB, and placing a widget at
// a design position.

#include "platform/Fonts.h"
#include "platform/Surface.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <cstdint>

namespace equilo {

// A face (mapped to an installed one) with a character height in pixels.
inline QFont formFont(const char *face, int characterHeight, bool bold = false, bool italic = false)
{
    FontSpec fontSpec;
    fontSpec.face = face;
    fontSpec.height = -characterHeight; // a negative height asks for the em height
    fontSpec.weight = bold ? 700 : 400;
    fontSpec.italic = italic;
    return makeFont(fontSpec);
}

// A colour value, as rgb() makes it, as a QColor.
inline QColor colourOf(Colour bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

inline void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace equilo
