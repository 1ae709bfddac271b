// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The registration dialog: a new login and its password twice. It creates no
// account; after an accepted showing the main menu adds one from the login
// text and password(). The password edits are emptied on every way out, so
// the accepted password is kept only in a buffer that is wiped.

#include "championship/WipeSecret.h"
#include "platform/Toolkit.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace equilo {

struct PlayerStoreSlot;

class RegistrationDialog : public QDialog {
    Q_OBJECT

public:
    // players: where the checks look (a new login must differ from theirs).
    RegistrationDialog(Toolkit &toolkit, PlayerStoreSlot &players, QWidget *parent = nullptr);

    bool accepted = false; // the input passed every check

    // The next showing asks the player of that login (shown, not editable)
    // for a new password twice: a club's administrator reset his. The
    // showing after it registers again.
    void choosePasswordFor(const std::string &login);

    // The password of the accepted showing (UTF-8), until forgetPassword().
    const std::string &password() const { return password_.get(); }
    // Wipes that password once the main menu has used it.
    void forgetPassword() { password_.wipe(); }

    // Every way out (the accepted input, Cancel, the close box) empties the
    // password edits.
    void done(int result) override;

    QLineEdit *loginField = nullptr;
    QLineEdit *passwordField = nullptr;
    QLineEdit *repeatedPasswordField = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Escape does not close this dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillFields();
    void confirm();
    void showTexts();

    Toolkit &toolkit_;
    PlayerStoreSlot &players_;
    SecretText password_;
    std::string fixedLogin_; // the player choosing a new password, or empty
    QLabel *loginLabel_ = nullptr;
};

} // namespace equilo
