// Fuzz target of the level reader: any byte string, read as a level in play
// and in editor mode, must either fail cleanly or give a consistent level
// that survives a read -> write -> read -> write round trip byte for byte.
// Built with libFuzzer by scripts/fuzz.sh; the test build replays the seed
// corpus through the same entry point.
#include "../world/WorldTestSupport.h"

#include "world/Catalogue.h"
#include "world/LevelReader.h"
#include "world/LevelWriter.h"
#include "world/WindowPictures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace equilo {
namespace {

using testing::catalogue;
using testing::pictures;

// A broken invariant is a crash the fuzzer must report, in every build.
void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "level reader invariant broken: %s\n", what);
    std::abort();
}

// A folder of this process for the files of one input: in memory when the
// system offers it, so that the writer's fsync costs nothing.
const std::string &workFolder()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string *folder = [] {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error))
            base = std::filesystem::temp_directory_path();
        const std::filesystem::path own = base / ("equilo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(own, error);
        require(!error, "cannot create the work folder");
        auto *path = new std::string(own.string());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(workFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

void writeFile(const std::string &path, const std::uint8_t *data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    out.close();
    require(bool(out), "cannot write the input file");
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    require(outcome.failure != LevelReadFailure::CannotOpen, "a plain file could not be opened");
    require(!outcome.messages.empty() && outcome.messages.back().caption == "DEBUG",
            "a refused level ends without the debug box");
    require(outcome.failure != LevelReadFailure::TooNewVersion || outcome.messages.size() == 2,
            "a too new version without its box");
    require(state.level.buildingCount == 0 && state.level.decorCount == 0 &&
                state.level.personCount == 0 && state.level.armCount == 0,
            "a refused level leaves counts behind");
    require(state.level.buildings.empty() && state.level.decors.empty() && state.level.persons.empty() &&
                state.level.arms.empty(),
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
    require(state.level.buildingCount > 0 && state.level.decorCount > 0 && state.level.personCount > 0 &&
                state.level.armCount > 0,
            "a count not above 0");
    require(state.level.buildings.size() == std::size_t(state.level.buildingCount),
            "buildings array size");
    require(state.level.decors.size() == std::size_t(state.level.decorCount), "decors array size");
    require(state.level.arms.size() == std::size_t(std::max(state.level.armCount, 2)),
            "arms array size");
    if (state.run.editorMode)
        require(state.level.personCount <= kEditorSubjectCapacity &&
                    state.level.persons.size() == std::size_t(kEditorSubjectCapacity),
                "editor subjects array");
    else
        require(state.level.persons.size() == std::size_t(state.level.personCount),
                "subjects array size");

    const ObjectCatalogue &objects = catalogue();
    std::int32_t redCircles = 0;
    for (const Obstacle &b : state.level.buildings) {
        const int kind = objects.obstacleKindOf(b.sprite);
        require(kind >= 0, "an obstacle without its catalogue picture");
        require(std::int64_t(b.right) - b.left == b.sprite->width &&
                    std::int64_t(b.bottom) - b.top == b.sprite->height,
                "an obstacle rectangle unlike its picture");
    }
    for (const Decoration &d : state.level.decors)
        require(objects.decorKindOf(d.sprite) >= 0, "a decoration without its catalogue picture");
    for (std::int32_t i = 0; i < state.level.personCount; ++i) {
        const Subject &p = state.level.persons[std::size_t(i)];
        require(ObjectCatalogue::isSubjectKind(std::int32_t(p.kind)), "a subject of an unknown kind");
        require(i != 0 || p.kind == SubjectKind::Policeman, "the first subject is not the player");
        require(std::int64_t(p.getRight()) - p.getLeft() == kSubjectSize &&
                    std::int64_t(p.getBottom()) - p.getTop() == kSubjectSize,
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
    for (std::size_t i = 0; i < std::min<std::size_t>(state.level.arms.size(), 2); ++i)
        require(state.level.arms[i].image == &pictures().charge, "a weapon slot without its picture");
}

// Writes the level, reads the file back, writes again: both files must be
// the same bytes, and the second read must succeed.
void checkRoundTrip(const MatchState &state, const std::string &first, const std::string &second)
{
    require(writeLevel(state, catalogue(), first), "a read level cannot be written");
    MatchState again = freshState(state.run.editorMode);
    const LevelReadOutcome outcome = readLevel(again, catalogue(), pictures(), first, 1);
    require(outcome.ok, "a written level cannot be read back");
    checkLevel(again, outcome);
    require(writeLevel(again, catalogue(), second), "a re-read level cannot be written");
    require(readFile(first) == readFile(second), "the round trip changes the file");
}

} // namespace
} // namespace equilo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace equilo;
    const std::string &folder = workFolder();
    const std::string input = folder + "/input.eqv";
    writeFile(input, data, size);
    for (const bool editorMode : {false, true}) {
        MatchState state = freshState(editorMode);
        const LevelReadOutcome outcome = readLevel(state, catalogue(), pictures(), input, 1234567);
        if (!outcome.ok) {
            checkRefused(state, outcome);
            continue;
        }
        checkLevel(state, outcome);
        checkRoundTrip(state, folder + "/first.eqv", folder + "/second.eqv");
    }
    return 0;
}
