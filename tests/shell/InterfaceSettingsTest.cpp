// SPDX-License-Identifier: GPL-3.0-or-later
// The key bindings, the gamepad switch, the language and the window's look in the account
// store: they round-trip, a bad value falls back to its own default, and
// they leave the other settings of the machine alone.
#include "shell/InterfaceSettings.h"
#include "shell/SettingsKeeper.h"

#include "tests/support/RawStore.h"
#include "tests/support/TempFolder.h"

#include "shell/GameSettings.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::RawStore;
using testing::TempFolder;

// Every field set here differs from its default, so a value lost while saving or loading shows up
// in a comparison. Down keeps its default key beside S, which makes it the one action here with a
// list of two keys.
InterfaceSettings wasdEnglish()
{
    InterfaceSettings settings;
    settings.keys.setKeys(PlayAction::Left, {"A"});
    settings.keys.setKeys(PlayAction::Up, {"W"});
    settings.keys.setKeys(PlayAction::Right, {"D"});
    settings.keys.setKeys(PlayAction::Down, {"S", "Down"});
    // An empty list is a valid choice, an action with no key. It must load back as empty and not
    // be taken for a missing row, which brings back the default keys "Num-" and "-".
    settings.keys.setKeys(PlayAction::ZoomOut, {});
    settings.gamepadOn = false;
    settings.language = Language::English;
    settings.windowScale = 3;
    settings.smoothMotion = true;
    settings.townMap = true;
    settings.timeAndCircles = true;
    return settings;
}

TEST(InterfaceSettings, RoundTripBesideTheOtherSettings)
{
    TempFolder temp;
    const auto file = temp.path() / "championship.db";
    AccountStore store(file);
    // A store in which nothing was saved yet loads as the plain defaults.
    EXPECT_EQ(loadInterfaceSettings(store), InterfaceSettings{});
    const GameSettings game{true, false, "Иван", "host=club.example.org dbname=equilo"};
    ASSERT_TRUE(saveGameSettings(store, game));
    // The defaults come second on purpose: they have to overwrite the rows of the first pass, so a
    // save that skipped default values would leave the WASD choice behind and fail here.
    for (const InterfaceSettings &chosen : {wasdEnglish(), InterfaceSettings{}}) {
        ASSERT_TRUE(saveInterfaceSettings(store, chosen));
        // A second store on the same file sees what was written, not what the first object may
        // still hold in memory.
        AccountStore reopened(file);
        EXPECT_EQ(loadInterfaceSettings(reopened), chosen);
        EXPECT_EQ(loadGameSettings(reopened), game);
    }
}

