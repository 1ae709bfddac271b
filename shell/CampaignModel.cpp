// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CampaignModel.h"

#include "platform/Texts.h"
#include "render/TownPicture.h"
#include "world/LevelReader.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>

namespace equilo {

// Turns a campaign into one flat list of town entries and keeps their states, records and the
// selection. The constructor reads the list's own towns, and addClubDistrict may append one more
// district after them. Both leave readable towns Locked, so showProgress has to run afterwards,
// and again whenever the player or the records change, before playable, nextOpenAfter and
// campaignEndOffer give useful answers. Entries point to their towns by district and town number,
// which stay right when the districts' vector grows.
std::string campaignTimeText(std::int64_t ticks)
{
    if (ticks < 0)
        ticks = 0;
    const std::int64_t tenths = ticks; // a tick is 100 ms
    char text[48];
    // For 754 ticks this gives 754 / 600 = 1, 75 % 60 = 15 and 754 % 10 = 4, so "1:15.4". Minutes
    // are not folded into hours: 36000 ticks read "60:00.0".
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                  static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
    return text;
}

std::string shownClubName(const std::string &name, const std::string &fallback)
{
    if (!clubAcceptsLevelName(name))
        return fallback;
    // Cut after kShownClubNameLength characters of UTF-8 (the club keeps
    // valid UTF-8 only; a continuation byte never starts a character).
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80)
            continue;
        // The cut comes only when one character too many begins. With a limit of 3, "abc" is
        // returned whole, while "abcd" reaches 4 at the d and becomes "abc…".
        if (++characters > kShownClubNameLength)
            return name.substr(0, i) + "…";
    }
    return name;
}

namespace {

// A town's file and picture read as the game reads them.
void readTown(CampaignEntry &entry, const std::string &folder, const CampaignTown &town,
              const ObjectCatalogue &catalogue, const LevelIdentifier &identify)
{
    MatchState read = levelReadingState();
    entry.file = campaignTownFile(folder, town, catalogue, &read);
    entry.picture = Surface(CampaignModel::kPictureWidth, CampaignModel::kPictureHeight, rgb(0, 0, 0));
    if (entry.file.status == CampaignTownStatus::Playable) {
        try {
            if (identify)
                entry.level = identify(entry.file.bytes);
        } catch (const std::exception &) {
            // No hash library: the town plays, its records are not shown.
        }
        // identify needs the file's bytes, so it has to run before they are dropped below.
        // Swapping with a temporary frees their memory, which clear() need not do.
        entry.picture = townPicture(read, CampaignModel::kPictureWidth, CampaignModel::kPictureHeight);
        // The run reads the file again: a long list of large towns keeps
        // only their pictures.
        std::string().swap(entry.file.bytes);
    }
    entry.problem = campaignTownProblem(entry.file);
    // Locked is provisional until showProgress decides; Unavailable is final, since showProgress
    // passes over it.
    entry.state = entry.file.status == CampaignTownStatus::Playable ? CampaignTownState::Locked
                                                                    : CampaignTownState::Unavailable;
}

} // namespace

CampaignModel::CampaignModel(Campaign campaign, std::string listFolder, const ObjectCatalogue &catalogue,
                             const LevelIdentifier &identify)
    : campaign_(std::move(campaign)), listFolder_(std::move(listFolder))
{
    for (std::size_t d = 0; d < campaign_.districts.size(); ++d) {
        const CampaignDistrict &district = campaign_.districts[d];
        for (std::size_t t = 0; t < district.towns.size(); ++t) {
            CampaignEntry &entry = entries_.emplace_back();
            entry.district = int(d);
            entry.town = int(t);
            readTown(entry, listFolder_, district.towns[t], catalogue, identify);
        }
    }
    if (!entries_.empty())
        selected_ = 0;
}

