// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Campaign.h"

#include "platform/FileAccess.h"
#include "platform/PrintableText.h"
#include "platform/Texts.h"
#include "world/LineReader.h"
#include "world/MatchState.h"
#include "world/ReplayFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace equilo {

namespace {

// Turns the text of a campaign list into districts and towns, and checks whether a town's level
// file can be played. readCampaignFile loads a bounded number of bytes and passes them to
// parseCampaign, which runs a single-use ListParser over them line by line. The parser stops at
// the first fault and reports its line and reason instead of a partial campaign. campaignTownFile
// later takes one parsed town, joins its path to the list's folder, and reads the level to settle
// its status, which campaignTownProblem puts into words for the player.
constexpr std::string_view kHeader = "EQUILO-CAMPAIGN 1";

// Well-formed UTF-8 with no control characters (a tab included): the texts
// are shown as they are, and a path is handed to the file system.
bool plainUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        // The lead byte gives the number of following bytes, its own payload bits, and the least
        // code that needs this length. A stray continuation byte such as 0x80 matches no pattern
        // and is refused.
        if ((c & 0xE0) == 0xC0) {
            follow = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte at i needs follow more bytes after it. With two bytes left and follow = 2
        // the sequence is cut short, and reading on would pass the end of text.
        if (text.size() - i <= std::size_t(follow))
            return false;
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. The range test
            // below needs the finished code: C0 80 decodes to 0, under its least 0x80, and C2 85
            // to 0x85, a C1 control.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates, beyond Unicode, and the C1 controls.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
            (code >= 0x80 && code <= 0x9F))
            return false;
        i += follow + 1;
    }
    return true;
}

// A town's path: relative, made of plain names, none of them "." or "..".
std::string pathProblem(std::string_view file)
{
    if (file.empty())
        return "the town names no file";
    if (file.size() > kMaxCampaignFileBytes)
        return "the town's file name is too long";
    if (file.front() == '/')
        return "the town's file is an absolute path";
    if (file.find('\\') != std::string_view::npos)
        return "the town's file holds a backslash";
    // Checks the path part by part. A doubled or trailing slash shows up as an empty part: for
    // "a/" the second round starts at 2, the end of the text, where substr is still valid and
    // gives nothing.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = file.find('/', start);
        const std::string_view part = file.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty())
            return "the town's file has an empty part";
        if (part == "." || part == "..")
            return "the town's file leaves its plain folders";
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return {};
}

// Reads the list in one pass. A town is built in town_ and joins its district only when the next
// "town" or "district" line, or the end of the text, closes it, since only then can its missing
// texts be known.
class ListParser {
public:
    explicit ListParser(std::string_view text) : lines_(text) {}

    CampaignParse parse()
    {
        CampaignParse out;
        // The order matters: the last town must join its district before finishDistrict looks for
        // towns there. checkNotEmpty comes last because finishDistrict accepts a list without
        // districts.
        if (!readHeader() || !readBody() || !finishTown() || !finishDistrict() || !checkNotEmpty()) {
            out.line = errorLine_;
            out.detail = std::move(error_);
            return out;
        }
        out.ok = true;
        out.campaign = std::move(campaign_);
        return out;
    }

private:
    // Always returns false, so that a caller can fail and return in one statement. Without a line
    // the current one is blamed; 0 blames the list as a whole. The reason must not be empty,
    // because a non-empty error_ is how a failure in nextLine is told from the end of the text.
    bool fail(std::string why, int line = -1)
    {
        errorLine_ = line < 0 ? lines_.lineNumber() : line;
        error_ = std::move(why);
        return false;
    }

    // The next line that is not a comment; nothing at the end of the text.
    std::optional<std::string_view> nextLine()
    {
        while (const std::optional<std::string_view> line = lines_.next()) {
            // The length is tested before the comment mark, so an overlong comment is refused too.
            // Callers must look at error_ when nothing comes back.
            if (line->size() > kMaxCampaignLineBytes) {
                fail("the line is too long");
                return std::nullopt;
            }
            if (!line->empty() && line->front() == '#')
                continue;
            // Only spaces make a blank line; one holding a tab goes on to the callers and is
            // refused there.
            if (line->find_first_not_of(' ') == std::string_view::npos)
                continue;
            return line;
        }
        return std::nullopt;
    }

    bool readHeader()
    {
        const std::optional<std::string_view> line = nextLine();
        if (!error_.empty())
            return false;
        if (!line)
            return fail("the list is empty", 0);
        if (*line != kHeader)
            return fail("the list does not start with \"EQUILO-CAMPAIGN 1\"");
        return true;
    }

    bool readBody()
    {
        while (const std::optional<std::string_view> line = nextLine()) {
            // Comments have been skipped by now, so their bytes are never checked.
            if (!plainUtf8(*line))
                return fail("the line is not plain UTF-8 text");
            // Splits at the first space only: "town my square.eqv" gives "town" and "my
            // square.eqv". An indented line gives an empty word, which readEntry refuses as
            // unknown.
            const std::size_t space = line->find(' ');
            const std::string_view word = line->substr(0, space);
            const std::string_view rest = space == std::string_view::npos ? std::string_view()
                                                                          : line->substr(space + 1);
            if (!readEntry(word, rest))
                return false;
        }
        return error_.empty();
    }

