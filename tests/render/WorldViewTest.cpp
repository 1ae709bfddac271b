// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderFixture.h"

#include "render/MaskedCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace equilo::test {
namespace {

// The AND/OR pair the masked copy stands for, built the slow way.
void maskedCopyByMask(Surface &target, int x, int y, int dw, int dh, const Surface &bitmap)
{
    Surface mask(bitmap.width(), bitmap.height());
    for (int i = 0; i < bitmap.height(); ++i)
        for (int j = 0; j < bitmap.width(); ++j)
            mask.setPixel(j, i, bitmap.pixel(j, i) == 0 ? rgb(255, 255, 255) : rgb(0, 0, 0));
    target.stretchBlit(x, y, dw, dh, mask, 0, 0, bitmap.width(), bitmap.height(), RasterOp::And);
    target.stretchBlit(x, y, dw, dh, bitmap, 0, 0, bitmap.width(), bitmap.height(), RasterOp::Or);
}

TEST(MaskedCopy, EqualsMaskAndThenSpriteOr)
{
    std::mt19937 random(5);
    Surface sprite(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) // about a third black, some nearly black
            sprite.setPixel(x, y, random() % 3 == 0 ? 0 : (random() % 4 == 0 ? 1u << 16 : random()));
    const Surface background = texture(80, 80, 3);
    // Same size, enlarged, shrunk (zoom 3, 4), and clipped at every edge.
    const int cases[][4] = {{10, 10, 32, 32}, {5, 5, 64, 64},   {20, 20, 21, 21}, {0, 0, 16, 16},
                            {-7, 30, 32, 32}, {60, -9, 64, 64}, {70, 70, 21, 21}};
    for (const auto &c : cases) {
        Surface fast = background, slow = background;
        maskedCopy(fast, c[0], c[1], c[2], c[3], sprite, 32, 32);
        maskedCopyByMask(slow, c[0], c[1], c[2], c[3], sprite);
        EXPECT_EQ(fast, slow) << "at " << c[0] << "," << c[1] << " size " << c[2];
    }
}

TEST(MaskedCopy, PureBlackIsTransparentAndNearBlackIsDrawn)
{
    Surface target(4, 1, rgb(9, 9, 9));
    Surface sprite(4, 1);
    sprite.setPixel(1, 0, rgb(0, 0, 1));
    sprite.setPixel(2, 0, rgb(1, 0, 0));
    maskedCopy(target, 0, 0, 4, 1, sprite, 4, 1);
    EXPECT_EQ(target.pixel(0, 0), rgb(9, 9, 9));
    EXPECT_EQ(target.pixel(1, 0), rgb(0, 0, 1));
    EXPECT_EQ(target.pixel(2, 0), rgb(1, 0, 0));
    EXPECT_EQ(target.pixel(3, 0), rgb(9, 9, 9));
}

TEST(WorldView, DrawnSizesFollowTheZoom)
{
    struct Case {
        int zoom, decorW, decorH, subject;
    };
    // A 48 x 40 decoration and a 32 x 32 subject; sizes by integer division.
    for (const Case c :
         {Case{1, 96, 80, 64}, Case{2, 48, 40, 32}, Case{3, 32, 26, 21}, Case{4, 24, 20, 16}}) {
        RenderWorld w;
        w.state.view.zoom = c.zoom;
        w.state.level.areaRight = w.state.level.areaBottom = 100000; // no border lines in the way
        w.addDecor(20, 20);
        const Surface black = w.targets.backBuffer;
        drawWorld(w.state, w.sprites, w.targets);
        const Box decor = changedBox(black, w.targets.backBuffer);
        EXPECT_EQ(decor.left, 40 / c.zoom) << "zoom " << c.zoom;
        EXPECT_EQ(decor.width(), c.decorW) << "zoom " << c.zoom;
        EXPECT_EQ(decor.height(), c.decorH) << "zoom " << c.zoom;

        Subject &p = w.addPerson(SubjectKind::RedCircle, 240, 10);
        const Surface town = w.targets.backBuffer;
        drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
        const Box subject = changedBox(town, w.targets.backBuffer);
        EXPECT_EQ(subject.left, 480 / c.zoom) << "zoom " << c.zoom;
        EXPECT_EQ(subject.width(), c.subject) << "zoom " << c.zoom;
        EXPECT_EQ(subject.height(), c.subject) << "zoom " << c.zoom;
        // The erase square is exactly the drawn size of a 32-pixel subject.
        erase(p, w.under(p), w.state, w.targets.backBuffer);
        EXPECT_EQ(w.targets.backBuffer, town) << "zoom " << c.zoom;
    }
}

TEST(WorldView, VisibilityBoundsOfObjectsAreStrictAndOfSubjectsInclusive)
{
    RenderWorld w; // view 622 x 273, zoom 2
    const int viewW = 622, viewH = 273, d = 32;
    struct Case {
        int vx, vy;
        bool object, subject;
    };
    const Case cases[] = {
        {viewW, 0, false, true},   {viewW - 1, 0, true, true}, {viewW + 1, 0, false, false},
        {-d, 0, false, true},      {-d + 1, 0, true, true},    {-d - 1, 0, false, false},
        {0, viewH, false, true},   {0, -d, false, true},       {0, viewH + 1, false, false},
        {0, -d - 1, false, false},
    };
    for (const Case c : cases) {
        EXPECT_EQ(objectVisible(w.state, c.vx, c.vy, d, d), c.object) << c.vx << "," << c.vy;
        EXPECT_EQ(subjectInside(w.state, c.vx, c.vy, d, d), c.subject) << c.vx << "," << c.vy;
    }

    // On pixels: a decoration at view x = viewW leaves column viewW of the
    // back buffer black; a subject there counts as drawn.
    w.addDecor(viewW, 10);
    w.addDecor(viewW - 1, 100);
    drawWorld(w.state, w.sprites, w.targets);
    EXPECT_EQ(w.targets.backBuffer.pixel(viewW, 10), 0u);
    EXPECT_NE(w.targets.backBuffer.pixel(viewW, 100), 0u);
    w.addPerson(SubjectKind::GreenSquare, viewW, 200);
    w.addPerson(SubjectKind::GreenSquare, viewW + 1, 200);
    Subject &in = w.state.level.subjectStorage[0];
    Subject &out = w.state.level.subjectStorage[1];
    w.under(out).saved = true;
    drawSubject(in, w.under(in), w.state, w.sprites, w.targets.backBuffer);
    drawSubject(out, w.under(out), w.state, w.sprites, w.targets.backBuffer);
    EXPECT_TRUE(w.under(in).saved);
    EXPECT_FALSE(w.under(out).saved);
}

// A subject is drawn exactly when its view place passes subjectInside, at
// every zoom and on every side of the view, up to a pixel from each bound:
// the quick test that passes over far subjects must refuse none of those.
TEST(WorldView, ASubjectIsDrawnExactlyWhenItsViewPlaceIsInside)
{
    for (const int zoom : {1, 2, 3, 4, 7}) {
        RenderWorld w; // view 622 x 273
        w.state.view.zoom = zoom;
        w.state.view.pageX = 300;
        w.state.view.pageY = -200;
        const int reachX = 622 * zoom / 2 + 3 * 32 * zoom, reachY = 273 * zoom / 2 + 3 * 32 * zoom;
        std::vector<std::pair<int, int>> places;
        for (int dx = -3 * 32 * zoom; dx <= reachX; ++dx)
            places.emplace_back(300 + dx, -100);
        for (int dy = -3 * 32 * zoom; dy <= reachY; ++dy)
            places.emplace_back(400, -200 + dy);
        for (const auto &[x, y] : places) {
            Subject &p = w.addPerson(SubjectKind::RedCircle, x, y);
            const Point v = worldToView(w.state, x, y);
            const int d = scaledLength(w.state, 32);
            drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
            ASSERT_EQ(w.under(p).saved, subjectInside(w.state, v.x, v.y, d, d))
                << "zoom " << zoom << " at " << x << "," << y;
            w.state.level.subjectStorage.pop_back();
        }
    }
    // A page so far off that the view place wraps round into the view.
    RenderWorld w;
    w.state.view.zoom = 1;
    w.state.view.pageX = INT32_MIN + 116;
    Subject &p = w.addPerson(SubjectKind::RedCircle, 100, 10);
    drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
    EXPECT_EQ(worldToView(w.state, 100, 10).x, -32);
    EXPECT_TRUE(w.under(p).saved);
}

TEST(WorldView, ASubjectsSaveUnderIsMadeEmptyAndForgottenByARedraw)
{
    RenderWorld w;
    w.texturedTown();
    const Subject &p = w.addPerson(SubjectKind::RedCircle, 50, 50);
    const SubjectSaveUnder &under = w.under(p);
    EXPECT_FALSE(under.saved);
    EXPECT_EQ(under.background.width(), 64);
    EXPECT_EQ(under.background.height(), 64);
    drawWorld(w.state, w.sprites, w.targets);
    w.drawAllSubjects();
    EXPECT_TRUE(w.under(p).saved);
    drawWorld(w.state, w.sprites, w.targets);
    EXPECT_FALSE(w.under(p).saved);
}

TEST(WorldView, SubjectsAreDrawnOnlyWhenShownAndDrawn)
{
    RenderWorld w;
    w.texturedTown();
    drawWorld(w.state, w.sprites, w.targets);
    const Surface town = w.targets.backBuffer;
    Subject &hidden = w.addPerson(SubjectKind::RedCircle, 50, 50);
    w.under(hidden).drawn = false;
    Subject &gone = w.addPerson(SubjectKind::RedCircle, 150, 50);
    w.under(gone).shown = false;
    w.drawAllSubjects();
    EXPECT_EQ(w.targets.backBuffer, town);
    EXPECT_FALSE(w.under(hidden).saved);
    EXPECT_FALSE(w.under(gone).saved);
}

// Every set yellow pixel of the back buffer.
std::vector<std::pair<int, int>> yellowPixels(const Surface &s)
{
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == rgb(255, 255, 0))
                out.emplace_back(x, y);
    return out;
}

