// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Кампания": the campaign's districts and their towns, each with its small
// picture, open, locked or unavailable, the player's best and the best of
// all; "Играть" plays the town in front (and after each run offers the next
// town, another try or the menu), "Рекорды уровня" shows its table, "Назад"
// closes. The arrows and the pad move from town to town; what it shows and
// does is CampaignModel's, the window only forwards.

#include "championship/PlayerStore.h"
#include "platform/Toolkit.h"
#include "shell/CampaignModel.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace equilo {

class CampaignWindow : public QDialog {
    Q_OBJECT

public:
    CampaignWindow(CampaignModel &model, PlayerStoreSlot &players, Toolkit &toolkit, bool english,
                   QWidget *parent = nullptr);

    // Plays the town (its file's path) in the game window and applies the
    // outcome; nothing when no match was played.
    std::function<std::optional<FinishedMatch>(const CampaignEntry &entry)> playTown;
    // Plays a replay back (the menu's game window).
    std::function<void(const Replay &)> watch;
    // The end of a campaign run: what the player takes next.
    enum class AfterRun { NextTown, Again, Menu };
    std::function<AfterRun(const CampaignEntry &entry, const FinishedMatch &match,
                           const CampaignEndOffer &offer)>
        askAfterRun;

    // "Играть": the town in front, then what the end of each run chooses.
    void playSelected();
    // "Рекорды уровня" for the town in front.
    void showTable();

    std::vector<QToolButton *> townButtons; // in the campaign's order
    QLabel *townName = nullptr;
    QLabel *briefing = nullptr;
    QLabel *figures = nullptr; // the player's best and the best of all, or why unavailable
    QPushButton *playButton = nullptr;
    QPushButton *tableButton = nullptr;
    QPushButton *backButton = nullptr;
    QScrollArea *towns = nullptr;

    // Every town's button and the one in front shown afresh (after a run).
    void showProgress();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showSelected();
    // The arrows: the town step towns on in the campaign's order comes in
    // front and takes the focus.
    void stepTowns(int step);
    void focusSelectedTown();
    QString townLine(const CampaignEntry &entry) const;

    CampaignModel &model_;
    PlayerStoreSlot &players_;
    Toolkit &toolkit_;
    bool english_;
};

} // namespace equilo
