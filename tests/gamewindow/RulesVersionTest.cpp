// SPDX-License-Identifier: GPL-3.0-or-later
// The rules version names what a match makes of a level, a seed and the
// keys: a digest of fixed matches is kept beside it, so that a change that
// makes them play out otherwise cannot go in under the same number.

#include "world/RulesVersion.h"
#include "gamewindow/HeadlessMatch.h"
#include "match/Score.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace equilo {
namespace {

// The digest of the matches below under the rules of that version.
constexpr std::int32_t kDigestRules = 1;
constexpr std::uint64_t kRulesDigest = 0x38DC79E87B58A832;

// FNV-1a over the numbers of the state, tick after tick.
class StateDigest {
public:
    void add(std::int64_t value)
    {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= std::uint64_t(value >> (8 * byte)) & 0xFFu;
            hash_ *= 0x100000001B3u;
        }
    }

    void add(const MatchState &state)
    {
        for (const Subject &s : state.level.subjects()) {
            for (const std::int32_t v : {s.fixLeft, s.fixTop, s.fixRight, s.fixBottom, s.seenLeft,
                                         s.seenTop, s.seenRight, s.seenBottom, s.vx, s.vy})
                add(v);
            add(std::int64_t(s.kind));
            add(s.active);
        }
        const MatchTally &t = state.tally;
        for (const std::int64_t v :
             {std::int64_t(t.caughtCount), std::int64_t(t.redCircleTotal), std::int64_t(t.selfBlown),
              std::int64_t(t.tribunalFlag), std::int64_t(storedMatchResult(t.result)),
              std::int64_t(t.debugVictory), std::int64_t(t.matchOver)})
            add(v);
        const GrenadeState &g = state.grenade;
        for (const bool v : {g.grenadePlaced, g.grenadeRequest, g.blastPending})
            add(v);
        for (const GrenadeSlot &slot : state.level.grenadeSlots())
            add(slot.stock);
        add(state.view.pageX);
        add(state.view.pageY);
        add(state.view.zoom);
    }

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// Keys of a player who runs about, lays and sets off charges and zooms:
// drawn from a fixed generator whose sequence the standard defines.
std::vector<ReplayKey> keysOf(std::uint64_t seed, std::int64_t ticks)
{
    static constexpr int kArrows[] = {37, 38, 39, 40};
    std::mt19937_64 draw(seed);
    std::vector<ReplayKey> keys;
    for (std::int64_t tick = 1; tick <= ticks; ++tick) {
        const std::uint64_t roll = draw() % 200;
        if (roll < 40)
            keys.push_back({tick, kArrows[draw() % 4]});
        else if (roll < 42)
            keys.push_back({tick, 32}); // a charge laid, or set off
        else if (roll == 42)
            keys.push_back({tick, draw() % 2 ? 107 : 109}); // the zoom
    }
    return keys;
}

// A shipped level's key script: "# seed N", then "TICK KEY" lines.
std::vector<ReplayKey> scriptKeys(const std::string &path, std::int64_t &seed)
{
    static const std::map<std::string, int> kNames = {{"Left", 37},      {"Up", 38},    {"Right", 39},
                                                      {"Down", 40},      {"Space", 32}, {"Add", 107},
                                                      {"Subtract", 109}, {"Esc", 27},   {"Pause", 19}};
    std::ifstream in(path);
    std::vector<ReplayKey> keys;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "#" && second == "seed")
            words >> seed;
        else if (first != "#" && !first.empty())
            keys.push_back({std::stoll(first), kNames.at(second)});
    }
    return keys;
}

std::uint64_t digestOfFixedMatches()
{
    struct Run {
        const char *level; // nullptr: the random town
        std::int64_t seed; // 0: the seed of the level's key script, with its keys
    };
    const std::string levels = EQUILO_LEVELS_DIR;
    const Run runs[] = {
        {"01-square", 0},  {"02-street", 0},     {"03-market", 0},      {"04-old-town", 0},
        {"05-factory", 0}, {"06-night-city", 0}, {"01-square", 14},     {"02-street", 1765800000},
        {"03-market", 3},  {"04-old-town", 77},  {"05-factory", 1000},  {"06-night-city", 424242},
        {nullptr, 1},      {nullptr, 3},         {nullptr, 1765800000}, {nullptr, -5},
    };
    StateDigest digest;
    for (const Run &run : runs) {
        HeadlessMatch match;
        match.drawn = false;
        match.seed = run.seed;
        match.randomTown = run.level == nullptr;
        match.maxTicks = run.seed == 0 ? 2000 : 600; // each key script wins before its end
        if (run.level)
            match.levelPath = levels + "/" + run.level + ".eqv";
        if (run.seed == 0)
            match.keys = scriptKeys(levels + "/" + run.level + ".keys", match.seed);
        else
            match.keys = keysOf(std::uint64_t(run.seed) * 31 + 7, match.maxTicks);
        match.afterTick = [&digest](const MatchSession &core, std::int64_t tick) {
            digest.add(tick);
            digest.add(core.state);
        };
        const HeadlessOutcome played = playHeadless(headlessCatalogue(), headlessPictures(), match);
        EXPECT_TRUE(played.levelObtained) << (run.level ? run.level : "the random town");
        if (run.seed == 0) {
            EXPECT_EQ(played.finalState.tally.result, MatchResult::Victory) << run.level;
        }
        digest.add(played.ticksPlayed);
        digest.add(played.leftWithEsc);
        // The score the match gives for its ticks, and for a longer time.
        digest.add(matchScore(played.finalState, played.ticksPlayed * 100));
        digest.add(matchScore(played.finalState, played.ticksPlayed * 100 + 86'400'000));
    }
    return digest.value();
}

TEST(RulesVersion, TheFixedMatchesPlayAsTheRulesVersionSays)
{
    const std::uint64_t digest = digestOfFixedMatches();
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(digest));
    ASSERT_EQ(kRulesVersion, kDigestRules)
        << "the rules version was raised: renew the digest in this test (kDigestRules " << kRulesVersion
        << ", kRulesDigest " << hex << ")";
    EXPECT_EQ(digest, kRulesDigest)
        << "the fixed matches play out otherwise than under rules version " << kRulesVersion
        << ": raise kRulesVersion in world/RulesVersion.h and update the digest here (kDigestRules "
        << kRulesVersion + 1 << ", kRulesDigest " << hex << ")";
}

TEST(RulesVersion, ARulesLineNamesItsVersion)
{
    const struct {
        const char *line;
        std::optional<std::int32_t> rules;
    } cases[] = {
        {"1", 1},
        {"0.2.1", 1},
        {"2", 2},
        {"2147483647", 2147483647},
        {"0", std::nullopt},
        {"01", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1 ", std::nullopt},
        {"0.2.0", std::nullopt},
        {"0.2.1-", std::nullopt},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rulesVersionNamed(c.line), c.rules) << '"' << c.line << '"';
    EXPECT_EQ(rulesVersionNamed(currentRulesText()), kRulesVersion);
}

} // namespace
} // namespace equilo
