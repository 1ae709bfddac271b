// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/GameSession.h"

#include "platform/StoreRefusal.h"

#include "championship/ClubProblem.h"

#include <exception>
#include <utility>

namespace equilo {

// Builds the objects a run works with and switches between the local players and a club's. load()
// creates them in dependency order, each on references to earlier ones, and ends in useClub() when
// the settings name a club. useClub() repoints players_.current and runs the retry timer while
// club_ is set; given a club or remember, it needs load() first, since it dereferences
// accountStore_ or settings_. The pending matches' folder comes from databaseFile_, so that member
// must stay declared before pendingMatches_.
GameSession::GameSession(Toolkit &toolkit, std::filesystem::path databaseFile)
    : toolkit_(toolkit), databaseFile_(std::move(databaseFile)),
      pendingMatches_(databaseFile_.parent_path() / "pending-matches")
{
    retryTimer_.setInterval(60 * 1000);
    QObject::connect(&retryTimer_, &QTimer::timeout, &retryTimer_, [this] {
        if (retry_)
            retry_();
    });
}

GameSession::~GameSession()
{
    // The store goes first, then every account. Nothing is saved on the way out.
    players_.current = nullptr;
    // Dependents go before what they were built on: local_ refers to *store_, while store_ and
    // settings_ refer to *accountStore_.
    club_.reset();
    local_.reset();
    store_.reset();
    settings_.reset();
    accountStore_.reset();
    accounts_.clear();
}

std::string GameSession::storeKey() const
{
    if (!club_)
        return "local";
    return club_->clubId().empty() ? "club-address " + club_->conninfo() : "club " + club_->clubId();
}

void GameSession::load()
{
    if (accountStore_)
        return;
    accountStore_ = std::make_unique<AccountStore>(databaseFile_);
    store_ = std::make_unique<ChampionshipStore>(*accountStore_, toolkit_);
    store_->identifyLevelsWith(identify_);
    store_->loadAccounts(accounts_.accounts);
    settings_ = std::make_unique<SettingsKeeper>(*accountStore_);
    local_ = std::make_unique<LocalPlayers>(accounts_, *store_, toolkit_);
    players_.current = local_.get();
    // remember is false because the string was just read from the settings; if the outbox fails,
    // the stored club stays for the next start.
    if (!settings_->current().club.empty())
        useClub(settings_->current().club, false);
}

void GameSession::identifyLevelsWith(LevelIdentifier identify)
{
    identify_ = std::move(identify);
    if (store_)
        store_->identifyLevelsWith(identify_);
}

bool GameSession::useClub(const std::string &conninfo, bool remember)
{
    if (!conninfo.empty()) {
        if (const ClubProblem problem = checkClubConnectionString(conninfo);
            problem != ClubProblem::None) {
            toolkit_.message(clubProblemMessage(problem), clubProblemBoxCaption(), BoxIcon::Error);
            return false;
        }
    }
    // Repointed before the reset so the slot never holds a destroyed club, and so a throwing
    // ClubPlayers constructor leaves the local players current.
    players_.current = local_.get();
    club_.reset();
    if (!conninfo.empty()) {
        try {
            // Beside the account store, in a file of its own, so that the
            // store's format and lock stay exactly as without a club.
            club_ = std::make_unique<ClubPlayers>(
                conninfo, toolkit_, accountStore_->databaseFile().parent_path() / "club-outbox.db");
            players_.current = club_.get();
        } catch (const std::exception &error) {
            // The outbox cannot be kept on this machine: no club this run.
            reportStoreRefusal(accountStore_->databaseFile().parent_path() / "club-outbox.db",
                               "cannot be opened", &error);
            toolkit_.message(
                "Возможно, требуются права администратора\nСоветую сообщить об ошибке автору программы",
                "Ошибка при записи в реестр", BoxIcon::Error);
        }
    }
    // After an outbox failure club_ is null, so remember stores an empty string here.
    if (remember)
        settings_->setClub(club_ ? conninfo : std::string());
    if (club_)
        retryTimer_.start();
    else
        retryTimer_.stop();
    // Also true after an outbox failure; false means only a refused connection string.
    return true;
}

} // namespace equilo
