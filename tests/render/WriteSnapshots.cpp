// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the game window shows for a town at zoom 1 to 4 (with the
// frame, subjects, a charge and a blast) and for each end screen, as PNG
// files, so that a person can look at them. Not a test: run it by hand.
//   render_snapshots DIR

#include "platform/Pictures.h"
#include "render/EndScreens.h"
#include "render/Frame.h"
#include "render/GrenadePictures.h"
#include "render/RenderTargets.h"
#include "render/WindowPictures.h"
#include "render/WorldView.h"
#include "world/Catalogue.h"

#include <cstdio>
#include <random>
#include <string>

using namespace equilo;

namespace {

// Builds one fixed sample town and paints it again and again into the same window surface, which
// main saves as a PNG after each paint. The constructor fills the level and sets up the render
// targets once; paint then redraws everything at the zoom it is given, and each end screen goes
// over a fresh paint. The targets point at this object's own window, so a copied Town would still
// refer to the first one's surface.
struct Town {
    ObjectCatalogue catalogue;
    WindowPictures pictures;
    MatchState state;
    Surface window{632, 453};
    RenderTargets targets;

    Town()
    {
        catalogue.fill();
        pictures.load();
        state.view.viewLeft = 5;
        state.view.viewTop = 100;
        state.view.viewRight = 627;
        state.view.viewBottom = 373;
        state.level.areaLeft = 20;
        state.level.areaTop = 10;
        state.level.areaRight = 900;
        state.level.areaBottom = 420;
        // The fixed seed gives the same numbers on each run, so pictures from two runs can be
        // compared. Adding or removing a draw shifts everything placed after it.
        std::mt19937 random(7);
        for (int i = 0; i < 60; ++i)
            state.level.decorationStorage.push_back(
                {int(random() % 900), int(random() % 420),
                 catalogue.decorSprite(int(random() % kDecorKindCount))});
        for (int i = 0; i < 25; ++i) {
            // The sprite is picked before the position because its size sets the right and bottom
            // edges: one 64 wide at x 100 ends at 164.
            const Sprite *s = catalogue.obstacleSprite(int(random() % kObstacleKindCount));
            const int x = int(random() % 900), y = int(random() % 420);
            state.level.obstacleStorage.push_back({x, y, x + s->width, y + s->height, s});
        }
        state.level.decorationCount = int(state.level.decorationStorage.size());
        state.level.obstacleCount = int(state.level.obstacleStorage.size());
        state.level.subjectStorage.resize(8);
        // Spreads the subjects without random draws: i = 5 gets kind 1, left 390 and top 60 + 185
        // % 150 = 95. Left and top are set first, since the other two edges are computed from
        // them.
        for (int i = 0; i < 8; ++i) {
            Subject &p = state.level.subjectStorage[std::size_t(i)];
            p.kind = SubjectKind(i % 4);
            p.setLeft(40 + i * 70);
            p.setTop(60 + (i * 37) % 150);
            p.setRight(p.seenLeft + 32);
            p.setBottom(p.seenTop + 32);
        }
        state.level.subjectCount = 8;
        state.tally.caughtCount = 26;
        targets.window = &window;
        targets.createBackBuffer(632, 453);
        targets.createBlastSave();
    }

    // First paint and one tick's drawing, with a charge and a blast.
    void paint(int zoom)
    {
        // Set before any drawing, as the drawing calls and worldToView take the state.
        state.view.zoom = zoom;
        window.fillRect(0, 0, 632, 453, 0);
        drawFrame(state, window);
        drawWorld(state, catalogue.sprites, targets);
        GrenadeSlot slot{0, 0, 16, 16, 64, 1};
        layCharge(targets, slot, pictures.charge, worldToView(state, 330, 200));
        showBlast(targets, pictures.blast, worldToView(state, 120, 230));
        for (std::size_t i = 0; i < state.level.subjectStorage.size(); ++i)
            drawSubject(state.level.subjectStorage[i], targets.saveUnderOf(i), state, catalogue.sprites,
                        targets.backBuffer);
        drawCaughtCounter(state, window);
        presentView(state, targets);
    }
};

bool save(const Surface &s, const std::string &path)
{
    if (savePng(s, path))
        return true;
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_snapshots DIR\n");
        return 64;
    }
    const std::string dir = argv[1];
    Town town;
    bool ok = true;
    for (int zoom = 1; zoom <= 4; ++zoom) {
        town.paint(zoom);
        // save stands left of && so that it still runs after an earlier failure.
        ok = save(town.window, dir + "/town-zoom" + std::to_string(zoom) + ".png") && ok;
    }
    // Indexed by storedMatchResult, so the order must follow the numbers it returns.
    const char *names[] = {"victory", "defeat", "tribunal"};
    for (MatchResult result : {MatchResult::Victory, MatchResult::Defeat, MatchResult::Tribunal}) {
        town.paint(2);
        town.state.tally.result = result;
        drawEndScreen(town.state, town.pictures, town.window);
        ok = save(town.window, dir + "/end-" + names[storedMatchResult(result)] + ".png") && ok;
    }
    return ok ? 0 : 1;
}