TEST(WorldView, AreaBorder)
{
    RenderWorld defaults; // the area is exactly the view: every edge on 0, viewW or viewH
    drawWorld(defaults.state, defaults.sprites, defaults.targets);
    EXPECT_TRUE(yellowPixels(defaults.targets.backBuffer).empty());

    // An inset area: four lines running past its corners to the view's sides.
    RenderWorld w;
    w.state.level.areaLeft = 100;
    w.state.level.areaTop = 50;
    w.state.level.areaRight = 300;
    w.state.level.areaBottom = 200;
    drawWorld(w.state, w.sprites, w.targets);
    std::vector<std::pair<int, int>> expected;
    for (int y = 50; y < 273; ++y)
        expected.emplace_back(100, y); // left, down to viewH
    for (int x = 100; x < 622; ++x)
        expected.emplace_back(x, 50); // top, right to viewW
    for (int y = 0; y < 200; ++y)
        expected.emplace_back(300, y); // right, from the top
    for (int x = 0; x < 300; ++x)
        expected.emplace_back(x, 200); // bottom, from the left
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    auto got = yellowPixels(w.targets.backBuffer);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);

    // Zoom 1 on a later page: the same rules under worldToView.
    w.state.view.zoom = 1;
    w.state.view.pageX = 0;
    drawWorld(w.state, w.sprites, w.targets);
    got = yellowPixels(w.targets.backBuffer);
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto p) { return p.first == 200; }),
              273 - 100); // the left edge at view x 200 from y 100 down
}

