// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CampaignTableDialog.h"

#include "shell/CampaignModel.h"
#include "shell/FormStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace equilo {

namespace {

// Shows one level's record table and plays back a chosen player's best run. The constructor builds
// the widgets once; showEvent then fetches the rows from the store, so a caller has until the
// dialog is shown to set watch. Table row n stands for rows_.rows[n]: the selection handler and
// watchSelected both index rows_ by the table's current row, so the table must stay unsorted. The
// replay itself is looked up in watchSelected, when it is asked for.
constexpr std::array kColumnWidths{50, 170, 80, 80, 70};

} // namespace

CampaignTableDialog::CampaignTableDialog(PlayerStoreSlot &players, Toolkit &toolkit, LevelIdentity level,
                                         const QString &townName, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      players_(players), toolkit_(toolkit), level_(std::move(level))
{
    setObjectName(QStringLiteral("CampaignTableDialog"));
    setWindowTitle(tr("Рекорды уровня: %1").arg(townName));
    setFont(formFont("MS Sans Serif", 12));
    resize(500, 340);

    table = new QTableWidget(0, int(kColumnWidths.size()), this);
    table->setObjectName(QStringLiteral("levelTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setStretchLastSection(true);
    // One heading for each width in kColumnWidths, in the order showEvent fills its cells; a new
    // column has to be added in all three places. The widths add up to 450 in a window 500 wide,
    // and the stretched last column takes up what is left.
    table->setHorizontalHeaderLabels({tr("Место"), tr("Игрок"), tr("Очки"), tr("Время"), tr("Попыток")});
    for (std::size_t column = 0; column < kColumnWidths.size(); ++column)
        table->setColumnWidth(int(column), kColumnWidths[column]);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summary"));

    watchButton = new QPushButton(tr("Смотреть"), this);
    watchButton->setObjectName(QStringLiteral("watchButton"));
    watchButton->setDefault(true);
    closeButton = new QPushButton(tr("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Without this, Close would become the default button on taking the focus, and Enter would no
    // longer mean Watch.
    closeButton->setAutoDefault(false);
    connect(watchButton, &QPushButton::clicked, this, &CampaignTableDialog::watchSelected);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Reads watch when the selection changes, not when connected, so it may be set after
    // construction. A player who has tried the town without winning keeps his row, but the button
    // stays disabled on it.
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = table->currentRow();
        watchButton->setEnabled(watch && row >= 0 && std::size_t(row) < rows_.rows.size() &&
                                rows_.rows[std::size_t(row)].figures.won);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(summary);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(watchButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
}

void CampaignTableDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // When the store gives no table, an empty one with zero players stands in, so the code below
    // needs no separate case for it.
    rows_ = players_->levelTable(level_, kRowsShown).value_or(LevelTable{level_, {}, 0});
    table->setRowCount(int(rows_.rows.size()));
    int place = 0;
    for (const LevelTableRow &row : rows_.rows) {
        const LevelFigures &f = row.figures;
        // Score and time show a dash until there is a win to take them from; the tries are shown
        // either way. The place counts from 1, so row 0 reads as 1.
        const QString cells[] = {
            QString::number(place + 1),
            QString::fromStdString(row.login),
            f.won ? QString::number(f.bestScore) : QStringLiteral("—"),
            f.shortestWinTicks ? QString::fromStdString(campaignTimeText(*f.shortestWinTicks))
                               : QStringLiteral("—"),
            QString::number(f.tries),
        };
        for (int column = 0; column < int(std::size(cells)); ++column)
            table->setItem(place, column, new QTableWidgetItem(cells[column]));
        ++place;
    }
    summary->setText(rows_.players == 0 ? tr("Этот город ещё никто не играл.")
                                        : tr("Играли: %n", nullptr, int(rows_.players)));
    // Disabled first, because with no winner in the first row nothing is selected below. Otherwise
    // selecting row 0 runs the selection handler, which enables the button if watch is set.
    watchButton->setEnabled(false);
    if (!rows_.rows.empty() && rows_.rows.front().figures.won) {
        table->selectRow(0);
        table->setFocus(Qt::OtherFocusReason);
    }
}

// Checks watch and the row again, since it is public and can be called without the button. A
// player may be in the table with no replay kept, which ends in a message and leaves the dialog
// open.
void CampaignTableDialog::watchSelected()
{
    const int row = table->currentRow();
    if (!watch || row < 0 || std::size_t(row) >= rows_.rows.size())
        return;
    const std::string &login = rows_.rows[std::size_t(row)].login;
    const std::optional<Replay> replay = players_->levelRecordReplay(login, level_);
    if (!replay) {
        toolkit_.message(tr("Повтор лучшей игры игрока %1 на этом уровне не сохранён.")
                             .arg(QString::fromStdString(login))
                             .toStdString(),
                         tr("Смотреть").toStdString(), BoxIcon::Information);
        return;
    }
    watch(*replay);
}

} // namespace equilo
