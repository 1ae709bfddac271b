// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-club: creates a club in a PostgreSQL database, upgrades one, gives
// its machines their roles, or checks the results sent to it.
//   equilo-club init [--name NAME] [--group GROUP] CONNINFO
//   equilo-club upgrade [--group GROUP] [--lock-timeout SECONDS] CONNINFO
//   equilo-club machine add [--password-file FILE | --no-password] [--connections N] NAME CONNINFO
//   equilo-club machine remove NAME CONNINFO
//   equilo-club machine list CONNINFO
//   equilo-club verify [--jobs N] [--every SECONDS] CONNINFO
//   equilo-club set session-days DAYS CONNINFO
//   equilo-club sessions list [LOGIN] CONNINFO | sessions end LOGIN CONNINFO
//   equilo-club results remove ID CONNINFO
//   equilo-club players ban|unban LOGIN CONNINFO | players rename LOGIN NEW CONNINFO
//   equilo-club players reset-password LOGIN CONNINFO
//   equilo-club status CONNINFO | prune CONNINFO
//   equilo-club levels list | sync [--folder FOLDER] | approve ID | withdraw ID CONNINFO

#include "tools/club/ClubAccountsAdmin.h"
#include "tools/club/ClubAdmin.h"
#include "tools/club/ClubLevels.h"
#include "tools/club/ClubVerify.h"

#include <QString>
#include <QtGlobal>

#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns one command line into calls on the club's database functions, and their outcome into
// printed text and an exit code. main picks a handler by the first word; the handler checks the
// number of words and the options before it calls anything, so a mistyped command prints the usage
// and exits with 2 without reaching the database, while an operation that fails exits with 1. The
// usage shows the connection string last but the club functions take it first, so handlers reorder
// the words. Passwords made here are printed only after the operation succeeded, then wiped. Only
// verify with --every keeps running.
constexpr const char *kUsage =
    "Использование:\n"
    "  equilo-club init [--name ИМЯ] [--group ГРУППА] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club upgrade [--group ГРУППА] [--lock-timeout СЕКУНД] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club machine add [--password-file ФАЙЛ | --no-password] [--connections N] ИМЯ "
    "СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club machine remove ИМЯ СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club machine list СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club verify [--jobs N] [--every СЕКУНД] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club set session-days ДНЕЙ СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club sessions list [ЛОГИН] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club sessions end ЛОГИН СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club results remove ID СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club players ban|unban ЛОГИН СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club players rename ЛОГИН НОВЫЙ_ЛОГИН СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club players reset-password ЛОГИН СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club status СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club prune СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels list СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels sync [--folder ПАПКА] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels approve ГОРОД СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels withdraw ГОРОД СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "\n"
    "init создаёт клуб, upgrade обновляет его схему, machine add даёт машине клуба свою роль\n"
    "(с паролем, показанным один раз), machine remove отнимает её, verify проигрывает заново повторы\n"
    "присланных результатов: совпавший с заявленным результат входит в чемпионат,\n"
    "остальные отклоняются и не засчитываются. Запускать от имени владельца базы;\n"
    "несколько verify могут работать одновременно. С --jobs verify проверяет в N потоков\n"
    "(от 1 до 256, у каждого своё подключение). С --every verify не завершается:\n"
    "проверяет новые результаты каждые СЕКУНД секунд (от 1 до 86400), пока его не остановят.\n"
    "Результат, игрок которого занят другим подключением, откладывается до следующей проверки.\n"
    "Остальные команды — работа администратора с игроками, сеансами и результатами\n"
    "(см. man equilo-club); levels показывает города клуба (list), вносит уровни игры из её\n"
    "папки уровней (sync), одобряет присланный игроком город для чемпионата (approve)\n"
    "или снимает город (withdraw).\n";

// Returns the exit code as well, so a handler can end with a plain return usage(). The text goes
// to stderr, which keeps it out of output that a script captures.
int usage()
{
    std::cerr << kUsage;
    return 2;
}

