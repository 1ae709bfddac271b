// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a campaign run, once its outcome and record boxes are shown:
// the outcome, the score, the time and the town's best, and what next:
// "Следующий город" after a victory (when the next town is open), "Ещё раз"
// and "В меню". Enter takes the first offered, Esc the menu; the pad moves
// between them as in every form.

#include "shell/CampaignModel.h"
#include "shell/CampaignWindow.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace equilo {

class CampaignEndDialog : public QDialog {
    Q_OBJECT

public:
    CampaignEndDialog(const CampaignModel &model, const CampaignEntry &entry, const FinishedMatch &match,
                      const CampaignEndOffer &offer, bool english, QWidget *parent = nullptr);

    CampaignWindow::AfterRun choice = CampaignWindow::AfterRun::Menu;

    QLabel *outcome = nullptr;
    QLabel *figures = nullptr;
    QPushButton *nextButton = nullptr; // hidden when there is no next town to offer
    QPushButton *againButton = nullptr;
    QPushButton *menuButton = nullptr;
};

} // namespace equilo
