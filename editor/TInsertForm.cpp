#include "editor/TInsertForm.h"

#include "editor/InsertChoice.h"

#include <QGridLayout>
#include <QHBoxLayout>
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
    TheObjectNum->setRange(0, 0);
    TheObjectNum->setSingleStep(1);
    TheObjectNum->setWrapping(false);
    TheObjectNum->setGroupSeparatorShown(false);
    Label2->setBuddy(TheObjectNum);
    OKButton = new QPushButton(QStringLiteral("Yeah!"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(TheObjectType, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(TheObjectNum, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &TInsertForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TInsertForm::CancelButtonClick);
}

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
}

void TInsertForm::OKButtonClick()
{
    TheObjectNum->interpretText();
    accepted = true;
    accept();
}

void TInsertForm::CancelButtonClick() { reject(); }

std::optional<int> TInsertForm::choose(int kind)
{
    insertKind = kind;
    FormShow();
    exec();
    if (!accepted)
        return std::nullopt;
    return clampInsertNumber(catalogue_, insertKind, TheObjectNum->value());
}

} // namespace equilo
