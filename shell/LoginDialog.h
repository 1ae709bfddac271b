// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The login dialog: log in with an existing account, ask for a new account
// ("Новый участник..."), or choose to use only the level editor. Its outcome
// is read from accepted, editorOnly and the login text after it closes.

#include "championship/CheckMessage.h"
#include "platform/Toolkit.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace equilo {

struct PlayerStoreSlot;
class SettingsKeeper;

class LoginDialog : public QDialog {
    Q_OBJECT

public:
    // A successful login makes the player current in the players' store.
    LoginDialog(Toolkit &toolkit, PlayerStoreSlot &players, QWidget *parent = nullptr);
    // Where the last player's login comes from (may stay null).
    void setSettings(SettingsKeeper *settings) { settings_ = settings; }

    bool accepted = false;   // a successful login, or a request for a new account
    bool editorOnly = false; // the editor without an account

    QLineEdit *loginField = nullptr;
    QLineEdit *passwordField = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *newPlayerButton = nullptr;
    QPushButton *editorOnlyButton = nullptr;

    // Every way out (a login, "Новый участник...", "Только редактор",
    // Cancel, Escape) empties the password edit.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillFields();
    void confirm();
    void openRegistration();
    // Asks the player whose password a club's administrator reset for his
    // own, until he gives one or stops; the failure to show, if any.
    std::optional<CheckMessage> choosePassword(const std::string &login, std::string_view givenPassword);
    void enterEditorOnly();

    Toolkit &toolkit_;
    PlayerStoreSlot &players_;
    SettingsKeeper *settings_ = nullptr;
};

} // namespace equilo
