// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own program, killed with SIGKILL while each box at the end of
// a match is up, loses nothing: a fresh start finds the result in the
// machine's store, or in the club (or its outbox, which the next start
// sends). The program runs on an X server of its own (Xvfb) and is driven
// as a player would drive it, with xdotool: log in, the match (a level won
// at the first tick), any key on the end screen, the boxes.

#include "championship/AccountStore.h"
#include "championship/Accounts.h"
#include "championship/ChampionshipStore.h"
#include "championship/ClubPlayers.h"
#include "championship/ClubStore.h"
#include "championship/PgConnection.h"
#include "championship/ResultOutbox.h"
#include "platform/ScriptedToolkit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAdmin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace equilo {
namespace {

using Clock = std::chrono::steady_clock;

// The player stands on the only red circle: a victory at the first tick,
// with a score, so that the record box follows the outcome's.
constexpr const char *kCaughtAtOnce = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                      "0 100 100\n1 100 100\n0 4\n";
constexpr const char *kLogin = "steady";
constexpr const char *kPassword = "pw12";

bool onPath(const char *program)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts a program with the given environment added; its output goes to log.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv,
            const std::filesystem::path &log)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        // Those given replace the inherited ones; the program chooses its
        // platform from DISPLAY, as on a desktop.
        bool replaced = name == "QT_QPA_PLATFORM=";
        for (const std::string &extra : extraEnv)
            replaced = replaced || extra.rfind(name, 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char *> args, envp;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void killNow(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

// An X server of its own, on the first free display.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const char *argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "1024x768x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~VirtualDisplay() { killNow(pid_); }
    const std::string &name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

class ProgramKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh installs them)";
        display = std::make_unique<VirtualDisplay>();
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
        for (const char *folder : {"data", "config", "runtime"})
            std::filesystem::create_directories(temp.path() / folder);
        std::filesystem::permissions(temp.path() / "runtime", std::filesystem::perms::owner_all);
        std::ofstream(temp.path() / "catch.eqv") << kCaughtAtOnce;
        storeFile = temp.path() / "data" / "equilo" / "championship.db";
        std::filesystem::create_directories(storeFile.parent_path());
    }
    void TearDown() override { killNow(program); }

    // The text xdotool prints for these arguments; nothing when it fails.
    std::string xdotool(const std::string &arguments)
    {
        const std::string command = "DISPLAY=" + display->name() + " xdotool " + arguments +
                                    " 2>/dev/null";
        std::string output;
        if (FILE *pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        return output;
    }

    // The first shown window of that exact title, waiting for it (while
    // `meanwhile` runs between looks); nothing after 30 s.
    std::optional<std::string> windowTitled(const std::string &title,
                                            const std::function<void()> &meanwhile = {})
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            const std::string found = xdotool("search --onlyvisible --name '^" + title + "$'");
            if (!found.empty())
                return found.substr(0, found.find('\n'));
            if (meanwhile)
                meanwhile();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }

    void start(const std::vector<std::string> &options)
    {
        std::vector<std::string> argv = {EQUILO_PROGRAM};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back((temp.path() / "catch.eqv").string());
        program = spawn(argv,
                        {"DISPLAY=" + display->name(),
                         "XDG_DATA_HOME=" + (temp.path() / "data").string(),
                         "XDG_CONFIG_HOME=" + (temp.path() / "config").string(),
                         "XDG_RUNTIME_DIR=" + (temp.path() / "runtime").string(), "LANGUAGE=ru",
                         "PGPASSFILE=" + (temp.path() / "pgpass").string(),
                         // In the sanitizer build: the X keyboard library reads
                         // a bounded string that the strict checks take for
                         // unterminated; the program's own checks stay on.
                         "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=0"},
                        temp.path() / "program.log");
        ASSERT_GT(program, 0);
    }

    // Starts the program on the level, logs in at its login window, wins
    // the match, closes the end screen, then the boxes named in `closed`
    // one after another, and kills the program once `killedAt` is shown.
    // The matches a killed game left on disk for its player's next login.
    std::size_t pendingMatchFiles() const
    {
        std::size_t count = 0;
        std::error_code error;
        for (std::filesystem::directory_iterator it(storeFile.parent_path() / "pending-matches", error),
             end;
             !error && it != end; it.increment(error))
            count += it->path().extension() == ".pending";
        return count;
    }

    // Logs in at the login window a start with a level shows; once a player
    // has logged in on the machine, the window offers him with the focus on
    // the password.
    void logInAtStart(bool loginOffered = false)
    {
        const auto login = windowTitled("Вход участника");
        ASSERT_TRUE(login) << logText();
        xdotool("windowfocus --sync " + *login);
        if (!loginOffered) {
            xdotool("type --delay 5 " + std::string(kLogin));
            xdotool("key Tab");
        }
        xdotool("type --delay 5 " + std::string(kPassword));
        xdotool("key Return");
    }

    void playAndKill(const std::vector<std::string> &options, const std::vector<std::string> &closed,
                     const std::string &killedAt)
    {
        start(options);
        logInAtStart();
        if (HasFatalFailure())
            return;
        const auto game = windowTitled("Эквило");
        ASSERT_TRUE(game) << logText();
        // A key with no command closes the end screen once the match is over.
        const auto pressOnGame = [&] { xdotool("windowfocus --sync " + *game + " key x"); };
        std::string next = closed.empty() ? killedAt : closed.front();
        auto box = windowTitled(next, pressOnGame);
        ASSERT_TRUE(box) << next << ": " << logText();
        for (std::size_t i = 1; i <= closed.size(); ++i) {
            xdotool("windowfocus --sync " + *box + " key Return");
            next = i < closed.size() ? closed[i] : killedAt;
            box = windowTitled(next);
            ASSERT_TRUE(box) << next << ": " << logText();
        }
        killNow(program);
    }

    // The program's output and the titles of the windows shown, for a failure's message.
    std::string logText()
    {
        std::ifstream log(temp.path() / "program.log");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        text += "windows shown:";
        const std::string ids = xdotool("search --onlyvisible --name '.'");
        for (std::size_t start = 0; start < ids.size();) {
            const std::size_t end = ids.find('\n', start);
            text += " [" + xdotool("getwindowname " + ids.substr(start, end - start)) + "]";
            start = end == std::string::npos ? ids.size() : end + 1;
        }
        return text;
    }

    testing::TempFolder temp;
    std::unique_ptr<VirtualDisplay> display;
    std::filesystem::path storeFile;
    pid_t program = -1;
};

