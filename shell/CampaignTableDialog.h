// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Рекорды уровня": one town's table, best first (the player, his best
// score, his shortest win, his tries), and "Смотреть", which plays back the
// selected player's best run on the town.

#include "championship/PlayerStore.h"
#include "platform/Toolkit.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace equilo {

class CampaignTableDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRowsShown = 100;

    CampaignTableDialog(PlayerStoreSlot &players, Toolkit &toolkit, LevelIdentity level,
                        const QString &townName, QWidget *parent = nullptr);

    // Plays a replay back; "Смотреть" stays disabled while unset.
    std::function<void(const Replay &)> watch;

    QTableWidget *table = nullptr;
    QLabel *summary = nullptr; // how many played the town, or that nobody did
    QPushButton *watchButton = nullptr;
    QPushButton *closeButton = nullptr;

    const LevelTable &rows() const { return rows_; }
    // "Смотреть" on the selected row.
    void watchSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PlayerStoreSlot &players_;
    Toolkit &toolkit_;
    LevelIdentity level_;
    LevelTable rows_;
};

} // namespace equilo
