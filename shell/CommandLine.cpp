#include "shell/CommandLine.h"

#include "world/Version.h"

namespace equilo {

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine line;
    for (auto at = arguments.begin(); at != arguments.end(); ++at) {
        const std::string &argument = *at;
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
            std::string code = argument.size() > 6 ? argument.substr(7) : "";
            if (argument.size() == 6 && at + 1 != arguments.end())
                code = *++at;
            if (code != "en" && code != "ru") {
                line.action = CommandLineAction::Misuse;
                line.error = "--lang takes en or ru";
                return line;
            }
            line.language = code;
            continue;
        }
        line.action = CommandLineAction::Misuse;
        line.error = argument.rfind('-', 0) == 0 ? "unknown option: " + argument
                                                 : "unexpected argument: " + argument;
        return line;
    }
    return line;
}

std::string usageText()
{
    return "Usage: equilo [--debug-keys] [--lang en|ru]\n"
           "       equilo --help | --version\n";
}

std::string helpText()
{
    return "Эквило: a square policeman catches troublemakers in a town seen from above.\n\n" +
           usageText() +
           "\n"
           "Options:\n"
           "  --debug-keys   let Pause end a match at once with the debug victory, which\n"
           "                 is never recorded in the championship (P still pauses)\n"
           "  --lang en|ru   play in English or in Russian from now on (kept for this\n"
           "                 machine; also the RU | EN switch of the main menu)\n"
           "  -h, --help     print this text and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "In a match: arrows steer, Space lays and sets off a grenade, + and - (numeric\n"
           "pad or main row) zoom, Pause or P pauses, Esc leaves; F11 fullscreen, Ctrl+M\n"
           "sound, F1 the keys (\"Клавиши...\" binds others). A gamepad plays too: d-pad or\n"
           "left stick steer, A grenade, shoulders zoom, Start pauses, Back leaves.\n"
           "\n"
           "Files in $XDG_DATA_HOME/equilo (by default ~/.local/share/equilo):\n"
           "  championship.db       accounts, the championship and this machine's settings\n"
           "  championship.db.lock  held while the game runs (one copy per store)\n"
           "  levels/               the player's levels; the editor saves there\n"
           "\n"
           "See equilo(6) and equilo-sim(6).\n";
}

std::string versionText() { return "equilo " + std::string(programVersion) + "\n"; }

} // namespace equilo
