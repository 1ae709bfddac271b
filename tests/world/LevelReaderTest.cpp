// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartVelocity.h"
#include "tests/support/WorldTestSupport.h"

#include "platform/ScriptedToolkit.h"
#include "world/LevelReader.h"
#include "world/LevelWriter.h"
#include "world/Random.h"
#include "world/Version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace equilo {
namespace {

using testing::ScratchFolder;
using testing::standardState;
using F = LevelReadFailure;

// Gives level texts to the reader and checks the outcome, the message boxes and what is left in
// the MatchState. The table of ReaderCase entries runs through one parameterised test, which reads
// each text twice, from a file and from memory, and requires the same result. The single tests
// after it look at exact positions, shifts, speeds, capacities and box texts. Start speeds are
// drawn at random, so every read here uses this one seed, which makes them repeatable and lets a
// test predict them with a Random of its own.
constexpr std::int64_t kSeed = 1234567;

// Row by row: the version, the area as left, top, right and bottom, a pair of numbers, then the
// counts of obstacles, decor, subjects and arms. The records follow in that order, the first three
// sorts as kind and position and the arms as slot and stock. The counts 1 1 1 2 thus call for one
// record of each sort and a second arms row.
const char *const kBlankLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 1 2\n0 50 30\n0 0 0\n0 15 20\n0 4\n1 0\n";

// Goes through a real file so that opening and reading are covered too. As the seed is fixed, two
// calls with the same text give the same speeds.
LevelReadOutcome readText(MatchState &state, const std::string &text)
{
    ScratchFolder folder;
    return readLevel(state, testing::catalogue(), folder.write("level.eqv", text), kSeed);
}

// Supplies the version, area and number pair that most cases share, so a case spells out just its
// counts and records. The two need not agree, and many cases fail precisely because they do not.
std::string versioned(const std::string &counts, const std::string &records)
{
    return "0 0 2\n0 0 622 273\n0 0\n" + counts + "\n" + records;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. A failure of Ok means that the text has to be read.
struct ReaderCase {
    const char *name;
    std::string text;
    bool editorMode;
    LevelReadFailure failure;
};

// GoogleTest finds this by the argument's type when it prints a parameter. Without it the raw
// bytes of the struct would be shown.
void PrintTo(const ReaderCase &c, std::ostream *out) { *out << c.name; }

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

// Runs a case through the file reader, checks boxes and state, then repeats it from memory and
// compares the two states.
TEST_P(ReaderTable, ReadsOrRefusesWithTheRightBoxes)
{
    const ReaderCase &c = GetParam();
    MatchState state = standardState(c.editorMode);
    // Starts from 3 instead of 0, so that a refused read which reset or raised the total would be
    // noticed.
    state.tally.redCircleTotal = 3;
    const LevelReadOutcome outcome = readText(state, c.text);
    EXPECT_EQ(outcome.failure, c.failure);
    EXPECT_EQ(outcome.ok, c.failure == F::Ok);

    std::vector<std::string> captions;
    for (const MessageBoxRequest &box : outcome.messages)
        captions.push_back(box.caption);
    std::vector<std::string> expected;
    // A level that is too new gives two boxes, its own and then DEBUG. Any other refusal of the
    // content gives DEBUG alone, and a file that cannot be opened gives none, as does a good
    // level.
    if (c.failure == F::TooNewVersion)
        expected.push_back("ОШИбКА при чтении файла");
    if (c.failure != F::Ok && c.failure != F::CannotOpen)
        expected.push_back("DEBUG");
    EXPECT_EQ(captions, expected);

    if (c.failure == F::Ok) {
        EXPECT_GT(state.level.obstacleCount, 0);
        // Obstacles get exactly as many places as the file counts. This does not hold for subjects
        // in the editor or for grenade slots, whose storage can be larger than the count.
        EXPECT_EQ(state.level.obstacleStorage.size(), std::size_t(state.level.obstacleCount));
    } else {
        // Nothing of a refused level is left behind.
        EXPECT_EQ(state.level.obstacleCount + state.level.decorationCount + state.level.subjectCount +
                      state.level.grenadeSlotCount,
                  0);
        EXPECT_TRUE(state.level.obstacleStorage.empty() && state.level.decorationStorage.empty() &&
                    state.level.subjectStorage.empty() && state.level.grenadeSlotStorage.empty());
        EXPECT_EQ(state.tally.redCircleTotal, 3);
        // The area of a refused header must not reach the state either: AreaZeroWidth has 5 as its
        // right edge, yet 622 is still there afterwards.
        EXPECT_EQ(state.level.areaRight, 622);
    }

    // The same bytes in memory read exactly as the file does.
    MatchState fromMemory = standardState(c.editorMode);
    fromMemory.tally.redCircleTotal = 3;
    const LevelReadOutcome inMemory = readLevelFromBytes(fromMemory, testing::catalogue(), c.text,
                                                         kSeed);
    EXPECT_EQ(inMemory.failure, outcome.failure);
    EXPECT_EQ(inMemory.messages.size(), outcome.messages.size());
    // Writing both levels back as text compares their contents in one step. The speeds are not
    // part of that format, so the loop below compares them separately.
    EXPECT_EQ(levelText(fromMemory, testing::catalogue()), levelText(state, testing::catalogue()));
    EXPECT_EQ(fromMemory.tally.redCircleTotal, state.tally.redCircleTotal);
    // Stops here if the sizes differ, because the loop uses one index for both.
    ASSERT_EQ(fromMemory.level.subjectStorage.size(), state.level.subjectStorage.size());
    for (std::size_t i = 0; i < state.level.subjectStorage.size(); ++i)
        EXPECT_TRUE(fromMemory.level.subjectStorage[i].vx == state.level.subjectStorage[i].vx &&
                    fromMemory.level.subjectStorage[i].vy == state.level.subjectStorage[i].vy);
}

const std::string kOneEach = "0 1 1 1";
// One record of each sort, fitting the counts 1 1 1 1. It has to be defined above kCases, whose
// texts are put together during start-up in the order of definition within the file.
const std::string kRecords = "0 50 30\n0 0 0\n0 15 20\n0 4\n";

// The given first record is the player, and the others are red circles in a row. For n = 3 the
// result is "0 15 20", "1 40 100" and "1 80 100".
std::string subjects(int n, const std::string &first = "0 15 20")
{
    std::string text = first + "\n";
    for (int i = 1; i < n; ++i)
        text += "1 " + std::to_string(40 * i) + " 100\n";
    return text;
}

// Several cases sit right on a limit. A subject is 32 wide, so left 2097119 puts its right edge at
// 2097151, the last one accepted, while 2097120 is refused. Obstacle kind 0 is 120 wide, so left
// 2147483600 takes its right edge past 2147483647. An x of -2147483648 is itself a valid number,
// but the older layout subtracts 5 from it, which no longer fits. Version numbers are compared as
// text: 0 0 10 counts as older than 0 0 2, because "1" sorts before "2".
const ReaderCase kCases[] = {
    {"BlankLevel", kBlankLevel, false, F::Ok},
    {"BlankLevelCrlf",
     "0 0 2\r\n0 0 622 273\r\n0 0\r\n1 1 1 2\r\n0 50 30\r\n0 0 0\r\n0 15 20\r\n0 4\r\n1 0\r\n", false,
     F::Ok},
    {"TabsAndBlankLines", "0\t0 2\n\n 0 0 622 273 0 0 1 1 1 1\n\n\t0 50 30 0 0 0 0 15 20 0 4", false,
     F::Ok},
    {"OlderLayout", "2 1 1 1\n0 55 130\n31 5 100\n0 20 120\n0 20 120\n0 15 120\n0 3\n", false, F::Ok},
    {"NumbersAfterArms", std::string(kBlankLevel) + "7 7 7\n9 9\n", false, F::Ok},
    {"TextAfterArms", std::string(kBlankLevel) + "конец\n", false, F::Ok},
    {"NoLineEndAtTheEnd", "0 0 2 0 0 622 273 0 0 1 1 1 1 0 50 30 0 0 0 0 15 20 0 4", false, F::Ok},
    {"VersionTenIsOlderAsText", "0 0 10\n0 0 622 273\n0 0\n1 1 1 1\n" + kRecords, false, F::Ok},
    {"VersionSameAsProgram", "0 0 2\n0 0 622 273\n0 0\n1 1 1 1\n" + kRecords, false, F::Ok},
    {"VersionThreeIsNewer", "0 0 3\n0 0 622 273\n0 0\n1 1 1 1\n" + kRecords, false, F::TooNewVersion},
    {"VersionOneZeroIsNewer", "0 1 0\n0 0 622 273\n0 0\n1 1 1 1\n" + kRecords, false, F::TooNewVersion},
    {"NewerVersionWithEmptyArea", "0 0 3\n0 0 0 273\n0 0\n1 1 1 1\n" + kRecords, false,
     F::TooNewVersion},
    {"EmptyFile", "", false, F::BadHeader},
    {"OnlySeparators", " \r\n\t\n", false, F::BadHeader},
    {"VersionedHeaderIncomplete", "0 0 2\n0 0 622\n", false, F::BadHeader},
    {"VersionedCountsIncomplete", "0 0 2\n0 0 622 273\n0 0\n1 1 1\n", false, F::BadHeader},
    {"OlderCountsIncomplete", "2 1 1", false, F::BadHeader},
    {"AreaZeroWidth", "0 0 2\n5 0 5 273\n0 0\n1 1 1 1\n" + kRecords, false, F::BadHeader},
    {"AreaNegativeHeight", "0 0 2\n0 300 622 273\n0 0\n1 1 1 1\n" + kRecords, false, F::BadHeader},
    {"ObstacleCountZero", versioned("0 1 1 1", kRecords), false, F::BadHeader},
    {"DecorCountZero", versioned("1 0 1 1", kRecords), false, F::BadHeader},
    {"SubjectCountZero", versioned("1 1 0 1", kRecords), false, F::BadHeader},
    {"ArmsCountZero", versioned("1 1 1 0", kRecords), false, F::BadHeader},
    {"OlderNegativeCount", "-2 1 1 1\n" + kRecords, false, F::BadHeader},
    {"EndInsideObstacles", versioned("2 1 1 1", "0 50 30\n0 7\n" + std::string(40, ' ')), false,
     F::Truncated},
    {"EndInsideSubjects", versioned("1 1 3 1", "0 50 30\n0 0 0\n0 15 20\n1 80 90\n2 100\n"), false,
     F::Truncated},
    {"EndInsideArms", versioned("1 1 1 2", "0 50 30\n0 0 0\n0 15 20\n0 4\n"), false, F::Truncated},
    {"ObstacleKindBeyondCatalogue", versioned("1 1 1 1", "32 50 30\n0 0 0\n0 15 20\n0 4\n"), false,
     F::UnknownKind},
    {"ObstacleKindNegative", versioned("1 1 1 1", "-1 50 30\n0 0 0\n0 15 20\n0 4\n"), false,
     F::UnknownKind},
    {"LastObstacleKind", versioned("1 1 1 1", "31 50 30\n42 0 0\n0 15 20\n0 4\n"), false, F::Ok},
    {"DecorKindBeyondCatalogue", versioned("1 1 1 1", "0 50 30\n43 0 0\n0 15 20\n0 4\n"), false,
     F::UnknownKind},
    {"SubjectKindBeyondCatalogue", versioned("1 1 2 1", "0 50 30\n0 0 0\n0 15 20\n4 80 80\n0 4\n"),
     false, F::UnknownKind},
    {"PlayerKindIsNotLookedAt", versioned("1 1 1 1", "0 50 30\n0 0 0\n77 15 20\n0 4\n"), false, F::Ok},
    {"ArmsIndexBeyondSlots", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 15 20\n2 4\n"), false,
     F::BadArmsIndex},
    {"ArmsIndexNegative", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 15 20\n-1 4\n"), false,
     F::BadArmsIndex},
    {"ArmsIndexOfTheSpareSecondSlot", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 15 20\n1 4\n"), false,
     F::Ok},
    {"EditorTwentyFiveSubjects", versioned("1 1 25 1", "0 50 30\n0 0 0\n" + subjects(25) + "0 4\n"),
     true, F::Ok},
    {"EditorTwentySixSubjects", versioned("1 1 26 1", "0 50 30\n0 0 0\n" + subjects(26) + "0 4\n"), true,
     F::TooManyEditorSubjects},
    {"MatchTwentySixSubjects", versioned("1 1 26 1", "0 50 30\n0 0 0\n" + subjects(26) + "0 4\n"), false,
     F::Ok},
    {"WordInHeader", "0 0 2\n0 0 шесть 273\n", false, F::NotAnInteger},
    {"DigitsThenLetters", versioned("1 1 1 1", "0 50x 30\n0 0 0\n0 15 20\n0 4\n"), false,
     F::NotAnInteger},
    {"DecimalFraction", versioned("1 1 1 1", "0 50 30\n0 0.5 0\n0 15 20\n0 4\n"), false,
     F::NotAnInteger},
    {"LoneMinus", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 - 20\n0 4\n"), false, F::NotAnInteger},
    {"ByteOrderMark", "\xEF\xBB\xBF" + std::string(kBlankLevel), false, F::NotAnInteger},
    {"NumberBeyond32Bits", versioned("1 1 1 1", "0 2147483648 30\n0 0 0\n0 15 20\n0 4\n"), false,
     F::NumberTooLarge},
    {"NumberBelow32Bits", versioned("1 1 1 1", "0 50 30\n0 -2147483649 0\n0 15 20\n0 4\n"), false,
     F::NumberTooLarge},
    {"HugeCountNumber", versioned("99999999999999999999 1 1 1", kRecords), false, F::NumberTooLarge},
    {"SmallestIntegerAsDecorPosition",
     versioned("1 1 1 1", "0 50 30\n0 -2147483648 2147483647\n0 15 20\n0 4\n"), false, F::Ok},
    {"LeadingZerosAndPlus",
     versioned("1 1 1 1", "0 +050 00000000000000000000030\n0 0 0\n0 15 20\n0 4\n"), false, F::Ok},
    {"SubjectAtLargestFixedPoint", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 2097119 -2097152\n0 4\n"),
     false, F::Ok},
    {"SubjectRightEdgeBeyondFixedPoint", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 2097120 20\n0 4\n"),
     false, F::CoordinateTooLarge},
    {"SubjectTopBelowFixedPoint", versioned("1 1 1 1", "0 50 30\n0 0 0\n0 15 -2097153\n0 4\n"), false,
     F::CoordinateTooLarge},
    {"ObstacleRightEdgeBeyond32Bits", versioned("1 1 1 1", "0 2147483600 30\n0 0 0\n0 15 20\n0 4\n"),
     false, F::CoordinateTooLarge},
    {"OlderLayoutShiftBelow32Bits", "1 1 1 1\n0 -2147483648 130\n0 0 0\n0 15 120\n0 4\n", false,
     F::CoordinateTooLarge},
    // Every number needs a separator and a digit: 11 numbers need 22 bytes.
    {"CountsFillingTheFileExactly", versioned("1 1 1 1", "0 0 0\n0 0 0\n0 0 0\n0 0"), false, F::Ok},
    {"CountsOneByteBeyondTheFile", versioned("1 1 1 1", "0 0 0\n0 0 0\n0 0 0\n0"), false,
     F::CountTooLarge},
    {"CountsBeyondTheFile", versioned("1000000 1 1 1", kRecords), false, F::CountTooLarge},
    {"CountsBeyondMemoryLimits", versioned("2147483647 2147483647 2147483647 2147483647", kRecords),
     false, F::CountTooLarge},
    {"SubjectsBeyondTheLimit", versioned("1 1 5000 1", kRecords), false, F::CountTooLarge},
};

// Names each test after its case, so a failure shows the case's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderTable, ::testing::ValuesIn(kCases),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(LevelReaderTest, MissingFileAndFolderCannotBeOpened)
{
    ScratchFolder folder;
    // The second path is the scratch folder itself: a folder is treated like an absent file, with
    // no message box from the reader.
    for (const std::string &path : {folder.path("absent.eqv"), folder.path("")}) {
        MatchState state = standardState();
        const LevelReadOutcome outcome = readLevel(state, testing::catalogue(), path, kSeed);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.failure, F::CannotOpen);
        EXPECT_TRUE(outcome.messages.empty());
    }
}

// Opening a pipe for reading normally waits until someone opens it for writing, and /dev/zero
// never comes to an end. A reader that treated either as a plain file would hang.
TEST(LevelReaderTest, NamedPipeAndDeviceAreRefusedWithoutWaiting)
{
    ScratchFolder folder;
    const std::string pipe = folder.path("pipe.eqv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string &path : {pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // Reads on another thread so that this one can give up waiting. The path is captured by
        // reference, which holds because get() below joins the result within the same pass of the
        // loop.
        auto reading = std::async(std::launch::async, [&path] {
            MatchState state = standardState();
            return readLevel(state, testing::catalogue(), path, kSeed);
        });
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let a reader stuck in open go, so that the test ends.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK, opening for writing fails at once if nobody is reading, hence the
            // check. If it succeeds, the waiting open returns, and the close then gives the reader
            // the end of the file.
            if (writer >= 0)
                ::close(writer);
            // Records the failure without leaving the test, so the result is still collected
            // below.
            ADD_FAILURE() << "the reader waits on a file that is no level";
        }
        const LevelReadOutcome outcome = reading.get();
        EXPECT_EQ(outcome.failure, F::CannotOpen);
        EXPECT_TRUE(outcome.messages.empty());
    }
}

TEST(LevelReaderTest, BlankLevelFileGivesTheBlankLevel)
{
    MatchState state = standardState();
    state.level.areaRight = state.level.areaBottom = 1; // replaced by the file
    // Set away from 0 so that the zeros checked below must come from the read.
    state.view.pageX = state.view.pageY = 400;
    ASSERT_TRUE(readText(state, kBlankLevel).ok);
    EXPECT_EQ(state.level.areaLeft, 0);
    EXPECT_EQ(state.level.areaTop, 0);
    EXPECT_EQ(state.level.areaRight, 622);
    EXPECT_EQ(state.level.areaBottom, 273);
    EXPECT_EQ(state.view.pageX, 0);
    EXPECT_EQ(state.view.pageY, 0);
    // The counts and storage are checked before anything is indexed.
    ASSERT_EQ(state.level.obstacleCount, 1);
    ASSERT_EQ(state.level.decorationCount, 1);
    ASSERT_EQ(state.level.subjectCount, 1);
    ASSERT_EQ(state.level.grenadeSlotCount, 2);
    const Obstacle &b = state.level.obstacleStorage[0];
    EXPECT_EQ(b.sprite, testing::catalogue().obstacleSprite(0));
    // Position 50, 30 from the file plus the 120 by 50 of obstacle kind 0 gives the edges 170 and
    // 80. The file holds no sizes.
    EXPECT_EQ(std::tie(b.left, b.top, b.right, b.bottom), std::make_tuple(50, 30, 170, 80));
    EXPECT_EQ(state.level.decorationStorage[0].sprite, testing::catalogue().decorSprite(0));
    const Subject &p = state.level.subjectStorage[0];
    EXPECT_EQ(p.kind, SubjectKind::Policeman);
    // A subject is 32 by 32, so 15, 20 becomes 47, 52. The seen rectangle starts out equal to the
    // current one.
    EXPECT_EQ(std::make_tuple(p.currentLeft(), p.currentTop(), p.currentRight(), p.currentBottom()),
              std::make_tuple(15, 20, 47, 52));
    EXPECT_EQ(std::make_tuple(p.seenLeft, p.seenTop, p.seenRight, p.seenBottom),
              std::make_tuple(15, 20, 47, 52));
    // The arms rows "0 4" and "1 0" put four into slot 0 and none into slot 1; a slot without
    // stock still gets its picture.
    EXPECT_EQ(state.level.grenadeSlotStorage[0].stock, 4);
    EXPECT_EQ(state.level.grenadeSlotStorage[1].stock, 0);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].blastRadius, 64);
    EXPECT_TRUE(testing::drawnWithCharge(state.level.grenadeSlotStorage[1]));
    EXPECT_EQ(state.tally.redCircleTotal, 0);

    // The velocities come from the generator seeded with the given time.
    Random expected;
    expected.seed(kSeed);
    // The horizontal speed is drawn before the vertical one, and swapping the two would change
    // every level's start. A draw of 37, for example, gives 17 - 10 = 7.
    EXPECT_EQ(p.vx, expected.draw() % 20 - 10);
    EXPECT_EQ(p.vy, expected.draw() % 20 - 10);
}

