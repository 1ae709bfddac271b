/*
 * Shows the about box and animates it while it is open. Showing it starts a timer and closing it
 * stops the timer; on each tick animation_ moves on one step, and its colours and scroll position
 * are copied to the window and the two labels. animation_ outlives a closing, so the next showing
 * goes on from where the last one stopped.
 */
#include "shell/TForm2.h"

#include "shell/FormStyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace equilo {

namespace {

// Aligned to the top because QLabel otherwise centres its text vertically within the given
// rectangle. The parent owns the label.
QLabel *makeLabel(QWidget *parent, const QString &text, QRect geometry, const QFont &font,
                  Colour colour, bool wrap = false)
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

TForm2::TForm2(std::string programVersion, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programVersion_(std::move(programVersion))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Об игре"));
    setFixedSize(378, 306);
    setModal(true);

    makeLabel(this, QStringLiteral("Замечательная компьютерная игра"), {64, 8, 234, 16},
              formFont("MS Sans Serif", 13), rgb(175, 223, 255));
    makeLabel(this, QStringLiteral("Эквило"), {112, 40, 133, 23}, formFont("Impact", 19), rgb(223, 255, 223));
    // Empty until FormShow writes the version into it.
    Label3 = makeLabel(this, QString(), {256, 72, 90, 16}, formFont("Arial", 13), animation_.versionColour);
    Label3->setObjectName(QStringLiteral("Label3"));
    makeLabel(this,
              QStringLiteral("Придумано, нарисовано и запрограммировано командой Эквило. "
                             "Игра и её уровни делаются с удовольствием и для удовольствия."),
              {13, 97, 357, 56}, formFont("Tahoma", 12, true), rgb(255, 0, 175), true);

    auto *GroupBox1 = new QGroupBox(QStringLiteral(" Также в создании игры участвовали: "), this);
    GroupBox1->setGeometry(6, 153, 367, 81);
    GroupBox1->setFont(formFont("MS Sans Serif", 15));
    setTextColour(GroupBox1, colourOf(rgb(221, 228, 255)));
    const QFont creditFont = formFont("MS Sans Serif", 11);
    makeLabel(GroupBox1, QStringLiteral("Звуковая группа Эквило — звуки"), {9, 18, 345, 19}, creditFont,
              0xFF00AF, true);
    makeLabel(GroupBox1, QStringLiteral("Художники Эквило — графика и новые идеи"), {9, 34, 333, 17},
              creditFont, rgb(175, 0, 255), true);
    makeLabel(GroupBox1, QStringLiteral("Испытатели Эквило — звуки и новые идеи"), {9, 50, 333, 17},
              creditFont, rgb(175, 0, 255), true);

    // At 1424 pixels the line is far wider than the 378-pixel window, which shows a part of it at
    // a time. It is not wrapped, so the text stays on one line while Timer1Timer moves it.
    ScrollString = makeLabel(
        this,
        QStringLiteral("Игра пока еще сырая. Но Вы можете делать для неё уровни (попробуйте!). "
                       "Не знаю, к какому жанру отнести игру - если Вы знаете, то напишите мне:) "
                       "Идеи, новая графика, звуки также будут приняты с благодарностью."),
        {animation_.scrollLeft, 289, 1424, 16}, formFont("MS Sans Serif", 13), animation_.scrollColour);
    ScrollString->setObjectName(QStringLiteral("ScrollString"));

    Button1 = new QPushButton(QStringLiteral("Отпад!!!"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(128, 244, 137, 41);
    Button1->setFont(formFont("Arial", 23, true));
    setTextColour(Button1, colourOf(rgb(0, 0, 0)));
    Button1->setDefault(true);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->setToolTip(QStringLiteral("Нажимай, если ты в отпаде"));
    // accept goes through done, so this button stops the timer too.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    // Ten steps a second while the box is shown.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Gives the window its background before the first tick.
    applyColours();
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// QDialog's accept and reject both end here, and its close box rejects, so stopping the timer in
// this one place covers each way of closing.
void TForm2::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TForm2::FormShow()
{
    // Starting a timer that already runs restarts its interval, so a repeated show event does not
    // double the ticks.
    Timer1->start();
    Label3->setText(QStringLiteral("Версия ") + QString::fromStdString(programVersion_));
}

void TForm2::FormClose() { Timer1->stop(); }

void TForm2::Timer1Timer()
{
    // A tick that arrives while another is still being handled is dropped, so animation_ is not
    // stepped from within its own step.
    if (timerBusy)
        return;
    timerBusy = true;
    // The label's width and the window's outer width are measured anew at each step.
    animation_.step(ScrollString->width(), frameGeometry().width());
    applyColours();
    // Only the horizontal position changes; the height on the form is passed back as it is.
    ScrollString->move(animation_.scrollLeft, ScrollString->y());
    update();
    timerBusy = false;
}

// Called once by the constructor and then after each step, since the widgets hold copies of the
// colours.
void TForm2::applyColours()
{
    setBackground(this, colourOf(animation_.windowColour));
    setTextColour(Label3, colourOf(animation_.versionColour));
    setTextColour(ScrollString, colourOf(animation_.scrollColour));
}

} // namespace equilo
