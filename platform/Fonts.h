// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Maps the font faces the game asks for to installed Debian faces with
// Cyrillic coverage, and builds fonts of a given cell height and average
// character width. Qt-side only.

#include "platform/Surface.h"

#include <QFont>
#include <QString>

namespace equilo {

// Whether text can be rendered: Qt's fonts come from the platform
// integration, which only a QGuiApplication loads. Drawing never makes one,
// so that a process that only plays matches (the replay check) loads no
// platform plugin and never starts fontconfig; text drawn there keeps its
// cell (Surface::textOut).
bool textRenderingAvailable();

// Makes text rendering possible, for a program or test that draws text with
// no window: when the process has no Qt application yet an offscreen
// QGuiApplication is created for the rest of the process. False when a
// non-GUI QCoreApplication already exists, in which case no font can be used.
bool ensureTextRendering();

// The installed family that stands in for a requested face. Only families
// the font database has are ever returned, so Qt never searches for a
// missing one.
QString substituteFace(const std::string &face);

// A font ready for drawing: its cell is exactly `cellHeight` pixels high and
// the baseline lies `ascent` pixels below the cell's top.
struct TextFont {
    QFont font;
    int ascent = 0;
    int cellHeight = 0;
};

// The font for a request, built once per distinct request and then reused.
// The character height is the cell height (a negative height asks for that
// many pixels of em height, as the Windows font call does); the average
// width, when given, is reached by stretching the face horizontally.
const TextFont &textFont(const FontSpec &fontSpec);

// The QFont of textFont(fontSpec), for widgets.
QFont makeFont(const FontSpec &fontSpec);

} // namespace equilo
