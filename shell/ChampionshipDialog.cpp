// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ChampionshipDialog.h"

#include "championship/ChampionshipTable.h"
#include "championship/PlayerStore.h"
#include "platform/FollowLanguage.h"
#include "shell/FormStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace equilo {

namespace {

// Fills a grid from the page the player store in players_ hands over each time the dialog is
// shown, and turns the selected row into a login for watchRecord. The constructor builds the
// widgets and the connections but no rows. showEvent then calls fillTable, which calls fillRow
// once for each entry. The login travels inside the grid, as hidden data on column 0, and
// selectedLogin reads it back both for the button's state and for the click. Column widths, titles
// and row texts are matched by index alone, so they have to stay in the same order and number.
constexpr std::array kColumnWidths{120, 82, 76, 67, 69, 69};
const QColor kCellColour = colourOf(rgb(128, 0, 128));
const QColor kFixedColour = colourOf(rgb(128, 128, 255));
const QColor kTextColour = colourOf(rgb(221, 228, 255));
// The mark after the score of a record waiting for its check.
const QString kWaitingMark = QStringLiteral(" *");

} // namespace

ChampionshipDialog::ChampionshipDialog(PlayerStoreSlot &players, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      players_(players)
{
    setObjectName(QStringLiteral("ChampionshipDialog"));
    setSizeGripEnabled(true);
    // The grid keeps its margins (1 left and right, 4 above) as the window
    // is resized; the row of "Смотреть" stands below it.
    resize(505, 295);

    // The widths decide the number of columns, six here; rows come only with fillTable.
    championshipTable = new QTableWidget(0, int(kColumnWidths.size()), this);
    championshipTable->setObjectName(QStringLiteral("championshipTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 4, 1, 2);
    layout->addWidget(championshipTable);
    auto *below = new QHBoxLayout;
    below->setContentsMargins(4, 0, 4, 0);
    waitingLegend = new QLabel(this);
    waitingLegend->setObjectName(QStringLiteral("waitingLegend"));
    waitingLegend->setVisible(false);
    ownPlace = new QLabel(this);
    ownPlace->setObjectName(QStringLiteral("ownPlace"));
    ownPlace->setVisible(false);
    watchButton = new QPushButton(this);
    watchButton->setObjectName(QStringLiteral("watchButton"));
    // A push button in a QDialog is auto-default unless told otherwise, so Enter in the grid would
    // start a replay without this.
    watchButton->setAutoDefault(false);
    below->addWidget(waitingLegend);
    below->addWidget(ownPlace);
    below->addStretch(1);
    below->addWidget(watchButton);
    layout->addLayout(below);
    // Both conditions are tested again at the click itself, since calling an unset std::function
    // would throw.
    connect(watchButton, &QPushButton::clicked, this, [this] {
        const std::string login = selectedLogin();
        if (!login.empty() && watchRecord)
            watchRecord(login);
    });

    const QFont gridFont = formFont("MS Sans Serif", 11);
    championshipTable->setFont(gridFont);
    championshipTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A row is chosen for "Смотреть".
    championshipTable->setSelectionMode(QAbstractItemView::SingleSelection);
    championshipTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(championshipTable, &QTableWidget::itemSelectionChanged, this, [this] { showWatchState(); });
    // A double click goes through the button: click() does nothing while the button is disabled,
    // so both ways obey showWatchState.
    connect(championshipTable, &QTableWidget::cellDoubleClicked, this, [this] { watchButton->click(); });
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
    // Indexes kColumnWidths by title, so there may not be more titles than widths.
    for (std::size_t column = 0; column < championshipTitles.size(); ++column)
        championshipTable->setColumnWidth(int(column), kColumnWidths[column]);
    // Holds each text that depends on the language, so that a change of language can set them
    // again. The title falls back to the local one while the slot holds no store. Setting a header
    // item deletes the one it replaces, so repeated runs do not pile up items.
    followLanguage(this, [this] {
        setWindowTitle(players_.current ? QString::fromStdString(players_->tableTitle())
                                        : tr("ЛОКАЛЬНЫЙ ЧЕМПИОНАТ"));
        watchButton->setText(tr("Смотреть"));
        watchButton->setToolTip(tr("Повтор рекордного матча выбранного игрока"));
        waitingLegend->setText(tr("* рекорд ждёт проверки повтора"));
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
    // darker(150) divides the brightness by 1.5: (128, 128, 255) becomes about (85, 85, 170),
    // which keeps a selected row apart from the login column.
    palette.setColor(QPalette::Highlight, kFixedColour.darker(150));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    championshipTable->setPalette(palette);
    championshipTable->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: black; }"));
}

void ChampionshipDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Refilling then would ask the store again and drop the player's selection.
    if (!event->spontaneous())
        fillTable();
}

void ChampionshipDialog::fillTable()
{
    // Asked before anything in the grid changes, so a failure leaves the earlier contents as they
    // were. The dialog is still being shown at this point, hence the queued reject: it runs once
    // control is back in the event loop.
    const auto page = players_->tablePage();
    if (!page) {
        // The store has said why in a box; there is nothing to show.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    setWindowTitle(QString::fromStdString(players_->tableTitle()));
    championshipTable->clearContents();
    championshipTable->setRowCount(0);
    // The rows have to exist before fillRow, because setItem needs a cell within the row count.
    // With 20 rows on the page and the player's own entry beyond them, the count is 21 and his row
    // has index 20.
    championshipTable->setRowCount(int(page->rows.size() + (page->own ? 1 : 0)));
    bool anyWaiting = false;
    for (std::size_t row = 0; row < page->rows.size(); ++row) {
        // Places count from 1 and rows from 0: place 3 is row 2. A place of 0 matches no row, as
        // row + 1 is at least 1.
        fillRow(int(row), page->rows[row], page->ownPlace == std::int64_t(row) + 1);
        anyWaiting = anyWaiting || page->rows[row].recordWaitingCheck;
    }
    if (page->own) {
        // This row stands directly under the last one sent, whatever its real place; the ownPlace
        // label gives the number.
        fillRow(int(page->rows.size()), *page->own, true);
        anyWaiting = anyWaiting || page->own->recordWaitingCheck;
    }
    waitingLegend->setVisible(anyWaiting);
    ownPlace->setText(tr("Ваше место: %1").arg(page->ownPlace));
    // A place of 0 or less counts as unknown and hides the label.
    ownPlace->setVisible(page->ownPlace > 0);
    championshipTable->clearSelection();
    // Called directly because clearing an already empty selection need not emit
    // itemSelectionChanged. It also takes account of a watchRecord assigned after construction.
    showWatchState();
}

void ChampionshipDialog::fillRow(int row, const ChampionshipEntry &entry, bool own)
{
    const std::array<std::string, 6> texts = championshipRowTexts(entry);
    for (int column = 0; column < int(texts.size()); ++column) {
        QString text = QString::fromStdString(texts[std::size_t(column)]);
        auto *cell = new QTableWidgetItem;
        if (entry.recordWaitingCheck) {
            // Column 1 holds the score, so a text of "1500" is shown as "1500 *". The tooltip goes
            // on every cell of the row.
            if (column == 1)
                text += kWaitingMark;
            cell->setToolTip(waitingLegend->text());
        }
        cell->setText(text);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setForeground(kTextColour);
        // The logins form the fixed column.
        cell->setBackground(column == 0 ? kFixedColour : kCellColour);
        if (own) {
            // Starts from the table's font so that only the weight differs.
            QFont bold = championshipTable->font();
            bold.setBold(true);
            cell->setFont(bold);
        }
        // The login as the store gave it, whatever the cell shows.
        if (column == 0)
            cell->setData(Qt::UserRole, QString::fromStdString(entry.login));
        // The table takes ownership of the cell.
        championshipTable->setItem(row, column, cell);
    }
}

std::string ChampionshipDialog::selectedLogin() const
{
    // Selection is by single whole rows, so any selected item gives the right row.
    const QList<QTableWidgetItem *> selected = championshipTable->selectedItems();
    if (selected.isEmpty())
        return {};
    // The login is read from the data fillRow stored, not from the cell's text; a row without a
    // cell in column 0 counts as no selection.
    const QTableWidgetItem *login = championshipTable->item(selected.front()->row(), 0);
    return login ? login->data(Qt::UserRole).toString().toStdString() : std::string();
}

void ChampionshipDialog::showWatchState()
{
    // Runs at each change of selection and at the end of fillTable. A login that is empty in the
    // store also leaves the button disabled.
    watchButton->setEnabled(watchRecord && !selectedLogin().empty());
}

} // namespace equilo
