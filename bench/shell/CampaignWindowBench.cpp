// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the campaign window on thirty towns: every town's file read and
// checked, its identity told and its picture drawn, the player's figures and
// each town's best read from the local store, and the window shown. The goal
// is at most 50 ms.

#include "bench/BenchWorld.h"
#include "championship/LocalPlayers.h"
#include "platform/ScriptedToolkit.h"
#include "shell/CampaignWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace equilo;

// Builds a campaign folder on disk and a local player store once, then times making the model and
// the window over them again and again. ThirtyTowns writes the level files and the matching
// campaign description, and removes the folder when it goes. The benchmark keeps its player
// database in that same folder. Model and window are made anew in each iteration, so reading the
// towns is part of the time, while registering the player is not.
QApplication &application()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // the statics. The offscreen platform needs no display.
    static int argc = 3;
    static char name[] = "campaign-window-bench", platform[] = "-platform", offscreen[] = "offscreen";
    static char *argv[] = {name, platform, offscreen, nullptr};
    // Made on the first call and never deleted: the benchmark function may be entered several
    // times, but a process can have only one QApplication.
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Thirty towns in five districts, the six shipped levels five times over.
struct ThirtyTowns {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "equilo-campaign-bench";
    Campaign campaign;

    ThirtyTowns()
    {
        std::filesystem::create_directories(folder);
        const char *shipped[] = {"01-square.eqv",   "02-street.eqv",  "03-market.eqv",
                                 "04-old-town.eqv", "05-factory.eqv", "06-night-city.eqv"};
        for (int d = 0; d < 5; ++d) {
            CampaignDistrict &district = campaign.districts.emplace_back();
            district.nameRu = district.nameEn = "District " + std::to_string(d);
            for (int t = 0; t < 6; ++t) {
                std::ifstream in(std::string(EQUILO_SOURCE_DIR) + "/levels/" + shipped[t],
                                 std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                // District and town number make each name unique, from town-0-0.eqv to
                // town-4-5.eqv, though the contents repeat in every district.
                const std::string file = "town-" + std::to_string(d) + "-" + std::to_string(t) + ".eqv";
                // The temporary stream closes at the end of this statement, so the file is
                // complete before anything reads it.
                std::ofstream(folder / file, std::ios::binary) << bytes.str();
                CampaignTown &town = district.towns.emplace_back();
                town.file = file;
                town.nameRu = town.nameEn = town.briefingRu = town.briefingEn = file;
                town.openFromStart = d == 0 && t == 0;
            }
        }
    }
    ~ThirtyTowns() { std::filesystem::remove_all(folder); }
};

void BM_OpenTheCampaignWindow(benchmark::State &state)
{
    application();
    // Declared before the store, so destroyed after it: the folder is removed only once the
    // database in it is no longer in use.
    ThirtyTowns towns;
    AccountStore accountStore(towns.folder / "championship.db");
    ScriptedToolkit toolkit;
    ChampionshipStore store(accountStore, toolkit);
    AccountsSession session;
    // Set before the registration below, which would otherwise hash the password at the default
    // cost.
    session.accounts.hashCost = PasswordHashCost::minimum();
    LocalPlayers local(session, store, toolkit);
    local.registerPlayer("player", "password");
    PlayerStoreSlot players{&local};
    const LevelIdentifier identify = levelIdentifierOf(benchCatalogue());
    for (auto _ : state) {
        CampaignModel model(towns.campaign, towns.folder.string(), benchCatalogue(), identify);
        CampaignWindow window(model, players, toolkit, false);
        window.show();
        // Handles the events that showing the window has queued, so that their work is timed too.
        QApplication::processEvents();
        // 5 districts x 6 towns = 30 entries; entry 0 is the one town marked open from the start.
        if (model.entries().size() != 30 || !model.playable(0))
            state.SkipWithError("the thirty towns were not read");
        window.hide();
    }
}
BENCHMARK(BM_OpenTheCampaignWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
