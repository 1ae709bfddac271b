// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CampaignEndDialog.h"

#include "shell/FormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace equilo {

// Builds the box that closes a campaign run: it turns the finished match, the entry's records and
// the offer into text, then lays out three buttons. Each button writes its answer into choice and
// ends the dialog through accept(), so the caller reads choice once the dialog has closed; closing
// it another way leaves the Menu that choice starts with. offer.nextTown decides three things
// together: the line naming that town, whether its button shows, and which button is the default.
CampaignEndDialog::CampaignEndDialog(const CampaignModel &model, const CampaignEntry &entry,
                                     const FinishedMatch &match, const CampaignEndOffer &offer,
                                     bool english, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("CampaignEndDialog"));
    // english selects only between the town names stored in the campaign; the other texts go
    // through tr() and follow the installed translator.
    const CampaignLanguage language = english ? CampaignLanguage::English : CampaignLanguage::Russian;
    setWindowTitle(QString::fromStdString(campaignName(model.town(entry), language)));
    setFont(formFont("MS Sans Serif", 12));

    outcome = new QLabel(this);
    outcome->setObjectName(QStringLiteral("outcome"));
    outcome->setFont(formFont("MS Sans Serif", 16, true));
    switch (match.result) {
    case MatchResult::Victory: outcome->setText(tr("Город очищен!")); break;
    case MatchResult::Defeat: outcome->setText(tr("Поражение")); break;
    case MatchResult::Tribunal: outcome->setText(tr("Трибунал")); break;
    case MatchResult::None: outcome->setText(tr("Матч прерван")); break;
    }
    QStringList lines;
    lines << tr("Очки: %1").arg(match.score);
    lines << tr("Время: %1").arg(QString::fromStdString(campaignTimeText(match.ticks)));
    // Without a win there is no best of the player's own, so the line is left out. A missing time
    // would read 0:00.0.
    if (entry.mine.won)
        // The figures stand after their names, so no count needs a Russian
        // plural ("242 очка", "5 очков") that the source language cannot give.
        lines << tr("Ваш лучший: очки %1, время %2")
                     .arg(entry.mine.bestScore)
                     .arg(QString::fromStdString(
                         campaignTimeText(entry.mine.shortestWinTicks.value_or(0))));
    if (entry.best)
        lines << tr("Лучший из всех: %1, очки %2, время %3")
                     .arg(QString::fromStdString(entry.best->login))
                     .arg(entry.best->figures.bestScore)
                     .arg(QString::fromStdString(
                         campaignTimeText(entry.best->figures.shortestWinTicks.value_or(0))));
    // nextTown is an index into model.entries() and is used unchecked, so the offer must come from
    // this same model.
    if (offer.nextTown)
        lines << tr("Следующий: %1")
                     .arg(QString::fromStdString(campaignName(
                         model.town(model.entries()[std::size_t(*offer.nextTown)]), language)));
    figures = new QLabel(lines.join(QLatin1Char('\n')), this);
    figures->setObjectName(QStringLiteral("figures"));

    nextButton = new QPushButton(tr("Следующий город"), this);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    againButton = new QPushButton(tr("Ещё раз"), this);
    againButton->setObjectName(QStringLiteral("againButton"));
    menuButton = new QPushButton(tr("В меню"), this);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    nextButton->setVisible(offer.nextTown.has_value());
    // Enter takes the first offer: the next town after a victory, else another try.
    QPushButton *first = offer.nextTown ? nextButton : againButton;
    // Qt makes a dialog's buttons autoDefault, and such a button becomes the default when it gets
    // the focus. Clearing the flag on the others keeps first the default wherever the focus goes.
    for (QPushButton *button : {nextButton, againButton, menuButton})
        button->setAutoDefault(button == first);
    first->setDefault(true);
    // choice is set before accept(), because whoever waits for the dialog may read it as soon as
    // it ends.
    connect(nextButton, &QPushButton::clicked, this, [this] {
        choice = CampaignWindow::AfterRun::NextTown;
        accept();
    });
    connect(againButton, &QPushButton::clicked, this, [this] {
        choice = CampaignWindow::AfterRun::Again;
        accept();
    });
    connect(menuButton, &QPushButton::clicked, this, [this] {
        choice = CampaignWindow::AfterRun::Menu;
        accept();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outcome);
    layout->addWidget(figures);
    // Created without a parent: addLayout below gives it to the outer layout, which then owns it.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nextButton);
    buttons->addWidget(againButton);
    buttons->addWidget(menuButton);
    layout->addLayout(buttons);
    first->setFocus(Qt::OtherFocusReason);
}

} // namespace equilo
