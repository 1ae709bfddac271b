// SPDX-License-Identifier: GPL-3.0-or-later
// The game's session without its menu: what it loads and which players it
// gives the windows, as the club is joined, refused or left.
#include "shell/GameSession.h"

#include "platform/ScriptedToolkit.h"
#include "tests/shell/ModalDriver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

using equilo::testing::TempFolder;

TEST(GameSession, AClubRefusedOrUnkeepableLeavesTheMachinesPlayers)
{
    testing::ensureWidgetApplication();
    TempFolder temp;
    const auto file = temp.path() / "equilo" / "championship.db";
    ScriptedToolkit toolkit;
    GameSession session(toolkit, file);
    EXPECT_FALSE(session.loaded());
    session.load();
    ASSERT_TRUE(session.loaded());
    PlayerStore *local = session.players().current;
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(session.club(), nullptr);

    // A connection string with a password is refused with a box, nothing changed.
    EXPECT_FALSE(session.useClub("host=/nowhere dbname=club password=secret", true));
    EXPECT_EQ(session.players().current, local);
    EXPECT_EQ(session.club(), nullptr);
    EXPECT_TRUE(session.settings().current().club.empty());
    EXPECT_EQ(toolkit.boxes.size(), 1u);

    // A club whose outbox cannot be kept here: the machine's players, with a box.
    std::filesystem::remove(file.parent_path() / "club-outbox.db");
    std::filesystem::create_directories(file.parent_path() / "club-outbox.db");
    EXPECT_TRUE(session.useClub("host=/nowhere dbname=club", true));
    EXPECT_EQ(session.players().current, local);
    EXPECT_EQ(session.club(), nullptr);
    EXPECT_TRUE(session.settings().current().club.empty());
    EXPECT_EQ(toolkit.boxes.size(), 2u);

    // A second load reads nothing again: the players stay those handed out.
    session.load();
    EXPECT_EQ(session.players().current, local);
}

} // namespace
} // namespace equilo
