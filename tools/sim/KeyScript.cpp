#include "KeyScript.h"

#include "DecimalInteger.h"
#include "match/VirtualKeys.h"

#include <algorithm>
#include <sstream>

namespace equilo::sim {

std::optional<int> keyFromText(const std::string &text)
{
    static const std::pair<const char *, int> kNames[] = {
        {"Pause", kKeyPause}, {"Esc", kKeyEscape},  {"Space", kKeySpace},
        {"Left", kKeyLeft},   {"Up", kKeyUp},       {"Right", kKeyRight},
        {"Down", kKeyDown},   {"Add", kKeyNumpadAdd}, {"Subtract", kKeyNumpadSubtract},
    };
    for (const auto &[name, code] : kNames)
        if (text == name)
            return code;
    const auto code = parseInteger(text);
    if (code && *code >= 1 && *code <= 254)
        return int(*code);
    return std::nullopt;
}

ParsedKeyScript parseKeyScript(const std::string &text)
{
    ParsedKeyScript result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string tickText, keyText, extra;
        if (!(words >> tickText) || tickText[0] == '#')
            continue;
        words >> keyText;
        const bool hasExtra = bool(words >> extra);
        const auto tick = parseInteger(tickText);
        const auto key = keyFromText(keyText);
        if (!tick || *tick < 1 || !key || hasExtra) {
            result.ok = false;
            result.badLine = number;
            result.error = !tick || *tick < 1 ? "the tick must be a whole number from 1"
                           : !key             ? "unknown key '" + keyText + "'"
                                              : "more than a tick and a key";
            return result;
        }
        result.keys.push_back({*tick, *key});
    }
    std::stable_sort(result.keys.begin(), result.keys.end(),
                     [](const ScriptedKey &a, const ScriptedKey &b) { return a.tick < b.tick; });
    return result;
}

} // namespace equilo::sim
