// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ChampionshipDialog.h"

#include "championship/ChampionshipTable.h"
#include "championship/PlayerStore.h"
#include "platform/FollowLanguage.h"
#include "shell/FormStyle.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace equilo {

namespace {

constexpr std::array kColumnWidths{120, 82, 76, 67, 69, 69};
const QColor kCellColour = colourOf(rgb(128, 0, 128));
const QColor kFixedColour = colourOf(rgb(128, 128, 255));
const QColor kTextColour = colourOf(rgb(221, 228, 255));

} // namespace

ChampionshipDialog::ChampionshipDialog(PlayerStoreSlot &players, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      players_(players)
{
    setObjectName(QStringLiteral("ChampionshipDialog"));
    setSizeGripEnabled(true);
    // The window is 513 x 290 with its frame; the grid keeps its margins
    // (1 left and right, 4 above, 2 below) as the window is resized.
    resize(505, 263);

    championshipTable = new QTableWidget(0, int(kColumnWidths.size()), this);
    championshipTable->setObjectName(QStringLiteral("championshipTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 4, 1, 2);
    layout->addWidget(championshipTable);

    const QFont gridFont = formFont("MS Sans Serif", 11);
    championshipTable->setFont(gridFont);
    championshipTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    championshipTable->setSelectionMode(QAbstractItemView::NoSelection);
    championshipTable->setFocusPolicy(Qt::NoFocus);
    championshipTable->setShowGrid(true);
    championshipTable->setWordWrap(false);
    championshipTable->verticalHeader()->setVisible(false);
    championshipTable->verticalHeader()->setDefaultSectionSize(20);

    // The title row is the header, so the user can drag the column widths.
    QHeaderView *header = championshipTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    header->setFont(gridFont);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(20);
    for (std::size_t column = 0; column < championshipTitles.size(); ++column)
        championshipTable->setColumnWidth(int(column), kColumnWidths[column]);
    followLanguage(this, [this] {
        setWindowTitle(players_.current ? QString::fromStdString(players_->tableTitle())
                                        : tr("ЛОКАЛЬНЫЙ ЧЕМПИОНАТ"));
        for (std::size_t column = 0; column < championshipTitles.size(); ++column)
            championshipTable->setHorizontalHeaderItem(
                int(column), new QTableWidgetItem(QCoreApplication::translate(
                                 "ChampionshipTable", std::string(championshipTitles[column]).c_str())));
    });
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; "
                                         "border: 0px; border-right: 1px solid black; "
                                         "border-bottom: 1px solid black; padding: 1px 2px; }")
                              .arg(kFixedColour.name(), kTextColour.name()));

    QPalette palette = championshipTable->palette();
    palette.setColor(QPalette::Base, kCellColour);
    palette.setColor(QPalette::Window, kCellColour);
    palette.setColor(QPalette::Text, kTextColour);
    championshipTable->setPalette(palette);
    championshipTable->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: black; }"));
}

void ChampionshipDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        fillTable();
}

void ChampionshipDialog::fillTable()
{
    const auto entries = players_->table();
    if (!entries) {
        // The store has said why in a box; there is nothing to show.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    setWindowTitle(QString::fromStdString(players_->tableTitle()));
    std::vector<std::array<std::string, 6>> rows;
    for (const ChampionshipEntry &entry : *entries)
        rows.push_back(championshipRowTexts(entry));
    championshipTable->clearContents();
    championshipTable->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; column < int(rows[std::size_t(row)].size()); ++column) {
            auto *cell = new QTableWidgetItem(
                QString::fromStdString(rows[std::size_t(row)][std::size_t(column)]));
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setForeground(kTextColour);
            // The logins form the fixed column.
            cell->setBackground(column == 0 ? kFixedColour : kCellColour);
            championshipTable->setItem(row, column, cell);
        }
    }
}

} // namespace equilo