// 24 characters from an alphabet that survives ~/.pgpass and shells.
std::string generatePassword()
{
    // Leaves out l, I, O, 0 and 1, which are easily misread when copied by hand. The 25 small
    // letters, 24 capitals and 8 digits make 57 characters, so 24 of them give about 140 bits.
    static constexpr char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Must come before the first random draw. libsodium returns 1 when it is already initialised,
    // so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    std::string password;
    // sizeof counts the closing NUL too: 58 - 1 = 57, and the draw gives an index from 0 to 56.
    // randombytes_uniform keeps the letters equally likely, which a plain remainder would not.
    for (int i = 0; i < 24; ++i)
        password += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return password;
}

// One pass over the waiting results; with quietWhenIdle a pass that found
// nothing prints nothing, so that a verifier left running keeps a short log.
bool verifyOnce(const std::string &conninfo, const equilo::ClubVerifyOptions &options,
                bool quietWhenIdle)
{
    const equilo::ClubVerifyOutcome outcome = equilo::verifyClub(conninfo, options);
    // Towns and refusals are printed before ok is looked at, so what a pass reported before it
    // stopped still reaches the log.
    for (const std::string &level : outcome.levelsWithdrawn)
        std::cout << "Снят город " << level << '\n';
    for (const equilo::ClubVerifyRefusal &refusal : outcome.refusals)
        std::cout << "Отклонён результат " << refusal.resultId << " (" << refusal.login
                  << "): " << refusal.mismatch << '\n';
    // Results set aside count as news, because they are still waiting. Withdrawn towns above and a
    // failure message below are printed even when this summary is skipped.
    if (!quietWhenIdle || outcome.checked > 0 || outcome.refused > 0 || outcome.setAside > 0) {
        std::cout << "Проверено: " << outcome.checked << ", отклонено: " << outcome.refused;
        if (outcome.setAside > 0)
            std::cout << ", отложено до следующей проверки: " << outcome.setAside;
        std::cout << '\n';
    }
    // With --every the process sleeps after this, and output sent to a file or a pipe would
    // otherwise sit in the buffer. It also puts the summary ahead of the error text when both
    // streams go to one log.
    std::cout.flush();
    if (!outcome.ok)
        std::cerr << outcome.message << std::endl;
    return outcome.ok;
}

// A whole number from low to high, of at most six digits.
std::optional<int> wholeNumber(const std::string &text, int low, int high)
{
    // The length limit keeps std::stoi in range: 999999 is the largest value that gets through, so
    // it cannot throw. Signs and spaces are refused; leading zeros are accepted, so 000060 reads
    // as 60, while the seven digits of 0000060 are refused.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

// verify [--jobs N] [--every SECONDS] CONNINFO, the options in any order.
int verifyCommand(const std::vector<std::string> &args)
{
    equilo::ClubVerifyOptions options;
    // Empty means a single pass. It also marks the option as seen: a second --every matches no
    // branch below and ends in the usage, whereas a repeated --jobs simply replaces the earlier
    // number.
    std::optional<int> every;
    std::string conninfo;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((arg == "--every" && !every) || arg == "--jobs") {
            if (!hasValue)
                return usage();
            // ++i consumes the value, so the loop does not meet it again as a connection string.
            // For --jobs 4 --every 60 DB the loop stops at --jobs, --every and DB only.
            const std::optional<int> number =
                arg == "--every" ? wholeNumber(args[++i], 1, 86400)
                                 : wholeNumber(args[++i], 1, equilo::kClubVerifyMostJobs);
            if (!number)
                return usage();
            if (arg == "--every")
                every = *number;
            else
                options.jobs = *number;
        } else if (!arg.starts_with("--") && conninfo.empty()) {
            // Only the first plain word lands here; a second one finds conninfo filled and gets
            // the usage, so a stray word is not silently ignored.
            conninfo = arg;
        } else {
            return usage();
        }
    }
    if (conninfo.empty())
        return usage();
    // Only a pass that could not finish its work gives 1, as ok alone decides; the count of
    // refused results plays no part here.
    if (!every)
        return verifyOnce(conninfo, options, false) ? 0 : 1;
    // Until stopped: a pass that fails (the server restarting) is tried
    // again at the next one, and a stop midway leaves its batch waiting.
    for (;;) {
        // The pause starts when the pass ends, so the period is the pass plus the interval: a pass
        // of 20 seconds with --every 60 starts about every 80 seconds. Passes of one process
        // therefore never overlap.
        verifyOnce(conninfo, options, true);
        std::this_thread::sleep_for(std::chrono::seconds(*every));
    }
}

