// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Мои игры": the logged-in player's last recorded matches, newest first,
// with their date, outcome, catches, play time and score, and marks for a
// record and for a replay the check refused. "Смотреть" plays the selected
// one back; "Сохранить повтор..." writes it as an .eqr file.

#include "championship/PlayerStore.h"
#include "platform/FileAccess.h"
#include "platform/Toolkit.h"
#include "world/ReplayFile.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace equilo {

class MyMatchesDialog : public QDialog {
    Q_OBJECT

public:
    MyMatchesDialog(PlayerStoreSlot &players, Toolkit &toolkit, QWidget *parent = nullptr);

    // Plays a replay back (the menu's game window); "Смотреть" stays
    // disabled while unset.
    std::function<void(const Replay &)> watch;

    QTableWidget *matchTable = nullptr;
    QLabel *emptyLabel = nullptr; // "Записанных игр пока нет."
    QPushButton *watchButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

    // The rows' matches as the store listed them.
    const std::vector<ReplaySummary> &matches() const { return matches_; }
    // The selected row; nothing when none.
    std::optional<int> selectedRow() const;

    // The save dialog's request for a replay of player played at date, in
    // folder: the name offered is made of the player's letters and digits
    // and the date, so nothing of a login becomes a path.
    static FileDialogRequest saveRequest(const std::string &player, const std::string &date,
                                         const std::string &folder);

protected:
    void showEvent(QShowEvent *event) override;

    // What stands at a save's path instead of a file, for the player.
    static QString saveTargetName(SaveTarget target);

private:
    void fillTable();
    void showTexts();
    void showButtons();
    void watchSelected();
    void saveSelected();
    // The selected match's replay from the store (which says why not).
    std::optional<Replay> selectedReplay();

    PlayerStoreSlot &players_;
    Toolkit &toolkit_;
    std::vector<ReplaySummary> matches_;
};

} // namespace equilo