    bool readEntry(std::string_view word, std::string_view rest)
    {
        if (word == "district") {
            if (!rest.empty())
                return fail("\"district\" takes nothing after it");
            // Closes what came before first, so that an incomplete town or district is reported at
            // its own line and not lost behind the new one.
            if (!finishTown() || !finishDistrict())
                return false;
            if (campaign_.districts.size() >= kMaxCampaignDistricts)
                return fail("too many districts");
            campaign_.districts.emplace_back();
            districtLine_ = lines_.lineNumber();
            return true;
        }
        if (word == "town") {
            if (campaign_.districts.empty())
                return fail("a town before any district");
            if (!finishTown())
                return false;
            if (towns_ >= kMaxCampaignTowns)
                return fail("too many towns");
            if (const std::string why = pathProblem(rest); !why.empty())
                return fail(why);
            // Compares the paths as exact text across all districts, not just the current one.
            if (!files_.insert(std::string(rest)).second)
                return fail("the town's file is named twice");
            ++towns_;
            // The fresh town stays outside campaign_ until finishTown; while it is set, "name",
            // "briefing" and "open" apply to it.
            town_ = CampaignTown{};
            town_->file = std::string(rest);
            townLine_ = lines_.lineNumber();
            return true;
        }
        if (word == "name" || word == "briefing")
            return readText(word == "name", rest);
        if (word == "open") {
            if (!rest.empty())
                return fail("\"open\" takes nothing after it");
            if (!town_)
                return fail("\"open\" outside a town");
            if (town_->openFromStart)
                return fail("the town is opened twice");
            town_->openFromStart = true;
            return true;
        }
        return fail("unknown word \"" + std::string(word) + "\"");
    }

    bool readText(bool isName, std::string_view rest)
    {
        const std::size_t space = rest.find(' ');
        const std::string_view language = rest.substr(0, space);
        const std::string_view text = space == std::string_view::npos ? std::string_view()
                                                                      : rest.substr(space + 1);
        const char *what = isName ? "name" : "briefing";
        if (language != "ru" && language != "en")
            return fail(std::string("the ") + what + "'s language is neither ru nor en");
        // Refusing blank texts lets an empty field mean "not given yet", both in the duplicate
        // test below and in finishTown and finishDistrict.
        if (text.find_first_not_of(' ') == std::string_view::npos)
            return fail(std::string("the ") + what + " is empty");
        std::string *target = nullptr;
        // An open town takes the text before the district does, so a district's names must come
        // before its first town.
        if (town_) {
            if (isName)
                target = language == "ru" ? &town_->nameRu : &town_->nameEn;
            else
                target = language == "ru" ? &town_->briefingRu : &town_->briefingEn;
        } else if (!campaign_.districts.empty()) {
            if (!isName)
                return fail("a briefing belongs to a town");
            CampaignDistrict &district = campaign_.districts.back();
            target = language == "ru" ? &district.nameRu : &district.nameEn;
        } else {
            return fail(std::string("a ") + what + " before any district");
        }
        if (!target->empty())
            return fail(std::string("a second ") + what + " in " + std::string(language));
        *target = std::string(text);
        return true;
    }

    bool finishTown()
    {
        // No open town is no fault: a district's first "town" line and the end of a list without
        // towns both come here.
        if (!town_)
            return true;
        const CampaignTown &town = *town_;
        if (town.nameRu.empty() || town.nameEn.empty())
            return fail("the town has no name in both languages", townLine_);
        if (town.briefingRu.empty() || town.briefingEn.empty())
            return fail("the town has no briefing in both languages", townLine_);
        // A district is sure to exist, since readEntry opens a town only after one.
        campaign_.districts.back().towns.push_back(std::move(*town_));
        // Moving the town out leaves the optional still set; without the reset the next call would
        // check the emptied town again.
        town_.reset();
        return true;
    }

    bool finishDistrict()
    {
        // The first "district" line calls this before any district has been added.
        if (campaign_.districts.empty())
            return true;
        const CampaignDistrict &district = campaign_.districts.back();
        if (district.nameRu.empty() || district.nameEn.empty())
            return fail("the district has no name in both languages", districtLine_);
        if (district.towns.empty())
            return fail("the district has no towns", districtLine_);
        return true;
    }

    bool checkNotEmpty()
    {
        if (campaign_.districts.empty())
            return fail("the list has no districts", 0);
        return true;
    }

    LineReader lines_;
    Campaign campaign_;
    // The town being read, not yet in campaign_.
    std::optional<CampaignTown> town_;
    // Counts over all districts, because the limit is on their sum.
    std::size_t towns_ = 0;
    std::set<std::string> files_;
    // Where the open district and town began. Their missing parts are noticed only further down,
    // and the error should point back here.
    int districtLine_ = 0;
    int townLine_ = 0;
    int errorLine_ = 0;
    std::string error_;
};

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

enum class ReadStatus { Ok, CannotOpen, TooLarge };

