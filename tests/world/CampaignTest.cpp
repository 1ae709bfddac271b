// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign list: a good one read whole, every damaged one refused with
// the line at fault, paths that would leave the list's folder refused, and
// each town's file judged as the game would play it.
#include "world/Campaign.h"

#include "tests/support/AsUnprivileged.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace equilo {
namespace {

// Feeds list texts to parseCampaign and compares the flag, line number, detail and districts that
// come back. kHead and town() are building blocks of known length, four and five lines, so the
// expected line numbers can be worked out by counting. The later tests go through real files in a
// temporary folder: readCampaignFile puts the file's name before the detail, and campaignTownFile
// gives a status, the path and the bytes of one town. Each test builds its own input, so none
// depends on another having run.
const std::string kGood = "EQUILO-CAMPAIGN 1\n"
                          "# the first district\n"
                          "\n"
                          "district\n"
                          "name ru Участок\n"
                          "name en The precinct\n"
                          "town 01-square.eqv\n"
                          "name ru Площадь\n"
                          "name en The square\n"
                          "briefing ru Поймайте три красных круга.\n"
                          "briefing en Catch three red circles.\n"
                          "open\n"
                          "town more/02-street.eqv\n"
                          "name en The street\n"
                          "name ru Улица\n"
                          "briefing en Mind the green squares.\n"
                          "briefing ru Берегите зелёные квадраты.\n"
                          "district\r\n"
                          "name ru Рынок\r\n"
                          "name en The market\r\n"
                          "town 03-market.eqv\r\n"
                          "name ru Рынок\r\n"
                          "name en The market\r\n"
                          "briefing ru Один  пробел и два.\r\n"
                          "briefing en One  space and two.\r\n";

// The sample ends its lines with LF in the first district and CRLF in the second, holds a comment
// and an empty line, and gives the second town its English name before the Russian one. Reading it
// whole therefore shows that none of these matter to the result.
TEST(Campaign, ReadsEveryDistrictAndTownInOrder)
{
    const CampaignParse parse = parseCampaign(kGood);
    // An ASSERT, because a failed parse has no districts and the indexing below would run past the
    // end.
    ASSERT_TRUE(parse.ok) << parse.line << ": " << parse.detail;
    const Campaign &c = parse.campaign;
    ASSERT_EQ(c.districts.size(), 2u);
    EXPECT_EQ(c.districts[0].nameRu, "Участок");
    EXPECT_EQ(c.districts[0].nameEn, "The precinct");
    ASSERT_EQ(c.districts[0].towns.size(), 2u);
    const CampaignTown &square = c.districts[0].towns[0];
    EXPECT_EQ(square.file, "01-square.eqv");
    EXPECT_EQ(square.nameRu, "Площадь");
    EXPECT_EQ(square.briefingEn, "Catch three red circles.");
    // The word open stands after this town's texts, and the next town lacks it, so the flag must
    // belong to one town and not carry over to the following one.
    EXPECT_TRUE(square.openFromStart);
    const CampaignTown &street = c.districts[0].towns[1];
    EXPECT_EQ(street.file, "more/02-street.eqv");
    EXPECT_EQ(street.nameEn, "The street");
    EXPECT_EQ(street.briefingRu, "Берегите зелёные квадраты.");
    EXPECT_FALSE(street.openFromStart);
    ASSERT_EQ(c.districts[1].towns.size(), 1u);
    // Line ends of either kind; the text after the language kept as written.
    EXPECT_EQ(c.districts[1].nameEn, "The market");
    // The double space inside the text is kept, while the carriage return at the end of the line
    // is not part of it.
    EXPECT_EQ(c.districts[1].towns[0].briefingRu, "Один  пробел и два.");
    EXPECT_TRUE(parseCampaign("\xEF\xBB\xBF" + kGood).ok) << "a byte order mark first";

    // The references street and square point into parse.campaign, so parse has to outlive these
    // calls. The same call also takes a district, as the third check shows.
    EXPECT_EQ(campaignName(street, CampaignLanguage::English), "The street");
    EXPECT_EQ(campaignName(street, CampaignLanguage::Russian), "Улица");
    EXPECT_EQ(campaignName(c.districts[1], CampaignLanguage::English), "The market");
    EXPECT_EQ(campaignBriefing(square, CampaignLanguage::Russian), "Поймайте три красных круга.");
}

// A town of the list, with both names and briefings, at file.
std::string town(const std::string &file)
{
    return "town " + file + "\nname ru Г\nname en T\nbriefing ru Б\nbriefing en B\n";
}

const std::string kHead = "EQUILO-CAMPAIGN 1\ndistrict\nname ru Р\nname en D\n"; // 4 lines

// The table covers faults of form, order, repetition and encoding, each with one expected line.
TEST(Campaign, RefusesADamagedListWithItsLine)
{
    const struct {
        const char *what;
        std::string text;
        int line;
    } cases[] = {
        {"empty", "", 0},
        {"only comments", "# nothing\n\n", 0},
        {"no header", "district\n", 1},
        {"another version", "EQUILO-CAMPAIGN 2\n", 1},
        {"header with a space after", "EQUILO-CAMPAIGN 1 \n", 1},
        {"no district", "EQUILO-CAMPAIGN 1\n", 0},
        {"unknown word", kHead + "street x\n", 5},
        {"town before a district", "EQUILO-CAMPAIGN 1\n" + town("a.eqv"), 2},
        {"name before a district", "EQUILO-CAMPAIGN 1\nname ru X\n", 2},
        {"district without towns", kHead + "district\nname ru A\nname en B\n" + town("a.eqv"), 2},
        {"last district without towns", kHead + town("a.eqv") + "district\nname ru A\nname en B\n", 10},
        {"district without English", "EQUILO-CAMPAIGN 1\ndistrict\nname ru Р\n" + town("a.eqv"), 2},
        {"district with words after", kHead + "district x\n", 5},
        {"briefing of a district", kHead + "briefing ru Б\n", 5},
        {"town without an English name", kHead + "town a.eqv\nname ru Г\nbriefing ru Б\nbriefing en B\n",
         5},
        {"town without a briefing", kHead + "town a.eqv\nname ru Г\nname en T\nbriefing ru Б\n", 5},
        {"town without a briefing before the next",
         kHead + "town a.eqv\nname ru Г\nname en T\n" + town("b.eqv"), 5},
        {"second name", kHead + "town a.eqv\nname ru Г\nname ru Д\n", 7},
        {"unknown language", kHead + "town a.eqv\nname de G\n", 6},
        {"name with no text", kHead + "town a.eqv\nname ru\n", 6},
        {"name of spaces", kHead + "town a.eqv\nname ru   \n", 6},
        {"open outside a town", kHead + "open\n", 5},
        {"open twice", kHead + town("a.eqv") + "open\nopen\n", 11},
        {"open with words after", kHead + town("a.eqv") + "open now\n", 10},
        {"a control byte", kHead + "town a.eqv\nname ru Г\x01\n", 6},
        {"a tab", kHead + "town a.eqv\nname ru \tГ\n", 6},
        {"broken UTF-8", kHead + "town a.eqv\nname ru \xD0\n", 6},
        {"overlong UTF-8", kHead + "town a.eqv\nname ru \xC0\xAF\n", 6},
        {"a surrogate", kHead + "town a.eqv\nname ru \xED\xA0\x80\n", 6},
        {"a C1 control", kHead + "town a.eqv\nname ru \xC2\x9B\n", 6},
        {"a long line", kHead + town("a.eqv") + "# " + std::string(kMaxCampaignLineBytes, 'x') + "\n",
         10},
        {"town with no file", kHead + "town\n", 5},
        {"a file named twice", kHead + town("a.eqv") + town("b.eqv") + town("a.eqv"), 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const CampaignParse parse = parseCampaign(c.text);
        EXPECT_FALSE(parse.ok);
        // The detail is printed on a mismatch, since it tells which rule refused the text when the
        // line is not the expected one.
        EXPECT_EQ(parse.line, c.line) << parse.detail;
        EXPECT_FALSE(parse.detail.empty());
        // Nothing half read comes out of a refusal, even where whole towns stood before the fault,
        // as in "a file named twice".
        EXPECT_TRUE(parse.campaign.districts.empty());
    }
}

TEST(Campaign, RefusesPathsThatLeaveTheListsFolder)
{
    // Taken part by part between slashes, a path is refused for an empty part, for "." and for
    // "..", wherever they stand, and also for a leading slash or for backslashes. Dots or a tilde
    // within a plain name are no ground for refusal: "...eqv" and "~a.eqv" are accepted further
    // down.
    for (const char *file : {"/etc/passwd", "../levels/a.eqv", "a/../../b.eqv", "..", ".", "a/./b.eqv",
                             "a//b.eqv", "a/", "a\\..\\b.eqv", "~/a.eqv/"}) {
        SCOPED_TRACE(file);
        const CampaignParse parse = parseCampaign(kHead + town(file));
        EXPECT_FALSE(parse.ok);
        // The path stands on the town line, the first after the four lines of kHead.
        EXPECT_EQ(parse.line, 5) << parse.detail;
    }
    // One byte over the limit for a file name, with no slash or dot in it, so that its length is
    // the sole reason to refuse it.
    const std::string longName(kMaxCampaignFileBytes + 1, 'a');
    EXPECT_FALSE(parseCampaign(kHead + town(longName)).ok);
    // Plain names, in folders or not, are kept.
    for (const char *file : {"a.eqv", "sub/a b.eqv", "...eqv", "Город.eqv", "~a.eqv"})
        EXPECT_TRUE(parseCampaign(kHead + town(file)).ok) << file;
}

// Each list here is well formed apart from going over one limit, so the reported line shows which
// limit stopped it.
TEST(Campaign, BoundsTheCountsOfAHostileList)
{
    std::string manyTowns = kHead;
    // The loop runs up to and including the limit, which gives one town too many. The numbered
    // file names all differ, so the rule against naming a file twice cannot refuse the list
    // earlier.
    for (std::size_t i = 0; i <= kMaxCampaignTowns; ++i)
        manyTowns += town(std::to_string(i) + ".eqv");
    CampaignParse parse = parseCampaign(manyTowns);
    EXPECT_FALSE(parse.ok);
    EXPECT_EQ(parse.line, 4 + 5 * int(kMaxCampaignTowns) + 1);

    std::string manyDistricts = "EQUILO-CAMPAIGN 1\n";
    for (std::size_t i = 0; i <= kMaxCampaignDistricts; ++i)
        manyDistricts += "district\nname ru Р\nname en D\n" + town(std::to_string(i) + ".eqv");
    parse = parseCampaign(manyDistricts);
    EXPECT_FALSE(parse.ok);
    EXPECT_EQ(parse.line, 1 + 8 * int(kMaxCampaignDistricts) + 1);

    std::string huge = kHead + town("a.eqv");
    huge += std::string(kMaxCampaignListBytes, '\n');
    parse = parseCampaign(huge);
    EXPECT_FALSE(parse.ok);
    EXPECT_EQ(parse.line, 0);
}

// Creates the folders above the file, so a path such as sub/good.eqv needs no preparation. Binary
// mode keeps the line ends as given, and the temporary stream is closed at the end of its
// statement, so the bytes are in the file before the caller reads it.
void write(const std::filesystem::path &path, const std::string &text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Campaign, AFileNamesItsFileAndLine)
{
    testing::TempFolder folder;
    write(folder / "good.txt", kGood);
    const CampaignParse good = readCampaignFile((folder / "good.txt").string());
    ASSERT_TRUE(good.ok) << good.detail;
    EXPECT_EQ(good.campaign.districts.size(), 2u);

    write(folder / "bad.txt", kHead + "street\n");
    const CampaignParse bad = readCampaignFile((folder / "bad.txt").string());
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.line, 5);
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the detail begins with the text. It also shows that the bare file name is given and not the
    // whole path.
    EXPECT_EQ(bad.detail.rfind("bad.txt, line 5: ", 0), 0u) << bad.detail;

    for (const char *name : {"missing.txt", "folder"}) {
        // Runs on both passes; creating a folder that already exists is not an error, so the
        // second pass changes nothing.
        std::filesystem::create_directory(folder / "folder");
        const CampaignParse none = readCampaignFile((folder / name).string());
        EXPECT_FALSE(none.ok);
        // A file that could not be read has no line to name, so the detail goes straight from the
        // file name to the reason.
        EXPECT_EQ(none.detail.rfind(std::string(name) + ": ", 0), 0u) << none.detail;
    }
    write(folder / "huge.txt", std::string(kMaxCampaignListBytes + 1, '#'));
    EXPECT_FALSE(readCampaignFile((folder / "huge.txt").string()).ok);
}

// Reads a level that ships with the game, from the folder the build passes in as
// EQUILO_LEVELS_DIR. A file that cannot be opened gives an empty string rather than an error, so a
// caller that relies on the content has to check for that.
std::string levelBytes()
{
    std::ifstream in(std::string(EQUILO_LEVELS_DIR) + "/01-square.eqv", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Campaign, SaysWhyATownCannotBePlayed)
{
    testing::TempFolder folder;
    const std::string bytes = levelBytes();
    // Without this stop an unreadable source level would make the good file empty too, and the
    // failures below would point at the wrong cause.
    ASSERT_FALSE(bytes.empty());
    write(folder / "sub/good.eqv", bytes);
    write(folder / "bad.eqv", "0 1 2 x\n");
    // Half of a good level, so its beginning is right and it is the missing rest that gets it
    // refused.
    write(folder / "short.eqv", bytes.substr(0, bytes.size() / 2));
    std::filesystem::create_directory(folder / "folder.eqv");
    const std::string listFolder = folder.path().string();
    // Sets nothing but the file on the town, bypassing the list parser. That is how "../x.eqv" can
    // reach campaignTownFile, which must turn it away by itself.
    const auto fileOf = [&](const char *file) {
        CampaignTown town;
        town.file = file;
        return campaignTownFile(listFolder, town, testing::catalogue());
    };

    const CampaignTownFile good = fileOf("sub/good.eqv");
    EXPECT_EQ(good.status, CampaignTownStatus::Playable);
    EXPECT_EQ(good.path, listFolder + "/sub/good.eqv");
    // A playable town comes with its whole content, and its path is the list's folder and the
    // town's file joined by a slash.
    EXPECT_EQ(good.bytes, bytes);
    EXPECT_EQ(campaignTownProblem(good), "");

    // Missing covers a path that leads nowhere, including one that goes through a regular file as
    // if it were a folder. Unreadable is for something that exists but gives no bytes, and Refused
    // for bytes that the level reader does not accept.
    const struct {
        const char *file;
        CampaignTownStatus status;
    } cases[] = {
        {"missing.eqv", CampaignTownStatus::Missing},
        {"nofolder/a.eqv", CampaignTownStatus::Missing},
        {"sub/good.eqv/a.eqv", CampaignTownStatus::Missing},
        {"../x.eqv", CampaignTownStatus::Missing}, // never looked at
        {"folder.eqv", CampaignTownStatus::Unreadable},
        {"bad.eqv", CampaignTownStatus::Refused},
        {"short.eqv", CampaignTownStatus::Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const CampaignTownFile file = fileOf(c.file);
        EXPECT_EQ(file.status, c.status);
        EXPECT_TRUE(file.bytes.empty());
        EXPECT_NE(campaignTownProblem(file), "");
    }
    // For a refused level the reader's own reason is passed on beside the status.
    EXPECT_NE(fileOf("bad.eqv").failure, LevelReadFailure::Ok);
}

// Mode 0 takes away all access, but root may open such a file regardless. The check therefore runs
// through asUnprivileged, or it would fail when the tests are run as root.
TEST(Campaign, AFileTheUserMayNotReadIsUnreadable)
{
    testing::TempFolder outer;
    const std::filesystem::path folder = outer / "levels";
    std::filesystem::create_directory(folder);
    write(folder / "locked.eqv", levelBytes());
    ::chmod((folder / "locked.eqv").c_str(), 0);
    testing::asUnprivileged(folder, [&] {
        CampaignTown town;
        town.file = "locked.eqv";
        EXPECT_EQ(campaignTownFile(folder.string(), town, testing::catalogue()).status,
                  CampaignTownStatus::Unreadable);
    });
}

} // namespace
} // namespace equilo
