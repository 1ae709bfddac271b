// SPDX-License-Identifier: GPL-3.0-or-later
// The view's look beyond the rules' pictures: smooth motion (the subjects
// drawn between ticks along their step), the map of the town and the figures
// beside the counter (the red circles left, the play time). The match,
// the back buffer and the save-unders are the same with them on or off; the
// window shows the rules' view wherever the look draws nothing; frames run
// only while the match's tick does.
#include "gamewindow/CommandCodes.h"
#include "gamewindow/HeadlessMatch.h"
#include "match/MatchCommand.h"
#include "render/Frame.h"
#include "render/InBetweenView.h"
#include "render/MaskedCopy.h"
#include "render/PauseCaption.h"
#include "render/TownMap.h"
#include "render/WorldView.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace equilo::test {
namespace {

// Records what a tick leaves that the rules or the back buffer decide.
struct TickRecord {
    std::vector<Subject> subjects;
    std::vector<int> pictures; // drawn, shown, saved of each save-under
    std::int32_t caught, total, result, pageX, pageY, zoom;
    bool over, placed, blast;
    std::size_t backBuffer;

    bool operator==(const TickRecord &) const = default;
};

std::size_t hashOf(const Surface &surface)
{
    std::size_t h = 1469598103934665603ULL;
    for (const Pixel c : surface.pixels())
        h = (h ^ c) * 1099511628211ULL;
    return h;
}

TickRecord recordOf(const MatchSession &core)
{
    TickRecord r;
    const std::span<const Subject> subjects = core.state.level.subjects();
    r.subjects.assign(subjects.begin(), subjects.end());
    for (const SubjectSaveUnder &under : core.targets.subjectSaveUnders)
        r.pictures.push_back(int(under.drawn) | int(under.shown) << 1 | int(under.saved) << 2);
    const MatchState &s = core.state;
    r.caught = s.tally.caughtCount;
    r.total = s.tally.redCircleTotal;
    r.result = storedMatchResult(s.tally.result);
    r.pageX = s.view.pageX;
    r.pageY = s.view.pageY;
    r.zoom = s.view.zoom;
    r.over = s.tally.matchOver;
    r.placed = s.grenade.grenadePlaced;
    r.blast = s.grenade.blastPending;
    r.backBuffer = hashOf(core.targets.backBuffer);
    return r;
}

// Steers the player off at some speed, lays a charge and sets it off away
// from it, zooms in and out (the view redrawn), steers down and at last
// blows himself up: a match of 231 ticks on the random towns of seeds 3, 7
// and 11.
std::vector<ReplayKey> mixedKeys()
{
    std::vector<ReplayKey> keys;
    for (int t = 2; t <= 21; ++t)
        keys.push_back({t, 39});
    keys.push_back({25, 32});
    keys.push_back({90, 32});
    keys.push_back({100, 107});
    keys.push_back({130, 109});
    for (int t = 140; t <= 149; ++t)
        keys.push_back({t, 40});
    keys.push_back({200, 109});
    keys.push_back({215, 107});
    keys.push_back({230, 32});
    keys.push_back({231, 32});
    return keys;
}

struct PlayedMatch {
    std::vector<TickRecord> ticks;
    std::int32_t score = 0;
    std::optional<Replay> replay;
};

PlayedMatch playWithLook(const ViewLook &look, std::int64_t seed)
{
    HeadlessMatch match;
    match.randomTown = true;
    match.seed = seed;
    match.maxTicks = 260;
    match.keys = mixedKeys();
    match.look = look;
    PlayedMatch played;
    match.afterTick = [&](const MatchSession &core, std::int64_t) {
        played.ticks.push_back(recordOf(core));
    };
    const HeadlessOutcome outcome = playHeadless(testCatalogue(), testPictures(), match);
    played.score = outcome.finalState.tally.matchScore;
    played.replay = outcome.replay;
    return played;
}

TEST(ViewLook, TheMatchAndTheBackBufferAreTheSameWithTheLookOnOrOff)
{
    for (const std::int64_t seed : {3LL, 7LL}) {
        SCOPED_TRACE(seed);
        const PlayedMatch plain = playWithLook({}, seed);
        ASSERT_EQ(plain.ticks.size(), 232u) << "the first paint and every tick";
        for (const ViewLook look : {ViewLook{true, false}, ViewLook{false, true}, ViewLook{true, true},
                                    ViewLook{false, false, true}, ViewLook{true, true, true}}) {
            SCOPED_TRACE(testing::Message() << "smooth " << look.smoothMotion << " map " << look.townMap
                                            << " figures " << look.timeAndCircles);
            const PlayedMatch seen = playWithLook(look, seed);
            ASSERT_EQ(seen.ticks.size(), plain.ticks.size());
            for (std::size_t t = 0; t < plain.ticks.size(); ++t)
                ASSERT_TRUE(seen.ticks[t] == plain.ticks[t]) << "tick " << t;
            EXPECT_EQ(seen.score, plain.score);
            ASSERT_TRUE(seen.replay && plain.replay);
            EXPECT_TRUE(seen.replay->keys == plain.replay->keys);
        }
    }
}

// The window as a tick that copies the whole view and redraws the counter
// would leave it, with the map over the view when asked for (the first
// paint draws no counter).
//
// After a page or zoom change the rules' view has no subjects until the
// next tick; withSubjects draws them as that tick would, where they stand.
Surface rulesWindow(const MatchSession &core, bool withMap, bool withCounter = true,
                    bool withSubjects = false)
{
    Surface expected = core.window;
    RenderTargets copy;
    copy.window = &expected;
    copy.backBuffer = core.targets.backBuffer;
    if (withSubjects) {
        copy.subjectSaveUnders = core.targets.subjectSaveUnders;
        const std::span<const Subject> subjects = core.state.level.subjects();
        for (std::size_t i = 0; i < subjects.size(); ++i)
            drawSubject(subjects[i], copy.saveUnderOf(i), core.state, testCatalogue().sprites,
                        copy.backBuffer);
    }
    presentView(core.state, copy);
    if (withCounter)
        drawCaughtCounter(core.state, expected);
    if (withMap)
        TownMap().draw(core.state, expected);
    return expected;
}

// The window between ticks, made another way than the game makes it: the
// town is the back buffer with the pictures' save-unders put back, the last
// drawn first; the subjects whose picture is drawn stand at fraction of
// their step over it, in their order; then the view's copy, the counter and
// the map when asked for.
Surface inBetweenWindow(const MatchSession &core, bool withMap, std::int32_t fraction)
{
    const MatchState &state = core.state;
    Surface view = core.targets.backBuffer;
    const std::span<const Subject> subjects = state.level.subjects();
    const std::vector<SubjectSaveUnder> &unders = core.targets.subjectSaveUnders;
    const std::size_t made = std::min(subjects.size(), unders.size());
    const int size = scaledLength(state, 32);
    for (std::size_t i = made; i-- > 0;) {
        const SubjectSaveUnder &under = unders[i];
        if (!under.shown || !under.drawn || !under.saved)
            continue;
        const Point at = worldToView(state, subjects[i].currentLeft(), subjects[i].currentTop());
        view.blit(at.x, at.y, size, size, under.background, 0, 0);
    }
    for (std::size_t i = 0; i < made; ++i) {
        if (!unders[i].shown || !unders[i].drawn || subjects[i].kind > SubjectKind::GreenSquare)
            continue;
        const Sprite &sprite =
            testCatalogue().sprites[kSubjectSpriteBase + std::size_t(subjects[i].kind)];
        const WorldPlace place = placeAlongStep(subjects[i], fraction);
        const Point at = worldToView(state, place.x, place.y);
        if (subjectInside(state, at.x, at.y, size, size))
            maskedCopy(view, at.x, at.y, size, size, sprite.bitmap, sprite.width, sprite.height);
    }
    Surface expected = core.window;
    RenderTargets copy;
    copy.window = &expected;
    copy.backBuffer = std::move(view);
    presentView(state, copy);
    drawCaughtCounter(state, expected);
    if (withMap)
        TownMap().draw(state, expected);
    return expected;
}

struct FramesHost : RecordingHost {
    void setFramesEnabled(bool enabled) override { frames.push_back(enabled); }
    std::vector<bool> frames;
};

struct LookRun {
    ScriptedToolkit toolkit;
    FramesHost host;
    MatchSession core{testCatalogue(), testPictures(), toolkit, host};