TEST(WorldView, FarAwayAreaEdgesCostNothingAndDrawOnlyInside)
{
    RenderWorld w;
    w.state.level.areaLeft = 10;
    w.state.level.areaTop = -2000000000; // lines that would run for billions of pixels
    w.state.level.areaRight = 20;
    w.state.level.areaBottom = 2000000000;
    drawWorld(w.state, w.sprites, w.targets);
    const auto got = yellowPixels(w.targets.backBuffer);
    // The left edge at view x 20 runs from far above down to viewH; the right
    // edge at view x 40 from the top far down, clipped to the buffer.
    EXPECT_EQ(got.size(), std::size_t(273 + 453));
}

TEST(WorldView, EraseRestoresWhatWasUnderTheSubject)
{
    for (int zoom : {1, 2, 3, 4}) {
        RenderWorld w;
        w.state.view.zoom = zoom;
        w.texturedTown();
        w.addPerson(SubjectKind::Policeman, 100, 80);
        w.addPerson(SubjectKind::RedCircle, 120, 90);   // overlapping the player
        w.addPerson(SubjectKind::GreenSquare, -20, 40); // half outside on the left
        drawWorld(w.state, w.sprites, w.targets);
        const Surface town = w.targets.backBuffer;

        // Tick 1 draws; tick 2 moves, erases in index order, draws again.
        w.drawAllSubjects();
        RenderWorld::moveTo(w.state.level.subjectStorage[0], 110, 85);
        RenderWorld::moveTo(w.state.level.subjectStorage[1], 117, 80);
        RenderWorld::moveTo(w.state.level.subjectStorage[2], -25, 44);
        // Erase in reverse drawing order leaves the pure town.
        for (int i = 2; i >= 0; --i) {
            const Subject &p = w.state.level.subjectStorage[std::size_t(i)];
            erase(p, w.under(p), w.state, w.targets.backBuffer);
        }
        EXPECT_EQ(w.targets.backBuffer, town) << "zoom " << zoom;
    }
}

