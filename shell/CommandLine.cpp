#include "shell/CommandLine.h"

#include "world/Version.h"

namespace equilo {

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine line;
    for (const std::string &argument : arguments) {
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
        line.action = CommandLineAction::Misuse;
        line.error = argument.rfind('-', 0) == 0 ? "unknown option: " + argument
                                                 : "unexpected argument: " + argument;
        return line;
    }
    return line;
}

std::string usageText()
{
    return "Usage: equilo [--debug-keys]\n"
           "       equilo --help | --version\n";
}

std::string helpText()
{
    return "Эквило: a square policeman catches troublemakers in a town seen from above.\n\n" +
           usageText() +
           "\n"
           "Options:\n"
           "  --debug-keys   enable the developers' keys in a match (the debug victory,\n"
           "                 never recorded in the championship)\n"
           "  -h, --help     print this text and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "Accounts and the championship are kept in $XDG_DATA_HOME/equilo (by default\n"
           "~/.local/share/equilo); the editor saves levels in its levels folder.\n"
           "See equilo(6) and equilo-sim(6).\n";
}

std::string versionText()
{
    return "equilo " + std::string(programVersion) + "\n";
}

} // namespace equilo
