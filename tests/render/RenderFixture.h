// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small synthetic world for pixel tests: the 632 x 453 window with its
// standard view, subject pictures with transparent corners, and a textured
// decoration so that a wrong restore shows.

#include "render/RenderTargets.h"
#include "render/WorldView.h"
#include "world/MatchState.h"
#include "world/Sprite.h"

#include <array>
#include <vector>

namespace equilo::test {

constexpr int kWindowWidth = 632;
constexpr int kWindowHeight = 453;
constexpr int kSpriteTableSize = 204;

// A picture whose every pixel is different (never black), so any shift shows.
inline Surface texture(int w, int h, Colour seed)
{
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, ((seed * 2654435761u) ^ Colour(x * 7919 + y * 104729)) | 0x010101u);
    return s;
}

// A 32 x 32 subject picture: a solid body in colour, a pure black (transparent)
// 4 x 4 corner at the top left, and one RGB(0, 0, 1) pixel at (31, 31).
inline Surface subjectPicture(Colour body)
{
    Surface s(32, 32, body);
    s.fillRect(0, 0, 4, 4, 0);
    s.setPixel(31, 31, rgb(0, 0, 1));
    return s;
}

inline Sprite spriteOf(Surface bitmap)
{
    Sprite s;
    s.width = bitmap.width();
    s.height = bitmap.height();
    s.bitmap = std::move(bitmap);
    return s;
}

struct RenderWorld {
    MatchState state;
    std::array<Sprite, kSpriteTableSize> sprites{};
    Surface window{kWindowWidth, kWindowHeight};
    RenderTargets targets;

    RenderWorld()
    {
        // The layout of the first paint.
        state.view.screenWidth = kWindowWidth;
        state.view.screenHeight = kWindowHeight;
        state.view.viewLeft = 5;
        state.view.viewTop = 100;
        state.view.viewRight = kWindowWidth - 5;
        state.view.viewBottom = kWindowHeight - 80;
        state.level.areaRight = state.view.viewRight - state.view.viewLeft;
        state.level.areaBottom = state.view.viewBottom - state.view.viewTop;
        state.view.zoom = 2;
        state.level.subjectStorage.reserve(kEditorSubjectCapacity); // references stay valid in tests
        targets.window = &window;
        targets.createBackBuffer(kWindowWidth, kWindowHeight);
        targets.createBlastSave();

        sprites[200] = spriteOf(subjectPicture(rgb(0, 0, 200)));
        sprites[201] = spriteOf(subjectPicture(rgb(220, 0, 0)));
        sprites[202] = spriteOf(subjectPicture(rgb(230, 230, 0)));
        sprites[203] = spriteOf(subjectPicture(rgb(0, 200, 0)));
        sprites[100] = spriteOf(texture(48, 40, 7)); // a decoration
        sprites[0] = spriteOf(texture(40, 24, 99));  // an obstacle
    }

    void addDecor(int x, int y, int entry = 100)
    {
        state.level.decorationStorage.push_back({x, y, &sprites[std::size_t(entry)]});
        state.level.decorationCount = int(state.level.decorationStorage.size());
    }
    void addBuilding(int x, int y, int entry = 0)
    {
        const Sprite &s = sprites[std::size_t(entry)];
        state.level.obstacleStorage.push_back({x, y, x + s.width, y + s.height, &s});
        state.level.obstacleCount = int(state.level.obstacleStorage.size());
    }
    Subject &addPerson(SubjectKind kind, int x, int y)
    {
        Subject p;
        p.kind = kind;
        p.setLeft(x);
        p.setTop(y);
        p.setRight(x + 32);
        p.setBottom(y + 32);
        state.level.subjectStorage.push_back(std::move(p));
        state.level.subjectCount = int(state.level.subjectStorage.size());
        return state.level.subjectStorage.back();
    }
    // A town that fills the view with texture, so that every restore is checked.
    void texturedTown()
    {
        for (int y = -40; y < 700; y += 40)
            for (int x = -48; x < 1400; x += 48)
                addDecor(x, y);
        for (int i = 0; i < 12; ++i)
            addBuilding(30 + i * 97, 20 + (i * 53) % 230);
    }
    // The snapshot an ordinary move takes, then the move itself.
    static void moveTo(Subject &p, int x, int y)
    {
        p.seenLeft = p.currentLeft();
        p.seenTop = p.currentTop();
        p.fixLeft = Subject::toFixed(x);
        p.fixTop = Subject::toFixed(y);
    }
    // The save-under the renderer keeps for p, one of this world's subjects.
    SubjectSaveUnder &under(const Subject &p)
    {
        return targets.saveUnderOf(std::size_t(&p - state.level.subjectStorage.data()));
    }
    void drawAllSubjects()
    {
        for (Subject &p : state.level.subjectStorage)
            drawSubject(p, under(p), state, sprites, targets.backBuffer);
    }
    void eraseAllSubjects()
    {
        for (const Subject &p : state.level.subjectStorage)
            erase(p, under(p), state, targets.backBuffer);
    }
};

// Bounding box of the pixels that differ between two surfaces.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0; // right/bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};
inline Box changedBox(const Surface &before, const Surface &after)
{
    Box box{after.width(), after.height(), 0, 0};
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    if (box.right == 0)
        return {};
    return box;
}

} // namespace equilo::test
