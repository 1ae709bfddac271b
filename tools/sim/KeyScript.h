#pragma once
// The key script of equilo-sim: "TICK KEY" lines, each a key-down event
// delivered just before the tick TICK (numbered from 1).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace equilo::sim {

struct ScriptedKey {
    std::int64_t tick = 0;
    int key = 0; // Windows virtual-key code
};

struct ParsedKeyScript {
    std::vector<ScriptedKey> keys; // by tick, file order within a tick
    bool ok = true;
    int badLine = 0; // 1-based, when !ok
    std::string error;
};

ParsedKeyScript parseKeyScript(const std::string &text);

// A virtual-key code from its decimal form (1..254) or one of the names
// Pause, Esc, Space, Left, Up, Right, Down, Add, Subtract.
std::optional<int> keyFromText(const std::string &text);

} // namespace equilo::sim