// Shared ending of most commands: success goes to stdout with 0, failure to stderr with 1, which
// stays distinct from the 2 of a wrong command line.
int report(const equilo::ClubAdminOutcome &outcome)
{
    (outcome.ok ? std::cout : std::cerr) << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}

// The words after the command: none may look like an option.
bool plainWords(const std::vector<std::string> &words)
{
    // Catches a mistyped option before it can be taken for a login, an ID or a connection string.
    for (const std::string &word : words)
        if (word.starts_with("--"))
            return false;
    return true;
}

// set session-days DAYS CONNINFO
int setCommand(const std::vector<std::string> &words)
{
    if (words.size() != 3 || words[0] != "session-days" || !plainWords(words))
        return usage();
    const std::string &days = words[1];
    // At most four digits, so std::stoi cannot overflow. Nothing here narrows the range further: 0
    // and 9999 are both handed on to setSessionDays.
    if (days.empty() || days.size() > 4 || days.find_first_not_of("0123456789") != std::string::npos)
        return usage();
    return report(equilo::setSessionDays(words[2], std::stoi(days)));
}

// sessions list [LOGIN] CONNINFO | sessions end LOGIN CONNINFO
int sessionsCommand(const std::vector<std::string> &words)
{
    if (words.empty() || !plainWords(words))
        return usage();
    // The login is optional and stands before the connection string, so the number of words tells
    // what words[1] is: the connection string when there are two, the login when there are three.
    if (words[0] == "list" && words.size() == 2)
        return report(equilo::listSessions(words[1], ""));
    if (words[0] == "list" && words.size() == 3)
        return report(equilo::listSessions(words[2], words[1]));
    if (words[0] == "end" && words.size() == 3)
        return report(equilo::endSessions(words[2], words[1]));
    return usage();
}

// results remove ID CONNINFO
int resultsCommand(const std::vector<std::string> &words)
{
    if (words.size() != 3 || words[0] != "remove" || !plainWords(words))
        return usage();
    return report(equilo::removeResult(words[2], words[1]));
}

// players ban|unban LOGIN CONNINFO | rename LOGIN NEW CONNINFO | reset-password LOGIN CONNINFO
int playersCommand(const std::vector<std::string> &words)
{
    if (words.empty() || !plainWords(words))
        return usage();
    const std::string &action = words[0];
    // Both verbs share one call, and the last argument tells them apart: true bans, false lifts
    // the ban.
    if ((action == "ban" || action == "unban") && words.size() == 3)
        return report(equilo::setBanned(words[2], words[1], action == "ban"));
    // words[1] is the present login and words[2] the new one, and the call keeps that order.
    // Swapping them would rename the wrong player.
    if (action == "rename" && words.size() == 4)
        return report(equilo::renamePlayer(words[3], words[1], words[2]));
    if (action == "reset-password" && words.size() == 3) {
        // Made before the call because the reset needs it, but shown only if the reset succeeded:
        // a password printed after a failure would not be the player's.
        std::string password = generatePassword();
        const equilo::ClubAdminOutcome outcome = equilo::resetPassword(words[2], words[1], password);
        const int code = report(outcome);
        if (outcome.ok)
            std::cout << "Временный пароль (показан один раз; передайте его игроку):\n"
                      << password << '\n';
        // Runs on both paths and after the last use of the password, so this copy does not linger
        // in freed memory.
        sodium_memzero(password.data(), password.size());
        return code;
    }
    return usage();
}

// status CONNINFO | prune CONNINFO
int maintenanceCommand(const std::string &command, const std::vector<std::string> &words)
{
    if (words.size() != 1 || !plainWords(words))
        return usage();
    // main sends only status and prune here, so whatever is not status is prune. A new command
    // routed here would prune the club unless this choice is extended.
    return report(command == "status" ? equilo::clubStatus(words[0]) : equilo::pruneClub(words[0]));
}

