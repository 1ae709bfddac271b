/*
 * Asks who is playing and leaves the answer in accepted, editorOnly, the Login text and
 * session_.current. Each fresh showing runs FormShow, which clears the previous answer; the button
 * handlers then set the new one before they close the dialog. Closing by accept or reject passes
 * through done, so the password edit is emptied on both ways out.
 */
#include "shell/TLoginDialog.h"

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

// CustomizeWindowHint drops the default title bar buttons and no close button is asked for, so the
// dialog is left by its own buttons or Escape.
TLoginDialog::TLoginDialog(Toolkit &toolkit, AccountsSession &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      toolkit_(toolkit), session_(session)
{
    setObjectName(QStringLiteral("TLoginDialog"));
    setWindowTitle(QStringLiteral("Вход участника"));
    setFixedSize(351, 119);
    setFont(formFont("MS Sans Serif", 11));

    auto *Label1 = new QLabel(QStringLiteral("Логин :"), this);
    Label1->move(11, 9);
    auto *Label2 = new QLabel(QStringLiteral("Пароль :"), this);
    Label2->move(10, 60);

    Login = new QLineEdit(this);
    Login->setObjectName(QStringLiteral("Login"));
    Login->setGeometry(12, 29, 131, 24);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setGeometry(11, 84, 133, 21);
    Password->setEchoMode(QLineEdit::Password);
    // Qt takes the number as a character code, so 42 masks the password with asterisks instead of
    // the style's own dots.
    Password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Label1->setBuddy(Login);
    Label2->setBuddy(Password);

    OKButton = makeButton(this, "OKButton", QStringLiteral("ДА"), {168, 86, 75, 25});
    OKButton->setDefault(true);
    CancelButton = makeButton(this, "CancelButton", QStringLiteral("Отмена"), {262, 86, 75, 25});
    RegisterButton = makeButton(this, "RegisterButton", QStringLiteral("Новый участник..."), {215, 3, 123, 25});
    EditButton = makeButton(this, "EditButton", QStringLiteral("Только редактор"), {168, 55, 168, 25});

    setTabOrder(Login, Password);
    setTabOrder(Password, OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, RegisterButton);
    setTabOrder(RegisterButton, EditButton);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Escape rejects the dialog as this button does.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(RegisterButton, &QPushButton::clicked, this, [this] { RegisterButtonClick(); });
    connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
}

void TLoginDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored. Resetting then would erase what the player has already typed.
    if (!event->spontaneous())
        FormShow();
}

void TLoginDialog::FormShow()
{
    accepted = false;
    editorOnly = false;
    Login->clear();
    forgetSecretField(*Password);
    // The player who last logged in here, while his account exists, only
    // has to type his password.
    const std::string last = settings_ ? settings_->current().lastLogin : std::string();
    if (!last.empty() && session_.accounts.contains(last)) {
        Login->setText(QString::fromStdString(last));
        Password->setFocus();
    } else {
        Login->setFocus();
    }
}

void TLoginDialog::done(int result)
{
    forgetSecretField(*Password);
    QDialog::done(result);
}

void TLoginDialog::OKButtonClick()
{
    // The destructor wipes this copy on both ways out of the handler, the early return after a
    // failed check included.
    SecretText password;
    readSecretField(*Password, password);
    const LoginCheck check = checkLogin(session_.accounts, Login->text().toStdString(), password.get());
    // A failed check leaves the dialog open for another try, with accepted still false and
    // session_.current unchanged.
    if (check.failure) {
        toolkit_.message(std::string(check.failure->text), std::string(check.failure->caption),
                         BoxIcon::Warning);
        return;
    }
    accepted = true;
    session_.current = check.account;
    accept();
}

void TLoginDialog::RegisterButtonClick()
{
    // Ends accepted like a login, but with an empty Login text and session_.current left as it
    // was.
    accepted = true;
    Login->clear();
    accept();
}

void TLoginDialog::EditButtonClick()
{
    // The dialog is rejected as by Cancel, so editorOnly alone tells the two apart.
    editorOnly = true;
    reject();
}

} // namespace equilo
