// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MyMatchesDialog.h"

#include "platform/FollowLanguage.h"
#include "shell/FormStyle.h"
#include "shell/ReplayTexts.h"

#include <QDateTime>
#include <QDir>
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

// Lists the logged-in player's recorded matches and lets the selected one be played back or saved.
// Each fresh opening reads the summaries from the store into matches_, and fillTable turns them
// into rows of the same index, so a row number doubles as an index into matches_. The selection
// decides which buttons are enabled. Watching and saving both start from selectedRow and load the
// whole replay by the summary's id only when it is needed. A language change sets the texts again
// and refills the rows from matches_ without asking the store.
constexpr std::array kColumnWidths{120, 100, 70, 70, 70, 170};

// The record mark and the check's mark are independent: a record whose replay still waits gives
// "рекорд, ждёт проверки". A match with neither gives an empty cell.
QString marksOf(const ReplaySummary &match)
{
    QStringList marks;
    if (match.setRecord)
        marks << MyMatchesDialog::tr("рекорд");
    if (match.check == ReplayCheckState::Refused)
        marks << MyMatchesDialog::tr("не засчитан");
    else if (match.check == ReplayCheckState::Waiting)
        marks << MyMatchesDialog::tr("ждёт проверки");
    return marks.join(QStringLiteral(", "));
}

} // namespace