// Works in two passes: the first picks the towns and has the cache keep their files, the second
// makes entries once the district is in its final place in campaign_. A town that could not be
// kept still gets an entry, Unavailable and with its problem.
void CampaignModel::addClubDistrict(const std::vector<ClubLevel> &levels, const ClubTownCache &cache,
                                    const ClubBodyFetch &fetch, const ObjectCatalogue &catalogue,
                                    const LevelIdentifier &identify)
{
    // Identities already listed, so that no town appears twice. The state is tested before the
    // insert, so an unapproved level does not block a later approved one with the same identity.
    // Entries without an identity cannot be matched.
    std::set<LevelIdentity> shown;
    for (const CampaignEntry &entry : entries_)
        if (entry.level)
            shown.insert(*entry.level);
    CampaignDistrict district;
    district.nameRu = district.nameEn = translated("CampaignModel", "Города клуба");
    std::vector<std::string> problems;
    for (const ClubLevel &level : levels) {
        // Published towns count nowhere until approved: the club's district
        // is the towns its administrator let in.
        if (level.state != ClubLevelState::Approved || !shown.insert(level.identity).second)
            continue;
        if (district.towns.size() == kMostClubDistrictTowns)
            break; // a club that lists without end gets no more asked of it
        CampaignTown &town = district.towns.emplace_back();
        const std::string fallback = translated("CampaignModel", "Город без имени");
        town.nameRu = town.nameEn = shownClubName(level.name, fallback);
        std::string briefing = translated("CampaignModel", "Город клуба.");
        if (!level.publisher.empty()) {
            briefing = translated("CampaignModel", "Город клуба. Его опубликовал %1.");
            if (const std::size_t at = briefing.find("%1"); at != std::string::npos)
                briefing.replace(at, 2, shownClubName(level.publisher, "?"));
        }
        town.briefingRu = town.briefingEn = briefing;
        town.file = level.identity + ".eqv";
        // Exactly one result is pushed per town, so problems[t] belongs to towns[t] in the second
        // pass; an empty string means the file is in the cache folder. The download is passed as a
        // function, to run only if keep calls it.
        problems.push_back(cache.keep(
            level.identity, [&] { return fetch ? fetch(level.identity) : std::nullopt; }, identify));
    }
    if (district.towns.empty())
        return;
    const int index = int(campaign_.districts.size());
    campaign_.districts.push_back(std::move(district));
    const CampaignDistrict &added = campaign_.districts.back();
    const std::string folder = cache.folder().string();
    for (std::size_t t = 0; t < added.towns.size(); ++t) {
        CampaignEntry &entry = entries_.emplace_back();
        entry.district = index;
        entry.town = int(t);
        entry.club = true;
        if (problems[t].empty()) {
            readTown(entry, folder, added.towns[t], catalogue, identify);
        } else {
            entry.file.path = campaignTownPath(folder, added.towns[t]);
            entry.picture = Surface(kPictureWidth, kPictureHeight, rgb(0, 0, 0));
            entry.problem = problems[t];
            entry.state = CampaignTownState::Unavailable;
        }
    }
    // Only a campaign that had no towns of its own is still without a selection here.
    if (!selected_)
        selected_ = 0;
}

const CampaignTown &CampaignModel::town(const CampaignEntry &entry) const
{
    return campaign_.districts[std::size_t(entry.district)].towns[std::size_t(entry.town)];
}

void CampaignModel::showProgress(PlayerStore &players, const std::string &login)
{
    const std::vector<LevelProgressEntry> progress = login.empty() ? std::vector<LevelProgressEntry>()
                                                                   : players.levelProgress(login);
    // A marked town whose file cannot be used does not count; otherwise a new player could find
    // all the list's own towns locked.
    bool anyMarked = false;
    for (const CampaignEntry &entry : entries_)
        anyMarked = anyMarked ||
                    (entry.state != CampaignTownState::Unavailable && town(entry).openFromStart);
    bool previousWon = !anyMarked; // the first available town opens when none is marked
    // Each win opens the next available town. With A, B, C and none marked, A is open; winning A
    // opens B, and C stays locked until B is won. An Unavailable town leaves previousWon alone, so
    // a win carries across it.
    for (CampaignEntry &entry : entries_) {
        entry.mine = {};
        entry.best.reset();
        if (entry.state == CampaignTownState::Unavailable)
            continue;
        if (entry.level) {
            for (const LevelProgressEntry &played : progress)
                if (played.level == *entry.level)
                    entry.mine = played.figures;
            if (const std::optional<LevelTable> table = players.levelTable(*entry.level, 1);
                table && !table->rows.empty() && table->rows.front().figures.won)
                entry.best = table->rows.front();
        }
        // A won town stays open even if the one before it is not won. Club towns are open
        // regardless, and their results do not feed the chain.
        const bool open = entry.club || town(entry).openFromStart || entry.mine.won || previousWon;
        entry.state = open ? CampaignTownState::Open : CampaignTownState::Locked;
        if (!entry.club)
            previousWon = entry.mine.won;
    }
}

void CampaignModel::select(int index)
{
    if (index >= 0 && std::size_t(index) < entries_.size())
        selected_ = index;
}

void CampaignModel::moveSelection(int step)
{
    if (!selected_)
        return;
    // Stops at the ends instead of wrapping: with 5 entries, 3 + 4 gives 4. A set selection
    // implies at least one entry, so the upper bound is not negative.
    selected_ = std::clamp(*selected_ + step, 0, int(entries_.size()) - 1);
}

bool CampaignModel::playable(int index) const
{
    return index >= 0 && std::size_t(index) < entries_.size() &&
           entries_[std::size_t(index)].state == CampaignTownState::Open;
}

// The first available town after index decides alone. If 3 is Unavailable, 4 Locked and 5 Open,
// the answer for 2 is nothing, not 5.
std::optional<int> CampaignModel::nextOpenAfter(int index) const
{
    for (int next = index + 1; next < int(entries_.size()); ++next) {
        if (entries_[std::size_t(next)].state == CampaignTownState::Unavailable)
            continue;
        if (playable(next))
            return next;
        return std::nullopt; // the next available town is still locked
    }
    return std::nullopt;
}

// The states are those of the last showProgress, so a fresh win must be recorded and shown first,
// or the town it opens still counts as locked.
CampaignEndOffer campaignEndOffer(const CampaignModel &model, int played, const FinishedMatch &match)
{
    CampaignEndOffer offer;
    offer.victory = match.result == MatchResult::Victory;
    if (offer.victory)
        offer.nextTown = model.nextOpenAfter(played);
    return offer;
}

} // namespace equilo
