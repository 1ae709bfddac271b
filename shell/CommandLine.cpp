// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include "world/Version.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace equilo {

namespace {

// Turns the argument list into one CommandLine value, and supplies the texts for usage, help and
// version. parseCommandLine walks the arguments once from left to right and returns at the first
// error, or at a request for help or the version, so what comes earlier decides. Errors are not
// thrown: they come back as the Misuse action with one line of text, beside whatever had been
// parsed by then. A file goes into either replayFile or levelFile, chosen by --replay or by
// isReplayFileName.
CommandLine misuse(CommandLine line, std::string error)
{
    line.action = CommandLineAction::Misuse;
    line.error = std::move(error);
    return line;
}

} // namespace

bool isReplayFileName(const std::string &path)
{
    constexpr std::string_view extension = ".eqr";
    // Needs at least one character before the extension, so ".eqr" alone is not a replay. The test
    // also keeps the iterator below from reaching before the start of the path.
    if (path.size() <= extension.size())
        return false;
    // Only the path's side is lowered, as the extension is already in lower case: "Run.EQR"
    // matches. The cast is needed because tolower is undefined for negative char values.
    return std::equal(extension.begin(), extension.end(), path.end() - std::ptrdiff_t(extension.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    bool replayOption = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A lone "-" is too short to be an option and counts as a file name, as does everything
        // after "--".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        // Depends on isOption, so after "--" the text "--replay" is an ordinary file name.
        const bool replayFollows = isOption && argument == "--replay";
        if (!isOption || replayFollows) {
            if (replayFollows && i + 1 == arguments.size())
                return misuse(line, "--replay needs a replay file");
            // The argument after --replay is taken as it stands, even if it begins with "-".
            // Advancing i keeps the loop from reading it a second time.
            const std::string &file = replayFollows ? arguments[++i] : argument;
            replayOption = replayOption || replayFollows;
            // Covers both kinds of file: a level followed by a replay is refused just as two
            // levels are.
            if (!line.replayFile.empty() || !line.levelFile.empty())
                return misuse(line, "one file at a time: " + file);
            // Empty fields mean that no file was given, so an empty name would go unnoticed.
            // Below, --replay makes any name a replay: "--replay run.bin" fills replayFile, while
            // "run.bin" alone fills levelFile.
            if (file.empty())
                return misuse(line, "an empty file name");
            (replayOption || isReplayFileName(file) ? line.replayFile : line.levelFile) = file;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // An error before this point has already returned, so "--bogus --help" is a misuse while
        // "--help --bogus" prints the help.
        if (argument == "--help" || argument == "-h") {
            // Help wins over everything after it, as players expect.
            line.action = CommandLineAction::Help;
            return line;
        }
        if (argument == "--version" || argument == "-v") {
            line.action = CommandLineAction::Version;
            return line;
        }
        if (argument == "--debug-keys") {
            line.debugKeys = true;
            continue;
        }
        if (argument == "--lang" || argument.rfind("--lang=", 0) == 0) {
            // Handles the joined form: "--lang=en" has 9 characters and substr(7) gives "en". The
            // bare "--lang" has 6 and takes the next argument instead. "--lang=" and a final
            // "--lang" both leave code empty, which the check below refuses.
            std::string code = argument.size() > 6 ? argument.substr(7) : "";
            if (argument.size() == 6 && i + 1 < arguments.size())
                code = arguments[++i];
            if (code != "en" && code != "ru") {
                line.action = CommandLineAction::Misuse;
                line.error = "--lang takes en or ru";
                return line;
            }
            line.language = code;
            continue;
        }
        if (argument == "--club") {
            // The value must be a separate argument; "--club=..." falls through to the unknown
            // options. If --club is given twice, the later value replaces the earlier one.
            if (i + 1 == arguments.size()) {
                line.action = CommandLineAction::Misuse;
                line.error = "--club needs a connection string";
                return line;
            }
            line.club = arguments[++i];
            continue;
        }
        return misuse(line, "unknown option: " + argument);
    }
    // Tested after the loop because the two may come in either order. club is an optional, so even
    // an empty connection string counts as given.
    if (!line.replayFile.empty() && line.club)
        return misuse(line, "a replay is watched without a club: no --club with it");
    return line;
}

std::string usageText()
{
    return "Usage: equilo [--debug-keys] [--lang en|ru] [--club CONNINFO] [LEVEL.eqv]\n"
           "       equilo [--lang en|ru] --replay FILE | FILE.eqr\n"
           "       equilo --help | --version\n";
}

std::string helpText()
{
    // Includes usageText(), so a change to the synopsis is made in one place.
    return "Эквило: a square policeman catches troublemakers in a town seen from above.\n\n" +
           usageText() +
           "\n"
           "Options:\n"
           "  --debug-keys   let Pause end a match at once with the debug victory, which\n"
           "                 is never recorded in the championship (P still pauses)\n"
           "  --lang en|ru   play in English or in Russian from now on (kept for this\n"
           "                 machine; also the RU | EN switch of the main menu)\n"
           "  --club CONNINFO  play this run in the club at that PostgreSQL connection\n"
           "                 string (see equilo-club(6)); the machine's choice stays\n"
           "  --replay FILE  watch the replay FILE (.eqr) and exit: no login, no result,\n"
           "                 nothing written, but a replay that does not check out is\n"
           "                 told so; a FILE ending in .eqr is watched likewise\n"
           "  LEVEL.eqv      after the login, play that level file (any FILE but .eqr)\n"
           "  -h, --help     print this text and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "In a match: arrows steer, Space lays and sets off a grenade, + and - (numeric\n"
           "pad or main row) zoom, Pause or P pauses, Esc leaves; F11 fullscreen, Ctrl+M\n"
           "sound, F1 the keys (\"Клавиши...\" binds others). A gamepad plays too: d-pad or\n"
           "left stick steer, A grenade, shoulders zoom, Start pauses, Back leaves.\n"
           "Watching a replay: P pauses, 1 2 4 the speed, Space or Right one tick while\n"
           "paused, Esc leaves.\n"
           "\n"
           "Files in $XDG_DATA_HOME/equilo (by default ~/.local/share/equilo):\n"
           "  championship.db       accounts, the championship and this machine's settings\n"
           "  championship.db.lock  held while the game runs (one copy per store)\n"
           "  club-outbox.db        a club's results waiting for its server\n"
           "  levels/               the player's levels; the editor saves there\n"
           "\n"
           "See equilo(6), equilo-sim(6) and equilo-club(6).\n";
}

std::string versionText() { return "equilo " + std::string(programVersion) + "\n"; }

} // namespace equilo