MyMatchesDialog::MyMatchesDialog(PlayerStoreSlot &players, Toolkit &toolkit, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      players_(players), toolkit_(toolkit)
{
    setObjectName(QStringLiteral("MyMatchesDialog"));
    setSizeGripEnabled(true);
    resize(640, 360);
    setFont(formFont("MS Sans Serif", 12));

    matchTable = new QTableWidget(0, int(kColumnWidths.size()), this);
    matchTable->setObjectName(QStringLiteral("matchTable"));
    matchTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    matchTable->setSelectionMode(QAbstractItemView::SingleSelection);
    matchTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    matchTable->setWordWrap(false);
    matchTable->verticalHeader()->setVisible(false);
    matchTable->verticalHeader()->setDefaultSectionSize(20);
    matchTable->horizontalHeader()->setSectionsClickable(false);
    matchTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    matchTable->horizontalHeader()->setStretchLastSection(true);
    // The widths add up to 600 of the window's initial 640. The last column is stretched, so its
    // 170 gives way to whatever space is left.
    for (std::size_t column = 0; column < kColumnWidths.size(); ++column)
        matchTable->setColumnWidth(int(column), kColumnWidths[column]);
    emptyLabel = new QLabel(this);
    emptyLabel->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel->setVisible(false);

    watchButton = new QPushButton(this);
    watchButton->setObjectName(QStringLiteral("watchButton"));
    // Enter stands for watching. The other two buttons give up autoDefault, or they would take
    // over the default role when focused.
    watchButton->setDefault(true);
    saveButton = new QPushButton(this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setAutoDefault(false);
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(matchTable);
    layout->addWidget(emptyLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(watchButton);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // A double click reaches watchSelected without passing through watchButton, so that method
    // cannot rely on the button being disabled.
    connect(matchTable, &QTableWidget::itemSelectionChanged, this, [this] { showButtons(); });
    connect(matchTable, &QTableWidget::cellDoubleClicked, this, [this] { watchSelected(); });
    connect(watchButton, &QPushButton::clicked, this, [this] { watchSelected(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveSelected(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    followLanguage(this, [this] { showTexts(); });
}

void MyMatchesDialog::showTexts()
{
    setWindowTitle(tr("Мои игры"));
    const QStringList titles = {tr("Дата"),  tr("Исход"), tr("Поймано"),
                                tr("Время"), tr("Очки"),  tr("Отметки")};
    matchTable->setHorizontalHeaderLabels(titles);
    emptyLabel->setText(tr("Записанных игр пока нет."));
    watchButton->setText(tr("Смотреть"));
    watchButton->setToolTip(tr("Повтор выбранной игры"));
    saveButton->setText(tr("Сохранить повтор..."));
    saveButton->setToolTip(tr("Записать повтор в файл .eqr, чтобы показать его другим"));
    closeButton->setText(tr("Закрыть"));
    // The outcomes and marks are words too.
    if (!matches_.empty())
        fillTable();
}

void MyMatchesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. The list and the selection then stay as they are.
    if (event->spontaneous())
        return;
    // Without a current store, or with nobody logged in, the login is empty and the list is too;
    // the store is not asked for matches.
    const std::string login = players_.current ? players_->currentLogin() : std::string();
    matches_ = login.empty() ? std::vector<ReplaySummary>{} : players_->recentMatches(login);
    fillTable();
    if (!matches_.empty())
        matchTable->selectRow(0);
    // Called outright, since an empty list selects nothing and may send no selection signal to
    // update the buttons.
    showButtons();
}

// Rebuilds every row from matches_. clearContents drops the old items and the selection with them,
// which is why showEvent selects a row only after this call.
void MyMatchesDialog::fillTable()
{
    matchTable->clearContents();
    matchTable->setRowCount(int(matches_.size()));
    for (int row = 0; row < int(matches_.size()); ++row) {
        const ReplaySummary &match = matches_[std::size_t(row)];
        // The order must match the titles in showTexts and the widths in kColumnWidths. The column
        // numbers tested below depend on it too: 2 to 4 are the catches, time and score, 5 the
        // marks.
        const QString cells[] = {
            QString::fromStdString(replayDateShown(match.date)),
            QString::fromStdString(replayOutcomeText(match.match.result, match.match.leftEarly)),
            QString::number(match.match.caught),
            QString::fromStdString(playTimeText(match.match.ticks)),
            QString::number(match.match.score),
            marksOf(match)};
        for (int column = 0; column < int(std::size(cells)); ++column) {
            auto *cell = new QTableWidgetItem(cells[column]);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column >= 2 && column <= 4)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == 5 && match.check == ReplayCheckState::Refused)
                cell->setToolTip(tr("Повтор не прошёл проверку: результат не засчитан"));
            // The table takes ownership of the item and deletes it when the contents are cleared.
            matchTable->setItem(row, column, cell);
        }
    }
    // Either the table or the label is visible, never both.
    matchTable->setVisible(!matches_.empty());
    emptyLabel->setVisible(matches_.empty());
}

std::optional<int> MyMatchesDialog::selectedRow() const
{
    // Whole rows are selected one at a time, so all selected items share a row and the first one
    // tells it. A row beyond matches_ counts as none, which keeps the callers' indexing in range:
    // with 2 matches, row 2 gives nothing.
    const QList<QTableWidgetItem *> selected = matchTable->selectedItems();
    if (selected.isEmpty() || selected.front()->row() >= int(matches_.size()))
        return std::nullopt;
    return selected.front()->row();
}

void MyMatchesDialog::showButtons()
{
    const bool chosen = selectedRow().has_value();
    // watch is looked at only when this runs, on a selection change or a fresh show, so it has to
    // be set before the dialog opens. Saving does not need it.
    watchButton->setEnabled(chosen && watch);
    saveButton->setEnabled(chosen);
}

std::optional<Replay> MyMatchesDialog::selectedReplay()
{
    const std::optional<int> row = selectedRow();
    if (!row)
        return std::nullopt;
    return players_->loadReplay(matches_[std::size_t(*row)].id);
}

void MyMatchesDialog::watchSelected()
{
    if (!watch)
        return;
    if (const std::optional<Replay> replay = selectedReplay())
        watch(*replay);
    // Without a window manager nobody hands the keyboard back.
    activateWindow();
}

// Each QChar that is no letter or digit becomes an underscore: player "Ann/B 1" with date
// "2024-05-01T10:05:00" gives "Ann_B_1-2024-05-01-1005.eqr". A date with a UTC offset is shown in
// local time.
FileDialogRequest MyMatchesDialog::saveRequest(const std::string &player, const std::string &date,
                                               const std::string &folder)
{
    QString name;
    for (const QChar c : QString::fromStdString(player))
        name += c.isLetterOrNumber() ? c : QLatin1Char('_');
    const QDateTime when = QDateTime::fromString(QString::fromStdString(date), Qt::ISODate);
    // An unreadable date is left out, and without a player the dash goes too. If both are missing,
    // the name falls back to "equilo" below.
    if (when.isValid())
        name += (name.isEmpty() ? QString() : QStringLiteral("-")) +
                when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    if (name.isEmpty())
        name = QStringLiteral("equilo");
    // The cut to 100 comes before the extension is added, so ".eqr" survives. The dash and date
    // take 16 characters: a login of 84 keeps them whole, a longer one loses the end of the date.
    FileDialogRequest request;
    request.title = tr("Сохранить повтор").toStdString();
    request.filters = {{tr("Повтор Эквило (eqr)").toStdString(), "*.eqr"},
                       {tr("Всё подряд").toStdString(), "*"}};
    request.defaultExtension = "eqr";
    request.initialFolder = folder;
    // A name of at most 100 characters, whatever the login.
    request.initialName = (name.left(100) + QStringLiteral(".eqr")).toStdString();
    request.overwritePrompt = true;
    return request;
}

QString MyMatchesDialog::saveTargetName(SaveTarget target)
{
    switch (target) {
    case SaveTarget::Folder: return tr("на этом месте папка, а не файл");
    case SaveTarget::Device: return tr("на этом месте устройство, а не файл");
    case SaveTarget::NamedPipe: return tr("на этом месте именованный канал, а не файл");
    case SaveTarget::Socket: return tr("на этом месте сокет, а не файл");
    case SaveTarget::DanglingLink: return tr("на этом месте ссылка в никуда, а не файл");
    // These have no wording of their own and share the general text. Listing them instead of using
    // a default lets the compiler point out an enumerator added later.
    case SaveTarget::New:
    case SaveTarget::RegularFile:
    case SaveTarget::Unknown: break;
    }
    return tr("это место недоступно");
}

void MyMatchesDialog::saveSelected()
{
    const std::optional<int> row = selectedRow();
    if (!row)
        return;
    // This refers into matches_, which must not be refilled while the file dialog is open; only
    // showEvent replaces it.
    const ReplaySummary &match = matches_[std::size_t(*row)];
    const std::optional<std::string> path = toolkit_.saveFileDialog(
        saveRequest(match.player, match.date, QDir::homePath().toStdString()));
    if (!path)
        return;
    // The replay is loaded only after a path is chosen, so cancelling costs no read from the
    // store.
    const std::optional<Replay> replay = players_->loadReplay(match.id);
    if (!replay)
        return;
    // Only a regular file is replaced: what else stands there is named.
    const SaveTarget target = saveTargetOf(*path);
    // The target is checked before anything is written, so a refused path is left as it was.
    if (!saveTargetAccepted(target)) {
        toolkit_.message(tr("Повтор не сохранён: %1\n%2")
                             .arg(saveTargetName(target), QString::fromStdString(*path))
                             .toStdString(),
                         tr("Сохранить повтор").toStdString(), BoxIcon::Error);
        return;
    }
    // An empty text means success; otherwise it is the reason shown to the player.
    const std::string problem = saveReplayFile(*replay, *path);
    if (!problem.empty())
        toolkit_.message(tr("Не удалось записать повтор в файл\n%1\n\nПричина: %2")
                             .arg(QString::fromStdString(*path), QString::fromStdString(problem))
                             .toStdString(),
                         tr("Сохранить повтор").toStdString(), BoxIcon::Error);
}

} // namespace equilo
