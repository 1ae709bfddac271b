// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/RandomLevel.h"

#include "world/GrenadeSlots.h"
#include "world/Random.h"
#include "world/WrapInt.h"

namespace equilo {

namespace {

// Builds a whole level from one seeded generator. makeRandomLevel sizes the lists, seeds the
// generator, then draws obstacles, citizens and decorations in that order, with the player set
// between the last two without a draw. sharesBand decides whether a citizen's candidate place is
// refused; obstacles and decorations are not tested. Since each draw moves the shared sequence,
// adding, dropping or reordering one changes what is placed after it for the same seed.
constexpr int kObstacles = 5;
constexpr int kDecorations = 20;
constexpr int kSubjects = 18;
// When this many candidates have been refused, the citizen stays at the last one, even though it
// shares a band.
constexpr int kTries = 1000;

// The candidate shares an object's horizontal band when it overlaps its x
// range, its vertical band when it overlaps its y range; either refuses it.
bool sharesBand(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom)
{
    // Touching edges count as shared, since both comparisons include equality.
    const std::int32_t farX = wrap32(std::int64_t(x) + kSubjectSize);
    const std::int32_t farY = wrap32(std::int64_t(y) + kSubjectSize);
    return (x <= right && farX >= left) || (y <= bottom && farY >= top);
}

} // namespace

void makeRandomLevel(MatchState &state, const ObjectCatalogue &catalogue, std::int64_t seedSeconds)
{
    // The counts say how much of each list is in use, so they must match the sizes assigned below.
    state.level.obstacleCount = kObstacles;
    state.level.decorationCount = kDecorations;
    state.level.subjectCount = kSubjects;
    state.level.grenadeSlotCount = 2;
    state.level.obstacleStorage.assign(kObstacles, Obstacle{});
    state.level.decorationStorage.assign(kDecorations, Decoration{});
    state.level.subjectStorage.assign(kSubjects, Subject{});
    state.level.grenadeSlotStorage.assign(2, GrenadeSlot{});

    Random &random = processRandom();
    random.seed(seedSeconds);

    const std::int32_t viewWidth = wrap32(std::int64_t(state.view.viewRight) - state.view.viewLeft);
    const std::int32_t viewHeight = wrap32(std::int64_t(state.view.viewBottom) - state.view.viewTop);
    // A negative n still gives an offset from 0 up: a view 100 wide makes n = -20 for the
    // obstacles' x and the result 0 to 19. An n of 0 takes no draw, which shifts the sequence for
    // what follows.
    auto below = [&](std::int64_t n) { return random.below(wrap32(n)); };

    for (Obstacle &building : state.level.obstacleStorage) {
        const std::int32_t x = wrap32(std::int64_t(state.view.viewLeft) +
                                      below(std::int64_t(viewWidth) - 120));
        const std::int32_t y = wrap32(std::int64_t(state.view.viewTop) +
                                      below(std::int64_t(viewHeight) - 100));
        // The last obstacle kind is never chosen: the range is one short.
        const std::int32_t kind = below(std::int64_t(catalogue.lastObstacleId) - kObstacleBitmapBase);
        const Sprite *sprite = catalogue.obstacleSprite(kind);
        building = {x, y, wrap32(std::int64_t(x) + sprite->width),
                    wrap32(std::int64_t(y) + sprite->height), sprite};
    }

    for (int i = 1; i < kSubjects; ++i) {
        std::int32_t x = 0, y = 0;
        for (int t = 0; t < kTries; ++t) {
            // Tries 0, 3, 6 and so on draw a fresh place; the two after each shift the refused
            // one.
            if (t % 3 == 0) {
                x = wrap32(std::int64_t(state.view.viewLeft) + below(std::int64_t(viewWidth) - 32));
                y = wrap32(std::int64_t(state.view.viewTop) + below(std::int64_t(viewHeight) - 82));
            } else {
                // The first branch costs one draw, the others two, because the second test draws
                // again. The number of draws depends on the path, so the tests cannot share one
                // draw.
                if (random.draw() % 1000 < 500)
                    x = wrap32(std::int64_t(x) + 50);
                else if (random.draw() % 777 < 300)
                    x = wrap32(std::int64_t(x) - 78);
                else
                    x = wrap32(std::int64_t(x) * 2);

                if (random.draw() % 1000 < 500)
                    y = wrap32(std::int64_t(y) - 60);
                else if (random.draw() % 777 < 300)
                    x = wrap32(std::int64_t(x) + 47 - random.draw() % 93);
                else
                    x = x / 3;
            }
            bool accepted = true;
            for (const Obstacle &b : state.level.obstacleStorage)
                accepted = accepted && !sharesBand(x, y, b.left, b.top, b.right, b.bottom);
            for (int j = 0; j < i && accepted; ++j) {
                const Subject &p = state.level.subjectStorage[std::size_t(j)];
                accepted = !sharesBand(x, y, p.currentLeft(), p.currentTop(), p.currentRight(),
                                       p.currentBottom());
            }
            if (accepted)
                break;
        }

        Subject &person = state.level.subjectStorage[std::size_t(i)];
        // By index, 1 to 4 are red circles, 5 to 9 green squares and 10 to 17 yellow ellipses:
        // four, five and eight.
        person.kind = i <= 4   ? SubjectKind::RedCircle
                      : i <= 9 ? SubjectKind::GreenSquare
                               : SubjectKind::YellowEllipse;
        person.setLeft(x);
        person.setTop(y);
        person.setRight(wrap32(std::int64_t(x) + kSubjectSize));
        person.setBottom(wrap32(std::int64_t(y) + kSubjectSize));
        if (person.kind == SubjectKind::RedCircle) {
            // draw() is never negative, so the remainder is 0 to 79 and the speed -40 to 39; the
            // other kinds get -10 to 9.
            person.vx = random.draw() % 80 - 40;
            person.vy = random.draw() % 80 - 40;
            ++state.tally.redCircleTotal;
        } else {
            person.vx = random.draw() % 20 - 10;
            person.vy = random.draw() % 20 - 10;
        }
        person.active = true;
    }

    Subject &player = state.level.subjectStorage[0];
    player.setLeft(510);
    player.setTop(wrap32(std::int64_t(state.view.viewBottom) - 40));
    player.setRight(542);
    player.setBottom(wrap32(std::int64_t(state.view.viewBottom) - 8));
    player.kind = SubjectKind::Policeman;
    player.active = true;

    for (Decoration &decor : state.level.decorationStorage) {
        // As with obstacles, the last decoration kind is never chosen.
        const std::int32_t kind = below(std::int64_t(catalogue.lastDecorId) - kDecorBitmapBase);
        // The kind is drawn before the place, because the sprite's size limits the range;
        // obstacles draw their kind last.
        const Sprite *sprite = catalogue.decorSprite(kind);
        decor.sprite = sprite;
        decor.x = wrap32(std::int64_t(state.view.viewLeft) +
                         below(std::int64_t(viewWidth) - sprite->width));
        decor.y = wrap32(std::int64_t(state.view.viewTop) +
                         below(std::int64_t(viewHeight) - sprite->height - 50));
    }

    // Only the stock is set here; the slots' other fields are still zero when setupGrenadeSlots is
    // called.
    state.level.grenadeSlotStorage[0].stock = 4;
    state.level.grenadeSlotStorage[1].stock = 4;
    setupGrenadeSlots(state);
}

} // namespace equilo
