// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CampaignWindow.h"

#include "platform/SurfaceImage.h"
#include "shell/CampaignEndDialog.h"
#include "shell/CampaignTableDialog.h"
#include "shell/FormStyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace equilo {

namespace {

// Builds a grid of town buttons from the model's entries and lets the player pick a town, play it
// and look at its records. The model holds the selection; clicks, focus and arrow keys change it
// there, and showSelected then redraws the frame, labels and buttons from it. A button's place in
// townButtons is its entry's index in the model, and much of the code relies on the two staying in
// step. build runs once, in the constructor, so the model needs its full list of towns, a club
// district included, before the window is made. After a run, showProgress has the model work out
// its states again before anything is shown or offered.
constexpr int kTownsPerRow = 6;
constexpr int kTownButtonWidth = 124;
constexpr int kTownButtonHeight = 108;

QString fromUtf8(const std::string &text) { return QString::fromStdString(text); }

} // namespace

CampaignWindow::CampaignWindow(CampaignModel &model, PlayerStoreSlot &players, Toolkit &toolkit,
                               bool english, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model), players_(players), toolkit_(toolkit), english_(english)
{
    setObjectName(QStringLiteral("CampaignWindow"));
    setWindowTitle(tr("Кампания"));
    setFont(formFont("MS Sans Serif", 12));
    // The default way to ask, with a modal dialog. The member is public, so a caller can put its
    // own function here after construction; playSelected calls it without checking that it is set.
    askAfterRun = [this](const CampaignEntry &entry, const FinishedMatch &match,
                         const CampaignEndOffer &offer) {
        CampaignEndDialog dialog(model_, entry, match, offer, english_, this);
        dialog.exec();
        return dialog.choice;
    };
    // build has to come first: showProgress writes into the buttons and labels it creates.
    build();
    showProgress();
}

