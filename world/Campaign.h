// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A campaign: districts of towns played in order, read from a UTF-8 text
// list beside the level files, so that another campaign is a list of its own
// and needs no code. The list:
//
//     EQUILO-CAMPAIGN 1
//     district
//     name ru Участок
//     name en The precinct
//     town 01-square.eqv
//     name ru Площадь
//     name en The square
//     briefing ru ...
//     briefing en ...
//     open
//
// Blank lines and lines starting with '#' are comments. "name" and
// "briefing" belong to the district or town above them; "open" marks a town
// open from the start. A town's file is a path relative to the list's folder,
// never absolute and never through "..", and names one town only. Every
// district and town needs both names, every town both briefings.

#include "world/Catalogue.h"
#include "world/LevelReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

struct CampaignTown {
    std::string file; // relative to the list's folder
    std::string nameRu, nameEn, briefingRu, briefingEn;
    bool openFromStart = false;
};

struct CampaignDistrict {
    std::string nameRu, nameEn;
    std::vector<CampaignTown> towns;
};

struct Campaign {
    std::vector<CampaignDistrict> districts;
};

// On failure, line is the list's line at fault (0 when the list as a whole is
// at fault: empty, too large, unreadable) and detail says why, in English for
// logs and tools; readCampaignFile puts the file's name and line in front.
struct CampaignParse {
    bool ok = false;
    int line = 0;
    std::string detail;
    Campaign campaign;
};

// Bounds of a list, so that a hostile one cannot take the memory.
inline constexpr std::size_t kMaxCampaignListBytes = std::size_t(1) << 20;
inline constexpr std::size_t kMaxCampaignLineBytes = 1000;
inline constexpr std::size_t kMaxCampaignDistricts = 50;
inline constexpr std::size_t kMaxCampaignTowns = 500;     // in all districts together
inline constexpr std::size_t kMaxCampaignFileBytes = 200; // a town's path

CampaignParse parseCampaign(std::string_view text);

// The file at path: a damaged list is refused with its file name and line in
// detail ("campaign.txt, line 12: ...").
CampaignParse readCampaignFile(const std::string &path);

// The list the game ships in its levels folder.
inline constexpr std::string_view kCampaignListName = "campaign.txt";

// The town's file as a path: listFolder joined with town.file.
std::string campaignTownPath(const std::string &listFolder, const CampaignTown &town);

enum class CampaignLanguage : std::uint8_t { Russian, English };
const std::string &campaignName(const CampaignTown &town, CampaignLanguage language);
const std::string &campaignName(const CampaignDistrict &district, CampaignLanguage language);
const std::string &campaignBriefing(const CampaignTown &town, CampaignLanguage language);

// Whether a town can be played, and if not, why.
enum class CampaignTownStatus : std::uint8_t {
    Playable,
    Missing,    // no file at the path (or not a regular file)
    Unreadable, // the file exists but cannot be read, or is too large
    Refused,    // the game refuses to play the file (damaged, too many subjects)
};

struct CampaignTownFile {
    CampaignTownStatus status = CampaignTownStatus::Missing;
    std::string path;                                // the file's path (campaignTownPath)
    std::string bytes;                               // the level file's bytes when Playable
    LevelReadFailure failure = LevelReadFailure::Ok; // when Refused
};

// Reads and checks the town's file as the game would play it; read, when
// given (a levelReadingState), holds the town as read.
CampaignTownFile campaignTownFile(const std::string &listFolder, const CampaignTown &town,
                                  const ObjectCatalogue &catalogue, MatchState *read = nullptr);

// Why a town cannot be played, for the player, in the chosen language
// (translated through platform/Texts.h); empty for a playable one.
std::string campaignTownProblem(const CampaignTownFile &file);

} // namespace equilo