TEST(LevelReaderTest, CrlfReadsLikeLf)
{
    std::string crlf;
    for (char c : std::string(kBlankLevel)) {
        // Puts a carriage return before each line feed and leaves everything else alone, so the
        // two texts differ in nothing but their line ends.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    MatchState a = standardState(), b = standardState();
    ASSERT_TRUE(readText(a, kBlankLevel).ok);
    ASSERT_TRUE(readText(b, crlf).ok);
    EXPECT_EQ(a.level.obstacleStorage[0].left, b.level.obstacleStorage[0].left);
    EXPECT_EQ(a.level.subjectStorage[0].fixTop, b.level.subjectStorage[0].fixTop);
    // Equal speeds follow from the shared seed, provided both reads make the same draws in the
    // same order.
    EXPECT_EQ(a.level.subjectStorage[0].vx, b.level.subjectStorage[0].vx);
    EXPECT_EQ(a.level.grenadeSlotStorage[0].stock, b.level.grenadeSlotStorage[0].stock);
}

// This layout begins directly with the four counts and has no version or area. Its positions
// include the view's offset of 5 and 100, which the reader takes off: the obstacle at 55, 130 ends
// up at 50, 30.
TEST(LevelReaderTest, OlderLayoutShiftsByTheViewAndTakesTheViewAsArea)
{
    MatchState state = standardState();
    state.view.pageX = state.view.pageY = 400;
    ASSERT_TRUE(readText(state, "2 1 2 1\n0 55 130\n31 5 100\n42 10 110\n0 20 120\n1 45 140\n0 3\n").ok);
    EXPECT_EQ(std::make_tuple(state.level.areaLeft, state.level.areaTop, state.level.areaRight,
                              state.level.areaBottom),
              std::make_tuple(0, 0, 622, 273));
    EXPECT_EQ(std::make_tuple(state.view.pageX, state.view.pageY), std::make_tuple(0, 0));
    EXPECT_EQ(std::make_tuple(state.level.obstacleStorage[0].left, state.level.obstacleStorage[0].top),
              std::make_tuple(50, 30));
    const Obstacle &factory = state.level.obstacleStorage[1];
    // The obstacle at 5, 100 lands exactly on the corner 0, 0, and its size of 67 by 90 then gives
    // the other two edges.
    EXPECT_EQ(std::make_tuple(factory.left, factory.top, factory.right, factory.bottom),
              std::make_tuple(0, 0, 67, 90));
    EXPECT_EQ(std::make_tuple(state.level.decorationStorage[0].x, state.level.decorationStorage[0].y),
              std::make_tuple(5, 10));
    EXPECT_EQ(state.level.decorationStorage[0].sprite, testing::catalogue().decorSprite(42));
    EXPECT_EQ(std::make_tuple(state.level.subjectStorage[0].currentLeft(),
                              state.level.subjectStorage[0].currentTop()),
              std::make_tuple(15, 20));
    // From 45, 140 less the offset comes 40, 40, and 32 more gives the right edge 72.
    EXPECT_EQ(std::make_tuple(state.level.subjectStorage[1].currentLeft(),
                              state.level.subjectStorage[1].currentTop()),
              std::make_tuple(40, 40));
    EXPECT_EQ(state.level.subjectStorage[1].currentRight(), 72);
    EXPECT_EQ(state.tally.redCircleTotal, 1);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].stock, 3);
    // The file counts a single slot, yet two are stored. That is why an arms row may name slot 1
    // even when the count is 1.
    EXPECT_EQ(state.level.grenadeSlotStorage.size(), 2u);
}

