// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-club: creates a club in a PostgreSQL database, upgrades one, or
// checks the results sent to it.
//   equilo-club init [--name NAME] [--role ROLE] [--role-password-file FILE | --no-role-password]
//   CONNINFO equilo-club upgrade [--role ROLE] CONNINFO
//   equilo-club verify CONNINFO

#include "tools/club/ClubAdmin.h"
#include "tools/club/ClubVerify.h"

#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char *kUsage =
    "Использование:\n"
    "  equilo-club init [--name ИМЯ] [--role РОЛЬ] [--role-password-file ФАЙЛ | --no-role-password] "
    "СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club upgrade [--role РОЛЬ] СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "  equilo-club verify СТРОКА_ПОДКЛЮЧЕНИЯ\n"
    "\n"
    "init создаёт клуб, upgrade обновляет его схему, verify проигрывает заново повторы\n"
    "присланных результатов: совпавший с заявленным результат входит в чемпионат,\n"
    "остальные отклоняются и не засчитываются. Запускать от имени владельца базы;\n"
    "несколько verify могут работать одновременно.\n";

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

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    if (command != "init" && command != "upgrade" && command != "verify")
        return usage();
    if (command == "verify") {
        if (args.size() != 2 || args[1].starts_with("--"))
            return usage();
        const equilo::ClubVerifyOutcome outcome = equilo::verifyClub(args[1]);
        for (const equilo::ClubVerifyRefusal &refusal : outcome.refusals)
            std::cout << "Отклонён результат " << refusal.resultId << " (" << refusal.login
                      << "): " << refusal.mismatch << '\n';
        std::cout << "Проверено: " << outcome.checked << ", отклонено: " << outcome.refused << '\n';
        if (!outcome.ok)
            std::cerr << outcome.message << '\n';
        return outcome.ok ? 0 : 1;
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
