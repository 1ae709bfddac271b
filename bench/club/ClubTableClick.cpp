// SPDX-License-Identifier: GPL-3.0-or-later
// The time from a click on "Рекорды" to the club's table painted, with the
// real main menu and its windows (offscreen) joined to a throw-away club of
// many players:
//
//   club_table_click [--players P] [--clicks N]
//
// P players (100000) are made directly, as their checked results would
// leave them; the menu's player registers last, so his own row lies at the
// bottom of the table, where his place costs the club the most. Prints the
// median, best and worst of N clicks (21). Goal: <= 100 ms.

#include "championship/ClubConnectionCheck.h"
#include "championship/PgConnection.h"
#include "platform/QtToolkit.h"
#include "render/WindowPictures.h"
#include "shell/AboutDialog.h"
#include "shell/ChampionshipDialog.h"
#include "shell/ClubDialog.h"
#include "shell/GameSession.h"
#include "shell/GameWindow.h"
#include "shell/LoginDialog.h"
#include "shell/MainMenuWindow.h"
#include "shell/RegistrationDialog.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAdmin.h"
#include "world/Catalogue.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace equilo;

// Notes the moment the championship's grid is first painted with rows,
// then closes its window.
class PaintClock : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            for (QWidget *w = qobject_cast<QWidget *>(watched); w; w = w->parentWidget())
                if (auto *dialog = qobject_cast<ChampionshipDialog *>(w)) {
                    if (dialog->championshipTable->rowCount() > 0 &&
                        watched == dialog->championshipTable->viewport()) {
                        painted = Clock::now();
                        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
                    }
                    break;
                }
        }
        return false;
    }
    std::optional<Clock::time_point> painted;
};

} // namespace

int main(int argc, char **argv)
{
    int players = 100000;
    int clicks = 21;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--players") == 0)
            players = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--clicks") == 0)
            clicks = std::max(1, std::atoi(argv[i + 1]));
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    equilo::testing::ThrowawayPostgres server;
    ClubInitOptions init;
    init.clubName = "Кварц";
    MachineOptions machine;
    machine.name = "bench_machine";
    machine.password = "bench";
    for (const ClubAdminOutcome &made :
         {initClub(server.adminConninfo(), init), addMachine(server.adminConninfo(), machine)})
        if (!made.ok) {
            std::fprintf(stderr, "%s\n", made.message.c_str());
            return 1;
        }
    {
        PgConnection admin(server.adminConninfo());
        admin.query(
            "INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier, score, caught, "
            "victories) "
            "SELECT 'игрок-' || g, decode(repeat('00', 16), 'hex'), 1, 8192, sha256(g::text::bytea), "
            "g % 5000, g % 300, g % 40 FROM generate_series(1, $1) g",
            {PgParam::number(players)});
        admin.exec("ANALYZE");
    }
    // The role's password where libpq looks for it, as on a club's machine.
    const auto passfile = server.folder() / "pgpass";
    std::ofstream(passfile) << "*:*:club:" << machine.name << ":bench\n";
    std::filesystem::permissions(passfile, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
    ::setenv("PGPASSFILE", passfile.c_str(), 1);
    const std::string conninfo = "host=" + (server.folder() / "socket").string() +
                                 " port=5432 dbname=club user=" + machine.name;

    QApplication app(argc, argv);
    QtToolkit toolkit;
    const std::filesystem::path store = server.folder() / "championship.db";
    GameSession session(toolkit, store);
    MainMenuWindow menu(session, server.folder().string());
    ObjectCatalogue catalogue;
    catalogue.fill();
    WindowPictures pictures;
    pictures.load();
    menu.attachWindows({new AboutDialog(menu.programVersion, &menu),
                        new GameWindow(catalogue, pictures, toolkit, &menu),
                        new LoginDialog(toolkit, menu.players(), &menu),
                        new RegistrationDialog(toolkit, menu.players(), &menu),
                        new ChampionshipDialog(menu.players(), &menu),
                        new ClubDialog(toolkit, tryClubConnection, &menu)});
    menu.show();
    menu.useClub(conninfo, false);
    if (!menu.club() || !menu.players()->registerPlayer("Последний", "пароль")) {
        std::fprintf(stderr, "the club could not be joined\n");
        return 1;
    }

    PaintClock clock;
    app.installEventFilter(&clock);
    std::vector<double> times;
    for (int i = 0; i < clicks; ++i) {
        clock.painted.reset();
        const auto clicked = Clock::now();
        QTest::mouseClick(menu.championshipButton, Qt::LeftButton);
        if (!clock.painted) {
            std::fprintf(stderr, "the table was not shown\n");
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(*clock.painted - clicked).count());
    }
    // The page and the player's own row below it.
    const auto *dialog = menu.findChild<ChampionshipDialog *>();
    const int rows = dialog ? dialog->championshipTable->rowCount() : 0;
    const QString own = rows > 0 ? dialog->championshipTable->item(rows - 1, 0)->text() : QString();
    std::printf("rows shown %d, the last %s, %s\n", rows, own.toUtf8().constData(),
                dialog ? dialog->ownPlace->text().toUtf8().constData() : "");
    std::sort(times.begin(), times.end());
    std::printf("click on the table's button to its rows painted, %d players (own row at the bottom): "
                "median %.1f ms, best %.1f ms, worst %.1f ms (goal <= 100 ms)\n",
                players + 1, times[times.size() / 2], times.front(), times.back());
    return 0;
}