TEST(LevelReaderTest, VelocitiesStayInTheirRangesAndRedCirclesAreCounted)
{
    // The first subject is written with kind 7, which no subject has. It is still read as the
    // policeman, because the first place belongs to the player whatever its kind says.
    std::string records = "0 50 30\n0 0 0\n7 0 0\n";
    const int reds = 300, others = 300;
    for (int i = 0; i < reds; ++i)
        records += "1 100 100\n";
    for (int i = 0; i < others; ++i)
        records += std::to_string(2 + i % 2) + " 100 100\n";
    records += "0 1\n";
    MatchState state = standardState();
    state.tally.redCircleTotal = 2;
    // The count is 601: the player, 300 red circles and 300 others. This needs a state outside
    // editor mode, where more than 25 subjects would be refused.
    ASSERT_TRUE(
        readText(state, versioned("1 1 " + std::to_string(1 + reds + others) + " 1", records)).ok);
    // The circles are added to the total already there, giving 302, so whoever starts a new tally
    // has to reset it before the read.
    EXPECT_EQ(state.tally.redCircleTotal, 2 + reds);
    EXPECT_EQ(state.level.subjectStorage[0].kind, SubjectKind::Policeman);
    int lowest = 0, highest = 0;
    for (int i = 0; i < state.level.subjectCount; ++i) {
        const Subject &p = state.level.subjectStorage[std::size_t(i)];
        testing::expectStartVelocity(p);
        // The extremes are gathered from red circles alone, as the check above already holds each
        // subject to its start range.
        if (p.kind == SubjectKind::RedCircle) {
            lowest = std::min({lowest, p.vx, p.vy});
            highest = std::max({highest, p.vx, p.vy});
        }
    }
    // 600 draws cover the red circles' range nearly end to end.
    EXPECT_LT(lowest, -35);
    // Each of the 300 circles has two speeds, hence 600 draws. With the fixed seed these are the
    // same on every run, so the result cannot vary by chance.
    EXPECT_GT(highest, 34);
}

