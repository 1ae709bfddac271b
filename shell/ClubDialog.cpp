#include "shell/ClubDialog.h"

#include "shell/FormStyle.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace equilo {

ClubDialog::ClubDialog(Toolkit &toolkit, ClubTrial tryClub, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      toolkit_(toolkit), tryClub_(std::move(tryClub))
{
    setObjectName(QStringLiteral("ClubDialog"));
    setWindowTitle(QStringLiteral("Клуб"));
    setFixedSize(520, 150);
    setFont(formFont("MS Sans Serif", 11));

    auto *prompt = new QLabel(QStringLiteral("Строка подключения к базе данных клуба (PostgreSQL):"),
                              this);
    prompt->setGeometry(12, 10, 496, 18);
    clubField = new QLineEdit(this);
    clubField->setObjectName(QStringLiteral("clubField"));
    clubField->setGeometry(12, 32, 496, 24);
    clubField->setPlaceholderText(
        QStringLiteral("host=club.example.org dbname=equilo user=equilo_club sslmode=verify-full"));
    auto *hint = new QLabel(QStringLiteral("Пароль роли — в файле ~/.pgpass, не в строке."), this);
    hint->setGeometry(12, 60, 496, 18);
    currentLabel = new QLabel(this);
    currentLabel->setObjectName(QStringLiteral("currentLabel"));
    currentLabel->setGeometry(12, 82, 496, 18);

    joinButton = new QPushButton(QStringLiteral("Подключиться"), this);
    joinButton->setObjectName(QStringLiteral("joinButton"));
    joinButton->setGeometry(12, 114, 150, 25);
    joinButton->setDefault(true);
    leaveButton = new QPushButton(QStringLiteral("Без клуба"), this);
    leaveButton->setObjectName(QStringLiteral("leaveButton"));
    leaveButton->setGeometry(174, 114, 150, 25);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(433, 114, 75, 25);

    connect(joinButton, &QPushButton::clicked, this, [this] { join(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ClubDialog::showChoice(const std::string &conninfo, const std::string &clubName)
{
    chosen.reset();
    clubField->setText(QString::fromStdString(conninfo));
    if (conninfo.empty())
        currentLabel->setText(QStringLiteral("Сейчас: без клуба, игроки этой машины."));
    else if (clubName.empty())
        currentLabel->setText(QStringLiteral("Сейчас: клуб (сервер пока не отвечал)."));
    else
        currentLabel->setText(QStringLiteral("Сейчас: клуб «") + QString::fromStdString(clubName) +
                              QStringLiteral("»."));
    leaveButton->setEnabled(!conninfo.empty());
    clubField->setFocus();
}

void ClubDialog::join()
{
    const std::string conninfo = clubField->text().trimmed().toStdString();
    ClubProblem problem = ClubProblem::BadConnectionString;
    if (!conninfo.empty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        problem = tryClub_(conninfo);
        QApplication::restoreOverrideCursor();
    }
    if (problem != ClubProblem::None) {
        toolkit_.message(std::string(clubProblemText(problem)), std::string(clubProblemCaption),
                         BoxIcon::Error);
        return;
    }
    chosen = conninfo;
    accept();
}

void ClubDialog::leave()
{
    chosen = std::string();
    accept();
}

} // namespace equilo
