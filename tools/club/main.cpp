// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-club: creates a club in a PostgreSQL database, upgrades one, or
// checks the results sent to it.
//   equilo-club init [--name NAME] [--role ROLE] [--role-password-file FILE | --no-role-password]
//   CONNINFO equilo-club upgrade [--role ROLE] CONNINFO
//   equilo-club verify [--every SECONDS] CONNINFO
//   equilo-club levels list | sync [--folder FOLDER] | approve ID | withdraw ID CONNINFO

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

constexpr const char *kUsage =
    "Использование:\n"
    "  equilo-club init [--name ИМЯ] [--role РОЛЬ] [--role-password-file ФАЙЛ | --no-role-password] "
    "СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club upgrade [--role РОЛЬ] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club verify [--every СЕКУНД] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels list СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels sync [--folder ПАПКА] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels approve ГОРОД СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club levels withdraw ГОРОД СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "\n"
    "init создаёт клуб, upgrade обновляет его схему, verify проигрывает заново повторы\n"
    "присланных результатов: совпавший с заявленным результат входит в чемпионат,\n"
    "остальные отклоняются и не засчитываются. Запускать от имени владельца базы;\n"
    "несколько verify могут работать одновременно. С --every verify не завершается:\n"
    "проверяет новые результаты каждые СЕКУНД секунд (от 1 до 86400), пока его не остановят.\n"
    "levels показывает города клуба (list), вносит уровни игры из её папки уровней (sync),\n"
    "одобряет присланный игроком город для чемпионата (approve) или снимает город (withdraw).\n";

int usage()
{
    std::cerr << kUsage;
    return 2;
}

// 24 characters from an alphabet that survives ~/.pgpass and shells.
std::string generatePassword()
{
    static constexpr char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    std::string password;
    for (int i = 0; i < 24; ++i)
        password += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return password;
}

// One pass over the waiting results; with quietWhenIdle a pass that found
// nothing prints nothing, so that a verifier left running keeps a short log.
bool verifyOnce(const std::string &conninfo, bool quietWhenIdle)
{
    const equilo::ClubVerifyOutcome outcome = equilo::verifyClub(conninfo);
    for (const std::string &level : outcome.levelsWithdrawn)
        std::cout << "Снят город " << level << '\n';
    for (const equilo::ClubVerifyRefusal &refusal : outcome.refusals)
        std::cout << "Отклонён результат " << refusal.resultId << " (" << refusal.login
                  << "): " << refusal.mismatch << '\n';
    if (!quietWhenIdle || outcome.checked > 0 || outcome.refused > 0)
        std::cout << "Проверено: " << outcome.checked << ", отклонено: " << outcome.refused << '\n';
    std::cout.flush();
    if (!outcome.ok)
        std::cerr << outcome.message << std::endl;
    return outcome.ok;
}

// The number of seconds of --every: a whole number from 1 to a day.
std::optional<int> intervalSeconds(const std::string &text)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int seconds = std::stoi(text);
    if (seconds < 1 || seconds > 86400)
        return std::nullopt;
    return seconds;
}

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
        outcome = list.outcome;
        for (const equilo::ClubLevelListing &level : list.levels) {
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
        outcome = equilo::syncClubLevels(args.back(), args.size() == 4 ? args[2] : std::string());
    } else if (what == "approve" && args.size() == 3) {
        outcome = equilo::approveClubLevel(args[2], args[1]);
    } else if (what == "withdraw" && args.size() == 3) {
        outcome = equilo::withdrawClubLevel(args[2], args[1]);
    } else {
        return usage();
    }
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
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "equilo-club: " << message.toStdString() << '\n';
    });
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    if (command == "levels")
        return levelsCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (command != "init" && command != "upgrade" && command != "verify")
        return usage();
    if (command == "verify") {
        if (args.size() == 2 && !args[1].starts_with("--"))
            return verifyOnce(args[1], false) ? 0 : 1;
        if (args.size() != 4 || args[1] != "--every" || args[3].starts_with("--"))
            return usage();
        const std::optional<int> seconds = intervalSeconds(args[2]);
        if (!seconds)
            return usage();
        // Until stopped: a pass that fails (the server restarting) is tried
        // again at the next one, and a stop midway leaves its batch waiting.
        for (;;) {
            verifyOnce(args[3], true);
            std::this_thread::sleep_for(std::chrono::seconds(*seconds));
        }
    }

    equilo::ClubInitOptions options;
    std::string conninfo;
    std::string passwordFile;
    bool noPassword = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--role" && hasValue)
            options.role = args[++i];
        else if (arg == "--name" && hasValue && command == "init")
            options.clubName = args[++i];
        else if (arg == "--role-password-file" && hasValue && command == "init")
            passwordFile = args[++i];
        else if (arg == "--no-role-password" && command == "init")
            noPassword = true;
        else if (!arg.starts_with("--") && conninfo.empty())
            conninfo = arg;
        else
            return usage();
    }
    if (conninfo.empty() || (noPassword && !passwordFile.empty()))
        return usage();

    if (command == "upgrade") {
        const equilo::ClubAdminOutcome outcome = equilo::upgradeClub(conninfo, options.role);
        (outcome.ok ? std::cout : std::cerr) << outcome.message << '\n';
        return outcome.ok ? 0 : 1;
    }

    bool generated = false;
    if (!passwordFile.empty()) {
        std::ifstream file(passwordFile);
        std::string line;
        if (!file || !std::getline(file, line) || line.empty()) {
            std::cerr << "Не удалось прочитать пароль роли из " << passwordFile << '\n';
            return 1;
        }
        options.rolePassword = line;
    } else if (!noPassword) {
        options.rolePassword = generatePassword();
        generated = true;
    }
    const equilo::ClubAdminOutcome outcome = equilo::initClub(conninfo, options);
    (outcome.ok ? std::cout : std::cerr) << outcome.message << '\n';
    if (outcome.ok && generated)
        std::cout << "Пароль роли " << options.role
                  << " (показан один раз; запишите его в ~/.pgpass машин клуба):\n"
                  << *options.rolePassword << '\n';
    if (options.rolePassword)
        sodium_memzero(options.rolePassword->data(), options.rolePassword->size());
    return outcome.ok ? 0 : 1;
}
