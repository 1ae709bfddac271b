// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Вставка объекта": asks for the kind number of the object to insert and
// shows that kind's picture and name as the number changes. The spinner
// keeps its position between showings; a position left over from a list with
// a larger range is clamped to the current one.

#include "editor/InsertList.h"
#include "world/Catalogue.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <optional>

namespace equilo {

class InsertObjectDialog : public QDialog {
    Q_OBJECT
public:
    InsertObjectDialog(const ObjectCatalogue &catalogue, QWidget *parent = nullptr);

    // The list to insert into. Set before showing.
    InsertList insertKind = InsertList::Obstacle;
    // True only when the dialog was closed with okButton.
    bool accepted = false;

    // Shows the dialog modally for the list; the accepted number or nothing.
    std::optional<int> choose(InsertList kind);

    QLabel *objectKindLabel;
    QLineEdit *objectKindField;
    QLabel *objectNumberLabel;
    QSpinBox *objectNumberField; // the number's edit and its spinner in one control
    QPushButton *okButton;
    QPushButton *cancelButton;
    QLabel *KindName;    // the chosen kind's catalogue name
    QLabel *KindPicture; // and its picture

    static constexpr int kPictureBox = 128;

    void fillFields();
    void confirm();
    void cancel();
    void showKind();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const ObjectCatalogue &catalogue_;
};

} // namespace equilo
