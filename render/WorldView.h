// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world view: the full redraw of the town into the back buffer, the
// save-under drawing and erasing of subjects, and the copy to the window.

#include "render/RenderTargets.h"
#include "render/WorldDrawIndex.h"
#include "world/MatchState.h"
#include "world/Sprite.h"

#include <cstdint>
#include <span>

namespace equilo {

class ViewDamage;

// Index of the policeman's picture in the catalogue; the other subject kinds follow.
constexpr int kSubjectSpriteBase = 200;

// A world length as view pixels: length * 2 / zoom, truncating toward zero.
std::int32_t scaledLength(const MatchState &state, std::int32_t length);

// The view's size: viewRight - viewLeft and viewBottom - viewTop.
std::int32_t viewWidth(const MatchState &state);
std::int32_t viewHeight(const MatchState &state);

// A decoration or obstacle drawn at (vx, vy) with drawn size dw x dh is
// visible when vx + dw > 0, vx < viewW, vy + dh > 0 and vy < viewH (strict).
bool objectVisible(const MatchState &state, std::int32_t vx, std::int32_t vy, std::int32_t dw,
                   std::int32_t dh);
// A subject counts as inside unless vx < -dw, vy < -dh, vx > viewW or vy > viewH
// (inclusive bounds: a subject at vx = viewW is inside).
bool subjectInside(const MatchState &state, std::int32_t vx, std::int32_t vy, std::int32_t dw,
                   std::int32_t dh);

// Full redraw of the view into the back buffer: black, decorations,
// obstacles, in editor mode the subjects, then the border of the playing area.
// sprites is the catalogue's table of 204 pictures (subjects at 200..203).
// The redraw wipes every subject's, the charge's and the blast's picture, so
// it also drops their saved-under areas: nothing stale is pasted back later.
// With an index (never in editor mode, whose objects change), only the
// objects it finds near the view are visited, still in their order.
void drawWorld(const MatchState &state, std::span<const Sprite> sprites, RenderTargets &targets,
               WorldDrawIndex *index = nullptr);

// The yellow border lines of the playing area (part of drawWorld).
void drawAreaBorder(const MatchState &state, Surface &target);

// At each move of a subject: one out of play stops being drawn at its first
// move and stops being erased at the second, so that its last picture is
// wiped once.
void windDownPicture(const Subject &person, SubjectSaveUnder &under);

// Saves the target's pixels under the subject into under, then draws it at
// its current position. Does nothing unless under is shown and drawn. The
// place drawn is added to damage when one is given.
void drawSubject(const Subject &person, SubjectSaveUnder &under, const MatchState &state,
                 std::span<const Sprite> sprites, Surface &target, ViewDamage *damage = nullptr);

// Puts under's background back at the subject's last drawn place, 64 / zoom
// pixels square. Does nothing unless under is shown and saved. The place
// restored is added to damage when one is given.
void erase(const Subject &person, const SubjectSaveUnder &under, const MatchState &state,
           Surface &target, ViewDamage *damage = nullptr);

// Copies the back buffer's (0, 0, viewW, viewH) to the window at (viewLeft, viewTop).
void presentView(const MatchState &state, RenderTargets &targets);

// drawWorld, then presentView.
void refreshView(const MatchState &state, std::span<const Sprite> sprites, RenderTargets &targets);

} // namespace equilo