TEST(WorldView, EveryTickShowsTheTownAndTheSubjectsWhereTheyAre)
{
    // Whole-frame check over several ticks: the buffer after erase + draw
    // equals a fresh redraw with the subjects at their new places.
    for (int zoom : {1, 2, 3, 4}) {
        RenderWorld w;
        w.state.view.zoom = zoom;
        w.texturedTown();
        for (int i = 0; i < 8; ++i)
            w.addPerson(SubjectKind(i % 4), 20 + 70 * i, 30 + 17 * i);
        drawWorld(w.state, w.sprites, w.targets);
        w.drawAllSubjects();
        for (int tick = 1; tick <= 5; ++tick) {
            for (std::size_t i = 0; i < w.state.level.subjectStorage.size(); ++i) {
                Subject &p = w.state.level.subjectStorage[i];
                RenderWorld::moveTo(p, p.currentLeft() + int(i) * 3 - 9, p.currentTop() + 5 - int(i));
                erase(p, w.under(p), w.state, w.targets.backBuffer);
            }
            w.drawAllSubjects();

            RenderWorld fresh;
            fresh.state = w.state;
            fresh.state.run.editorMode = true; // drawWorld then draws the subjects too
            for (Decoration &d : fresh.state.level.decorationStorage)
                d.sprite = &fresh.sprites[100];
            for (Obstacle &b : fresh.state.level.obstacleStorage)
                b.sprite = &fresh.sprites[0];
            drawWorld(fresh.state, fresh.sprites, fresh.targets);
            ASSERT_EQ(w.targets.backBuffer, fresh.targets.backBuffer)
                << "zoom " << zoom << " tick " << tick;
        }
    }
}

