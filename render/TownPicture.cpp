// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TownPicture.h"

#include <algorithm>
#include <cstdint>

namespace equilo {

namespace {

constexpr Colour kFrame = rgb(255, 255, 0); // the playing area's border colour
constexpr Colour kPoliceman = rgb(0, 230, 255);
constexpr Colour kRedCircle = rgb(255, 40, 40);
constexpr Colour kGreenSquare = rgb(40, 220, 40);
constexpr Colour kYellowEllipse = rgb(255, 230, 40);

Colour subjectColour(SubjectKind kind)
{
    switch (kind) {
    case SubjectKind::Policeman: return kPoliceman;
    case SubjectKind::RedCircle: return kRedCircle;
    case SubjectKind::GreenSquare: return kGreenSquare;
    case SubjectKind::YellowEllipse: return kYellowEllipse;
    }
    return kFrame;
}

// World coordinates to the picture's: scale num / den, then the offset.
struct Scale {
    std::int64_t originX, originY; // the area's top-left corner in the world
    std::int64_t num, den;
    int offsetX, offsetY;

    // Held well inside int, so that a hostile level's far corner stays a
    // number the clipping copies handle.
    static int held(std::int64_t v) { return int(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20)); }
    int x(std::int64_t worldX) const { return offsetX + held((worldX - originX) * num / den); }
    int y(std::int64_t worldY) const { return offsetY + held((worldY - originY) * num / den); }
    int size(std::int64_t world) const { return held(world * num / den); }
};

// A catalogue picture shrunk into the rectangle; its black is transparent.
void stamp(Surface &picture, const Scale &scale, std::int64_t left, std::int64_t top,
           const Sprite *sprite)
{
    if (!sprite || sprite->bitmap.isNull())
        return;
    const int w = std::max(1, scale.size(sprite->width)), h = std::max(1, scale.size(sprite->height));
    picture.maskedBlit(scale.x(left), scale.y(top), w, h, sprite->bitmap, 0, 0, sprite->bitmap.width(),
                       sprite->bitmap.height());
}

} // namespace

Surface townPicture(const MatchState &state, int width, int height)
{
    Surface picture(std::max(width, 1), std::max(height, 1), rgb(0, 0, 0));
    const std::int64_t areaW = std::int64_t(state.level.areaRight) - state.level.areaLeft;
    const std::int64_t areaH = std::int64_t(state.level.areaBottom) - state.level.areaTop;
    if (areaW <= 0 || areaH <= 0 || width < 3 || height < 3)
        return picture;
    // The area inside a one-pixel frame, its shape kept.
    const std::int64_t innerW = width - 2, innerH = height - 2;
    Scale scale{state.level.areaLeft, state.level.areaTop, innerW, areaW, 1, 1};
    if (areaH * innerW > areaW * innerH) // taller than the picture: the height decides
        scale.num = innerH, scale.den = areaH;
    const int shownW = std::max(1, scale.size(areaW)), shownH = std::max(1, scale.size(areaH));
    scale.offsetX = 1 + int(innerW - shownW) / 2;
    scale.offsetY = 1 + int(innerH - shownH) / 2;
    picture.fillRect(scale.offsetX - 1, scale.offsetY - 1, scale.offsetX + shownW + 1,
                     scale.offsetY + shownH + 1, kFrame);
    picture.fillRect(scale.offsetX, scale.offsetY, scale.offsetX + shownW, scale.offsetY + shownH,
                     rgb(0, 0, 0));
    Surface town(shownW, shownH, rgb(0, 0, 0));
    Scale inTown = scale;
    inTown.offsetX = inTown.offsetY = 0;
    for (const Decoration &decoration : state.level.decorations())
        stamp(town, inTown, decoration.x, decoration.y, decoration.sprite);
    for (const Obstacle &obstacle : state.level.obstacles())
        stamp(town, inTown, obstacle.left, obstacle.top, obstacle.sprite);
    // Dots of at least three pixels, so that a circle shows at any scale.
    for (const Subject &subject : state.level.subjects()) {
        const std::int64_t centreX = (std::int64_t(subject.seenLeft) + subject.seenRight) / 2;
        const std::int64_t centreY = (std::int64_t(subject.seenTop) + subject.seenBottom) / 2;
        const int size = std::max(3, inTown.size(std::int64_t(subject.seenRight) - subject.seenLeft));
        const int left = inTown.x(centreX) - size / 2, top = inTown.y(centreY) - size / 2;
        town.fillRect(std::max(left, 0), std::max(top, 0), std::min(left + size, shownW),
                      std::min(top + size, shownH), subjectColour(subject.kind));
    }
    picture.blit(scale.offsetX, scale.offsetY, shownW, shownH, town, 0, 0);
    return picture;
}

} // namespace equilo
