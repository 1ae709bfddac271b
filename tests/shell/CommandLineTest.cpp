// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include "world/Version.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

// One row of the table: the arguments without the program name, and what parsing must give. The
// error is compared as whole text, and is empty when there is no mistake.
struct LineCase {
    std::vector<std::string> arguments;
    CommandLineAction action;
    bool debugKeys;
    std::string error;
};

TEST(CommandLine, ActionsOptionsAndMistakes)
{
    // An option read before a mistake still counts: "--debug-keys --versio" is Misuse with
    // debugKeys true. The error quotes the offending argument, which for two files is the second
    // one.
    const std::vector<LineCase> cases = {
        {{}, CommandLineAction::Play, false, ""},
        {{"--debug-keys"}, CommandLineAction::Play, true, ""},
        {{"--help"}, CommandLineAction::Help, false, ""},
        {{"-h"}, CommandLineAction::Help, false, ""},
        {{"--version"}, CommandLineAction::Version, false, ""},
        {{"-v"}, CommandLineAction::Version, false, ""},
        {{"--debug-keys", "--help"}, CommandLineAction::Help, true, ""},
        // Help answers even when a mistake follows it.
        {{"--help", "--bogus"}, CommandLineAction::Help, false, ""},
        {{"--bogus"}, CommandLineAction::Misuse, false, "unknown option: --bogus"},
        {{"-x"}, CommandLineAction::Misuse, false, "unknown option: -x"},
        {{"--debug-keys", "--versio"}, CommandLineAction::Misuse, true, "unknown option: --versio"},
        {{"level.eqv", "other.eqv"}, CommandLineAction::Misuse, false, "one file at a time: other.eqv"},
        // Qt's own options are not the game's: a player never needs them.
        {{"-platform", "offscreen"}, CommandLineAction::Misuse, false, "unknown option: -platform"},
    };
    for (const LineCase &c : cases) {
        std::string joined;
        for (const std::string &a : c.arguments)
            joined += a + ' ';
        // The expectations below do not stop the loop, so the joined arguments tell which row a
        // failure belongs to.
        SCOPED_TRACE(joined);
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.debugKeys, c.debugKeys);
        EXPECT_EQ(line.error, c.error);
    }
}

// Both spellings, "--lang en" and "--lang=en", take only en or ru, and the last one given wins.
// The word after --lang is its value even if it looks like an option, so "--lang --debug-keys" is
// a bad language. A longer name such as --language is unknown.
TEST(CommandLine, TheLanguageOption)
{
    const struct {
        std::vector<std::string> arguments;
        std::string language;
        std::string error;
    } cases[] = {
        {{}, "", ""},
        {{"--lang", "en"}, "en", ""},
        {{"--lang=ru"}, "ru", ""},
        {{"--debug-keys", "--lang", "ru", "--lang", "en"}, "en", ""},
        {{"--lang"}, "", "--lang takes en or ru"},
        {{"--lang", "de"}, "", "--lang takes en or ru"},
        {{"--lang="}, "", "--lang takes en or ru"},
        {{"--lang", "--debug-keys"}, "", "--lang takes en or ru"},
        {{"--language=en"}, "", "unknown option: --language=en"},
    };
    for (const auto &c : cases) {
        // The first row has no arguments, and back() on an empty vector is undefined, hence the
        // check.
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.back());
        const CommandLine line = parseCommandLine(c.arguments);
        // The expected action follows from the error text, so this table can hold only rows that
        // end in Play or Misuse.
        EXPECT_EQ(line.action, c.error.empty() ? CommandLineAction::Play : CommandLineAction::Misuse);
        EXPECT_EQ(line.error, c.error);
        // After a mistake the language is left unchecked; the empty one in those rows is only a
        // filler.
        if (c.error.empty()) {
            EXPECT_EQ(line.language, c.language);
        }
    }
}

