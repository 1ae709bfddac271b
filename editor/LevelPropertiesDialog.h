// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Основные свойства уровня": the playing area's corner and size (also in
// screens, as the size is typed), the start field and the grenade stock. Each value is shown exactly as
// stored; the arrows step inside the row's range; OK refuses a text that is not an integer with an
// exclamation box and stays open.

#include "editor/LevelProperties.h"
#include "platform/Toolkit.h"

#include <QDialog>
#include <QLabel>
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

class LevelPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // Boxes go through the toolkit; it must outlive the form.
    explicit LevelPropertiesDialog(Toolkit &toolkit, QWidget *parent = nullptr);

    // Shows the dialog modally filled with values; the accepted values or nothing.
    std::optional<LevelPropertyValues> edit(const LevelPropertyValues &values, ScreenSize screen = {});

    // The edits and their spinners, in the order of PropertyRow.
    QLineEdit *areaLeftEdit, *areaTopEdit, *areaWidthEdit, *areaHeightEdit, *startXEdit, *startYEdit,
        *grenadesEdit;
    PropertySpinner *areaLeftSpinner, *areaTopSpinner, *areaWidthSpinner, *areaHeightSpinner,
        *startXSpinner, *startYSpinner, *grenadesSpinner;
    QPushButton *okButton;
    QPushButton *cancelButton;
    // The area's width and height in screens, as OK would take the edits.
    QLabel *areaScreensLabel;

    bool accepted = false;

    void fillFields(const LevelPropertyValues &values, ScreenSize screen = {});
    void showAreaInScreens();
    void confirm();
    void cancel();

    std::array<QLineEdit *, kPropertyRowCount> edits() const;

private:
    Toolkit &toolkit_;
    LevelPropertyValues shown_{};
    LevelPropertyValues stored_{};
    ScreenSize screen_{};
};

} // namespace equilo
