// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the level reader: any byte string, read as a level in play
// and in editor mode, must either fail cleanly or give a consistent level
// that survives a read -> write -> read -> write round trip byte for byte.
// Everything stays in memory: the bytes go through the file reader's own
// tokens and parser, and the writer's text is what it would put in a file.
// Built with libFuzzer by scripts/fuzz.sh; the test build replays the seed
// corpus through the same entry point.
#include "tests/support/WorldTestSupport.h"

#include "render/WindowPictures.h"
#include "world/Catalogue.h"
#include "world/LevelReader.h"
#include "world/LevelWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace equilo {
namespace {

using testing::catalogue;
using testing::drawnWithCharge;

// A broken invariant is a crash the fuzzer must report, in every build.
void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "level reader invariant broken: %s\n", what);
    std::abort();
}

// The standard view of a first paint, with bad guys already counted.
MatchState freshState(bool editorMode)
{
    MatchState state = testing::standardState(editorMode);
    state.tally.redCircleTotal = 7;
    return state;
}

void checkRefused(const MatchState &state, const LevelReadOutcome &outcome)
{
    require(!outcome.ok, "failure reported as success");
    require(outcome.failure != LevelReadFailure::CannotOpen, "bytes in memory could not be opened");
    require(!outcome.messages.empty() && outcome.messages.back().caption == "DEBUG",
            "a refused level ends without the debug box");
    require(outcome.failure != LevelReadFailure::TooNewVersion || outcome.messages.size() == 2,
            "a too new version without its box");
    require(state.level.obstacleCount == 0 && state.level.decorationCount == 0 &&
                state.level.subjectCount == 0 && state.level.grenadeSlotCount == 0,
            "a refused level leaves counts behind");
    require(state.level.obstacleStorage.empty() && state.level.decorationStorage.empty() &&
                state.level.subjectStorage.empty() && state.level.grenadeSlotStorage.empty(),
            "a refused level leaves arrays behind");
    require(state.tally.redCircleTotal == 7, "a refused level changes the bad-guy total");
    require(state.level.areaLeft == 0 && state.level.areaTop == 0 && state.level.areaRight == 622 &&
                state.level.areaBottom == 273 && state.view.pageX == 0 && state.view.pageY == 0,
            "a refused level changes the area or the page");
}

void checkLevel(const MatchState &state, const LevelReadOutcome &outcome)
{
    require(outcome.ok && outcome.failure == LevelReadFailure::Ok, "success without Ok");
    require(outcome.messages.empty(), "a read level comes with boxes");
    require(state.level.areaLeft < state.level.areaRight && state.level.areaTop < state.level.areaBottom,
            "empty area");
    require(state.level.obstacleCount > 0 && state.level.decorationCount > 0 &&
                state.level.subjectCount > 0 && state.level.grenadeSlotCount > 0,
            "a count not above 0");
    require(state.level.obstacleStorage.size() == std::size_t(state.level.obstacleCount),
            "buildings array size");
    require(state.level.decorationStorage.size() == std::size_t(state.level.decorationCount),
            "decors array size");
    require(state.level.grenadeSlotStorage.size() ==
                std::size_t(std::max(state.level.grenadeSlotCount, 2)),
            "arms array size");
    if (state.run.editorMode)
        require(state.level.subjectCount <= kEditorSubjectCapacity &&
                    state.level.subjectStorage.size() == std::size_t(kEditorSubjectCapacity),
                "editor subjects array");
    else
        require(state.level.subjectStorage.size() == std::size_t(state.level.subjectCount),
                "subjects array size");

    const ObjectCatalogue &objects = catalogue();
    std::int32_t redCircles = 0;
    for (const Obstacle &b : state.level.obstacleStorage) {
        const int kind = objects.obstacleKindOf(b.sprite);
        require(kind >= 0, "an obstacle without its catalogue picture");
        require(std::int64_t(b.right) - b.left == b.sprite->width &&
                    std::int64_t(b.bottom) - b.top == b.sprite->height,
                "an obstacle rectangle unlike its picture");
    }
    for (const Decoration &d : state.level.decorationStorage)
        require(objects.decorKindOf(d.sprite) >= 0, "a decoration without its catalogue picture");
    for (std::int32_t i = 0; i < state.level.subjectCount; ++i) {
        const Subject &p = state.level.subjectStorage[std::size_t(i)];
        require(ObjectCatalogue::isSubjectKind(std::int32_t(p.kind)), "a subject of an unknown kind");
        require(i != 0 || p.kind == SubjectKind::Policeman, "the first subject is not the player");
        require(std::int64_t(p.currentRight()) - p.currentLeft() == kSubjectSize &&
                    std::int64_t(p.currentBottom()) - p.currentTop() == kSubjectSize,
                "a subject not of the subject size");
        require(p.active, "a subject not active");
        const int limit = p.kind == SubjectKind::RedCircle ? 40 : 10;
        require(p.vx >= -limit && p.vx < limit && p.vy >= -limit && p.vy < limit,
                "a start velocity out of range");
        if (p.kind == SubjectKind::RedCircle)
            ++redCircles;
    }
    require(state.tally.redCircleTotal == 7 + redCircles,
            "the bad-guy total is not grown by the red circles");
    for (std::size_t i = 0; i < std::min<std::size_t>(state.level.grenadeSlotStorage.size(), 2); ++i)
        require(drawnWithCharge(state.level.grenadeSlotStorage[i]), "a weapon slot without its picture");
}

// Writes the level, reads the text back, writes again: both texts must be
// the same bytes, and the second read must succeed.
void checkRoundTrip(const MatchState &state)
{
    const std::optional<std::string> first = levelText(state, catalogue());
    require(first.has_value(), "a read level cannot be written");
    MatchState again = freshState(state.run.editorMode);
    const LevelReadOutcome outcome = readLevelFromBytes(again, catalogue(), *first, 1);
    require(outcome.ok, "a written level cannot be read back");
    checkLevel(again, outcome);
    const std::optional<std::string> second = levelText(again, catalogue());
    require(second.has_value(), "a re-read level cannot be written");
    require(*first == *second, "the round trip changes the file");
}

} // namespace
} // namespace equilo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace equilo;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    for (const bool editorMode : {false, true}) {
        MatchState state = freshState(editorMode);
        const LevelReadOutcome outcome = readLevelFromBytes(state, catalogue(), input, 1234567);
        if (!outcome.ok) {
            checkRefused(state, outcome);
            continue;
        }
        checkLevel(state, outcome);
        checkRoundTrip(state);
    }
    return 0;
}
