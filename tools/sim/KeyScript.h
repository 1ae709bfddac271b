// SPDX-License-Identifier: GPL-3.0-or-later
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

// Bounds on a key script, so that a device or a huge file given by mistake
// is refused instead of read without end.
constexpr std::size_t kMaxKeyScriptBytes = std::size_t(64) << 20;
constexpr std::size_t kMaxKeyScriptLineBytes = 4096;

struct KeyScriptText {
    std::optional<std::string> text; // empty on error
    std::string error;               // one line, without the program name
};

// The text of the key script at path: a regular file, a pipe or a device,
// never a folder, within the bounds above.
KeyScriptText readKeyScriptFile(const std::string &path);

// A word of a key script as an error message shows it: in single quotes, at
// most 60 bytes of it, bytes outside printable ASCII (and the quote and the
// backslash) as \xNN, "..." after the quotes when cut.
std::string quotedWord(const std::string &word);

// A virtual-key code from its decimal form (1..254) or one of the names
// Pause, Esc, Space, Left, Up, Right, Down, Add, Subtract.
std::optional<int> keyFromText(const std::string &text);

} // namespace equilo::sim