// init and upgrade.
int clubCommand(const std::vector<std::string> &args)
{
    const std::string &command = args[0];
    equilo::ClubInitOptions init;
    equilo::ClubUpgradeOptions upgrade;
    std::string conninfo;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Both option sets are filled, as only the one that fits the command is used at the end.
        // An option with its value missing fails hasValue, matches no later branch because of its
        // dashes, and ends in the usage.
        if (arg == "--group" && hasValue) {
            init.machinesGroup = upgrade.machinesGroup = args[++i];
        } else if (arg == "--name" && hasValue && command == "init") {
            init.clubName = args[++i];
        } else if (arg == "--lock-timeout" && hasValue && command == "upgrade") {
            const std::optional<int> seconds = wholeNumber(args[++i], 1, 3600);
            if (!seconds)
                return usage();
            upgrade.lockTimeout = std::chrono::seconds(*seconds);
        } else if (arg == "--role" && hasValue && command == "upgrade") {
            // Older scripts name the role every machine shared; upgrade finds
            // it by its grants.
            ++i;
        } else if (command == "init" &&
                   (arg == "--role" || arg == "--role-password-file" || arg == "--no-role-password")) {
            // Explains the replacement instead of printing the general usage. The check needs no
            // value after the option, so a bare --role at the end of an init line gets this answer
            // too.
            std::cerr << "init больше не создаёт общей роли для всех машин: у каждой машины своя роль.\n"
                         "После init: equilo-club machine add ИМЯ СТРОКА_ПОДКЛЮЧЕНИЯ.\n";
            return 2;
        } else if (!arg.starts_with("--") && conninfo.empty()) {
            conninfo = arg;
        } else {
            return usage();
        }
    }
    if (conninfo.empty())
        return usage();
    return report(command == "init" ? equilo::initClub(conninfo, init)
                                    : equilo::upgradeClub(conninfo, upgrade));
}

// machine add, remove and list.
int machineCommand(const std::vector<std::string> &args)
{
    // args[0] is the word machine itself. With no verb the empty string matches none of the
    // branches below, and the command ends in the usage.
    const std::string verb = args.size() > 1 ? args[1] : "";
    std::vector<std::string> words;
    equilo::MachineOptions machine;
    std::string passwordFile;
    bool noPassword = false;
    // Options are accepted only when the verb is add, so list or remove with any option gets the
    // usage. Plain words gather in typed order: the name and then the connection string, or the
    // connection string alone for list.
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--password-file" && hasValue && verb == "add") {
            passwordFile = args[++i];
        } else if (arg == "--no-password" && verb == "add") {
            noPassword = true;
        } else if (arg == "--connections" && hasValue && verb == "add") {
            const std::optional<int> limit = wholeNumber(args[++i], 1, equilo::kMaxMachineConnections);
            if (!limit)
                return usage();
            machine.connectionLimit = *limit;
        } else if (!arg.starts_with("--")) {
            words.push_back(arg);
        } else {
            return usage();
        }
    }
    if (verb == "list" && words.size() == 1) {
        const equilo::ClubMachineList list = equilo::listMachines(words[0]);
        if (!list.outcome.ok)
            return report(list.outcome);
        std::cout << "Машин: " << list.machines.size() << '\n';
        // A negative limit means the role has no limit of its own, as PostgreSQL writes -1 for it.
        // A role that cannot log in is still listed, with a note.
        for (const equilo::ClubMachine &m : list.machines)
            std::cout << m.name << "  подключений: " << m.connections << " из "
                      << (m.connectionLimit < 0 ? std::string("без предела")
                                                : std::to_string(m.connectionLimit))
                      << (m.canLogIn ? "" : "  (вход закрыт)") << '\n';
        return 0;
    }
    if (verb == "remove" && words.size() == 2)
        return report(equilo::removeMachine(words[1], words[0]));
    // From here on the verb is add. The two password options contradict each other, so giving both
    // is refused rather than letting one win.
    if (verb != "add" || words.size() != 2 || (noPassword && !passwordFile.empty()))
        return usage();
    machine.name = words[0];
    // Only a password made here is shown at the end; one read from a file is already known to the
    // administrator and is not echoed.
    bool generated = false;
    if (!passwordFile.empty()) {
        std::ifstream file(passwordFile);
        std::string line;
        // Only the first line is the password. A file that cannot be opened or starts with an
        // empty line stops the command before any role is created, with 1 because the command line
        // itself was well formed.
        if (!file || !std::getline(file, line) || line.empty()) {
            std::cerr << "Не удалось прочитать пароль машины из " << passwordFile << '\n';
            return 1;
        }
        machine.password = line;
        // machine.password holds its own copy by now, so the buffer it was read into can be wiped.
        sodium_memzero(line.data(), line.size());
    } else if (!noPassword) {
        machine.password = generatePassword();
        generated = true;
    }
    const equilo::ClubAdminOutcome outcome = equilo::addMachine(words[1], machine);
    const int status = report(outcome);
    if (outcome.ok && generated)
        std::cout << "Пароль роли " << machine.name
                  << " (показан один раз; запишите его в ~/.pgpass этой машины):\n"
                  << *machine.password << '\n';
    // With --no-password no password was ever set, and reading it would be undefined. The wipe
    // must stay below the printing above, which reads the same memory.
    if (machine.password)
        sodium_memzero(machine.password->data(), machine.password->size());
    return status;
}

