#pragma once
// The registration dialog: a new login and its password twice. It creates no
// account; after an accepted showing the main menu adds one from the texts.

#include "platform/Toolkit.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace equilo {

class TRegisterForm : public QDialog {
public:
    explicit TRegisterForm(Toolkit &toolkit, QWidget *parent = nullptr);

    bool accepted = false; // the input passed every check

    // Empties the password edits once the main menu has used them.
    void forgetPasswords();

    QLineEdit *Login = nullptr;
    QLineEdit *Password = nullptr;
    QLineEdit *Password2 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Escape does not close this dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void OKButtonClick();

    Toolkit &toolkit_;
};

} // namespace equilo
