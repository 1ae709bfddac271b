// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Клуб": joining a club (a PostgreSQL connection string, tried before it is
// accepted, off the window's thread) or going back to the machine's own players ("Без клуба").

#include "championship/ClubProblem.h"
#include "platform/Toolkit.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace equilo {

class ClubDialog : public QDialog {
    Q_OBJECT

public:
    // tryClub answers what joining a connection string meets.
    using ClubTrial = std::function<ClubProblem(const std::string &conninfo)>;
    ClubDialog(Toolkit &toolkit, ClubTrial tryClub, QWidget *parent = nullptr);
    // Lets trials the player stopped waiting for end (each connection has a
    // deadline).
    ~ClubDialog() override;

    // Shows the current choice (empty: no club) before exec().
    void showChoice(const std::string &conninfo, const std::string &clubName);

    // After exec(): the new choice, an empty text for "Без клуба"; nothing
    // when the dialog was cancelled.
    std::optional<std::string> chosen;

    QLineEdit *clubField = nullptr;
    QLabel *currentLabel = nullptr;
    QPushButton *joinButton = nullptr;
    QPushButton *leaveButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void join();
    void leave();

    Toolkit &toolkit_;
    ClubTrial tryClub_;
    // The trials run off the window's thread, so the window never waits on
    // the network.
    std::vector<std::thread> trials_;
};

} // namespace equilo
