// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/InsertObjectDialog.h"

#include "editor/InsertChoice.h"
#include "platform/FollowLanguage.h"
#include "platform/SurfaceImage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace equilo {

// The catalogue is kept by reference and must outlive the dialog. The controls are built without a
// list in mind; fillFields fits them to one before each showing.
InsertObjectDialog::InsertObjectDialog(const ObjectCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), catalogue_(catalogue)
{
    objectKindLabel = new QLabel(this);
    objectKindField = new QLineEdit(this);
    objectKindField->setReadOnly(true);
    // The type is display only, so the Tab key passes over it.
    objectKindField->setFocusPolicy(Qt::NoFocus);
    objectNumberLabel = new QLabel(this);
    objectNumberField = new QSpinBox(this);
    objectNumberField->setObjectName(QStringLiteral("objectNumberEdit"));
    // Only 0 is possible until fillFields raises the maximum for the chosen list.
    objectNumberField->setRange(0, 0);
    objectNumberField->setSingleStep(1);
    objectNumberField->setWrapping(false);
    objectNumberField->setGroupSeparatorShown(false);
    objectNumberLabel->setBuddy(objectNumberField);
    okButton = new QPushButton(QStringLiteral("Yeah!"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    // The callback writes to the labels and the cancel button, so they have to exist by now.
    followLanguage(this, [this] {
        setWindowTitle(tr("Вставка объекта"));
        objectKindLabel->setText(tr("Тип объекта:"));
        objectNumberLabel->setText(tr("Номер:"));
        cancelButton->setText(tr("Отмена"));
    });

    KindName = new QLabel(this);
    KindName->setObjectName(QStringLiteral("KindName"));
    KindName->setMinimumWidth(160);
    KindName->setWordWrap(true);
    KindPicture = new QLabel(this);
    KindPicture->setObjectName(QStringLiteral("KindPicture"));
    // A fixed size keeps the layout still while pictures of different sizes come and go.
    KindPicture->setFixedSize(kPictureBox, kPictureBox);
    KindPicture->setAlignment(Qt::AlignCenter);
    // Black, as the town is: the pictures are drawn for a dark ground.
    KindPicture->setAutoFillBackground(true);
    QPalette black = KindPicture->palette();
    black.setColor(QPalette::Window, Qt::black);
    KindPicture->setPalette(black);

    auto *fields = new QGridLayout;
    fields->addWidget(objectKindLabel, 0, 0);
    fields->addWidget(objectKindField, 0, 1);
    fields->addWidget(objectNumberLabel, 1, 0);
    fields->addWidget(objectNumberField, 1, 1);
    fields->addWidget(KindName, 1, 2);
    fields->addWidget(KindPicture, 0, 3, 3, 1);
    // The empty third row takes the spare height beside the picture, keeping both fields at the
    // top.
    fields->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // OK goes through confirm, not straight to accept, because choose relies on the flag set
    // there.
    connect(okButton, &QPushButton::clicked, this, &InsertObjectDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &InsertObjectDialog::cancel);
    connect(objectNumberField, &QSpinBox::valueChanged, this, &InsertObjectDialog::showKind);
}

void InsertObjectDialog::showKind()
{
    // The number is clamped again inside insertPreview, so the name and picture are looked up
    // within the current list.
    const InsertPreview preview = insertPreview(catalogue_, insertKind, objectNumberField->value());
    KindName->setText(QCoreApplication::translate("Catalogue", preview.name->c_str()));
    // A 256 by 192 picture becomes 128 by 96, while a 40 by 40 one is centred unscaled.
    QPixmap picture = QPixmap::fromImage(toQImage(preview.sprite->bitmap));
    // Only the large pictures are shrunk; the small ones stay pixel-true.
    if (picture.width() > kPictureBox || picture.height() > kPictureBox)
        picture = picture.scaled(kPictureBox, kPictureBox, Qt::KeepAspectRatio, Qt::FastTransformation);
    KindPicture->setPixmap(picture);
}

void InsertObjectDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    objectNumberField->setFocus();
    // With the old number selected, typing replaces it at once.
    objectNumberField->selectAll();
}

void InsertObjectDialog::fillFields()
{
    // The dialog is reused, so an earlier OK would otherwise still count after a cancel.
    accepted = false;
    const InsertRow row = insertRow(catalogue_, insertKind);
    // The word is a view, which need not end in a null, so it is copied into a string for
    // translate.
    objectKindField->setText(
        QCoreApplication::translate("InsertChoice", std::string(row.typeWord).c_str()));
    // Lowering the maximum clamps a larger position left from the last use.
    objectNumberField->setMaximum(row.maximum);
    // The spinner signals only when its value changes. A number 3 valid in both lists would
    // otherwise keep showing the previous list's picture.
    showKind();
}

void InsertObjectDialog::confirm()
{
    // Turns text still being typed into the spinner's value before choose reads it.
    objectNumberField->interpretText();
    accepted = true;
    accept();
}

// accepted stays false, just as when the window is closed without a button.
void InsertObjectDialog::cancel() { reject(); }

std::optional<int> InsertObjectDialog::choose(InsertList kind)
{
    insertKind = kind;
    // Reads insertKind, so the list must be set first.
    fillFields();
    exec();
    if (!accepted)
        return std::nullopt;
    return clampInsertNumber(catalogue_, insertKind, objectNumberField->value());
}

} // namespace equilo
