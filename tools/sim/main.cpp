// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-sim: plays one match of the game headless; see --help.
#include "KeyScript.h"
#include "LevelRefusal.h"
#include "SimOptions.h"
#include "SimRun.h"
#include "gamewindow/PlainFileBytes.h"
#include "platform/PrintableText.h"
#include "world/ReplayFile.h"
#include "world/RulesVersion.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

using namespace equilo::sim;

namespace {

int usageError(const std::string &message)
{
    std::cerr << "equilo-sim: " << equilo::printableText(message) << '\n' << usageText();
    return kExitUsage;
}

int oneLineError(const std::string &message, int status = kExitUsage)
{
    // Paths and arguments come from whoever started the run: what a
    // terminal would act on is shown escaped.
    std::cerr << "equilo-sim: " << equilo::printableText(message) << '\n';
    return status;
}

// The replay at path, or the exit status after a line saying why not.
std::variant<equilo::Replay, int> loadReplay(const std::string &path)
{
    using namespace equilo;
    const PlainFileBytes file = readPlainFileBytes(path, kMaxReplayFileBytes);
    if (file.status == PlainFileBytes::Status::CannotOpen)
        return oneLineError(levelRefusal(path, LevelReadFailure::CannotOpen), kExitNotAReplay);
    if (file.status == PlainFileBytes::Status::TooLarge)
        return oneLineError(path + ": damaged replay: larger than a replay may be", kExitReplayDamaged);
    ReplayParse parse = parseReplay(file.bytes);
    switch (parse.error) {
    case ReplayParseError::None: break;
    case ReplayParseError::NotAReplay: return oneLineError(path + ": not a replay", kExitNotAReplay);
    case ReplayParseError::UnsupportedVersion:
        return oneLineError(path + ": a replay of " + parse.detail + ", not " +
                                std::to_string(kReplayFormatVersion),
                            kExitReplayVersion);
    case ReplayParseError::Damaged:
        return oneLineError(path + ":" + std::to_string(parse.line) +
                                ": damaged replay: " + parse.detail,
                            kExitReplayDamaged);
    }
    if (rulesVersionNamed(parse.replay.rulesVersion) != kRulesVersion)
        return oneLineError(path + ": a replay of the rules of version " + parse.replay.rulesVersion +
                                ", not " + currentRulesText(),
                            kExitReplayVersion);
    return std::move(parse.replay);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.options)
        return usageError(parsed.error);
    const SimOptions &options = *parsed.options;
    if (options.help || options.version) {
        std::cout << (options.help ? usageText() : versionText());
        return 0;
    }

    std::optional<equilo::Replay> replay;
    if (!options.replayPath.empty()) {
        auto loaded = loadReplay(options.replayPath);
        if (const int *status = std::get_if<int>(&loaded))
            return *status;
        replay = std::move(std::get<equilo::Replay>(loaded));
    }

    std::vector<ScriptedKey> keys;
    if (!options.keysPath.empty()) {
        const KeyScriptText file = readKeyScriptFile(options.keysPath);
        if (!file.text)
            return oneLineError(file.error);
        const ParsedKeyScript script = parseKeyScript(*file.text);
        if (!script.ok)
            return oneLineError(options.keysPath + ":" + std::to_string(script.badLine) + ": " +
                                script.error);
        keys = script.keys;
    }
    if (!options.framesDir.empty()) {
        // Every question about the folder is asked without exceptions: a
        // name too long or a parent that cannot be searched is an answer.
        std::error_code error;
        std::filesystem::create_directories(options.framesDir, error);
        std::error_code statusError;
        if (!std::filesystem::is_directory(options.framesDir, statusError))
            return oneLineError("cannot create the frames folder " + options.framesDir + ": " +
                                (error ? error : statusError).message());
    }

    // Standard error carries the game's message boxes; Qt's own notes (such
    // as a missing runtime folder) would only be noise there.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "equilo-sim: " << equilo::printableText(message.toStdString()) << '\n';
    });
    // Text is drawn with Qt's fonts, which need a GUI application (on the
    // offscreen platform: no display). Only frames show what is drawn; a
    // trace or a replay's check needs no fonts, so it loads none.
    std::optional<QGuiApplication> app;
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    if (!options.framesDir.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app.emplace(qtArgc, qtArgv);
    }

    const std::int64_t seed = options.seed ? *options.seed : std::int64_t(std::time(nullptr));
    std::optional<equilo::Replay> recorded;
    std::optional<equilo::ReplayVerdict> verdict;
    SimReplay replayRun;
    replayRun.play = replay ? &*replay : nullptr;
    replayRun.path = options.replayPath;
    replayRun.verdict = &verdict;
    replayRun.recorded = &recorded;
    const int status = runMatch(options, keys, seed, std::cout, std::cerr, replayRun);
    // A trace that did not reach its reader (a full disk, a closed pipe) is
    // no played match.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "equilo-sim: cannot write standard output\n";
        return kExitOutputFailed;
    }
    if (status != kExitPlayed)
        return status;
    if (verdict && !verdict->holds)
        return oneLineError(options.replayPath + ": does not check out: " + verdict->mismatch,
                            kExitReplayRefused);
    if (!options.saveReplayPath.empty()) {
        if (!recorded)
            return oneLineError("no replay of this run: it is beyond what a replay holds",
                                kExitOutputFailed);
        const std::string error = equilo::saveReplayFile(*recorded, options.saveReplayPath);
        if (!error.empty())
            return oneLineError("cannot write " + options.saveReplayPath + ": " + error,
                                kExitOutputFailed);
    }
    return status;
}