TEST_F(ProgramKill, EveryBoxOfTheMachinesChampionshipFindsTheResultKept)
{
    struct Case {
        std::vector<std::string> closed;
        std::string killedAt;
    };
    const Case cases[] = {
        {{}, "Исход матча"},             // "ПОБЕДА"
        {{"Исход матча"}, "ПОЗДРАВЛЯЮ"}, // the record's box
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.killedAt);
        std::filesystem::remove_all(storeFile.parent_path());
        std::filesystem::create_directories(storeFile.parent_path());
        {
            AccountStore accountStore(storeFile);
            ScriptedToolkit quiet;
            ChampionshipStore store(accountStore, quiet);
            AccountList list(PasswordHashCost::minimum());
            list.add(kLogin, kPassword);
            ASSERT_TRUE(store.saveAccounts(list));
        }
        playAndKill({}, c.closed, c.killedAt);
        if (HasFatalFailure())
            return;
        // What a fresh start loads.
        AccountStore accountStore(storeFile);
        ScriptedToolkit quiet;
        ChampionshipStore store(accountStore, quiet);
        AccountList list;
        store.loadAccounts(list);
        const Account *player = list.find(kLogin);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->totals.victories, 1);
        EXPECT_GT(player->totals.score, 0);
        EXPECT_EQ(accountStore.storedMatches(kLogin, 100).size(), 1u);
        // Kept, so nothing is left to keep again at the next login.
        EXPECT_EQ(pendingMatchFiles(), 0u);
    }
}