TEST(WorldView, AfterAPageOrZoomChangeNothingStaleIsPastedBack)
{
    for (bool zoomChange : {false, true}) {
        RenderWorld w;
        w.texturedTown();
        Subject &p = w.addPerson(SubjectKind::Policeman, 600, 120);
        drawWorld(w.state, w.sprites, w.targets);
        drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
        if (zoomChange)
            w.state.view.zoom = 3;
        else
            w.state.view.pageX += 400;
        drawWorld(w.state, w.sprites, w.targets);
        const Surface redrawn = w.targets.backBuffer;
        RenderWorld::moveTo(p, 605, 120);
        erase(p, w.under(p), w.state, w.targets.backBuffer);
        // The redraw already shows what lies under the subject.
        EXPECT_EQ(w.targets.backBuffer, redrawn);
        drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
        RenderWorld::moveTo(p, 610, 120);
        erase(p, w.under(p), w.state, w.targets.backBuffer);
        EXPECT_EQ(w.targets.backBuffer, redrawn);
    }
}

TEST(WorldView, AnUndrawnSubjectIsStillErasedAtItsLastPlace)
{
    RenderWorld w;
    w.texturedTown();
    Subject &p = w.addPerson(SubjectKind::RedCircle, 200, 100);
    drawWorld(w.state, w.sprites, w.targets);
    const Surface town = w.targets.backBuffer;
    drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
    w.under(p).drawn = false; // caught: its next move stops the drawing
    RenderWorld::moveTo(p, 230, 100);
    erase(p, w.under(p), w.state, w.targets.backBuffer);
    drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
    EXPECT_EQ(w.targets.backBuffer, town);
}

TEST(WorldView, APictureOutOfPlayStopsBeingDrawnAtTheFirstMoveAndErasedAtTheSecond)
{
    Subject p;
    SubjectSaveUnder under;
    windDownPicture(p, under); // in play: nothing changes
    EXPECT_TRUE(under.drawn && under.shown);
    p.active = false;
    windDownPicture(p, under);
    EXPECT_FALSE(under.drawn);
    EXPECT_TRUE(under.shown) << "the last picture is still to be erased";
    windDownPicture(p, under);
    EXPECT_FALSE(under.drawn);
    EXPECT_FALSE(under.shown);
}

TEST(WorldView, PresentViewCopiesOnlyTheViewToTheWindow)
{
    RenderWorld w;
    w.texturedTown();
    w.window.fillRect(0, 0, kWindowWidth, kWindowHeight, rgb(1, 2, 3));
    refreshView(w.state, w.sprites, w.targets);
    const Box changed = changedBox(Surface(kWindowWidth, kWindowHeight, rgb(1, 2, 3)), w.window);
    EXPECT_EQ(changed.left, 5);
    EXPECT_EQ(changed.top, 100);
    EXPECT_EQ(changed.right, 627);
    EXPECT_EQ(changed.bottom, 373);
    for (int y = 0; y < 273; y += 13)
        for (int x = 0; x < 622; x += 11)
            ASSERT_EQ(w.window.pixel(x + 5, y + 100), w.targets.backBuffer.pixel(x, y));
}

TEST(WorldView, EditorRedrawShowsSubjectsAndObstaclesCoverDecorations)
{
    RenderWorld w;
    w.state.run.editorMode = true;
    w.addDecor(100, 100);
    w.addBuilding(110, 110);
    Subject &p = w.addPerson(SubjectKind::YellowEllipse, 120, 115);
    drawWorld(w.state, w.sprites, w.targets);
    const Surface &b = w.targets.backBuffer;
    EXPECT_EQ(b.pixel(105, 105), w.sprites[100].bitmap.pixel(5, 5));
    EXPECT_EQ(b.pixel(112, 112), w.sprites[0].bitmap.pixel(2, 2));
    EXPECT_EQ(b.pixel(130, 125), rgb(230, 230, 0));
    EXPECT_EQ(b.pixel(121, 116), w.sprites[0].bitmap.pixel(11, 6)); // transparent corner
    EXPECT_TRUE(w.under(p).saved);
}

} // namespace
} // namespace equilo::test
