// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimOptions.h"

#include "world/DecimalInteger.h"
#include "world/Version.h"

namespace equilo::sim {

// Turns the command line into SimOptions or a one-line error, and holds the help and version
// texts. parseOptions reads the arguments from left to right in one pass, which the first error
// ends. Which options may go together is checked only after all of them are read, so their order
// does not matter for that. Nothing is printed or opened here, and paths are kept as given.
std::string versionText() { return "equilo-sim " + std::string(programVersion) + "\n"; }

std::string usageText()
{
    // One literal joined from adjacent pieces. The defaults, limits and exit statuses it quotes
    // are typed out by hand, so a change to them in SimOptions.h, KeyScript.h or SimRun.h has to
    // be repeated here.
    return "Usage:\n"
           "  equilo-sim [options] LEVEL     play the level file LEVEL\n"
           "  equilo-sim [options] --random  play the random level\n"
           "  equilo-sim [options] --replay FILE\n"
           "                                 play a replay again and check it\n"
           "  equilo-sim --help              this text\n"
           "  equilo-sim --version           the version of the game it plays\n"
           "\n"
           "Plays one match of Эквило with no window and nobody at the keyboard, on the\n"
           "game's own rules, and prints how it ended. A tool for level designers (does\n"
           "my level end? can it be won?), for replays and for tests.\n"
           "\n"
           "Options:\n"
           "  --seed N        calendar time in seconds the game reads when it seeds its\n"
           "                  random generator (default: the current time)\n"
           "  --ticks N       play at most N ticks of 100 ms (default 10000)\n"
           "  --keys FILE     key script: lines \"TICK KEY\"; KEY is a virtual-key code or\n"
           "                  Pause, Esc, Space, Left, Up, Right, Down, Add, Subtract;\n"
           "                  '#' starts a comment line\n"
           "  --trace         one JSON line per tick on standard output\n"
           "  --frames DIR    write the window as DIR/tick-NNNNN.png after the first\n"
           "                  paint and after every tick\n"
           "  --frame-step K  with --frames, only every K-th tick (default 1)\n"
           "  --smooth-motion draw the subjects along their step between ticks, five\n"
           "                  frames a tick on the virtual clock; the frames written\n"
           "                  after each tick show them at the start of their step\n"
           "  --town-map      draw the map of the town in the view's corner\n"
           "  --time-and-circles\n"
           "                  show the red circles left and the play time beside the\n"
           "                  caught counter\n"
           "  --save-replay FILE\n"
           "                  also write the run as a replay (.eqr), whole or not at all\n"
           "  --replay FILE   play the replay FILE (its level, seed, zoom and keys) in\n"
           "                  place of LEVEL, --random, --seed, --keys and --ticks; print\n"
           "                  the trace the original run printed, then check it\n"
           "\n"
           "The last line on standard output is\n"
           "  {\"final\":true,\"ticks\":N,\"result\":R,\"caught\":C,\"badguys\":B,\"score\":S}\n"
           "with R: -1 no result, 0 victory, 1 defeat, 2 tribunal. Message boxes are\n"
           "printed on standard error as JSON, and answered at once (the exit question\n"
           "with Yes).\n"
           "\n"
           "Pause (19) in a key script ends the match with the debug victory at the\n"
           "next tick, a victory that counts for nobody. The game itself pauses on\n"
           "Pause, and gives the debug victory only when started with --debug-keys.\n"
           "\n"
           "A level file that cannot be played is named on standard error with the\n"
           "reason (no such file, a folder, not a regular file, or what the level\n"
           "reader found wrong), before the game's own message boxes.\n"
           "\n"
           "A replay is checked once played: its outcome, catches and ticks must come\n"
           "out again, its time may not be shorter than its ticks take (less the\n"
           "timer's 5 %) and its score no higher than that time gives. When it does\n"
           "not check out, one line on standard error names what differs.\n"
           "\n"
           "Exit status: 0 the match was played (with --replay: and checked out),\n"
           "1 the level could not be read or an output (standard output, the saved\n"
           "replay) could not be written, 2 the replay does not check out, 3 the\n"
           "replay file cannot be read or is no replay, 4 the replay is damaged,\n"
           "5 the replay is of another format or rules version, 64 bad command line\n"
           "or key script (a key script is at most 64 MiB, with lines of at most 4096\n"
           "bytes).\n";
}

// On success options is set and error is empty; on failure it is the other way round. args starts
// after the program's own name. An option given twice keeps its last value, while a second level
// file is an error.
ParsedOptions parseOptions(const std::vector<std::string> &args)
{
    SimOptions o;
    // Kept apart from levelPath, since an empty argument also counts as a level file and leaves
    // the path empty.
    bool haveLevel = false;
    // maxTicks starts at 10000, so its value alone cannot show that --ticks was given; --replay
    // has to refuse even --ticks 10000.
    bool maxTicksGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Only the first '=' splits: --keys=a=b gives the name --keys and the value a=b.
            // Arguments without the two dashes are left whole, so a=b can be a level file.
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Takes the text after '=' if there is one, else the next argument, moving i past it so
        // that the loop does not read it again. That argument is taken whatever it looks like:
        // --keys --trace makes --trace the path.
        auto value = [&](std::string &out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        // Returns an error text, empty on success; out is written only on success. With INT64_MIN
        // as minimum no value is too small, and the message names no lower bound.
        auto integer = [&](std::int64_t &out, std::int64_t minimum) -> std::string {
            std::string text;
            if (!value(text))
                return "option " + arg + " needs a value";
            const auto v = parseInteger<std::int64_t>(text);
            if (!v || *v < minimum)
                return "option " + arg + " needs an integer" +
                       (minimum > INT64_MIN ? " of at least " + std::to_string(minimum) : "") +
                       ", not '" + text + "'";
            out = *v;
            return {};
        };
        // An option that reads a value has to be listed here as well as in the chain below, or its
        // --name=value form is refused.
        const bool takesValue = arg == "--seed" || arg == "--ticks" || arg == "--keys" ||
                                arg == "--frames" || arg == "--frame-step" || arg == "--replay" ||
                                arg == "--save-replay";
        if (inlineValue && !takesValue)
            return {std::nullopt, "option " + arg + " takes no value"};

        std::string error;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--random") {
            o.random = true;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--smooth-motion") {
            o.smoothMotion = true;
        } else if (arg == "--town-map") {
            o.townMap = true;
        } else if (arg == "--time-and-circles") {
            o.timeAndCircles = true;
        } else if (arg == "--seed") {
            std::int64_t seed = 0;
            // Negative times are allowed, so the lower bound is the type's own.
            error = integer(seed, INT64_MIN);
            o.seed = seed;
        } else if (arg == "--ticks") {
            error = integer(o.maxTicks, 0);
            maxTicksGiven = true;
        } else if (arg == "--frame-step") {
            // At least 1, because the frame writer takes the tick modulo this number.
            error = integer(o.frameStep, 1);
        } else if (arg == "--keys" || arg == "--frames" || arg == "--replay" || arg == "--save-replay") {
            std::string &target = arg == "--keys"     ? o.keysPath
                                  : arg == "--frames" ? o.framesDir
                                  : arg == "--replay" ? o.replayPath
                                                      : o.saveReplayPath;
            // An empty path counts as missing, since the code that uses these paths reads an empty
            // string as an option not given.
            if (!value(target) || target.empty())
                error = "option " + arg + " needs a value";
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone '-' does not get here: it is one character long, so it is taken as a level
            // path.
            error = "unknown option " + arg;
        } else {
            if (haveLevel)
                error = "only one level file, please ('" + o.levelPath + "' and '" + arg + "')";
            o.levelPath = arg;
            haveLevel = true;
        }
        // Checked after each argument, so a bad option is reported even when --help came before
        // it.
        if (!error.empty())
            return {std::nullopt, error};
    }
    // Help and version need no level, so they return before the checks that would ask for one.
    if (o.help || o.version)
        return {o, {}};
    // --trace, the frame options and the look options stay allowed with a replay.
    if (!o.replayPath.empty()) {
        if (haveLevel || o.random || o.seed || !o.keysPath.empty() || maxTicksGiven)
            return {std::nullopt,
                    "--replay plays its own level, seed, keys and ticks: give no LEVEL, --random, "
                    "--seed, --keys or --ticks with it"};
        if (!o.saveReplayPath.empty())
            return {std::nullopt, "--replay records nothing: no --save-replay with it"};
        return {o, {}};
    }
    if (haveLevel && o.random)
        return {std::nullopt, "give either a level file or --random, not both"};
    if (!haveLevel && !o.random)
        return {std::nullopt, "no level: give a level file or --random"};
    return {o, {}};
}

} // namespace equilo::sim
