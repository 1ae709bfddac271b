// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LoginDialog.h"

#include "championship/LoginChecks.h"
#include "championship/PlayerStore.h"
#include "platform/FollowLanguage.h"
#include "platform/Texts.h"
#include "shell/FormStyle.h"
#include "shell/RegistrationDialog.h"
#include "shell/SecretField.h"
#include "shell/SettingsKeeper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace equilo {

namespace {

// The parent owns the button. Its caption is left empty here because followLanguage's callback
// sets it.
QPushButton *makeButton(QWidget *parent, const char *name, QRect geometry)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// The toolkit and the player slot are kept by reference and must outlive the dialog. The fields
// are not filled here: showEvent does that on each opening.
LoginDialog::LoginDialog(Toolkit &toolkit, PlayerStoreSlot &players, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      toolkit_(toolkit), players_(players)
{
    setObjectName(QStringLiteral("LoginDialog"));
    setFixedSize(351, 119);
    setFont(formFont("MS Sans Serif", 11));

    auto *loginLabel = new QLabel(this);
    loginLabel->move(11, 9);
    auto *passwordLabel = new QLabel(this);
    passwordLabel->move(10, 60);

    loginField = new QLineEdit(this);
    loginField->setObjectName(QStringLiteral("loginField"));
    loginField->setGeometry(12, 29, 131, 24);
    passwordField = new QLineEdit(this);
    passwordField->setObjectName(QStringLiteral("passwordField"));
    passwordField->setGeometry(11, 84, 133, 21);
    passwordField->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk, shown in place of each typed character.
    passwordField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    loginLabel->setBuddy(loginField);
    passwordLabel->setBuddy(passwordField);

    okButton = makeButton(this, "okButton", {168, 86, 75, 25});
    okButton->setDefault(true);
    cancelButton = makeButton(this, "cancelButton", {262, 86, 75, 25});
    newPlayerButton = makeButton(this, "newPlayerButton", {215, 3, 123, 25});
    editorOnlyButton = makeButton(this, "editorOnlyButton", {168, 55, 168, 25});

    // The captions are gathered in one callback so that they can be set again for another
    // language. The label pointers are locals, so they are captured by value; the labels are
    // resized because their width depends on the word.
    followLanguage(this, [=, this] {
        setWindowTitle(tr("Вход участника"));
        loginLabel->setText(tr("Логин :"));
        loginLabel->adjustSize();
        passwordLabel->setText(tr("Пароль :"));
        passwordLabel->adjustSize();
        okButton->setText(tr("ДА"));
        cancelButton->setText(tr("Отмена"));
        newPlayerButton->setText(tr("Новый участник..."));
        editorOnlyButton->setText(tr("Только редактор"));
    });
    // Each call puts its second widget right after its first, so the pairs have to be made in this
    // order to form one chain.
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
    // A spontaneous show comes from the window system, for example when a minimised window
    // returns. Skipping it keeps what the player has already typed.
    if (!event->spontaneous())
        fillFields();
}

void LoginDialog::fillFields()
{
    // The dialog is reused, so the outcome of the last opening is cleared before a new one can be
    // read.
    accepted = false;
    editorOnly = false;
    loginField->clear();
    forgetSecretField(*passwordField);
    // The player who last logged in here, while his account exists, only
    // has to type his password.
    const std::string last = settings_ ? settings_->current().lastLogin : std::string();
    // The remembered login may be unknown to the store now in use, in which case the field stays
    // empty and takes the focus.
    if (!last.empty() && players_->knowsLogin(last)) {
        loginField->setText(QString::fromStdString(last));
        passwordField->setFocus();
    } else {
        loginField->setFocus();
    }
}

// accept() and reject() both come through here, so the password is wiped before exec() returns.
// The login text is left for the caller to read.
void LoginDialog::done(int result)
{
    forgetSecretField(*passwordField);
    QDialog::done(result);
}

void LoginDialog::confirm()
{
    SecretText password;
    readSecretField(*passwordField, password);
    const std::string login = loginField->text().toStdString();
    auto failure = players_->logIn(login, password.get());
    if (failure && players_->mustChoosePassword()) {
        toolkit_.message(translated(failure->context, std::string(failure->text).c_str()),
                         translated(failure->context, std::string(failure->caption).c_str()),
                         BoxIcon::Information);
        failure = choosePassword(login, password.get());
        if (!failure) {
            accepted = true;
            accept();
            return;
        }
    }
    if (failure) {
        toolkit_.message(translated(failure->context, std::string(failure->text).c_str()),
                         translated(failure->context, std::string(failure->caption).c_str()),
                         BoxIcon::Warning);
        if (failure->caption == kWrongPasswordMessage.caption) {
            // The password stays, selected, so that typing it again replaces it.
            passwordField->setFocus();
            passwordField->selectAll();
        }
        return;
    }
    accepted = true;
    accept();
}

std::optional<CheckMessage> LoginDialog::choosePassword(const std::string &login,
                                                        std::string_view givenPassword)
{
    // The registration dialog's look: his login, a new password twice.
    // It checks the passwords are the same before it is accepted.
    RegistrationDialog choosing(toolkit_, players_, this);
    choosing.choosePasswordFor(login);
    choosing.exec();
    if (!choosing.accepted)
        return kNewPasswordNotChosenMessage;
    auto failure = players_->choosePassword(login, givenPassword, choosing.password(),
                                            choosing.password());
    choosing.forgetPassword();
    return failure;
}

// Accepting with an empty login is what tells the caller that a new account is wanted rather than
// that somebody logged in.
void LoginDialog::openRegistration()
{
    accepted = true;
    loginField->clear();
    accept();
}

// Closes as a rejection, but with editorOnly set; after a plain Cancel both flags are false.
void LoginDialog::enterEditorOnly()
{
    editorOnly = true;
    reject();
}

} // namespace equilo