// The word after --club is taken unread, so "--club --help" plays with the club "--help" and shows
// no help. In "--club a b c", a is the club, b the file and c one file too many: the action is
// Misuse, yet the club is still "a". Without a value the optional stays unset.
TEST(CommandLine, ClubTakesTheNextArgumentWhateverItLooksLike)
{
    const struct {
        std::vector<std::string> arguments;
        CommandLineAction action;
        std::optional<std::string> club;
    } cases[] = {
        {{}, CommandLineAction::Play, std::nullopt},
        {{"--club", "host=h dbname=equilo"}, CommandLineAction::Play, "host=h dbname=equilo"},
        {{"--club", "--help"}, CommandLineAction::Play, "--help"},
        {{"--debug-keys", "--club", "service=club"}, CommandLineAction::Play, "service=club"},
        {{"--club"}, CommandLineAction::Misuse, std::nullopt},
        {{"--club", "a", "b", "c"}, CommandLineAction::Misuse, "a"},
    };
    for (const auto &c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.size();
        EXPECT_EQ(line.club, c.club) << c.arguments.size();
    }
    // The table has no column for the error, so the text for a missing connection string is
    // checked here.
    EXPECT_EQ(parseCommandLine({"--club"}).error, "--club needs a connection string");
}

// A bare name is a replay if it ends in .eqr in either case, with something before the extension;
// otherwise it is a level. After "--" even a name starting with a dash is a file, and a lone "-"
// is one too. Replay and level share a single place, so naming both is a mistake whichever comes
// first.
TEST(CommandLine, AReplayToWatchOrALevelToPlay)
{
    const struct {
        std::vector<std::string> arguments;
        std::string replay, level, error;
    } cases[] = {
        {{"--replay", "run.eqr"}, "run.eqr", "", ""},
        // --replay takes any name; a double-click passes the file alone.
        {{"--replay", "run.txt"}, "run.txt", "", ""},
        {{"/home/a/Мой матч.eqr"}, "/home/a/Мой матч.eqr", "", ""},
        {{"RUN.EQR"}, "RUN.EQR", "", ""},
        {{"--lang", "en", "run.eqr"}, "run.eqr", "", ""},
        {{"town.eqv"}, "", "town.eqv", ""},
        {{"town.txt", "--debug-keys"}, "", "town.txt", ""},
        {{".eqr"}, "", ".eqr", ""}, // a name that is all extension
        {{"-"}, "", "-", ""},
        {{"--", "-town.eqv"}, "", "-town.eqv", ""},
        {{"--", "--replay"}, "", "--replay", ""},
        {{"--club", "host=h", "town.eqv"}, "", "town.eqv", ""},
        {{"--replay"}, "", "", "--replay needs a replay file"},
        {{"--replay", ""}, "", "", "an empty file name"},
        {{"--replay", "a.eqr", "b.eqr"}, "", "", "one file at a time: b.eqr"},
        {{"town.eqv", "--replay", "a.eqr"}, "", "", "one file at a time: a.eqr"},
        {{"-town.eqv"}, "", "", "unknown option: -town.eqv"},
        {{"--club", "host=h", "run.eqr"},
         "",
         "",
         "a replay is watched without a club: no --club with it"},
    };
    for (const auto &c : cases) {
        // Each row needs at least one argument here, since back() is called without a check for an
        // empty list.
        SCOPED_TRACE(c.arguments.back());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.error.empty() ? CommandLineAction::Play : CommandLineAction::Misuse);
        EXPECT_EQ(line.error, c.error);
        // File names are compared only for rows without a mistake; the empty ones beside an error
        // say nothing about what the parser leaves there.
        if (c.error.empty()) {
            EXPECT_EQ(line.replayFile, c.replay);
            EXPECT_EQ(line.levelFile, c.level);
        }
    }
}

// Help must contain the usage text whole, so an option found in the usage is in the help as well.
// A new option belongs in the list below.
TEST(CommandLine, TextsNameTheProgramAndItsOptions)
{
    EXPECT_EQ(versionText(), "equilo " + std::string(programVersion) + "\n");
    const std::string help = helpText();
    EXPECT_NE(help.find(usageText()), std::string::npos);
    for (const char *option : {"--debug-keys", "--lang", "--club", "--replay", "--help", "--version"})
        EXPECT_NE(usageText().find(option), std::string::npos) << option;
    EXPECT_EQ(usageText().back(), '\n');
}

} // namespace
} // namespace equilo
