#include "shell/LoginDialog.h"

#include "shell/AccountsSession.h"
#include "shell/FormStyle.h"
#include "shell/GameSettings.h"
#include "shell/LoginChecks.h"
#include "shell/SecretField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace equilo {

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

LoginDialog::LoginDialog(Toolkit &toolkit, AccountsSession &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      toolkit_(toolkit), session_(session)
{
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(QStringLiteral("Вход участника"));
    setFixedSize(351, 119);
    setFont(formFont("MS Sans Serif", 11));

    auto *loginLabel = new QLabel(QStringLiteral("Логин :"), this);
    loginLabel->move(11, 9);
    auto *passwordLabel = new QLabel(QStringLiteral("Пароль :"), this);
    passwordLabel->move(10, 60);

    loginField = new QLineEdit(this);
    loginField->setObjectName(QStringLiteral("loginField"));
    loginField->setGeometry(12, 29, 131, 24);
    passwordField = new QLineEdit(this);
    passwordField->setObjectName(QStringLiteral("passwordField"));
    passwordField->setGeometry(11, 84, 133, 21);
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    loginLabel->setBuddy(loginField);
    passwordLabel->setBuddy(passwordField);

    okButton = makeButton(this, "okButton", QStringLiteral("ДА"), {168, 86, 75, 25});
    okButton->setDefault(true);
    cancelButton = makeButton(this, "cancelButton", QStringLiteral("Отмена"), {262, 86, 75, 25});
    newPlayerButton = makeButton(this, "newPlayerButton", QStringLiteral("Новый участник..."),
                                 {215, 3, 123, 25});
    editorOnlyButton = makeButton(this, "editorOnlyButton", QStringLiteral("Только редактор"),
                                  {168, 55, 168, 25});

    setTabOrder(loginField, passwordField);
    setTabOrder(passwordField, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, newPlayerButton);
    setTabOrder(newPlayerButton, editorOnlyButton);

    connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
    // Escape rejects the dialog as this button does.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(newPlayerButton, &QPushButton::clicked, this, [this] { openRegistration(); });
    connect(editorOnlyButton, &QPushButton::clicked, this, [this] { enterEditorOnly(); });
}

void LoginDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        fillFields();
}

void LoginDialog::fillFields()
{
    accepted = false;
    editorOnly = false;
    loginField->clear();
    forgetSecretField(*passwordField);
    // The player who last logged in here, while his account exists, only
    // has to type his password.
    const std::string last = settings_ ? settings_->current().lastLogin : std::string();
    if (!last.empty() && session_.accounts.contains(last)) {
        loginField->setText(QString::fromStdString(last));
        passwordField->setFocus();
    } else {
        loginField->setFocus();
    }
}

void LoginDialog::done(int result)
{
    forgetSecretField(*passwordField);
    QDialog::done(result);
}

void LoginDialog::confirm()
{
    SecretText password;
    readSecretField(*passwordField, password);
    const LoginCheck check = checkLogin(session_.accounts, loginField->text().toStdString(),
                                        password.get());
    if (check.failure) {
        toolkit_.message(std::string(check.failure->text), std::string(check.failure->caption),
                         BoxIcon::Warning);
        if (check.wrongPassword) {
            // The password stays, selected, so that typing it again replaces it.
            passwordField->setFocus();
            passwordField->selectAll();
        }
        return;
    }
    accepted = true;
    session_.current = check.account;
    accept();
}

void LoginDialog::openRegistration()
{
    accepted = true;
    loginField->clear();
    accept();
}

void LoginDialog::enterEditorOnly()
{
    editorOnly = true;
    reject();
}

} // namespace equilo
