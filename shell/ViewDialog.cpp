// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ViewDialog.h"

#include "shell/FormStyle.h"
#include "shell/GameWindow.h"
#include "shell/SettingsKeeper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace equilo {

// Shows the picture settings in a small form and hands the player's choice back through four
// getters that read the controls directly. The dialog stores nothing itself: editView opens it,
// waits in exec, and passes the getters' values to the SettingsKeeper only after OK. The rows of
// the scale box and the windowScale setting share one numbering, so the index goes in and comes
// out without conversion.
ViewDialog::ViewDialog(const InterfaceSettings &settings, int automaticScale, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ViewDialog"));
    setWindowTitle(tr("Вид"));
    setFont(formFont("Tahoma", 13));

    scaleBox = new QComboBox(this);
    scaleBox->setObjectName(QStringLiteral("scaleBox"));
    // Row 0 has to be added first: its index is also the setting's value for automatic.
    scaleBox->addItem(tr("Автоматически (сейчас ×%1)").arg(automaticScale));
    // Starting at 1 keeps index and factor equal, so ×3 stands in row 3.
    for (int scale = 1; scale <= kMaxWindowScale; ++scale)
        scaleBox->addItem(QStringLiteral("×%1").arg(scale));
    // Needs a value from 0 to kMaxWindowScale, the rows that exist by now.
    scaleBox->setCurrentIndex(settings.windowScale);
    auto *scaleLabel = new QLabel(tr("Масштаб окна игры:"), this);
    scaleLabel->setBuddy(scaleBox);
    auto *scaleHint = new QLabel(
        tr("Больше, чем помещается на экране, окно не станет. На весь экран — F11 в окне игры."), this);
    scaleHint->setObjectName(QStringLiteral("scaleHint"));
    scaleHint->setWordWrap(true);

    smoothMotionBox = new QCheckBox(tr("Плавное движение"), this);
    smoothMotionBox->setObjectName(QStringLiteral("smoothMotionBox"));
    smoothMotionBox->setToolTip(tr("Жители и Эквило движутся плавно и между шагами игры"));
    smoothMotionBox->setChecked(settings.smoothMotion);
    townMapBox = new QCheckBox(tr("Карта города"), this);
    townMapBox->setObjectName(QStringLiteral("townMapBox"));
    townMapBox->setToolTip(tr("Весь город в углу окна игры"));
    townMapBox->setChecked(settings.townMap);
    timeAndCirclesBox = new QCheckBox(tr("Время и оставшиеся круги"), this);
    timeAndCirclesBox->setObjectName(QStringLiteral("timeAndCirclesBox"));
    timeAndCirclesBox->setToolTip(tr("Время игры и сколько красных кругов осталось, рядом со счётом"));
    timeAndCirclesBox->setChecked(settings.timeAndCircles);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scaleLabel);
    scaleRow->addWidget(scaleBox);
    scaleRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(scaleRow);
    layout->addWidget(scaleHint);
    layout->addSpacing(6);
    layout->addWidget(smoothMotionBox);
    layout->addWidget(townMapBox);
    layout->addWidget(timeAndCirclesBox);
    layout->addWidget(buttons);
    // The dialog takes exactly the size its layout asks for, and the player cannot drag it larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A wrapping label has no single natural width; fixing it settles the line breaks and with
    // them the dialog's height.
    scaleHint->setFixedWidth(360);
}

int ViewDialog::windowScale() const { return scaleBox->currentIndex(); }

bool ViewDialog::smoothMotion() const { return smoothMotionBox->isChecked(); }

bool ViewDialog::townMap() const { return townMapBox->isChecked(); }

bool ViewDialog::timeAndCircles() const { return timeAndCirclesBox->isChecked(); }

bool editView(QWidget *parent, SettingsKeeper &settings)
{
    // The factor 0 asks for the automatic scale, which only fills the text of row 0. Without a
    // parent a null screen is passed.
    const int automatic = windowScaleOnScreen(parent ? parent->screen() : nullptr, 0);
    ViewDialog dialog(settings.current(), automatic, parent);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Cancel, Escape and the title bar's close button all end exec with Rejected, so the stored
    // settings stay as they were. The dialog is only hidden by then, and its controls can still be
    // read.
    if (confirmed) {
        settings.setWindowScale(dialog.windowScale());
        settings.setSmoothMotion(dialog.smoothMotion());
        settings.setTownMap(dialog.townMap());
        settings.setTimeAndCircles(dialog.timeAndCircles());
    }
    // Without a window manager nobody hands the keyboard back.
    if (parent)
        parent->activateWindow();
    // True means OK was pressed, even if no value differs from before.
    return confirmed;
}

} // namespace equilo
