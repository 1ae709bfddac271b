// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/InsertObjectDialog.h"

#include "editor/InsertChoice.h"
#include "platform/FollowLanguage.h"
#include "platform/SurfaceImage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace equilo {

namespace {

// A kind's picture on a black tile of the grid, shrunk to fit when larger.
QPixmap kindTile(const Sprite &sprite, int size)
{
    QPixmap tile(size, size);
    tile.fill(Qt::black);
    QImage picture = toQImage(sprite.bitmap);
    // A picture that cannot be converted leaves a plain black tile, so the kind still gets its
    // cell in the grid.
    if (picture.isNull())
        return tile;
    // On a tile of 50, a picture of 200 by 100 becomes 50 by 25 and is drawn at (0, 12); a smaller
    // one keeps its size and is only centred.
    if (picture.width() > size || picture.height() > size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&tile);
    painter.drawImage((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
    return tile;
}

} // namespace

// Lets the item delegate measure the row's icon and wrapped name at the present cell width. The
// grid's width must therefore be set before this is called, as the constructor does.
QSize KindGrid::neededSize(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Only the width counts: the name wraps inside it.
    option.rect = QRect(0, 0, gridSize().width(), 10000);
    return itemDelegate()->sizeHint(option, model()->index(row, 0));
}

InsertObjectDialog::InsertObjectDialog(const ObjectCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), catalogue_(catalogue)
{
    objectKindLabel = new QLabel(this);
    objectKindField = new QLineEdit(this);
    objectKindField->setReadOnly(true);
    objectKindField->setFocusPolicy(Qt::NoFocus);
    objectNumberLabel = new QLabel(this);
    objectNumberField = new QSpinBox(this);
    objectNumberField->setObjectName(QStringLiteral("objectNumberEdit"));
    // Only 0 is allowed until fillFields sets the maximum of the list being shown.
    objectNumberField->setRange(0, 0);
    objectNumberField->setSingleStep(1);
    objectNumberField->setWrapping(false);
    objectNumberField->setGroupSeparatorShown(false);
    objectNumberLabel->setBuddy(objectNumberField);
    okButton = new QPushButton(QStringLiteral("Yeah!"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    // Texts that depend on the language are set here so that a change of language can set them
    // again. The grid's names are translated too, so a filled grid is rebuilt; gridFilled_ keeps
    // this from touching kindGrid before the constructor has made it.
    followLanguage(this, [this] {
        setWindowTitle(tr("Вставка объекта"));
        objectKindLabel->setText(tr("Тип объекта:"));
        objectNumberLabel->setText(tr("Номер:"));
        cancelButton->setText(tr("Отмена"));
        if (gridFilled_) {
            fillGrid();
            showKind();
        }
    });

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

    kindGrid = new KindGrid(this);
    kindGrid->setObjectName(QStringLiteral("kindGrid"));
    kindGrid->setViewMode(QListView::IconMode);
    kindGrid->setMovement(QListView::Static);
    kindGrid->setResizeMode(QListView::Adjust);
    kindGrid->setWrapping(true);
    kindGrid->setWordWrap(true);
    kindGrid->setTextElideMode(Qt::ElideNone);
    kindGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    kindGrid->setIconSize(QSize(kTileSize, kTileSize));
    // The height is provisional: fillGrid replaces it once the names can be measured, but keeps
    // this width.
    kindGrid->setGridSize(QSize(kCellWidth, kTileSize));
    kindGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kindGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    objectKindLabel->setBuddy(kindGrid);

    auto *fields = new QGridLayout;
    fields->addWidget(objectKindLabel, 0, 0);
    fields->addWidget(objectKindField, 0, 1);
    fields->addWidget(objectNumberLabel, 1, 0);
    fields->addWidget(objectNumberField, 1, 1);
    fields->addWidget(KindName, 1, 2);
    fields->addWidget(KindPicture, 0, 3, 3, 1);
    // The picture spans three rows; the empty third one takes the height it needs beyond the two
    // rows of fields, which stay together at the top.
    fields->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(kindGrid, 1);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &InsertObjectDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &InsertObjectDialog::cancel);
    // The number field and the grid drive each other through these two connections. The loop ends
    // because the spin box signals only a changed value and showKind blocks the grid's signals
    // while it moves the current row.
    connect(objectNumberField, &QSpinBox::valueChanged, this, &InsertObjectDialog::showKind);
    connect(kindGrid, &QListWidget::currentRowChanged, this, &InsertObjectDialog::gridChoseKind);
    // Enter needs no connection: the view passes it on to the default button.
    connect(kindGrid, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        gridChoseKind(kindGrid->row(item));
        confirm();
    });
}

void InsertObjectDialog::fillGrid()
{
    // Keeps row changes made during the refill from reaching gridChoseKind, which would write them
    // into the number field.
    const QSignalBlocker quiet(kindGrid);
    kindGrid->clear();
    const int maximum = insertRow(catalogue_, insertKind).maximum;
    // Row n holds number n, which lets gridChoseKind and showKind use a row as a number and back.
    // The maximum is included: a maximum of 4 gives five cells, 0 to 4.
    for (int n = 0; n <= maximum; ++n) {
        const InsertPreview preview = insertPreview(catalogue_, insertKind, n);
        const QString name = QCoreApplication::translate("Catalogue", preview.name->c_str());
        auto *item = new QListWidgetItem(QIcon(kindTile(*preview.sprite, kTileSize)),
                                         QStringLiteral("%1. %2").arg(n).arg(name), kindGrid);
        item->setToolTip(name);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Every cell as tall as the longest name needs, so that none is cut.
    int height = kTileSize;
    for (int row = 0; row < kindGrid->count(); ++row)
        height = std::max(height, kindGrid->neededSize(row).height());
    kindGrid->setGridSize(QSize(kCellWidth, height + kindGrid->spacing() + 4));
    // Five cells a line and two lines and a half: more lie a scroll away.
    const int frame = 2 * kindGrid->frameWidth();
    // Multiplying before halving keeps the half line exact to the pixel: cells 91 high give 455 /
    // 2 = 227, plus the frame.
    kindGrid->setMinimumSize(5 * kCellWidth + frame + kindGrid->verticalScrollBar()->sizeHint().width() +
                                 4,
                             (5 * kindGrid->gridSize().height()) / 2 + frame);
    // Remembers which list the cells show, so that fillFields rebuilds them only when another list
    // is asked for.
    gridList_ = insertKind;
    gridFilled_ = true;
    kindGrid->setCurrentRow(objectNumberField->value());
}

void InsertObjectDialog::gridChoseKind(int row)
{
    // The view reports row -1 when no cell is current; the number then stays as it is.
    if (row >= 0)
        objectNumberField->setValue(row);
}

void InsertObjectDialog::showKind()
{
    const InsertPreview preview = insertPreview(catalogue_, insertKind, objectNumberField->value());
    KindName->setText(QCoreApplication::translate("Catalogue", preview.name->c_str()));
    QPixmap picture = QPixmap::fromImage(toQImage(preview.sprite->bitmap));
    // Only the large pictures are shrunk; the small ones stay pixel-true.
    if (picture.width() > kPictureBox || picture.height() > kPictureBox)
        picture = picture.scaled(kPictureBox, kPictureBox, Qt::KeepAspectRatio, Qt::FastTransformation);
    KindPicture->setPixmap(picture);
    // Follows a number typed or stepped in the spin box. The signals are blocked because the
    // number is already right and need not come back through gridChoseKind.
    if (gridFilled_ && kindGrid->currentRow() != objectNumberField->value()) {
        const QSignalBlocker quiet(kindGrid);
        kindGrid->setCurrentRow(objectNumberField->value());
    }
    // There is no current item while the grid is still empty.
    if (QListWidgetItem *item = kindGrid->currentItem())
        kindGrid->scrollToItem(item);
}

void InsertObjectDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With the old number selected, typing replaces it at once.
    objectNumberField->setFocus();
    objectNumberField->selectAll();
}

void InsertObjectDialog::fillFields()
{
    // The dialog can be opened again and again; without this reset, cancelling after an earlier OK
    // would still return a number.
    accepted = false;
    const InsertRow row = insertRow(catalogue_, insertKind);
    // A string_view need not end in a null character, so the word is copied into a string before
    // c_str() is taken.
    objectKindField->setText(
        QCoreApplication::translate("InsertChoice", std::string(row.typeWord).c_str()));
    // Lowering the maximum clamps a larger position left from the last use.
    objectNumberField->setMaximum(row.maximum);
    if (!gridFilled_ || gridList_ != insertKind)
        fillGrid();
    // Called outright because the spin box signals nothing when its value stays the same, yet the
    // same number stands for another kind in another list.
    showKind();
}

void InsertObjectDialog::confirm()
{
    // Takes in text still being typed, so that value() in choose gives the number on display
    // rather than the last one committed.
    objectNumberField->interpretText();
    accepted = true;
    accept();
}

void InsertObjectDialog::cancel() { reject(); }

// Runs one use of the dialog from start to end. insertKind has to be set before fillFields, which
// reads it for the row, the grid and the preview. The number left from the last use is the
// starting value, lowered if the new list is shorter.
std::optional<int> InsertObjectDialog::choose(InsertList kind)
{
    insertKind = kind;
    fillFields();
    exec();
    // The flag set by confirm decides, so Cancel, Escape and closing the window all give nothing.
    if (!accepted)
        return std::nullopt;
    return clampInsertNumber(catalogue_, insertKind, objectNumberField->value());
}

} // namespace equilo