TEST(LevelReaderTest, EditorModeAllocatesTheEditorsCapacity)
{
    MatchState state = standardState(true);
    ASSERT_TRUE(readText(state, kBlankLevel).ok);
    EXPECT_EQ(state.level.subjectCount, 1);
    // The editor has room for 25 subjects whatever the file counts, so the storage size must not
    // be taken for the number of subjects in the level.
    ASSERT_EQ(state.level.subjectStorage.size(), 25u);
    // The last spare place is filled with a defined rectangle and kind rather than left as it was,
    // but it lies beyond subjectCount and is no part of the level.
    const Subject &spare = state.level.subjectStorage[24];
    EXPECT_EQ(std::make_tuple(spare.currentLeft(), spare.currentTop(), spare.currentRight(),
                              spare.currentBottom(), spare.kind),
              std::make_tuple(0, 0, 9, 9, SubjectKind::RedCircle));
}

TEST(LevelReaderTest, AFailedReadReplacesAnEarlierLevelWithNone)
{
    MatchState state = standardState();
    ASSERT_TRUE(readText(state, kBlankLevel).ok);
    // The counts promise two subjects and one arms row, but the records stop after the first
    // subject. Reading into the same state shows that a refusal also removes what an earlier good
    // read had stored.
    EXPECT_FALSE(readText(state, versioned("1 1 2 1", "0 50 30\n0 0 0\n0 15 20\n")).ok);
    EXPECT_EQ(state.level.subjectCount, 0);
    EXPECT_TRUE(state.level.subjectStorage.empty());
}

