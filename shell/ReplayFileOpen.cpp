// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayFileOpen.h"

#include "gamewindow/PlainFileBytes.h"
#include "platform/PrintableText.h"
#include "platform/Texts.h"
#include "world/RulesVersion.h"

#include <string_view>

namespace equilo {

namespace {

// Turns a path into a parsed replay, or into a refusal holding a text for the player and a line
// for the log. readReplayFile() narrows its input in a fixed order: bytes within the size limit,
// then the parse, then the rules version, and the first step that fails decides the refusal. It
// shows and logs nothing itself. openReplayFile() calls it and does the telling: on a refusal it
// writes the log line, shows the box and returns nothing.
ReplayFileRefusal refusal(const char *russian, const std::string &path, std::string logLine,
                          std::string_view second = {})
{
    // second fills %2; texts that have just %1 leave it empty.
    return {fillIn(translated("ReplayFileOpen", russian), {path, std::string(second)}),
            path + ": " + logLine};
}

} // namespace

std::string replayFileBoxCaption() { return translated("ReplayFileOpen", "Просмотр повтора"); }

std::variant<Replay, ReplayFileRefusal> readReplayFile(const std::string &path)
{
    // The status is looked at before the bytes: a file that did not open or is too large never
    // reaches the parser.
    const PlainFileBytes file = readPlainFileBytes(path, kMaxReplayFileBytes);
    if (file.status == PlainFileBytes::Status::CannotOpen)
        return refusal(
            markedText("ReplayFileOpen",
                       "Не удаётся открыть файл повтора:\n%1\nФайла нет, он не читается или это не "
                       "обычный файл."),
            path, "cannot open the replay file");
    if (file.status == PlainFileBytes::Status::TooLarge)
        return refusal(
            markedText("ReplayFileOpen",
                       "Файл %1 слишком велик для повтора Эквило: он повреждён или это не повтор."),
            path, "damaged replay: larger than a replay may be");
    ReplayParse parse = parseReplay(file.bytes);
    switch (parse.error) {
    case ReplayParseError::None: break;
    case ReplayParseError::NotAReplay:
        return refusal(markedText("ReplayFileOpen", "Файл %1 — не повтор Эквило."), path,
                       "not a replay");
    case ReplayParseError::UnsupportedVersion:
        return refusal(markedText("ReplayFileOpen",
                                  "Повтор %1 записан в формате, которого эта версия игры не знает.\n"
                                  "Откройте его той версией Эквило, которая его записала."),
                       path,
                       "a replay of " + parse.detail + ", not " + std::to_string(kReplayFormatVersion));
    case ReplayParseError::Damaged:
        return refusal(
            markedText("ReplayFileOpen", "Повтор %1 повреждён (строка %2) и не может быть показан."),
            path, std::to_string(parse.line) + ": damaged replay: " + parse.detail,
            std::to_string(parse.line));
    }
    // Such a file parsed without error, but played under other rules it would take another course,
    // so it is refused too. The box and the log name the version as the file states it.
    if (rulesVersionNamed(parse.replay.rulesVersion) != kRulesVersion)
        return refusal(markedText("ReplayFileOpen",
                                  "Повтор %1 сыгран по правилам версии %2, а у этой версии игры "
                                  "правила другие: матч пошёл бы не так, как был сыгран."),
                       path,
                       "a replay of the rules of version " + parse.replay.rulesVersion + ", not " +
                           currentRulesText(),
                       parse.replay.rulesVersion);
    // A member of a local is not moved on return by itself; without std::move the whole replay
    // would be copied.
    return std::move(parse.replay);
}

std::optional<Replay> openReplayFile(Toolkit &toolkit, const std::string &path, std::ostream &log)
{
    auto read = readReplayFile(path);
    if (auto *replay = std::get_if<Replay>(&read))
        return std::move(*replay);
    const auto &refused = std::get<ReplayFileRefusal>(read);
    // The log line can hold the path and words taken from the file, so it is made printable first.
    log << "equilo: " << printableText(refused.logLine) << '\n';
    toolkit.message(refused.message, replayFileBoxCaption(), BoxIcon::Error);
    return std::nullopt;
}

} // namespace equilo
