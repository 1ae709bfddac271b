#pragma once
// The championship table "ЛОКАЛЬНЫЙ ЧЕМПИОНАТ": every account with its
// record score and statistics, highest score first, rebuilt at each showing.

#include <QDialog>

class QTableWidget;

namespace equilo {

class AccountList;

class ChampionshipDialog : public QDialog {
    Q_OBJECT

public:
    // accounts: the players the table shows.
    explicit ChampionshipDialog(const AccountList &accounts, QWidget *parent = nullptr);

    QTableWidget *championshipTable = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();

    const AccountList &accounts_;
};

} // namespace equilo