// Words for the listing only; decisions are made on the state itself. A state not named here is
// shown as withdrawn, so a new state needs its own line.
std::string stateName(const std::string &state)
{
    if (state == "shipped")
        return "игры";
    if (state == "published")
        return "прислан";
    if (state == "approved")
        return "одобрен";
    return "снят";
}

// `levels`: the club's towns. args: what follows the word "levels".
int levelsCommand(const std::vector<std::string> &args)
{
    // The connection string comes last, and no option stands in for it.
    if (args.size() < 2 || args.back().starts_with("--"))
        return usage();
    const std::string &what = args[0];
    equilo::ClubAdminOutcome outcome;
    if (what == "list" && args.size() == 2) {
        const equilo::ClubLevelList list = equilo::listClubLevels(args[1]);
        // The outcome is kept for the shared ending below, so the towns are printed first and any
        // message follows them.
        outcome = list.outcome;
        for (const equilo::ClubLevelListing &level : list.levels) {
            // The note about waiting for the check appears only for a published town that is not
            // yet confirmed; for other states the confirmed flag is not shown.
            std::cout << level.identity << "  " << stateName(level.state)
                      << (level.state == "published" && !level.confirmed ? " (ждёт проверки)" : "")
                      << "  игроков: " << level.players << "  " << level.name;
            if (!level.publisher.empty())
                std::cout << "  (" << level.publisher << ", " << level.publishedAt << ")";
            if (!level.refusal.empty())
                std::cout << "  — " << level.refusal;
            std::cout << '\n';
        }
    } else if (what == "sync" && (args.size() == 2 || (args.size() == 4 && args[1] == "--folder"))) {
        // For sync --folder maps DB there are four words, so the folder is args[2] and the
        // connection string is the last; for sync DB there are two, and no folder is named.
        outcome = equilo::syncClubLevels(args.back(), args.size() == 4 ? args[2] : std::string());
    } else if (what == "approve" && args.size() == 3) {
        outcome = equilo::approveClubLevel(args[2], args[1]);
    } else if (what == "withdraw" && args.size() == 3) {
        outcome = equilo::withdrawClubLevel(args[2], args[1]);
    } else {
        return usage();
    }
    // Unlike report, this skips an empty message, so a listing does not end in a blank line.
    if (!outcome.message.empty())
        (outcome.ok ? std::cout : std::cerr) << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The replays' check loads the game's pictures through Qt; its notes
    // (such as a missing runtime folder under cron) are only noise here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        // Debug, info and warning notes are dropped. Qt still aborts the program after a fatal
        // message, so this line is the last chance to say why.
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "equilo-club: " << message.toStdString() << '\n';
    });
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Tested first because args[0] is read below. No arguments print the same text as --help but
    // return 2, so a script that lost its arguments does not look successful.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    // The handlers that take words see them without the command. verify, machine, init and upgrade
    // receive the full args instead and start counting at 1 or 2, so the two lists must not be
    // exchanged.
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (command == "set")
        return setCommand(words);
    if (command == "sessions")
        return sessionsCommand(words);
    if (command == "results")
        return resultsCommand(words);
    if (command == "players")
        return playersCommand(words);
    if (command == "status" || command == "prune")
        return maintenanceCommand(command, words);
    if (command == "levels")
        return levelsCommand(words);
    // This gate matters for the last line of main: clubCommand treats whatever is not init as
    // upgrade, so an unknown word must not get that far.
    if (command != "init" && command != "upgrade" && command != "verify" && command != "machine")
        return usage();
    if (command == "verify")
        return verifyCommand(args);

    if (command == "machine")
        return machineCommand(args);
    return clubCommand(args);
}
