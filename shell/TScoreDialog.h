#pragma once
// The championship table "ЛОКАЛЬНЫЙ ЧЕМПИОНАТ": every account with its
// record score and statistics, highest score first, rebuilt at each showing.

#include <QDialog>

class QTableWidget;

namespace equilo {

class TScoreDialog : public QDialog {
public:
    explicit TScoreDialog(QWidget *parent = nullptr);

    QTableWidget *ScoreList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};

} // namespace equilo