// Lays the entries out under a heading for each run of towns with the same district. Towns of one
// district must therefore be adjacent in the model's list; one met again later would get a second
// heading and grid. Only pictures are set here, while names and states are left to showProgress.
void CampaignWindow::build()
{
    // Made without a parent; the scroll area takes ownership in setWidget below.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("campaignTowns"));
    // The town in front stands out by its frame, whatever has the focus.
    content->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; padding: 1px; }"
                                          "QToolButton[front=\"true\"] { border: 2px solid rgb(200, 0, "
                                          "0); background: rgb(255, 240, 200); }"
                                          "QToolButton:focus { border-style: dotted; }"));
    auto *column = new QVBoxLayout(content);
    const CampaignLanguage language = english_ ? CampaignLanguage::English : CampaignLanguage::Russian;
    // No district has index -1, so the first entry starts a heading and a grid before grid is
    // used.
    int districtShown = -1;
    QGridLayout *grid = nullptr;
    int inDistrict = 0;
    for (const CampaignEntry &entry : model_.entries()) {
        if (entry.district != districtShown) {
            districtShown = entry.district;
            auto *heading = new QLabel(fromUtf8(
                campaignName(model_.campaign().districts[std::size_t(entry.district)], language)));
            heading->setTextFormat(Qt::PlainText);
            heading->setFont(formFont("MS Sans Serif", 14, true));
            column->addWidget(heading);
            grid = new QGridLayout;
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(4);
            grid->setAlignment(Qt::AlignLeft);
            column->addLayout(grid);
            inDistrict = 0;
        }
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("town%1").arg(townButtons.size()));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(kTownButtonWidth, kTownButtonHeight);
        button->setIconSize(QSize(CampaignModel::kPictureWidth, CampaignModel::kPictureHeight));
        button->setIcon(QIcon(QPixmap::fromImage(toQImage(entry.picture))));
        button->setFocusPolicy(Qt::StrongFocus);
        // Brings the button's focus and key events to eventFilter, which turns them into selection
        // changes.
        button->installEventFilter(this);
        // Taken before the button is added, so it equals the button's own place in townButtons and
        // its entry's index. The lambda copies it, as the variable is gone by the time of a click.
        const int index = int(townButtons.size());
        connect(button, &QToolButton::clicked, this, [this, index] {
            model_.select(index);
            showSelected();
            playButton->setFocus(Qt::OtherFocusReason);
        });
        // Counted from the start of the district, so each one begins in its own first column. With
        // 6 towns a row, inDistrict 7 gives row 7 / 6 = 1 and column 7 % 6 = 1, the second button
        // of the second row.
        grid->addWidget(button, inDistrict / kTownsPerRow, inDistrict % kTownsPerRow);
        ++inDistrict;
        townButtons.push_back(button);
    }
    column->addStretch(1);

    towns = new QScrollArea(this);
    towns->setObjectName(QStringLiteral("towns"));
    towns->setWidget(content);
    towns->setWidgetResizable(true);
    towns->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for a full row, since the horizontal scroll bar is off: 6 * (124 + 4) + 40 =
    // 808. The 4 is the grid's horizontal spacing. The height below comes to 2 * 108 + 80 = 296.
    towns->setMinimumWidth(kTownsPerRow * (kTownButtonWidth + 4) + 40);
    towns->setMinimumHeight(2 * kTownButtonHeight + 80);

    townName = new QLabel(this);
    townName->setObjectName(QStringLiteral("townName"));
    townName->setFont(formFont("MS Sans Serif", 14, true));
    // A club's towns carry names and logins the club sent: never markup.
    townName->setTextFormat(Qt::PlainText);
    briefing = new QLabel(this);
    briefing->setObjectName(QStringLiteral("briefing"));
    briefing->setWordWrap(true);
    briefing->setTextFormat(Qt::PlainText);
    figures = new QLabel(this);
    figures->setObjectName(QStringLiteral("figures"));
    figures->setWordWrap(true);
    figures->setTextFormat(Qt::PlainText);

    playButton = new QPushButton(tr("Играть"), this);
    playButton->setObjectName(QStringLiteral("playButton"));
    // Play stays the default button: the other two have auto-default turned off, so they do not
    // take that role when focused.
    playButton->setDefault(true);
    tableButton = new QPushButton(tr("Рекорды уровня"), this);
    tableButton->setObjectName(QStringLiteral("tableButton"));
    tableButton->setAutoDefault(false);
    backButton = new QPushButton(tr("Назад"), this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setAutoDefault(false);
    connect(playButton, &QPushButton::clicked, this, &CampaignWindow::playSelected);
    connect(tableButton, &QPushButton::clicked, this, &CampaignWindow::showTable);
    connect(backButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(towns, 1);
    layout->addWidget(townName);
    layout->addWidget(briefing);
    layout->addWidget(figures);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(playButton);
    buttons->addWidget(tableButton);
    buttons->addWidget(backButton);
    layout->addLayout(buttons);
}

// The state is looked at before the win, so a town the player has won still reads as unavailable
// when its file cannot be used. A best score appears only on an open town.
QString CampaignWindow::townLine(const CampaignEntry &entry) const
{
    switch (entry.state) {
    case CampaignTownState::Unavailable: return tr("недоступен");
    case CampaignTownState::Locked: return tr("закрыт");
    case CampaignTownState::Open: break;
    }
    if (entry.mine.won)
        return tr("пройден: %1").arg(entry.mine.bestScore);
    return tr("открыт");
}

// The model is updated first, for the current login, because the lines under the names and the
// selected town's figures are read from its entries. It does not add or remove buttons.
void CampaignWindow::showProgress()
{
    model_.showProgress(*players_, players_->currentLogin());
    const CampaignLanguage language = english_ ? CampaignLanguage::English : CampaignLanguage::Russian;
    for (std::size_t i = 0; i < townButtons.size(); ++i) {
        const CampaignEntry &entry = model_.entries()[i];
        QToolButton *button = townButtons[i];
        const QString name = fromUtf8(campaignName(model_.town(entry), language));
        // Cuts the name to 124 - 8 = 116 pixels, measured in the button's own font, so that it
        // stays on one line above the state. The tooltip gives it in full.
        const QString shown = button->fontMetrics().elidedText(name, Qt::ElideRight,
                                                               kTownButtonWidth - 8);
        button->setText(shown + QLatin1Char('\n') + townLine(entry));
        // Qt can take a tooltip for rich text, so the name is escaped to keep its characters from
        // being read as tags.
        button->setToolTip(name.toHtmlEscaped());
    }
    showSelected();
}

// Redraws what depends on the selection. It must not move the focus: eventFilter calls it on a
// focus change, and stepTowns moves the focus itself afterwards.
void CampaignWindow::showSelected()
{
    const std::optional<int> selected = model_.selected();
    for (std::size_t i = 0; i < townButtons.size(); ++i) {
        QToolButton *button = townButtons[i];
        const bool front = selected && std::size_t(*selected) == i;
        // The style sheet picks the frame by this property, but Qt does not restyle a widget when
        // a dynamic property changes, so the style is taken off and put on again. Buttons whose
        // mark stays the same are skipped. An unset property reads as false, which suits a button
        // never yet in front.
        if (button->property("front").toBool() != front) {
            button->setProperty("front", front);
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
    }
    playButton->setEnabled(selected && model_.playable(*selected));
    // Depends on the town's identity, not on its state, so the records of a locked town can be
    // opened while Play is disabled.
    tableButton->setEnabled(selected && model_.entries()[std::size_t(*selected)].level.has_value());
    if (!selected) {
        townName->setText(tr("В кампании нет городов."));
        briefing->clear();
        figures->clear();
        return;
    }
    const CampaignEntry &entry = model_.entries()[std::size_t(*selected)];
    const CampaignLanguage language = english_ ? CampaignLanguage::English : CampaignLanguage::Russian;
    townName->setText(fromUtf8(campaignName(model_.town(entry), language)));
    briefing->setText(fromUtf8(campaignBriefing(model_.town(entry), language)));
    // Scrolls to the town, which the arrows may have brought in front from outside the visible
    // part.
    towns->ensureWidgetVisible(townButtons[std::size_t(*selected)]);
    // An unavailable town shows its problem in place of the figures, and any earlier text is
    // overwritten.
    if (entry.state == CampaignTownState::Unavailable) {
        figures->setText(tr("Город недоступен: %1").arg(fromUtf8(entry.problem)));
        return;
    }
    QString mine = entry.mine.won
                       ? tr("Ваш лучший: очки %1, время %2")
                             .arg(entry.mine.bestScore)
                             .arg(fromUtf8(campaignTimeText(entry.mine.shortestWinTicks.value_or(0))))
                       : tr("Вы его ещё не прошли");
    // Tries are added with or without a win, so a player who has not yet won still sees how often
    // he has played.
    mine += QStringLiteral(" · ") + tr("попыток: %n", nullptr, entry.mine.tries);
    const QString best =
        entry.best
            ? tr("Лучший из всех: %1, очки %2, время %3")
                  .arg(fromUtf8(entry.best->login))
                  .arg(entry.best->figures.bestScore)
                  .arg(fromUtf8(campaignTimeText(entry.best->figures.shortestWinTicks.value_or(0))))
            : tr("Его ещё никто не прошёл");
    QString text = mine + QLatin1Char('\n') + best;
    // The reason goes above the figures, which a locked town keeps: the best of all may be known
    // before this player can enter.
    if (entry.state == CampaignTownState::Locked)
        text = tr("Откроется, когда будет пройден город перед ним.") + QLatin1Char('\n') + text;
    figures->setText(text);
}

// Runs towns in a loop until the player leaves, picks the menu or has no next town. The town being
// played is kept in playing, apart from the model's selection, because focus changes during a run
// can move the selection. Another try thus repeats the same town. The loop condition is checked
// before each run, so a town that is no longer playable, or an unset playTown, ends it.
void CampaignWindow::playSelected()
{
    std::optional<int> playing = model_.selected();
    while (playing && model_.playable(*playing) && playTown) {
        const std::optional<FinishedMatch> match = playTown(model_.entries()[std::size_t(*playing)]);
        // Must come before campaignEndOffer: a win may have just opened the next town, and the
        // offer is made from the model's states.
        showProgress();
        focusSelectedTown();
        if (!match || match->result == MatchResult::None)
            return; // left early, or not played: back to the towns
        const CampaignEndOffer offer = campaignEndOffer(model_, *playing, *match);
        switch (askAfterRun(model_.entries()[std::size_t(*playing)], *match, offer)) {
        case AfterRun::NextTown:
            // Covers an askAfterRun that answers NextTown when none was offered; without the
            // check, the line below would read an empty optional.
            if (!offer.nextTown)
                return;
            playing = offer.nextTown;
            model_.select(*playing);
            showSelected();
            // The next town takes the focus before its run: the focus the
            // game window gives back on closing brings that town in front.
            focusSelectedTown();
            break;
        // This break leaves the switch, not the loop, so playing is unchanged and the same town
        // starts again.
        case AfterRun::Again: break;
        // Closes the whole window, as Back does.
        case AfterRun::Menu: reject(); return;
        }
    }
}

// Checks the selection and the identity itself, since it is public and the dialog cannot be built
// without a level.
void CampaignWindow::showTable()
{
    const std::optional<int> selected = model_.selected();
    if (!selected || !model_.entries()[std::size_t(*selected)].level)
        return;
    const CampaignEntry &entry = model_.entries()[std::size_t(*selected)];
    const CampaignLanguage language = english_ ? CampaignLanguage::English : CampaignLanguage::Russian;
    CampaignTableDialog table(players_, toolkit_, *entry.level,
                              fromUtf8(campaignName(model_.town(entry), language)), this);
    // Set before exec, because the dialog's selection handler reads it while the first row is
    // being selected on show.
    table.watch = watch;
    table.exec();
    focusSelectedTown(); // the arrows go on moving from town to town
}

// Watches the town buttons. A focus change is noted and passed on, so the button still handles it,
// while an arrow press is consumed here; otherwise the button would also act on it and could move
// the focus a second time.
bool CampaignWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (std::size_t i = 0; i < townButtons.size(); ++i) {
        if (watched != townButtons[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // The keys, the pad and the pointer bring a town in front by its focus.
            model_.select(int(i));
            showSelected();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            int step = 0;
            // Up and Down step along the campaign's order just as Left and Right do, not by grid
            // rows. From the seventh town of a district, Up goes to the sixth, at the end of the
            // row above.
            if (key == Qt::Key_Left || key == Qt::Key_Up)
                step = -1;
            else if (key == Qt::Key_Right || key == Qt::Key_Down)
                step = 1;
            if (step != 0) {
                stepTowns(step);
                return true;
            }
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// showSelected is called directly, not left to the focus event: at either end of the campaign the
// focus is already on the right button, and setting it again sends no event. When the focus does
// move, eventFilter selects the same town once more.
void CampaignWindow::stepTowns(int step)
{
    model_.moveSelection(step);
    showSelected();
    focusSelectedTown();
}

// Does nothing in an empty campaign, where there is no selection and no button.
void CampaignWindow::focusSelectedTown()
{
    if (const std::optional<int> now = model_.selected())
        townButtons[std::size_t(*now)]->setFocus(Qt::OtherFocusReason);
}

void CampaignWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    focusSelectedTown(); // the arrows move from the town in front at once
}

// Gets the keys the focused widget has not taken. Arrows on a town button are consumed in
// eventFilter and do not come here. Arrows and Enter count only without modifiers; other keys,
// Escape among them, go on to QDialog.
void CampaignWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left) {
            stepTowns(-1);
            return;
        }
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right) {
            stepTowns(1);
            return;
        }
    }
    // Enter plays the town in front, from a town's button too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Goes through the button so that its enabled state decides. For a locked or unavailable
        // town, Enter is swallowed without effect and does not reach QDialog.
        if (playButton->isEnabled())
            playButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace equilo
