// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/RegistrationDialog.h"

#include "championship/PlayerStore.h"
#include "championship/TypedInputChecks.h"
#include "platform/FollowLanguage.h"
#include "platform/Texts.h"
#include "shell/FormStyle.h"
#include "shell/SecretField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace equilo {

namespace {

// Runs the dialog in which a new player registers or a known one picks a new password. An empty
// fixedLogin_ means registration; choosePasswordFor fills it, which changes the texts, locks the
// login field and selects the check that confirm makes. A fresh show resets the fields. confirm
// then reads and checks them, and either closes the dialog or reports the failure and leaves it
// open. However the dialog ends, done wipes the password fields and goes back to registration.
QLabel *addLabel(QWidget *parent, QPoint position, Colour colour)
{
    auto *label = new QLabel(parent);
    label->setFont(formFont("Arial", 15, true));
    setTextColour(label, colourOf(colour));
    label->move(position);
    return label;
}

QLineEdit *addEdit(QWidget *parent, const char *name, QRect geometry, Colour background, Colour text,
                   bool secret)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colourOf(background));
    palette.setColor(QPalette::Text, colourOf(text));
    edit->setPalette(palette);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        // 42 is the character code of the asterisk, shown for each typed character in place of the
        // style's own sign.
        edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    return edit;
}

constexpr Colour kLoginBlue = rgb(0, 35, 106);
constexpr Colour kPasswordViolet = rgb(102, 0, 215);

} // namespace

RegistrationDialog::RegistrationDialog(Toolkit &toolkit, PlayerStoreSlot &players, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      toolkit_(toolkit), players_(players)
{
    setObjectName(QStringLiteral("RegistrationDialog"));
    // The children are placed by fixed coordinates, without a layout, so the window must not
    // change size.
    setFixedSize(422, 145);
    setFont(formFont("MS Sans Serif", 11));
    setBackground(this, colourOf(rgb(179, 175, 205)));

    loginLabel_ = addLabel(this, {11, 13}, kLoginBlue);
    QLabel *passwordLabel = addLabel(this, {12, 41}, kPasswordViolet);
    QLabel *repeatLabel = addLabel(this, {12, 69}, kPasswordViolet);

    loginField = addEdit(this, "loginField", {212, 9, 189, 24}, kLoginBlue, rgb(221, 228, 255), false);
    passwordField = addEdit(this, "passwordField", {212, 36, 189, 24}, kPasswordViolet,
                            rgb(255, 255, 255), true);
    repeatedPasswordField = addEdit(this, "repeatedPasswordField", {212, 63, 189, 24}, kPasswordViolet,
                                    rgb(255, 255, 255), true);

    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(36, 107, 202, 25);
    QFont bold = font();
    bold.setBold(true);
    okButton->setFont(bold);
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(275, 107, 75, 25);

    // The two password labels are captured by pointer value. They are children of the dialog and
    // keep the same words in both modes, while loginLabel_ is a member because showTexts changes
    // it. Without a layout, each label needs adjustSize to fit its new text.
    followLanguage(this, [=, this] {
        for (auto [label, text] : {std::pair{passwordLabel, tr("Укажите пароль:")},
                                   std::pair{repeatLabel, tr("Повторите пароль:")}}) {
            label->setText(text);
            label->adjustSize();
        }
        cancelButton->setText(tr("Отмена"));
        showTexts();
    });
    connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RegistrationDialog::showTexts()
{
    const bool choosing = !fixedLogin_.empty();
    setWindowTitle(choosing ? tr("Новый пароль участника") : tr("Регистрация нового пользователя"));
    loginLabel_->setText(choosing ? tr("Ваш логин (ник):") : tr("Введите свой логин (ник):"));
    loginLabel_->adjustSize();
    okButton->setText(choosing ? tr("Сохранить пароль") : tr("Регистрироваться"));
}

// To be called before each such opening: fillFields reads the login when the dialog is shown, and
// done clears it again. An empty login means plain registration.
void RegistrationDialog::choosePasswordFor(const std::string &login)
{
    fixedLogin_ = login;
    showTexts();
}

void RegistrationDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show from the window system, such as restoring the window, must not wipe what has been
    // typed.
    if (!event->spontaneous())
        fillFields();
}

void RegistrationDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape and the input would be lost, so the plain key is swallowed.
    // Other keys go on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RegistrationDialog::fillFields()
{
    // Stays false unless confirm succeeds, so a cancelled dialog can be told from a completed one.
    accepted = false;
    loginField->setText(QString::fromStdString(fixedLogin_));
    loginField->setReadOnly(!fixedLogin_.empty());
    forgetSecretField(*passwordField);
    forgetSecretField(*repeatedPasswordField);
    forgetPassword();
    (fixedLogin_.empty() ? loginField : passwordField)->setFocus();
}

void RegistrationDialog::done(int result)
{
    // Both accept and reject pass through here. The wiping comes before QDialog::done, so whoever
    // handles its signals already finds the password fields and fixedLogin_ cleared; password_ is
    // not touched here.
    forgetSecretField(*passwordField);
    forgetSecretField(*repeatedPasswordField);
    if (!fixedLogin_.empty()) {
        fixedLogin_.clear();
        loginField->setReadOnly(false);
        showTexts();
    }
    QDialog::done(result);
}

void RegistrationDialog::confirm()
{
    readSecretField(*passwordField, password_);
    SecretText repeat;
    readSecretField(*repeatedPasswordField, repeat);
    // A new password of a known player needs only the passwords' checks;
    // the store then sets it.
    const auto failure = fixedLogin_.empty()
                             ? players_->checkRegistration(loginField->text().toStdString(),
                                                           password_.get(), repeat.get())
                             : checkRegistrationInput(fixedLogin_, password_.get(), repeat.get());
    // The dialog stays open and the fields keep their text for correction; only the copy read into
    // password_ is dropped. The temporary strings last until the whole message call ends, so the
    // pointers passed to translated stay valid.
    if (failure) {
        forgetPassword();
        toolkit_.message(translated(failure->context, std::string(failure->text).c_str()),
                         translated(failure->context, std::string(failure->caption).c_str()),
                         BoxIcon::Warning);
        return;
    }
    // Set before accept, which runs done and sends the dialog's signals, so their handlers already
    // see the right value.
    accepted = true;
    accept();
}

} // namespace equilo
