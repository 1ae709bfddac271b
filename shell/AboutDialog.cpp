// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AboutDialog.h"

#include "platform/FollowLanguage.h"
#include "shell/FormStyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace equilo {

namespace {

// Makes one label at a fixed place, with its text aligned to the top left corner. The parent
// passed in owns the label, so nothing here deletes it.
QLabel *makeLabel(QWidget *parent, const QString &text, QRect geometry, const QFont &font, Colour colour,
                  bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(label, colourOf(colour));
    return label;
}

} // namespace

// Lays out the controls at fixed pixel positions, with their texts left empty until the
// followLanguage callback fills them. The labels, the button and the timer are children of the
// dialog or of its group box and are destroyed with it.
AboutDialog::AboutDialog(std::string programVersion, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programVersion_(std::move(programVersion))
{
    setObjectName(QStringLiteral("AboutDialog"));
    setFixedSize(378, 306);
    setModal(true);

    QLabel *subtitle = makeLabel(this, QString(), {64, 8, 234, 16}, formFont("MS Sans Serif", 13),
                                 rgb(175, 223, 255));
    QLabel *title = makeLabel(this, QString(), {112, 40, 133, 23}, formFont("Impact", 19),
                              rgb(223, 255, 223));
    versionText_ = makeLabel(this, QString(), {256, 72, 90, 16}, formFont("Arial", 13),
                             animation_.versionColour);
    versionText_->setObjectName(QStringLiteral("versionText"));
    QLabel *authors = makeLabel(this, QString(), {13, 97, 357, 56}, formFont("Tahoma", 12, true),
                                rgb(255, 0, 175), true);

    auto *creditsBox = new QGroupBox(this);
    creditsBox->setGeometry(6, 153, 367, 81);
    creditsBox->setFont(formFont("MS Sans Serif", 15));
    setTextColour(creditsBox, colourOf(rgb(221, 228, 255)));
    const QFont creditFont = formFont("MS Sans Serif", 11);
    // The raw value is in 0x00BBGGRR order: blue 0xFF, green 0, red 0xAF = 175, the same colour as
    // rgb(175, 0, 255) on the next two labels.
    QLabel *sounds = makeLabel(creditsBox, QString(), {9, 18, 345, 19}, creditFont, 0xFF00AF, true);
    QLabel *artists = makeLabel(creditsBox, QString(), {9, 34, 333, 17}, creditFont, rgb(175, 0, 255),
                                true);
    QLabel *testers = makeLabel(creditsBox, QString(), {9, 50, 333, 17}, creditFont, rgb(175, 0, 255),
                                true);

    // The width of 1424 also times the scrolling, because tick() passes it to the animation. From
    // 335, moving 3 pixels a tick, the line has wholly left the box after 587 ticks (335 - 1761 =
    // -1426, and -1426 + 1424 < 0), then it re-enters at the right.
    scrollText_ = makeLabel(this, QString(), {animation_.scrollLeft, 289, 1424, 16},
                            formFont("MS Sans Serif", 13), animation_.scrollColour);
    scrollText_->setObjectName(QStringLiteral("scrollText"));

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setGeometry(128, 244, 137, 41);
    closeButton_->setFont(formFont("Arial", 23, true));
    setTextColour(closeButton_, colourOf(rgb(0, 0, 0)));
    closeButton_->setDefault(true);
    closeButton_->setCursor(Qt::PointingHandCursor);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    // The timer is only prepared here; it runs from showEvent() until done().
    animationTimer_ = new QTimer(this);
    animationTimer_->setInterval(100);
    connect(animationTimer_, &QTimer::timeout, this, [this] { tick(); });

    // The local label pointers are captured by value, since the callback may run after the
    // constructor has returned. The version line is left out: startAnimation() writes it.
    followLanguage(this, [=, this] {
        setWindowTitle(tr("Об игре"));
        subtitle->setText(tr("Замечательная компьютерная игра"));
        title->setText(tr("Эквило"));
        authors->setText(tr("Придумано, нарисовано и запрограммировано командой Эквило. "
                            "Игра и её уровни делаются с удовольствием и для удовольствия."));
        creditsBox->setTitle(tr(" Также в создании игры участвовали: "));
        sounds->setText(tr("Звуковая группа Эквило — звуки"));
        artists->setText(tr("Художники Эквило — графика и новые идеи"));
        testers->setText(tr("Испытатели Эквило — звуки и новые идеи"));
        scrollText_->setText(
            tr("Игра пока еще сырая. Но Вы можете делать для неё уровни (попробуйте!). "
               "Не знаю, к какому жанру отнести игру - если Вы знаете, то напишите мне:) "
               "Идеи, новая графика, звуки также будут приняты с благодарностью."));
        closeButton_->setText(tr("Отпад!!!"));
        closeButton_->setToolTip(tr("Нажимай, если ты в отпаде"));
    });
    // Gives the box its starting colours, so that it does not wait for the first tick to be
    // coloured.
    applyColours();
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    startAnimation();
}

// QDialog's accept() and reject() both end here, so the button, Escape and the window's close
// button all stop the timer. The animation's state is left as it is for the next showing.
void AboutDialog::done(int result)
{
    stopAnimation();
    QDialog::done(result);
}

// The version line is translated again at each showing. Starting a timer that already runs just
// begins its interval anew.
void AboutDialog::startAnimation()
{
    animationTimer_->start();
    versionText_->setText(tr("Версия %1").arg(QString::fromStdString(programVersion_)));
}

void AboutDialog::stopAnimation() { animationTimer_->stop(); }

void AboutDialog::tick()
{
    // A tick that arrives while an earlier one is still at work is dropped, so the state never
    // advances in the middle of a step.
    if (timerBusy)
        return;
    timerBusy = true;
    // The frame's width is passed, not the client width, as the place where the line re-enters.
    animation_.step(scrollText_->width(), frameGeometry().width());
    applyColours();
    scrollText_->move(animation_.scrollLeft, scrollText_->y());
    update();
    timerBusy = false;
}

// Copies the animation's three colours to the widgets. It changes no state, so it can be called
// outside a tick, as the constructor does.
void AboutDialog::applyColours()
{
    setBackground(this, colourOf(animation_.windowColour));
    setTextColour(versionText_, colourOf(animation_.versionColour));
    setTextColour(scrollText_, colourOf(animation_.scrollColour));
}

} // namespace equilo
