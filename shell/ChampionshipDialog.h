// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The championship table ("ЛОКАЛЬНЫЙ ЧЕМПИОНАТ", or the club's): every
// player with his record score and statistics, highest score first, rebuilt
// at each showing. "Смотреть" plays the selected player's record run; a
// record still waiting for its replay's check is marked with " *" after
// its score, explained below the table. A club sends its first rows only;
// the logged-in player's place is said below them, and his row follows
// them when it lies beyond.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace equilo {

struct ChampionshipEntry;
struct PlayerStoreSlot;

class ChampionshipDialog : public QDialog {
    Q_OBJECT

public:
    // players: the players the table shows.
    explicit ChampionshipDialog(PlayerStoreSlot &players, QWidget *parent = nullptr);

    QTableWidget *championshipTable = nullptr;
    QPushButton *watchButton = nullptr; // "Смотреть"
    QLabel *waitingLegend = nullptr;    // shown when a row is marked
    QLabel *ownPlace = nullptr;         // "Ваше место: N", when the store knows it

    // What "Смотреть" does with the selected row's login (the menu plays
    // the record's replay); the button stays disabled while unset.
    std::function<void(const std::string &login)> watchRecord;
    // The login of the selected row; empty when none.
    std::string selectedLogin() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();
    // One row of the grid; the player's own in bold.
    void fillRow(int row, const ChampionshipEntry &entry, bool own);
    void showWatchState();

    PlayerStoreSlot &players_;
};

} // namespace equilo
