// SPDX-License-Identifier: GPL-3.0-or-later
// The window while a club call waits: its events go on, a small window says
// what the game waits for after a moment, and the player may stop waiting.

#include "championship/ClubConnectionCheck.h"
#include "championship/ClubPlayers.h"
#include "platform/QtToolkit.h"
#include "shell/ClubDialog.h"
#include "tests/championship/SilentServer.h"
#include "tests/shell/ModalDriver.h"
#include "tests/support/TempFolder.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace equilo {
namespace {

using namespace equilo::testing;

TEST(ClubWait, TheWindowGoesOnWhileTheClubIsSilentAndThePlayerMayStopWaiting)
{
    testing::ensureWidgetApplication();
    testing::SilentServer silent;
    TempFolder folder;
    QtToolkit toolkit;
    auto players = std::make_unique<ClubPlayers>(silent.conninfo(), toolkit, folder.path() / "outbox.db",
                                                 ClubKeyCost::minimum());
    // A timer of the window's that must keep firing on time.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer beat;
    beat.setInterval(10);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    beat.start();

    qint64 shownAt = -1;
    QString shownText;
    testing::whenModal<QDialog>([&](QDialog &window) {
        shownAt = clock.elapsed();
        EXPECT_EQ(window.objectName(), "clubWaitWindow");
        if (auto *text = window.findChild<QLabel *>("clubWaitText"))
            shownText = text->text();
        // Waited on a little longer, then stopped.
        QTimer::singleShot(300, &window, [&window] {
            if (auto *cancel = window.findChild<QPushButton *>("clubWaitCancel"))
                cancel->click();
        });
    });
    const auto table = players->table();
    const qint64 returnedAt = clock.elapsed();
    beat.stop();

    EXPECT_FALSE(table);
    EXPECT_GE(shownAt, 100);
    EXPECT_LT(shownAt, 1000);
    EXPECT_TRUE(shownText.startsWith("Ждём клуб...")) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("Таблица чемпионата")) << shownText.toStdString();
    // Back at the click, long before the connection's own timeout.
    EXPECT_LT(returnedAt, 2500);
    EXPECT_LT(longestGap, 100);
    // No problem box for a wait the player stopped.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Joining tries the connection string off the window's thread: a silent
// server neither freezes the club dialog nor keeps it once the player stops.
TEST(ClubWait, TheClubDialogTriesASilentServerWithoutFreezing)
{
    testing::ensureWidgetApplication();
    testing::SilentServer silent;
    QtToolkit toolkit;
    ClubDialog dialog(toolkit, tryClubConnection);
    dialog.showChoice("", "");
    dialog.show();
    dialog.clubField->setText(QString::fromStdString(silent.conninfo()));

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer beat;
    beat.setInterval(10);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    beat.start();
    QString shownText;
    testing::whenModal<QDialog>([&](QDialog &window) {
        if (auto *text = window.findChild<QLabel *>("clubWaitText"))
            shownText = text->text();
        QTimer::singleShot(300, &window, [&window] {
            if (auto *cancel = window.findChild<QPushButton *>("clubWaitCancel"))
                cancel->click();
        });
    });
    dialog.joinButton->click();
    const qint64 returnedAt = clock.elapsed();
    beat.stop();

    EXPECT_TRUE(shownText.contains("Подключение к клубу")) << shownText.toStdString();
    EXPECT_LT(returnedAt, 2500);
    EXPECT_LT(longestGap, 100);
    // Stopped waiting: nothing chosen, no problem box, the dialog still open.
    EXPECT_FALSE(dialog.chosen);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace equilo