// At most limit bytes of the file; TooLarge beyond them.
ReadStatus readAtMost(const std::string &path, std::size_t limit, std::string &bytes)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return ReadStatus::CannotOpen;
    bytes.clear();
    char buffer[65536];
    // fread returns 0 both at the end and on an error; ferror after the loop tells them apart. The
    // limit is tested before appending, so bytes never grows past it, and a file of exactly limit
    // bytes is accepted.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
        if (bytes.size() + n > limit)
            return ReadStatus::TooLarge;
        bytes.append(buffer, n);
    }
    return std::ferror(file.get()) ? ReadStatus::CannotOpen : ReadStatus::Ok;
}

} // namespace

CampaignParse parseCampaign(std::string_view text)
{
    // The size is taken before a byte order mark is dropped, so the mark counts towards the limit.
    // The line stays 0, as the fault is the whole list's.
    if (text.size() > kMaxCampaignListBytes) {
        CampaignParse out;
        out.detail = "the list is too large";
        return out;
    }
    // A byte order mark that some editors write first is no part of the text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return ListParser(text).parse();
}

CampaignParse readCampaignFile(const std::string &path)
{
    CampaignParse out;
    std::string bytes;
    const ReadStatus status = isRegularFile(path) ? readAtMost(path, kMaxCampaignListBytes, bytes)
                                                  : ReadStatus::CannotOpen;
    const std::string name = printableText(fileNameOf(path));
    if (status == ReadStatus::CannotOpen) {
        out.detail = name + ": cannot be read";
        return out;
    }
    if (status == ReadStatus::TooLarge) {
        out.detail = name + ": the list is too large";
        return out;
    }
    out = parseCampaign(bytes);
    if (!out.ok)
        out.detail = name + (out.line > 0 ? ", line " + std::to_string(out.line) : std::string()) +
                     ": " + out.detail;
    return out;
}

std::string campaignTownPath(const std::string &listFolder, const CampaignTown &town)
{
    // Adding a slash to an empty folder would turn the relative path into one from the root.
    if (listFolder.empty())
        return town.file;
    if (listFolder.back() == '/')
        return listFolder + town.file;
    return listFolder + "/" + town.file;
}

// Returns a reference into town, which must outlive its use. Anything but English gives the
// Russian text; the two functions below work the same way.
const std::string &campaignName(const CampaignTown &town, CampaignLanguage language)
{
    return language == CampaignLanguage::English ? town.nameEn : town.nameRu;
}

const std::string &campaignName(const CampaignDistrict &district, CampaignLanguage language)
{
    return language == CampaignLanguage::English ? district.nameEn : district.nameRu;
}

const std::string &campaignBriefing(const CampaignTown &town, CampaignLanguage language)
{
    return language == CampaignLanguage::English ? town.briefingEn : town.briefingRu;
}

// Each step that fails sets the status and returns, so bytes is filled only for a playable town
// and failure only for a refused one. The caller's state is not touched unless the file was read
// in full.
CampaignTownFile campaignTownFile(const std::string &listFolder, const CampaignTown &town,
                                  const ObjectCatalogue &catalogue, MatchState *read)
{
    CampaignTownFile out;
    out.path = campaignTownPath(listFolder, town);
    // A list made by hand may name what parseCampaign would refuse.
    if (!pathProblem(town.file).empty()) {
        out.status = CampaignTownStatus::Missing;
        return out;
    }
    struct stat info {};
    if (::stat(out.path.c_str(), &info) != 0) {
        // A missing folder on the way (ENOTDIR or ENOENT) counts as a missing file; other errors,
        // such as denied access, mean it could not be examined.
        out.status = errno == ENOENT || errno == ENOTDIR ? CampaignTownStatus::Missing
                                                         : CampaignTownStatus::Unreadable;
        return out;
    }
    // Checked before opening, since fopen on a named pipe would wait for a writer.
    if (!S_ISREG(info.st_mode)) {
        out.status = CampaignTownStatus::Unreadable;
        return out;
    }
    std::string bytes;
    if (readAtMost(out.path, kMaxReplayLevelBytes, bytes) != ReadStatus::Ok) {
        out.status = CampaignTownStatus::Unreadable;
        return out;
    }
    MatchState own = levelReadingState();
    // The level has to be read even when the caller wants only the status, so a local state takes
    // its place.
    MatchState &state = read ? *read : own;
    const LevelReadOutcome outcome = readLevelFromBytes(state, catalogue, bytes, 0);
    if (!outcome.ok) {
        out.status = CampaignTownStatus::Refused;
        out.failure = outcome.failure;
        return out;
    }
    out.status = CampaignTownStatus::Playable;
    out.bytes = std::move(bytes);
    return out;
}

std::string campaignTownProblem(const CampaignTownFile &file)
{
    switch (file.status) {
    case CampaignTownStatus::Playable: return {};
    case CampaignTownStatus::Missing: return translated("Campaign", "Нет файла города");
    case CampaignTownStatus::Unreadable: return translated("Campaign", "Файл города не читается");
    case CampaignTownStatus::Refused: return translated("Campaign", "Файл города повреждён");
    }
    return {};
}

} // namespace equilo