    explicit LookRun(const ViewLook &look)
    {
        core.pauseKeysEnabled = true;
        core.setLook(look);
    }
    void startRandom(std::int64_t seed)
    {
        toolkit.calendar = seed;
        core.startRun();
        core.beginRun();
    }
    void startOnLevel(const std::string &text)
    {
        core.state.run.loadFromFile = true;
        core.state.run.levelPath = writeTempFile(text);
        core.startRun();
        core.beginRun();
        ASSERT_TRUE(core.levelReady());
    }
    void tick()
    {
        toolkit.clockMs += 100;
        core.tick();
    }
    WindowChanges &windowChanges() { return core.windowChanges; }
};

TEST(ViewLook, BetweenTicksTheSubjectsMoveOverTheTownAndLeaveNothingBehind)
{
    // At each tick the subjects start from their snapshots; at each frame
    // they stand further along their step over the town, and nothing of an
    // earlier frame stays; once every subject is where the tick left it, the
    // window is the rules' own, map or not.
    const std::vector<ReplayKey> keys = mixedKeys();
    for (const bool withMap : {false, true}) {
        SCOPED_TRACE(withMap);
        LookRun run({true, withMap});
        run.startRandom(11);
        int compared = 0, redraws = 0;
        std::size_t next = 0;
        for (int tick = 1; tick <= 300 && !run.core.state.tally.matchOver; ++tick) {
            for (; next < keys.size() && keys[next].tick == tick; ++next)
                if (const auto command = commandOfVirtualKey(keys[next].code))
                    run.core.command(*command);
            const ViewGeometry before = run.core.state.view;
            run.tick();
            if (run.core.state.tally.matchOver)
                break;
            ASSERT_TRUE(run.core.window == inBetweenWindow(run.core, withMap, 0)) << "tick " << tick;
            for (const int ms : {17, 50, 83}) {
                run.core.drawBetweenTicks(ms, 100);
                ASSERT_TRUE(run.core.window == inBetweenWindow(run.core, withMap, stepFraction(ms, 100)))
                    << "tick " << tick << " + " << ms << " ms";
            }
            run.core.drawBetweenTicks(100, 100);
            ASSERT_TRUE(run.core.window == inBetweenWindow(run.core, withMap, kStepWhole))
                << "tick " << tick;
            // A page or zoom change redrew the back buffer without subjects,
            // which the in-between view shows over the new town.
            const ViewGeometry &after = run.core.state.view;
            const bool redrawn = before.pageX != after.pageX || before.pageY != after.pageY ||
                                 before.zoom != after.zoom;
            ASSERT_TRUE(run.core.window == rulesWindow(run.core, withMap, true, redrawn))
                << "tick " << tick;
            ++compared;
            redraws += redrawn ? 1 : 0;
        }
        EXPECT_GT(compared, 200);
        EXPECT_GE(redraws, 3);
    }
}

// A town with nothing in the view but the player; a red circle, an obstacle
// and a decoration far away.
const char *kEmptyTown = "0 0 2\n0 0 2000 1200\n0 0\n1 1 2 1\n0 1500 800\n0 1500 600\n"
                         "0 100 100\n1 1800 1000\n0 4\n";

TEST(ViewLook, BetweenTicksASubjectStandsPartOfTheWayAlongItsStep)
{
    LookRun run({true, false});
    run.startOnLevel(kEmptyTown);
    Subject &player = run.core.state.level.subjectStorage[0];
    player.vx = 200; // 19.5 pixels a tick
    player.vy = 100;
    run.core.state.level.subjectStorage[1].vx = run.core.state.level.subjectStorage[1].vy = 0;
    run.tick(); // the subjects appear where they stand
    run.tick(); // and move
    ASSERT_EQ(player.seenLeft, 100);
    ASSERT_EQ(player.currentLeft(), 119);
    ASSERT_EQ(player.currentTop(), 109);
    const Sprite &picture = testCatalogue().sprites[kSubjectSpriteBase];
    const MatchSession &core = run.core;
    // The view alone, as the window shows it.
    auto viewOfWindow = [&] {
        Surface view(viewWidth(core.state), viewHeight(core.state));
        view.blit(0, 0, view.width(), view.height(), core.window, core.state.view.viewLeft,
                  core.state.view.viewTop);
        return view;
    };
    struct Case {
        std::int64_t elapsedMs;
        int x, y;
    };
    // The tick itself shows the start of the step; then the picture moves on.
    const Case cases[] = {{-1, 100, 100}, {0, 100, 100},   {25, 104, 102}, {50, 109, 104},
                          {75, 114, 106}, {100, 119, 109}, {250, 119, 109}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        if (c.elapsedMs >= 0)
            run.core.drawBetweenTicks(c.elapsedMs, 100);
        Surface expected(viewWidth(core.state), viewHeight(core.state));
        maskedCopy(expected, c.x, c.y, 32, 32, picture.bitmap, 32, 32);
        EXPECT_TRUE(viewOfWindow() == expected);
    }
    // The rules' own picture is left as the tick drew it.
    Surface rules(core.targets.backBuffer.width(), core.targets.backBuffer.height());
    maskedCopy(rules, 119, 109, 32, 32, picture.bitmap, 32, 32);
    EXPECT_TRUE(core.targets.backBuffer == rules);
}

TEST(ViewLook, FramesRunOnlyWhileTheMatchTicks)
{
    {
        SCOPED_TRACE("smooth motion");
        LookRun run({true, false});
        run.startOnLevel(kEmptyTown);
        EXPECT_EQ(run.host.frames, std::vector<bool>{true}) << "with the tick of the first paint";
        run.tick();
        run.core.command(MatchCommand::Pause);
        EXPECT_EQ(run.host.frames, (std::vector<bool>{true, false})) << "paused";
        run.core.command(MatchCommand::Pause);
        EXPECT_EQ(run.host.frames, (std::vector<bool>{true, false, true})) << "resumed";
        run.core.setLook({false, false});
        EXPECT_EQ(run.host.frames, (std::vector<bool>{true, false, true, false})) << "switched off";
        run.core.setLook({true, false});
        run.core.finishRun();
        EXPECT_EQ(run.host.frames, (std::vector<bool>{true, false, true, false, true, false}))
            << "closed";
    }
    {
        SCOPED_TRACE("the end of the match: no red circle");
        LookRun run({true, true});
        run.startOnLevel("0 0 2\n0 0 622 273\n0 0\n1 1 1 1\n0 400 200\n0 0 0\n0 100 100\n0 4\n");
        run.tick();
        EXPECT_TRUE(run.core.state.tally.matchOver);
        EXPECT_EQ(run.host.frames, (std::vector<bool>{true, false}));
    }
    for (const ViewLook look : {ViewLook{}, ViewLook{false, true}}) {
        SCOPED_TRACE("no smooth motion: not one frame");
        LookRun run(look);
        run.startRandom(3);
        for (int i = 0; i < 30; ++i)
            run.tick();
        const Surface window = run.core.window;
        run.core.windowChanges.clear();
        run.core.drawBetweenTicks(50, 100);
        EXPECT_TRUE(run.host.frames.empty());
        EXPECT_TRUE(run.core.window == window);
        EXPECT_TRUE(run.core.windowChanges.none());
    }
    {
        SCOPED_TRACE("an editing run");
        LookRun run({true, true});
        run.core.state.run.editorMode = true;
        run.core.startRun();
        run.core.beginRun();
        EXPECT_TRUE(run.host.frames.empty());
    }
}

TEST(ViewLook, APauseShowsTheRulesPictureUnderItsCaption)
{
    LookRun run({true, true});
    run.startRandom(1700000000);
    for (int i = 0; i < 12; ++i)
        run.tick();
    run.core.drawBetweenTicks(40, 100);
    run.core.command(MatchCommand::Pause);
    Surface expected = rulesWindow(run.core, true);
    drawPauseCaption(run.core.state, expected);
    EXPECT_TRUE(run.core.window == expected);
    // Frames that come late change nothing while paused.
    run.core.drawBetweenTicks(60, 100);
    EXPECT_TRUE(run.core.window == expected);
    run.core.command(MatchCommand::Pause);
    EXPECT_TRUE(run.core.window == rulesWindow(run.core, true)) << "the caption is gone";
}

TEST(ViewLook, TheMapStandsOverTheViewAfterEveryTickAndGoesWhenSwitchedOff)
{
    LookRun run({false, true});
    run.startRandom(7);
    EXPECT_TRUE(run.core.window == rulesWindow(run.core, true, false)) << "from the first paint";
    const WindowRect place = townMapPlace(run.core.state);
    ASSERT_GT(place.w, 0);
    for (int tick = 1; tick <= 120 && !run.core.state.tally.matchOver; ++tick) {
        if (tick % 20 == 0)
            run.core.command(tick % 40 == 0 ? MatchCommand::ZoomIn : MatchCommand::ZoomOut);
        run.tick();
        if (run.core.state.tally.matchOver)
            break;
        ASSERT_TRUE(run.core.window == rulesWindow(run.core, true)) << "tick " << tick;
    }
    ASSERT_FALSE(run.core.state.tally.matchOver);
    run.core.windowChanges.clear();
    run.core.setLook({});
    EXPECT_TRUE(run.core.window == rulesWindow(run.core, false)) << "what the map covered is back";
    EXPECT_FALSE(run.core.windowChanges.none());
    run.tick();
    EXPECT_TRUE(run.core.window == rulesWindow(run.core, false));
}

// Nothing at all is drawn right of the counter's line when the figures are
// off: the frame there stays black, as it always was.
bool figuresPlaceIsBlack(const MatchSession &core)
{
    const int top = core.state.view.viewBottom + 10;
    for (int y = top; y < top + 24; ++y)
        for (int x = 335; x < core.window.width(); ++x)
            if (core.window.pixel(x, y) != 0u)
                return false;
    return true;
}

TEST(ViewLook, TheFiguresShowTheCirclesLeftAndThePlayTimeAfterEveryTick)
{
    LookRun plain({});
    plain.startRandom(7);
    LookRun run({false, false, true});
    run.startRandom(7);
    // The clock of the run: every tick 100 ms after the play began.
    const auto playMs = [&] { return run.toolkit.clockMs - run.core.state.run.playStartMs; };
    ASSERT_GT(redCirclesLeft(run.core.state), 0);
    for (int tick = 1; tick <= 150 && !run.core.state.tally.matchOver; ++tick) {
        // Steers right and down for a while, so that circles are caught.
        if (tick < 20) {
            run.core.command(MatchCommand::SteerRight);
            plain.core.command(MatchCommand::SteerRight);
        }
        plain.tick();
        run.windowChanges().clear();
        run.tick();
        ASSERT_TRUE(figuresPlaceIsBlack(plain.core)) << "tick " << tick;
        if (run.core.state.tally.matchOver)
            break;
        Surface expected = plain.core.window;
        drawMatchFigures(run.core.state, playMs(), expected);
        ASSERT_TRUE(run.core.window == expected) << "tick " << tick;
        EXPECT_FALSE(run.windowChanges().none());
    }
    ASSERT_FALSE(run.core.state.tally.matchOver);
    EXPECT_EQ(frameTimeText(playMs()), "0:15");
    run.windowChanges().clear();
    run.core.setLook({});
    EXPECT_TRUE(figuresPlaceIsBlack(run.core)) << "switched off, the figures go";
    EXPECT_FALSE(run.windowChanges().none());
    plain.tick();
    run.tick();
    EXPECT_TRUE(run.core.window == plain.core.window);
}

TEST(ViewLook, TheMapGivesWayToThePoliceman)
{
    // He starts under the view's top-right corner and walks left to the
    // area's edge, then right under it again and on to the next page: the
    // map stands in the top-left corner while he is under the other one,
    // and what it covered comes back, also between ticks.
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        LookRun run({smooth, true});
        run.startOnLevel("0 0 2\n0 0 2000 1200\n0 0\n1 1 2 1\n0 1500 800\n0 1500 600\n"
                         "0 560 5\n1 1800 1000\n0 4\n");
        Subject &player = run.core.state.level.subjectStorage[0];
        player.vx = -150;
        player.vy = 0;
        run.core.state.level.subjectStorage[1].vx = run.core.state.level.subjectStorage[1].vy = 0;
        std::vector<int> corners;
        for (int tick = 1; tick <= 100; ++tick) {
            const std::int32_t pageBefore = run.core.state.view.pageX;
            run.tick();
            ASSERT_FALSE(run.core.state.tally.matchOver);
            if (smooth) {
                ASSERT_TRUE(run.core.window == inBetweenWindow(run.core, true, 0)) << "tick " << tick;
            }
            for (const int ms : {30, 60})
                run.core.drawBetweenTicks(ms, 100);
            run.core.drawBetweenTicks(100, 100);
            const bool paged = smooth && run.core.state.view.pageX != pageBefore;
            ASSERT_TRUE(run.core.window == rulesWindow(run.core, true, true, paged)) << "tick " << tick;
            const int x = townMapPlace(run.core.state).x;
            if (corners.empty() || corners.back() != x)
                corners.push_back(x);
        }
        ASSERT_GE(corners.size(), 4u);
        EXPECT_EQ(corners[0], 9);
        EXPECT_EQ(corners[1], 511);
        EXPECT_EQ(corners[2], 9);
    }
}

} // namespace
} // namespace equilo::test
