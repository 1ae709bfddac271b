// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ClubDialog.h"

#include "championship/ClubWorker.h"
#include "platform/FollowLanguage.h"
#include "shell/FormStyle.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace equilo {

// Lets the player type a connection string, tries it on a separate thread and leaves the accepted
// answer in chosen. The caller is expected to run showChoice, then exec(), then read chosen.
// join() hands the string to tryClub_ and waits through toolkit_, while leave() accepts at once
// with an empty text. Threads stay in trials_ until the destructor joins them, whether or not
// their answer was waited for.
ClubDialog::ClubDialog(Toolkit &toolkit, ClubTrial tryClub, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      toolkit_(toolkit), tryClub_(std::move(tryClub))
{
    setObjectName(QStringLiteral("ClubDialog"));
    // The size is fixed because the children are placed by hand: 12 + 496 + 12 makes the width of
    // 520, and the cancel button ends at 433 + 75 = 508, level with the field.
    setFixedSize(520, 150);
    setFont(formFont("MS Sans Serif", 11));

    auto *prompt = new QLabel(this);
    prompt->setGeometry(12, 10, 496, 18);
    clubField = new QLineEdit(this);
    clubField->setObjectName(QStringLiteral("clubField"));
    clubField->setGeometry(12, 32, 496, 24);
    clubField->setPlaceholderText(
        QStringLiteral("host=club.example.org dbname=equilo user=pc01 sslmode=verify-full"));
    auto *hint = new QLabel(this);
    hint->setGeometry(12, 60, 496, 18);
    currentLabel = new QLabel(this);
    currentLabel->setObjectName(QStringLiteral("currentLabel"));
    currentLabel->setGeometry(12, 82, 496, 18);

    joinButton = new QPushButton(this);
    joinButton->setObjectName(QStringLiteral("joinButton"));
    joinButton->setGeometry(12, 114, 150, 25);
    // Enter in the field starts the trial.
    joinButton->setDefault(true);
    leaveButton = new QPushButton(this);
    leaveButton->setObjectName(QStringLiteral("leaveButton"));
    leaveButton->setGeometry(174, 114, 150, 25);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(433, 114, 75, 25);

    followLanguage(this, [this, prompt, hint] {
        setWindowTitle(tr("Клуб"));
        prompt->setText(tr("Строка подключения к базе данных клуба (PostgreSQL):"));
        hint->setText(tr("user= — роль этой машины; её пароль — в ~/.pgpass, не в строке."));
        joinButton->setText(tr("Подключиться"));
        leaveButton->setText(tr("Без клуба"));
        cancelButton->setText(tr("Отмена"));
    });

    connect(joinButton, &QPushButton::clicked, this, [this] { join(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ClubDialog::showChoice(const std::string &conninfo, const std::string &clubName)
{
    // Clears the answer of an earlier run, so that cancelling now is not read as the old choice.
    chosen.reset();
    clubField->setText(QString::fromStdString(conninfo));
    if (conninfo.empty())
        currentLabel->setText(tr("Сейчас: без клуба, игроки этой машины."));
    else if (clubName.empty())
        currentLabel->setText(tr("Сейчас: клуб (сервер пока не отвечал)."));
    else
        currentLabel->setText(tr("Сейчас: клуб «%1».").arg(QString::fromStdString(clubName)));
    leaveButton->setEnabled(!conninfo.empty());
    clubField->setFocus();
}

ClubDialog::~ClubDialog()
{
    // Destroying a std::thread that is still joinable ends the program, so each is joined before
    // trials_ goes. This can block until an abandoned trial ends.
    for (std::thread &trial : trials_)
        trial.join();
}

void ClubDialog::join()
{
    const std::string conninfo = clubField->text().trimmed().toStdString();
    // This value stands when the trimmed field is empty: a text of blanks alone gets the error box
    // without a thread being started.
    ClubProblem problem = ClubProblem::BadConnectionString;
    if (!conninfo.empty()) {
        // Shared between this method and the thread, because the thread may finish after the
        // player has stopped waiting and this method has returned.
        auto call = std::make_shared<ClubCall<ClubProblem>>();
        // Captures copies and not this, so the trial does not touch the dialog's members from
        // another thread.
        trials_.emplace_back([call, tryClub = tryClub_, conninfo] {
            try {
                call->finish(tryClub(conninfo), nullptr);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is handed
                // over through the call instead.
                call->finish(std::nullopt, std::current_exception());
            }
        });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool answered = toolkit_.waitFor(tr("Подключение к клубу").toStdString(), *call);
        QApplication::restoreOverrideCursor();
        // A trial the player stopped waiting for leaves the dialog as it was.
        if (!answered)
            return;
        problem = call->take();
    }
    if (problem != ClubProblem::None) {
        toolkit_.message(clubProblemMessage(problem), clubProblemBoxCaption(), BoxIcon::Error);
        return;
    }
    // Set only after a trial without a problem; on the other paths chosen stays empty and the
    // dialog stays open.
    chosen = conninfo;
    accept();
}

void ClubDialog::leave()
{
    // An empty text, unlike an empty optional, means the player chose to have no club.
    chosen = std::string();
    accept();
}

} // namespace equilo
