// SPDX-License-Identifier: GPL-3.0-or-later
// A replay's text and its file.
#include "world/ReplayFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileAccess.h"
#include "world/EscapedText.h"
#include "world/ReplayKeyLines.h"

#include <cstring>

namespace equilo {

std::string writeReplay(const Replay &replay)
{
    std::string text;
    text += std::string(kReplayMagic) + ' ' + std::to_string(kReplayFormatVersion) + '\n';
    text += "rules " + replay.rulesVersion + '\n';
    text += "player " + escapeText(replay.player) + '\n';
    text += "date " + replay.date + '\n';
    text += "seed " + std::to_string(replay.seed) + '\n';
    if (replay.startZoom != 2)
        text += "zoom " + std::to_string(replay.startZoom) + '\n';
    text += "result " + std::to_string(storedMatchResult(replay.match.result)) + '\n';
    text += "left " + std::to_string(replay.match.leftEarly ? 1 : 0) + '\n';
    text += "caught " + std::to_string(replay.match.caught) + '\n';
    text += "ticks " + std::to_string(replay.match.ticks) + '\n';
    text += "elapsed-ms " + std::to_string(replay.match.elapsedMs) + '\n';
    text += "score " + std::to_string(replay.match.score) + '\n';
    text += "keys " + std::to_string(replay.keys.size()) + '\n';
    // A held key gives the same line tick after tick: runs become "*N".
    const auto lines = groupKeys(replay.keys);
    for (std::size_t i = 0; i < lines.size();) {
        text += keyLineText(lines[i]) + '\n';
        std::size_t same = i + 1;
        while (same < lines.size() && lines[same] == lines[i])
            ++same;
        if (same - i > 1)
            text += '*' + std::to_string(same - i - 1) + '\n';
        i = same;
    }
    if (replay.source == ReplayLevelSource::RandomTown) {
        text += "level random\n";
    } else {
        text += "level file " + std::to_string(replay.levelBytes.size()) + '\n';
        text += replay.levelBytes;
        text += '\n';
    }
    text += "end\n";
    return text;
}

std::string saveReplayFile(const Replay &replay, const std::string &path)
{
    // Only a regular file (or a link to one) is replaced: a device, a pipe
    // or a folder at path is refused before anything is made beside it, and
    // again before the rename, should something else have come to stand there.
    if (std::string refusal = saveTargetRefusal(saveTargetOf(path)); !refusal.empty())
        return refusal;
    ReplacementOptions options;
    options.stillReplaceable = [&path] { return saveTargetRefusal(saveTargetOf(path)).empty(); };
    const FileReplacement replaced = replaceFileAtomically(path, writeReplay(replay), options);
    if (replaced.refused)
        return saveTargetRefusal(saveTargetOf(path));
    return replaced.error == 0 ? std::string() : std::strerror(replaced.error);
}

} // namespace equilo