TEST(LevelReaderTest, TooNewVersionGivesThreeBoxesInOrderThroughTheToolkit)
{
    MatchState state = standardState();
    // Version 0 0 3 is above the program's own, while the rest of the text is in order, so the
    // version is the one reason to refuse it.
    LevelReadOutcome outcome = readText(state, "0 0 3\n0 0 622 273\n0 0\n1 1 1 1\n" + kRecords);
    ASSERT_FALSE(outcome.ok);
    outcome.messages.push_back(levelFormatErrorMessage()); // the game window's own box

    ScriptedToolkit toolkit;
    // The reader merely collects its boxes; showing them is a separate step, and the toolkit used
    // here records them in the order in which they were shown.
    showLevelMessages(toolkit, outcome.messages);
    ASSERT_EQ(toolkit.boxes.size(), 3u);
    EXPECT_EQ(toolkit.boxes[0].text,
              "Этот уровень требует\nболее новой версии игры.\nВозьмите новую версию по адресу\n" +
                  std::string(kDownloadAddress));
    // Captions are compared letter by letter, including the mix of capital and small letters.
    EXPECT_EQ(toolkit.boxes[0].caption, "ОШИбКА при чтении файла");
    EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::Error);
    EXPECT_EQ(toolkit.boxes[1].text, "NOT OverOk");
    EXPECT_EQ(toolkit.boxes[1].caption, "DEBUG");
    EXPECT_EQ(toolkit.boxes[1].icon, BoxIcon::None);
    EXPECT_EQ(toolkit.boxes[1].buttons, BoxButtons::Ok);
    EXPECT_EQ(
        toolkit.boxes[2].text,
        "Возможно, что у файла недопустимый формат\nНе стоит пытаться открывать все файлы подряд:-)");
    EXPECT_EQ(toolkit.boxes[2].caption, "ОШИБКА!!! Программа в шоке...");
    EXPECT_EQ(toolkit.boxes[2].icon, BoxIcon::Error);
}

TEST(LevelReaderTest, ReadingSeedsTheSharedGenerator)
{
    MatchState state = standardState();
    // Seeds the shared generator with another value first, so that a match at the end can come
    // only from the read having seeded it again.
    processRandom().seed(99);
    ASSERT_TRUE(readText(state, kBlankLevel).ok);
    Random expected;
    expected.seed(kSeed);
    // The blank level has one subject, which takes two draws, one for each speed. These two calls
    // skip them, so both generators stand at their third number below.
    expected.draw();
    expected.draw();
    // Reading a level restarts the sequence for everyone who draws from processRandom(), and with
    // one subject more in the level this comparison would need two more draws.
    EXPECT_EQ(processRandom().draw(), expected.draw());
}

} // namespace
} // namespace equilo
