#pragma once
// The championship table "ЛОКАЛЬНЫЙ ЧЕМПИОНАТ": every account with its
// record score and statistics, highest score first, rebuilt at each showing.

#include <QDialog>

class QTableWidget;

namespace equilo {

class mUserList;

class TScoreDialog : public QDialog {
public:
    // accounts: the players the table shows.
    explicit TScoreDialog(const mUserList &accounts, QWidget *parent = nullptr);

    QTableWidget *ScoreList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    const mUserList &accounts_;
};

} // namespace equilo
