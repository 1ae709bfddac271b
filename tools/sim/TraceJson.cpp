// SPDX-License-Identifier: GPL-3.0-or-later
#include "TraceJson.h"

#include <cstdio>

namespace equilo::sim {

namespace {

// Builds the JSON lines of a run by joining strings, with no JSON library. Cue names and the texts
// of message boxes go through jsonString, while numbers and fixed words are added as they are. The
// lines come back without a line break, which the caller adds. traceLine and finalLine both pass
// the match result through storedMatchResult, so a result has the same number in either line.
const char *flag(bool value) { return value ? "true" : "false"; }
const char *bit(bool value) { return value ? "1" : "0"; }

const char *iconName(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Error: return "error";
    case BoxIcon::Warning: return "warning";
    case BoxIcon::Question: return "question";
    case BoxIcon::Information: return "information";
    // Leaves the switch for the return after it, which also serves a value outside the enum.
    case BoxIcon::None: break;
    }
    return "none";
}

} // namespace

std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test for
        // less than 0x20 and be escaped as a control character.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

std::string traceLine(const MatchState &state, const RenderTargets &targets, std::int64_t tick,
                      const std::vector<std::string> &cues)
{
    // Keeps its default values when the chosen index is negative or past the end of the storage,
    // so the line has the same fields either way.
    GrenadeSlot slot;
    if (state.level.chosenGrenadeSlot >= 0 &&
        std::size_t(state.level.chosenGrenadeSlot) < state.level.grenadeSlotStorage.size())
        slot = state.level.grenadeSlotStorage[std::size_t(state.level.chosenGrenadeSlot)];
    std::string line = "{\"tick\":" + std::to_string(tick) + ",\"page\":[" +
                       std::to_string(state.view.pageX) + "," + std::to_string(state.view.pageY) +
                       "],\"zoom\":" + std::to_string(state.view.zoom) +
                       ",\"caught\":" + std::to_string(state.tally.caughtCount) +
                       ",\"badguys\":" + std::to_string(state.tally.redCircleTotal) +
                       ",\"over\":" + flag(state.tally.matchOver) +
                       ",\"result\":" + std::to_string(storedMatchResult(state.tally.result)) +
                       ",\"selfBlown\":" + flag(state.tally.selfBlown) +
                       ",\"tribunal\":" + flag(state.tally.tribunalFlag) +
                       ",\"grenade\":{\"placed\":" + flag(state.grenade.grenadePlaced) +
                       ",\"x\":" + std::to_string(slot.x) + ",\"y\":" + std::to_string(slot.y) +
                       ",\"stock\":" + std::to_string(slot.stock) + "},\"cues\":[";
    for (std::size_t i = 0; i < cues.size(); ++i)
        line += (i ? "," : "") + jsonString(cues[i]);
    line += "],\"persons\":[";
    const std::span<const Subject> subjects = state.level.subjects();
    // The index i picks both the subject and its picture in targets, so the two must be numbered
    // alike.
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const Subject &p = subjects[i];
        // Position alone gives the meaning: kind, left, top, right, bottom, vx, vy, active, drawn,
        // shown. A reader of the trace depends on this order. The first piece is made a
        // std::string because two character pointers cannot be added.
        line += std::string(i ? "," : "") + "[" + std::to_string(std::int32_t(p.kind)) + "," +
                std::to_string(p.fixLeft) + "," + std::to_string(p.fixTop) + "," +
                std::to_string(p.fixRight) + "," + std::to_string(p.fixBottom) + "," +
                std::to_string(p.vx) + "," + std::to_string(p.vy) + "," + bit(p.active) + "," +
                bit(targets.pictureDrawn(i)) + "," + bit(targets.pictureShown(i)) + "]";
    }
    return line + "]}";
}

std::string finalLine(const MatchState &state, std::int64_t ticks)
{
    return "{\"final\":true,\"ticks\":" + std::to_string(ticks) +
           ",\"result\":" + std::to_string(storedMatchResult(state.tally.result)) +
           ",\"caught\":" + std::to_string(state.tally.caughtCount) +
           ",\"badguys\":" + std::to_string(state.tally.redCircleTotal) +
           ",\"score\":" + std::to_string(state.tally.matchScore) + "}";
}

std::string messageBoxLine(const MessageBoxRequest &box)
{
    // The icon needs no escaping, since iconName returns only fixed words.
    return "{\"messageBox\":{\"caption\":" + jsonString(box.caption) +
           ",\"text\":" + jsonString(box.text) + ",\"icon\":\"" + iconName(box.icon) + "\"}}";
}

} // namespace equilo::sim
