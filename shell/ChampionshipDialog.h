// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The championship table ("ЛОКАЛЬНЫЙ ЧЕМПИОНАТ", or the club's): every
// player with his record score and statistics, highest score first, rebuilt
// at each showing.

#include <QDialog>

class QTableWidget;

namespace equilo {

struct PlayerStoreSlot;

class ChampionshipDialog : public QDialog {
    Q_OBJECT

public:
    // players: the players the table shows.
    explicit ChampionshipDialog(PlayerStoreSlot &players, QWidget *parent = nullptr);

    QTableWidget *championshipTable = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();

    PlayerStoreSlot &players_;
};

} // namespace equilo
