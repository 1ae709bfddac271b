// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's command line: a few options for players and developers, read
// before any window exists so that --help and --version need no display.

#include <optional>
#include <string>
#include <vector>

namespace equilo {

enum class CommandLineAction {
    Play,    // start the game
    Help,    // print helpText() and exit 0
    Version, // print versionText() and exit 0
    Misuse,  // print the error and usageText() on standard error, exit kUsageExitStatus
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Play;
    bool debugKeys = false;          // --debug-keys: the developers' keys in a match
    std::string language;            // --lang en|ru: the language from now on ("" keeps the stored one)
    std::optional<std::string> club; // --club CONNINFO: this run plays in that club
    // --replay FILE, or a FILE ending in .eqr: watch that replay, with no
    // account, no store and no lock.
    std::string replayFile;
    // Any other FILE (what a file manager passes, e.g. a level .eqv): the
    // game starts as usual and plays that level after the login.
    std::string levelFile;
    std::string error; // with Misuse: what was wrong, one line
};

// The status of a bad command line (EX_USAGE of sysexits.h).
inline constexpr int kUsageExitStatus = 64;

// Whether a file is watched as a replay rather than played as a level: its
// name ends in ".eqr", in any case.
bool isReplayFileName(const std::string &path);

// arguments: the command line without the program's name. "--" ends the
// options: what follows is a file even when it begins with "-".
CommandLine parseCommandLine(const std::vector<std::string> &arguments);

std::string usageText();
std::string helpText();
std::string versionText();

} // namespace equilo
