/*
 * Asks for the number of a catalogue entry and previews that entry while the number changes.
 * choose() sets the list, lets FormShow() prepare the fields, runs the dialog modally and returns
 * the number, or nothing unless OK was pressed. Changes of the spin box lead to showKind(), which
 * reads the list from insertKind, so that must be set before the fields are prepared. The accepted
 * flag carries the outcome from the button handler back to choose().
 */
#include "editor/TInsertForm.h"

#include "editor/InsertChoice.h"
#include "platform/SurfaceImage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace equilo {

TInsertForm::TInsertForm(const ObjectCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), catalogue_(catalogue)
{
    setWindowTitle(QStringLiteral("Вставка объекта"));
    Label1 = new QLabel(QStringLiteral("Тип объекта:"), this);
    TheObjectType = new QLineEdit(this);
    TheObjectType->setReadOnly(true);
    TheObjectType->setFocusPolicy(Qt::NoFocus);
    Label2 = new QLabel(QStringLiteral("Номер:"), this);
    TheObjectNum = new QSpinBox(this);
    TheObjectNum->setObjectName(QStringLiteral("ObjNumEdit"));
    // Only 0 is possible until FormShow() sets the maximum for the current list.
    TheObjectNum->setRange(0, 0);
    TheObjectNum->setSingleStep(1);
    TheObjectNum->setWrapping(false);
    TheObjectNum->setGroupSeparatorShown(false);
    Label2->setBuddy(TheObjectNum);
    OKButton = new QPushButton(QStringLiteral("Yeah!"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);

    KindName = new QLabel(this);
    KindName->setObjectName(QStringLiteral("KindName"));
    KindName->setMinimumWidth(160);
    KindName->setWordWrap(true);
    KindPicture = new QLabel(this);
    KindPicture->setObjectName(QStringLiteral("KindPicture"));
    KindPicture->setFixedSize(kPictureBox, kPictureBox);
    KindPicture->setAlignment(Qt::AlignCenter);
    // Black, as the town is: the pictures are drawn for a dark ground.
    KindPicture->setAutoFillBackground(true);
    QPalette black = KindPicture->palette();
    black.setColor(QPalette::Window, Qt::black);
    KindPicture->setPalette(black);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(TheObjectType, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(TheObjectNum, 1, 1);
    fields->addWidget(KindName, 1, 2);
    fields->addWidget(KindPicture, 0, 3, 3, 1);
    fields->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &TInsertForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TInsertForm::CancelButtonClick);
    // Connected last, when the labels that showKind() fills already exist.
    connect(TheObjectNum, &QSpinBox::valueChanged, this, &TInsertForm::showKind);
}

// Name and sprite are both dereferenced unchecked, so insertPreview() has to supply them for every
// number the spin box can hold, 0 included.
void TInsertForm::showKind()
{
    const InsertPreview preview = insertPreview(catalogue_, insertKind, TheObjectNum->value());
    KindName->setText(QString::fromStdString(*preview.name));
    // The longer side is brought down to the box and the proportions stay: 256 by 64 becomes 128
    // by 32.
    QPixmap picture = QPixmap::fromImage(toQImage(preview.sprite->bitmap));
    // Only the large pictures are shrunk; the small ones stay pixel-true.
    if (picture.width() > kPictureBox || picture.height() > kPictureBox)
        picture = picture.scaled(kPictureBox, kPictureBox, Qt::KeepAspectRatio, Qt::FastTransformation);
    KindPicture->setPixmap(picture);
}

// The number is selected on each showing, so typing replaces the one left from last time.
void TInsertForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TheObjectNum->setFocus();
    TheObjectNum->selectAll();
}

void TInsertForm::FormShow()
{
    accepted = false;
    const InsertRow row = insertRow(catalogue_, insertKind);
    TheObjectType->setText(QString::fromUtf8(row.typeWord.data(), qsizetype(row.typeWord.size())));
    // Lowering the maximum clamps a larger position left from the last use.
    TheObjectNum->setMaximum(row.maximum);
    // Needed although a changed value already triggers it: when the old number fits the new range
    // no signal comes, and the preview would still show the entry of the previous list.
    showKind();
}

void TInsertForm::OKButtonClick()
{
    // Makes the spin box take over text still being typed, so that value() in choose() matches
    // what the edit shows.
    TheObjectNum->interpretText();
    accepted = true;
    accept();
}

// accepted stays false from FormShow(), so choose() returns nothing.
void TInsertForm::CancelButtonClick() { reject(); }

// The order matters: FormShow() reads insertKind and clears accepted, and exec() returns only once
// the dialog is closed. The spin box keeps its value after closing, which is why it can still be
// read here.
std::optional<int> TInsertForm::choose(InsertList kind)
{
    insertKind = kind;
    FormShow();
    exec();
    if (!accepted)
        return std::nullopt;
    return clampInsertNumber(catalogue_, insertKind, TheObjectNum->value());
}

} // namespace equilo
