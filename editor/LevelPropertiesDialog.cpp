// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LevelPropertiesDialog.h"

#include "platform/FollowLanguage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include <variant>

namespace equilo {

namespace {

// Builds and runs the modal form for the level properties. One loop over the row table makes a
// label, an edit and a spinner for each row, and starts a group box where the caption changes.
// Opening the form stores the shown values and fills the edits; OK passes the texts with those
// shown values to acceptPropertyTexts, then either shows the returned box and stays open or keeps
// the result and closes. The shown values also feed the label that gives the area in screens.
const QColor kWindowColour(66, 57, 98);
const QColor kTextColour(0, 255, 128);
const QColor kEditColour(0, 0, 128); // navy

// The arrow keys in an edit step its spinner, as with the toolkit's own spinners.
class ArrowKeysStep : public QObject {
public:
    ArrowKeysStep(PropertySpinner *spinner, QObject *parent) : QObject(parent), spinner_(spinner) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                spinner_->stepBy(key == Qt::Key_Up ? 1 : -1);
                // Returning true consumes the key, so the edit does not handle it as well; other
                // keys take the normal path.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned. The filter is created as a child of this same spinner, so it cannot outlive it.
    PropertySpinner *spinner_;
};

} // namespace

// The edit is borrowed, not owned, and must exist whenever the spinner steps; the two buttons are
// children of the spinner.
PropertySpinner::PropertySpinner(int row, QLineEdit *edit, QWidget *parent)
    : QWidget(parent), row_(row), edit_(edit)
{
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    // A held button keeps emitting clicked, and each one makes a further step.
    up->setAutoRepeat(true);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    for (QToolButton *b : {up, down}) {
        b->setFixedSize(16, 11);
        // Clicking an arrow leaves the keyboard focus in the edit, and Tab skips the arrows.
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    edit_->installEventFilter(new ArrowKeysStep(this, this));
}

void PropertySpinner::stepBy(int step)
{
    // Needs a name of its own: the string_view below points into this buffer, which must live
    // until the step is computed.
    const QByteArray text = edit_->text().toUtf8();
    // setText emits textChanged when the text differs, so stepping a size also refreshes the area
    // in screens.
    edit_->setText(QString::number(
        stepPropertyValue(row_, std::string_view(text.constData(), std::size_t(text.size())), step)));
}

LevelPropertiesDialog::LevelPropertiesDialog(Toolkit &toolkit, QWidget *parent)
    : QDialog(parent), toolkit_(toolkit)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    palette.setColor(QPalette::WindowText, kTextColour);
    palette.setColor(QPalette::Base, kEditColour);
    palette.setColor(QPalette::Text, kTextColour);
    setPalette(palette);
    setAutoFillBackground(true);

    // Addresses of the member pointers, so the loop can fill the members by row number. This array
    // and the two after it must follow the order of PropertyRow.
    QLineEdit **editFields[] = {&areaLeftEdit, &areaTopEdit, &areaWidthEdit, &areaHeightEdit,
                                &startXEdit,   &startYEdit,  &grenadesEdit};
    PropertySpinner **spinners[] = {&areaLeftSpinner,   &areaTopSpinner, &areaWidthSpinner,
                                    &areaHeightSpinner, &startXSpinner,  &startYSpinner,
                                    &grenadesSpinner};
    const char *editNames[] = {"areaLeftEdit", "areaTopEdit", "areaWidthEdit", "areaHeightEdit",
                               "startXEdit",   "startYEdit",  "grenadesEdit"};

    auto *layout = new QVBoxLayout(this);
    QGroupBox *group = nullptr;
    QGridLayout *grid = nullptr;
    std::string_view groupCaption;
    for (int row = 0; row < kPropertyRowCount; ++row) {
        const PropertyRowInfo &info = kPropertyRows[std::size_t(row)];
        // Compares untranslated captions of neighbouring rows, so rows of one group must be
        // adjacent in the table. The seven rows give four boxes: two rows each for corner, size
        // and start field, one for equipment.
        if (!group || info.group != groupCaption) {
            groupCaption = info.group;
            group = new QGroupBox(this);
            // The callback owns a copy of the caption as std::string, because translate needs a
            // terminated string.
            followLanguage(group, [group, source = std::string(info.group)] {
                group->setTitle(QCoreApplication::translate("LevelProperties", source.c_str()));
            });
            grid = new QGridLayout(group);
            layout->addWidget(group);
        }
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(editNames[row]));
        auto *spinner = new PropertySpinner(row, edit, group);
        auto *label = new QLabel(group);
        followLanguage(label, [label, source = std::string(info.label)] {
            label->setText(QCoreApplication::translate("LevelProperties", source.c_str()));
        });
        label->setBuddy(edit);
        const int line = grid->rowCount();
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
        grid->addWidget(spinner, line, 2);
        *editFields[row] = edit;
        *spinners[row] = spinner;
        // The size in screens goes below the height, still inside the size group, and spans all
        // three columns.
        if (row == kAreaHeightRow) {
            areaScreensLabel = new QLabel(group);
            areaScreensLabel->setObjectName(QStringLiteral("areaScreensLabel"));
            grid->addWidget(areaScreensLabel, grid->rowCount(), 0, 1, 3);
        }
    }

