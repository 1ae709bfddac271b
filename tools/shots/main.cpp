// SPDX-License-Identifier: GPL-3.0-or-later
// equilo-shots DIR LEVEL: writes pictures of the real windows for the README
// and the software centre, drawn off screen by the game's own widgets:
//   DIR/menu.png    the main menu as the game starts
//   DIR/editor.png  the game window editing LEVEL
//   DIR/table.png   the championship table with a few sample players
// The match picture comes from equilo-sim --frames (scripts/screenshots.sh).
#include "championship/Accounts.h"
#include "platform/Fonts.h"
#include "platform/ScriptedToolkit.h"
#include "render/WindowPictures.h"
#include "shell/ChampionshipDialog.h"
#include "shell/GameWindow.h"
#include "shell/MainMenuWindow.h"
#include "world/Catalogue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

using namespace equilo;

// Lets the window lay itself out and paint, then saves what it shows.
bool snap(QWidget &window, const QString &file)
{
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool saved = window.grab().save(file);
    window.hide();
    if (!saved)
        std::fprintf(stderr, "equilo-shots: cannot write %s\n", qPrintable(file));
    return saved;
}

bool waitForLevel(GameWindow &window)
{
    QElapsedTimer clock;
    clock.start();
    while (!window.core().levelReady() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return window.core().levelReady();
}

struct SamplePlayer {
    const char *login;
    int caught, victories, defeats, tribunals, score;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: equilo-shots DIR LEVEL\n");
        return 64;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);

    // A store of its own, so the player's real championship is never read.
    QTemporaryDir store;
    if (!store.isValid())
        return 1;
    ScriptedToolkit toolkit;
    GameSession session(toolkit, (store.path() + QStringLiteral("/championship.db")).toStdString());
    MainMenuWindow menu(session, store.path().toStdString());
    bool ok = snap(menu, folder + QStringLiteral("/menu.png"));

    ObjectCatalogue catalogue;
    catalogue.fill();
    WindowPictures pictures;
    pictures.load();
    GameWindow game(catalogue, pictures, toolkit);
    game.core().requestRun(RunRequest::editFile(argv[2]));
    game.show();
    if (!waitForLevel(game)) {
        std::fprintf(stderr, "equilo-shots: the level %s did not load\n", argv[2]);
        return 1;
    }
    ok &= snap(game, folder + QStringLiteral("/editor.png"));
    game.core().closeWindow();

    for (const SamplePlayer &p :
         {SamplePlayer{"Катя", 41, 7, 1, 0, 3120}, SamplePlayer{"Пётр", 28, 4, 2, 1, 2475},
          SamplePlayer{"Анна", 17, 3, 0, 0, 1980}, SamplePlayer{"Иван", 9, 1, 3, 2, 640}}) {
        Account *user = menu.accounts().accounts.addEncoded(p.login, "");
        if (!user)
            return 1;
        user->totals.caught = p.caught;
        user->totals.victories = p.victories;
        user->totals.defeats = p.defeats;
        user->totals.tribunals = p.tribunals;
        user->totals.score = p.score;
    }
    ChampionshipDialog table(menu.players());
    ok &= snap(table, folder + QStringLiteral("/table.png"));
    return ok ? 0 : 1;
}