TEST(InterfaceSettings, ABadValueFallsBackToItsOwnDefault)
{
    // The whole settings object is compared, so a case proves both that the damaged value fell
    // back and that its neighbours kept what was stored.
    struct Case {
        const char *update;
        InterfaceSettings expected;
    };
    const InterfaceSettings stored = wasdEnglish();
    InterfaceSettings russian = stored;
    russian.language = Language::Russian;
    InterfaceSettings padOn = stored;
    padOn.gamepadOn = true;
    InterfaceSettings arrowLeft = stored;
    arrowLeft.keys.setKeys(PlayAction::Left, {"Left"});
    InterfaceSettings zoomOut = stored;
    zoomOut.keys.setKeys(PlayAction::ZoomOut, {"Num-", "-"});
    InterfaceSettings automaticScale = stored;
    // 0 stands for the automatic scale. A number out of range on either side (5, -1) and a text
    // ('x2') all end here; none is clamped to the nearest valid scale.
    automaticScale.windowScale = 0;
    InterfaceSettings steppedMotion = stored;
    steppedMotion.smoothMotion = false;
    InterfaceSettings noMap = stored;
    noMap.townMap = false;
    InterfaceSettings noFigures = stored;
    noFigures.timeAndCircles = false;
    const Case cases[] = {
        {"UPDATE setting SET data = 'de' WHERE name = 'Language'", russian},
        {"UPDATE setting SET data = 5 WHERE name = 'WindowScale'", automaticScale},
        {"UPDATE setting SET data = -1 WHERE name = 'WindowScale'", automaticScale},
        {"UPDATE setting SET data = 'x2' WHERE name = 'WindowScale'", automaticScale},
        {"UPDATE setting SET data = 2 WHERE name = 'SmoothMotion'", steppedMotion},
        {"DELETE FROM setting WHERE name = 'TownMap'", noMap},
        {"DELETE FROM setting WHERE name = 'TimeAndCircles'", noFigures},
        {"UPDATE setting SET data = 'on' WHERE name = 'TimeAndCircles'", noFigures},
        {"UPDATE setting SET data = 1 WHERE name = 'Language'", russian},
        {"UPDATE setting SET data = 3 WHERE name = 'Gamepad'", padOn},
        {"UPDATE setting SET data = 'yes' WHERE name = 'Gamepad'", padOn},
        {"UPDATE setting SET data = 'Esc' WHERE name = 'KeysLeft'", arrowLeft},
        {"UPDATE setting SET data = 'A  B' WHERE name = 'KeysLeft'", arrowLeft},
        {"UPDATE setting SET data = 12 WHERE name = 'KeysLeft'", arrowLeft},
        {"DELETE FROM setting WHERE name = 'KeysZoomOut'", zoomOut},
        // Left's key taken by Up as well: Up falls back to its default.
        {"UPDATE setting SET data = 'W A' WHERE name = 'KeysUp'",
         [&] {
             // Left already holds A, so 'W A' is dropped as a whole: Up does not keep the free W
             // but gets its default key alone.
             InterfaceSettings s = stored;
             s.keys.setKeys(PlayAction::Up, {"Up"});
             return s;
         }()},
        // Down's default keys held by Left: nothing is trusted.
        {"UPDATE setting SET data = 'Down' WHERE name = 'KeysLeft'; "
         "UPDATE setting SET data = 'Esc' WHERE name = 'KeysDown'",
         [&] {
             // 'Esc' cannot be bound, so Down would fall back to its default key, but Left has
             // just taken that one. With no valid set left, all the keys return to the defaults,
             // while the language, scale and other fields stay as stored.
             InterfaceSettings s = stored;
             s.keys = KeyBindings::defaults();
             return s;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.update);
        // Each case gets its own database, so the damage of one cannot reach the next.
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        AccountStore store(path);
        // The rows must exist before the statement runs: SQL that matches no row still returns
        // SQLITE_OK, and only the comparison below would then show that nothing was changed.
        ASSERT_TRUE(saveInterfaceSettings(store, stored));
        ASSERT_EQ(RawStore(path).exec(c.update), SQLITE_OK);
        EXPECT_EQ(loadInterfaceSettings(store), c.expected);
    }
}

TEST(InterfaceSettings, TheKeeperSavesEachChange)
{
    TempFolder temp;
    const auto file = temp.path() / "championship.db";
    AccountStore store(file);
    // No save is called in this test; the setters themselves have to write to the store. The last
    // check compares all fields, so a new field in wasdEnglish() needs its setter call here too.
    SettingsKeeper keeper(store);
    keeper.setLanguage(Language::English);
    keeper.setGamepadOn(false);
    keeper.setKeys(wasdEnglish().keys);
    keeper.setWindowScale(kMaxWindowScale + 1); // refused: stays automatic
    EXPECT_EQ(keeper.current().windowScale, 0);
    keeper.setWindowScale(3);
    keeper.setSmoothMotion(true);
    keeper.setTownMap(true);
    keeper.setTimeAndCircles(true);
    AccountStore reopened(file);
    EXPECT_EQ(loadInterfaceSettings(reopened), wasdEnglish());
}

TEST(InterfaceSettings, LanguageCodes)
{
    EXPECT_EQ(languageFromCode("ru"), Language::Russian);
    EXPECT_EQ(languageFromCode("en"), Language::English);
    // Codes match exactly: capitals, longer forms and other languages give no value, and the
    // choice of a fallback is left to the caller.
    for (const char *bad : {"", "EN", "eng", "de"})
        EXPECT_EQ(languageFromCode(bad), std::nullopt) << bad;
    EXPECT_EQ(languageCode(Language::English), "en");
    EXPECT_EQ(languageCode(Language::Russian), "ru");
}

} // namespace
} // namespace equilo
