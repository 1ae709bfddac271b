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

class TInsertForm : public QDialog {
    Q_OBJECT
public:
    TInsertForm(const ObjectCatalogue &catalogue, QWidget *parent = nullptr);

    // The list to insert into. Set before showing.
    InsertList insertKind = InsertList::Obstacle;
    // True only when the dialog was closed with OKButton.
    bool accepted = false;

    // Shows the dialog modally for the list; the accepted number or nothing.
    std::optional<int> choose(InsertList kind);

    QLabel *Label1;
    QLineEdit *TheObjectType;
    QLabel *Label2;
    QSpinBox *TheObjectNum; // the edit ObjNumEdit and its spinner in one control
    QPushButton *OKButton;
    QPushButton *CancelButton;
    QLabel *KindName;    // the chosen kind's catalogue name
    QLabel *KindPicture; // and its picture

    static constexpr int kPictureBox = 128;

    void FormShow();
    void OKButtonClick();
    void CancelButtonClick();
    void showKind();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const ObjectCatalogue &catalogue_;
};

} // namespace equilo