    okButton = new QPushButton(this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    // The callback uses both buttons, the size edits and the screens label, so they are all
    // created before it is registered. The area text is rebuilt too because its wording is
    // translated.
    followLanguage(this, [this] {
        setWindowTitle(tr("Основные свойства уровня"));
        okButton->setText(tr("Да!"));
        cancelButton->setText(tr("Отмена"));
        showAreaInScreens();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &LevelPropertiesDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &LevelPropertiesDialog::cancel);
    for (QLineEdit *size : {areaWidthEdit, areaHeightEdit})
        connect(size, &QLineEdit::textChanged, this, &LevelPropertiesDialog::showAreaInScreens);
}

void LevelPropertiesDialog::showAreaInScreens()
{
    // In screens of the editor's view, as OK would take the texts; a dash
    // while one is not an integer.
    auto inScreens = [this](int row, QLineEdit *edit) {
        const QByteArray text = edit->text().toUtf8();
        // Resolved the way OK does it, so a typed width of 12000 is counted as 10000 screen
        // pixels' worth unless 12000 was the value shown at opening.
        const std::optional<std::int64_t> value = resolvePropertyText(
            row, shown_[std::size_t(row)], std::string_view(text.constData(), std::size_t(text.size())));
        const std::int32_t screen = row == kAreaWidthRow ? screen_.width : screen_.height;
        if (!value || screen <= 0)
            return QStringLiteral("—");
        const std::int64_t tenths = tenthsOfScreens(*value, screen);
        // One decimal unless the tenths are whole: width 1000 on a 640 screen gives 16 tenths and
        // shows 1.6 with the locale's separator, while 1280 gives 20 and shows 2.
        return QLocale().toString(double(tenths) / 10.0, 'f', tenths % 10 == 0 ? 0 : 1);
    };
    // With the default ScreenSize both lengths are 0 and the label is hidden.
    areaScreensLabel->setVisible(screen_.width > 0 && screen_.height > 0);
    areaScreensLabel->setText(
        tr("В экранах: %1 × %2")
            .arg(inScreens(kAreaWidthRow, areaWidthEdit), inScreens(kAreaHeightRow, areaHeightEdit)));
}

std::array<QLineEdit *, kPropertyRowCount> LevelPropertiesDialog::edits() const
{
    return {areaLeftEdit, areaTopEdit, areaWidthEdit, areaHeightEdit,
            startXEdit,   startYEdit,  grenadesEdit};
}

void LevelPropertiesDialog::fillFields(const LevelPropertyValues &values, ScreenSize screen)
{
    // Clears the result of an earlier opening, so that closing without OK reports nothing.
    accepted = false;
    // The shown values and the screen are set before the edits: setText on a size fires
    // textChanged, and showAreaInScreens reads both.
    shown_ = values;
    screen_ = screen;
    const auto fields = edits();
    for (std::size_t row = 0; row < fields.size(); ++row)
        fields[row]->setText(QString::number(values[row]));
    // Called explicitly because setText with an unchanged text emits no signal, though the screen
    // size or shown values may be new.
    showAreaInScreens();
    fields[0]->setFocus();
}

void LevelPropertiesDialog::confirm()
{
    std::array<std::string, kPropertyRowCount> texts;
    const auto fields = edits();
    for (std::size_t row = 0; row < fields.size(); ++row)
        texts[row] = fields[row]->text().toStdString();
    const auto outcome = acceptPropertyTexts(shown_, texts);
    if (const auto *box = std::get_if<MessageBoxRequest>(&outcome)) {
        toolkit_.messageBox(*box);
        return; // the dialog stays open for a correction
    }
    // Stored before accept, which ends the exec call in edit that then returns this value.
    stored_ = std::get<LevelPropertyValues>(outcome);
    accepted = true;
    accept();
}

void LevelPropertiesDialog::cancel() { reject(); }

std::optional<LevelPropertyValues> LevelPropertiesDialog::edit(const LevelPropertyValues &values,
                                                               ScreenSize screen)
{
    fillFields(values, screen);
    // Sized first, since centring uses the form's own rectangle.
    adjustSize();
    if (const QScreen *desktop = QGuiApplication::primaryScreen())
        move(desktop->availableGeometry().center() - rect().center());
    exec();
    // Cancel, Escape and the window's close button leave the flag false, so each of them yields
    // nothing.
    if (!accepted)
        return std::nullopt;
    return stored_;
}

} // namespace equilo
