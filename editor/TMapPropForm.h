#pragma once
// "Основные свойства уровня": the playing area's corner and size, the start
// field and the grenade stock. Each value is shown exactly as stored; the
// arrows step inside the row's range; OK refuses a text that is not an
// integer with an exclamation box and stays open.

#include "editor/LevelProperties.h"
#include "platform/Toolkit.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <optional>

namespace equilo {

// The up and down arrows bound to an edit, as one spinner.
class PropertySpinner : public QWidget {
public:
    PropertySpinner(int row, QLineEdit *edit, QWidget *parent);
    void stepBy(int step);

    QToolButton *up;
    QToolButton *down;

private:
    int row_;
    QLineEdit *edit_;
};

class TMapPropForm : public QDialog {
    Q_OBJECT
public:
    // Boxes go through the toolkit; it must outlive the form.
    explicit TMapPropForm(Toolkit &toolkit, QWidget *parent = nullptr);

    // Shows the dialog modally filled with values; the accepted values or nothing.
    std::optional<LevelPropertyValues> edit(const LevelPropertyValues &values);

    // The edits and their spinners, in the order of PropertyRow.
    QLineEdit *MapLEdit, *MapTEdit, *MapWidthEdit, *MapHeightEdit, *OriginXEdit, *OriginYEdit,
        *Arm1Edit;
    PropertySpinner *MapLCount, *MapTCount, *MapWidthCount, *MapHeightCount, *OriginXCount,
        *OriginYCount, *Arm1Count;
    QPushButton *OKButton;
    QPushButton *CancelButton;

    bool accepted = false;

    void FormShow(const LevelPropertyValues &values);
    void OKButtonClick();
    void CancelButtonClick();

    std::array<QLineEdit *, kPropertyRowCount> edits() const;

private:
    Toolkit &toolkit_;
    LevelPropertyValues shown_{};
    LevelPropertyValues stored_{};
};

} // namespace equilo
