// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/InterfaceSettings.h"

#include <exception>

namespace equilo {

namespace {

// Carries the interface choices between InterfaceSettings and the name-to-value map of the account
// store. Loading starts from the defaults and replaces a field only when its stored value has the
// expected type and range, so a bad switch, number or language costs only itself. Keys can clash
// with one another, so they are read together and may all fall back at once. Saving builds the
// whole map before a single write. Both directions use the names below, so a renamed one no longer
// finds what is already stored.
constexpr const char *kGamepad = "Gamepad";
constexpr const char *kLanguage = "Language";
constexpr const char *kWindowScale = "WindowScale";
constexpr const char *kSmoothMotion = "SmoothMotion";
constexpr const char *kTownMap = "TownMap";
constexpr const char *kTimeAndCircles = "TimeAndCircles";

// Names must differ between actions: saving uses emplace, which keeps the first of two equal names
// and drops the second.
std::string keysSettingName(PlayAction action) { return "Keys" + std::string(storedNameOf(action)); }

// Null both for a missing name and for a value of another type. The pointer leads into the map, so
// it holds only while the map lives unchanged.
const std::string *storedText(const AccountStore::Settings &stored, const std::string &name)
{
    const auto found = stored.find(name);
    return found == stored.end() ? nullptr : std::get_if<std::string>(&found->second);
}

// Each action's stored keys where they bind cleanly, the default otherwise;
// when the defaults then clash with another action's stored keys, all of
// them are the defaults.
KeyBindings readKeys(const AccountStore::Settings &stored)
{
    const KeyBindings defaults = KeyBindings::defaults();
    KeyBindings keys;
    // Emptied first, so that a stored key is weighed only against keys already read here and not
    // against those a new KeyBindings may hold.
    for (int i = 0; i < kPlayActionCount; ++i)
        keys.setKeys(static_cast<PlayAction>(i), {});
    bool clean = true;
    for (int i = 0; i < kPlayActionCount; ++i) {
        const auto action = static_cast<PlayAction>(i);
        const std::string *text = storedText(stored, keysSettingName(action));
        // setKeys stands before clean in the fallback, so a default is still tried after an
        // earlier failure. If Left has stored the key that Grenade has by default and Grenade has
        // nothing stored, Grenade's default is refused, clean turns false and the stored choice
        // for Left is given up too.
        if (!text || !keys.setKeys(action, splitKeyNames(*text)))
            clean = keys.setKeys(action, defaults.keysOf(action)) && clean;
    }
    return clean ? keys : defaults;
}

const std::int64_t *storedNumber(const AccountStore::Settings &stored, const std::string &name)
{
    const auto found = stored.find(name);
    return found == stored.end() ? nullptr : std::get_if<std::int64_t>(&found->second);
}

// A switch stored as 0 or 1; anything else keeps the default.
void readSwitch(const AccountStore::Settings &stored, const std::string &name, bool &value)
{
    if (const std::int64_t *number = storedNumber(stored, name);
        number && (*number == 0 || *number == 1))
        value = *number == 1;
}

} // namespace

std::string_view languageCode(Language language) { return language == Language::English ? "en" : "ru"; }

std::optional<Language> languageFromCode(std::string_view code)
{
    if (code == "ru")
        return Language::Russian;
    if (code == "en")
        return Language::English;
    return std::nullopt;
}

InterfaceSettings loadInterfaceSettings(AccountStore &store)
{
    InterfaceSettings settings;
    AccountStore::Settings stored;
    try {
        stored = store.readSettings();
    } catch (const std::exception &) {
        // A store that cannot be read gives the plain defaults, not an error.
        return settings;
    }
    settings.keys = readKeys(stored);
    readSwitch(stored, kGamepad, settings.gamepadOn);
    readSwitch(stored, kSmoothMotion, settings.smoothMotion);
    readSwitch(stored, kTownMap, settings.townMap);
    readSwitch(stored, kTimeAndCircles, settings.timeAndCircles);
    // The range is checked on the 64-bit number before the cast, so a huge value cannot shrink
    // into a valid one. A stored 4 is taken; a stored 5 leaves 0, the automatic scale.
    if (const std::int64_t *scale = storedNumber(stored, kWindowScale);
        scale && *scale >= 0 && *scale <= kMaxWindowScale)
        settings.windowScale = static_cast<int>(*scale);
    if (const std::string *code = storedText(stored, kLanguage))
        settings.language = languageFromCode(*code).value_or(Language::Russian);
    return settings;
}

bool saveInterfaceSettings(AccountStore &store, const InterfaceSettings &settings)
{
    // The explicit std::int64_t and std::string matter: loading asks for exactly these types, and
    // a value of another type would read as missing.
    AccountStore::Settings stored = {
        {kGamepad, std::int64_t(settings.gamepadOn ? 1 : 0)},
        {kLanguage, std::string(languageCode(settings.language))},
        {kWindowScale, std::int64_t(settings.windowScale)},
        {kSmoothMotion, std::int64_t(settings.smoothMotion ? 1 : 0)},
        {kTownMap, std::int64_t(settings.townMap ? 1 : 0)},
        {kTimeAndCircles, std::int64_t(settings.timeAndCircles ? 1 : 0)},
    };
    for (int i = 0; i < kPlayActionCount; ++i) {
        const auto action = static_cast<PlayAction>(i);
        stored.emplace(keysSettingName(action), joinKeyNames(settings.keys.keysOf(action)));
    }
    try {
        store.writeSettings(stored);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace equilo
