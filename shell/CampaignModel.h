// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the campaign window shows and does, as plain C++ a test drives: the
// campaign's towns in their order, each with its file read and checked, its
// identity and small picture, open, locked or unavailable (with why), the
// player's figures and the best of all; the selection the keys and the pad
// move; and what the end of a campaign run offers next.

#include "championship/ClubLevels.h"
#include "championship/LevelIdentity.h"
#include "championship/LevelRecords.h"
#include "championship/PlayerStore.h"
#include "platform/Surface.h"
#include "shell/ClubTownCache.h"
#include "world/Campaign.h"
#include "world/FinishedMatch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace equilo {

enum class CampaignTownState : std::uint8_t {
    Open,        // may be played
    Locked,      // opens once the town before it is won
    Unavailable, // its file is missing, unreadable or refused (CampaignEntry::problem)
};

struct CampaignEntry {
    int district = 0;                   // in Campaign::districts
    int town = 0;                       // in that district's towns
    CampaignTownFile file;              // its path and status (the bytes are not kept)
    std::optional<LevelIdentity> level; // known for a playable file
    std::string problem;                // why unavailable, for the player
    Surface picture;                    // the town, small; blank when unavailable
    CampaignTownState state = CampaignTownState::Locked;
    LevelFigures mine;                 // the player's figures on it
    std::optional<LevelTableRow> best; // the best of all, when anybody won it
    bool club = false;                 // one of the club's own towns: always open
};

// A name a club sent, fit to be shown: a name the club would not take
// (control characters, spaces at an end, empty) gives fallback instead,
// and a long one is cut to at most kShownClubNameLength characters.
inline constexpr std::size_t kShownClubNameLength = 40;
std::string shownClubName(const std::string &name, const std::string &fallback);

// The town's best time: "m:ss.t" from ticks of 100 ms.
std::string campaignTimeText(std::int64_t ticks);

class CampaignModel {
public:
    static constexpr int kPictureWidth = 96;
    static constexpr int kPictureHeight = 64;

    // Reads each town's file from listFolder with the catalogue (the game's,
    // its pictures loaded), and tells its identity with identify.
    CampaignModel(Campaign campaign, std::string listFolder, const ObjectCatalogue &catalogue,
                  const LevelIdentifier &identify);

    // The player's figures and each town's best, read from players, and the
    // towns opened by them: a town marked open from the start, one the player
    // has won, and the one after the last town he won (unavailable towns
    // skipped). With no town marked open, the first available one is.
    void showProgress(PlayerStore &players, const std::string &login);

    // The club's approved towns as a district after the campaign's ("Города
    // клуба"), each from its file in cache, which fetch brings from the club
    // when it is not kept there yet. A town the campaign has already, or one
    // listed twice, is left out, and so is any beyond the first
    // kMostClubDistrictTowns; with no such town nothing is added. A town
    // whose file cannot be had is shown unavailable with why.
    static constexpr std::size_t kMostClubDistrictTowns = 200;
    using ClubBodyFetch = std::function<std::optional<std::string>(const LevelIdentity &)>;
    void addClubDistrict(const std::vector<ClubLevel> &levels, const ClubTownCache &cache,
                         const ClubBodyFetch &fetch, const ObjectCatalogue &catalogue,
                         const LevelIdentifier &identify);

    const Campaign &campaign() const { return campaign_; }
    const std::string &listFolder() const { return listFolder_; }
    const std::vector<CampaignEntry> &entries() const { return entries_; }
    const CampaignTown &town(const CampaignEntry &entry) const;

    // The town in front; nothing in an empty campaign.
    std::optional<int> selected() const { return selected_; }
    void select(int index);
    // Moves the selection by step towns in the campaign's order, held at the ends.
    void moveSelection(int step);
    bool playable(int index) const;
    // The first open town after index, in order; nothing at the campaign's end.
    std::optional<int> nextOpenAfter(int index) const;

private:
    Campaign campaign_;
    std::string listFolder_;
    std::vector<CampaignEntry> entries_;
    std::optional<int> selected_;
};

// What the end of a campaign run offers: the next town after a victory
// (when there is one and it is open), another try, and the menu.
struct CampaignEndOffer {
    std::optional<int> nextTown;
    bool victory = false;
};
CampaignEndOffer campaignEndOffer(const CampaignModel &model, int played, const FinishedMatch &match);

} // namespace equilo
