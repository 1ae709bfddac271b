// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Вставка объекта": asks for the kind number of the object to insert and
// shows that kind's picture and name as the number changes. The kinds of the
// list are also offered as a grid of their pictures with names: choosing one
// there (mouse or arrow keys) sets the number, a double click inserts it. The
// spinner keeps its position between showings; a position left over from a
// list with a larger range is clamped to the current one.

#include "editor/InsertList.h"
#include "world/Catalogue.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <optional>

namespace equilo {

// The kinds of one list as a grid of pictures with their names; an item's
// row is its kind number.
class KindGrid : public QListWidget {
public:
    using QListWidget::QListWidget;
    // The room an item's picture and wrapped name take in a cell of the grid's width.
    QSize neededSize(int row) const;
};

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
    KindGrid *kindGrid;  // every kind of the list

    static constexpr int kPictureBox = 128;
    // A kind's picture in the grid, shrunk to fit when larger.
    static constexpr int kTileSize = 64;
    static constexpr int kCellWidth = 124;

    void fillFields();
    void confirm();
    void cancel();
    void showKind();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The grid's items for insertKind, their names in the current language.
    void fillGrid();
    void gridChoseKind(int row);

    const ObjectCatalogue &catalogue_;
    InsertList gridList_ = InsertList::Obstacle;
    bool gridFilled_ = false;
};

} // namespace equilo
