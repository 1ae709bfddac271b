// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-club: creates a club in a PostgreSQL database, upgrades one, or
// checks the results sent to it.
//   equilo-club init [--name NAME] [--role ROLE] [--role-password-file FILE | --no-role-password]
//   CONNINFO equilo-club upgrade [--role ROLE] CONNINFO
//   equilo-club verify [--jobs N] [--every SECONDS] CONNINFO

#include "tools/club/ClubAdmin.h"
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
    "  equilo-club verify [--jobs N] [--every СЕКУНД] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "\n"
    "init создаёт клуб, upgrade обновляет его схему, verify проигрывает заново повторы\n"
    "присланных результатов: совпавший с заявленным результат входит в чемпионат,\n"
    "остальные отклоняются и не засчитываются. Запускать от имени владельца базы;\n"
    "несколько verify могут работать одновременно. С --jobs verify проверяет в N потоков\n"
    "(от 1 до 256, у каждого своё подключение). С --every verify не завершается:\n"
    "проверяет новые результаты каждые СЕКУНД секунд (от 1 до 86400), пока его не остановят.\n"
    "Результат, игрок которого занят другим подключением, откладывается до следующей проверки.\n";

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
bool verifyOnce(const std::string &conninfo, const equilo::ClubVerifyOptions &options,
                bool quietWhenIdle)
{
    const equilo::ClubVerifyOutcome outcome = equilo::verifyClub(conninfo, options);
    for (const equilo::ClubVerifyRefusal &refusal : outcome.refusals)
        std::cout << "Отклонён результат " << refusal.resultId << " (" << refusal.login
                  << "): " << refusal.mismatch << '\n';
    if (!quietWhenIdle || outcome.checked > 0 || outcome.refused > 0 || outcome.setAside > 0) {
        std::cout << "Проверено: " << outcome.checked << ", отклонено: " << outcome.refused;
        if (outcome.setAside > 0)
            std::cout << ", отложено до следующей проверки: " << outcome.setAside;
        std::cout << '\n';
    }
    std::cout.flush();
    if (!outcome.ok)
        std::cerr << outcome.message << std::endl;
    return outcome.ok;
}

// A whole number from low to high, of at most five digits.
std::optional<int> wholeNumber(const std::string &text, int low, int high)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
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
    std::optional<int> every;
    std::string conninfo;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((arg == "--every" && !every) || arg == "--jobs") {
            if (!hasValue)
                return usage();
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
            conninfo = arg;
        } else {
            return usage();
        }
    }
    if (conninfo.empty())
        return usage();
    if (!every)
        return verifyOnce(conninfo, options, false) ? 0 : 1;
    // Until stopped: a pass that fails (the server restarting) is tried
    // again at the next one, and a stop midway leaves its batch waiting.
    for (;;) {
        verifyOnce(conninfo, options, true);
        std::this_thread::sleep_for(std::chrono::seconds(*every));
    }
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
    if (command != "init" && command != "upgrade" && command != "verify")
        return usage();
    if (command == "verify")
        return verifyCommand(args);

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