// Killed on the end screen, before any box: the match waits on disk and is
// kept, with its box, at the player's next login.
TEST_F(ProgramKill, TheEndScreenLeavesTheMatchForTheNextLogin)
{
    {
        AccountStore accountStore(storeFile);
        ScriptedToolkit quiet;
        ChampionshipStore store(accountStore, quiet);
        AccountList list(PasswordHashCost::minimum());
        list.add(kLogin, kPassword);
        ASSERT_TRUE(store.saveAccounts(list));
    }
    const auto victories = [&] {
        AccountStore accountStore(storeFile);
        ScriptedToolkit quiet;
        ChampionshipStore store(accountStore, quiet);
        AccountList list;
        store.loadAccounts(list);
        const Account *player = list.find(kLogin);
        return player ? player->totals.victories : -1;
    };

    start({});
    logInAtStart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(windowTitled("Эквило")) << logText();
    // The match is won at once and its end screen waits for a key.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (pendingMatchFiles() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    killNow(program);
    ASSERT_EQ(pendingMatchFiles(), 1u) << logText();
    EXPECT_EQ(victories(), 0);

    start({});
    logInAtStart(true);
    if (HasFatalFailure())
        return;
    // The match left on disk is kept and announced at the login.
    ASSERT_TRUE(windowTitled("Исход матча")) << logText();
    killNow(program);
    EXPECT_EQ(victories(), 1);
    EXPECT_EQ(pendingMatchFiles(), 0u);
    AccountStore accountStore(storeFile);
    EXPECT_EQ(accountStore.storedMatches(kLogin, 100).size(), 1u);
}

TEST_F(ProgramKill, TheOutcomeBoxOfAClubFindsTheResultInTheClubOrItsOutbox)
{
    testing::ThrowawayPostgres server;
    ASSERT_TRUE(initClub(server.adminConninfo(), {}).ok);
    MachineOptions machine;
    machine.name = "equilo_club";
    machine.password = "role-secret";
    ASSERT_TRUE(addMachine(server.adminConninfo(), machine).ok);
    std::ofstream(temp.path() / "pgpass") << "*:*:club:" << machine.name << ":role-secret\n";
    std::filesystem::permissions(temp.path() / "pgpass", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
    const std::string conninfo = "host=" + (server.folder() / "socket").string() +
                                 " port=5432 dbname=club user=" + machine.name;
    ASSERT_EQ(ClubStore(server.conninfo(machine.name, "role-secret"), ClubKeyCost::minimum())
                  .registerPlayer(kLogin, kPassword),
              ClubRegistration::Registered);

    playAndKill({"--club", conninfo}, {}, "Исход матча");
    if (HasFatalFailure())
        return;
    PgConnection admin(server.adminConninfo());
    const auto held = [&] {
        return admin
            .query("SELECT count(*) FROM equilo.result r JOIN equilo.player p ON p.id = r.player_id "
                   "WHERE p.login = $1",
                   {PgParam::text(kLogin)})
            .number(0, 0);
    };
    const std::filesystem::path outboxFile = storeFile.parent_path() / "club-outbox.db";
    const std::string clubId = ClubStore(server.conninfo(machine.name, "role-secret")).clubId();
    const int waiting = ResultOutbox(outboxFile).count(clubId, conninfo);
    EXPECT_EQ(held() + waiting, 1) << "held " << held() << ", waiting " << waiting;
    EXPECT_EQ(pendingMatchFiles(), 0u);
    // The next start sends what waits; the club holds the result once.
    ::setenv("PGPASSFILE", (temp.path() / "pgpass").c_str(), 1);
    ScriptedToolkit toolkit;
    ClubPlayers next(conninfo, toolkit, outboxFile, ClubKeyCost::minimum());
    next.sendWaitingResults();
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(next.waitingResults(), 0);
}

} // namespace
} // namespace equilo
