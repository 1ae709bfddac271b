/*
 * Runs the main menu: it builds the window, logs players in and out, registers new ones and starts
 * the game or the level editor. The constructor lays out the controls and loads the accounts;
 * attachWindows must then supply the other windows before a button that opens one is clicked. A
 * login or logout changes states_, and applyLook carries that state over to the buttons, the
 * preface and the title. A launch writes its mode into the game window's state, waits for that
 * window to close and, for a recorded match, passes the outcome to the store together with
 * accounts_.current.
 */
#include "shell/TForm1.h"

#include "shell/Accounts.h"
#include "shell/EscapedException.h"
#include "shell/FormStyle.h"
#include "shell/KeyHelpWindow.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"
#include "shell/TLoginDialog.h"
#include "shell/TRegisterForm.h"
#include "shell/TScoreDialog.h"
#include "world/Version.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

#include <array>

namespace equilo {

namespace {

// Each entry is one line of the memo, broken by hand. The count must agree with the list: a larger
// one would leave null pointers at the end, shown as blank lines.
constexpr std::array<const char *, 18> kPreface = {
    " В городе Трёхмерске вспыхнуло восстание ",
    "конусов. Они выступили против ",
    "классической геометрии Евклида и требуют ",
    "смены её на геометрию ",
    "Лобачевского-Римана.",
    " На усмирение бунтовщиков посланы ",
    "отборные кубические войска, но ",
    "зловредные идеи неевклидовой геометрии ",
    "уже просочились из Трёхмерска в другие ",
    "города.",
    " Среди городов, попавших под их пагубное ",
    "влияние, находится и город Двухмерск.",
    " Вы, как верный Эквило, должны ",
    "защитить основы классической геометрии. ",
    "Уничтожьте проникших в город Красных ",
    "Кругов. Разрешено уничтожать также ",
    "Жёлтых Эллипсов, сочувствующих ",
    "повстанцам.",
};

// The picture of "О программе": the policeman square beside a red circle.
QPixmap aboutButtonPicture()
{
    QPixmap picture(64, 32);
    // A new pixmap's contents are undefined until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(30, 60, 200));
    painter.drawRect(6, 6, 20, 20);
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(36, 8, 16, 16);
    painter.setBrush(QColor(240, 220, 40));
    painter.drawEllipse(50, 18, 12, 8);
    return picture;
}

// The four level buttons share the left edge, the size and the look; the caller chooses the names,
// the texts and the height on the form. The parent owns the button.
QToolButton *makeSpeedButton(QWidget *parent, const char *name, const char *text, const char *hint, int top)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(text));
    button->setToolTip(QString::fromUtf8(hint));
    button->setGeometry(136, top, 259, 39);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(formFont("Impact", 19));
    setTextColour(button, colourOf(rgb(0, 51, 0)));
    // Hidden at first; applyLook shows the pair that suits the menu's state.
    button->setVisible(false);
    return button;
}

} // namespace

// The order of the body matters: the controls must exist before applyLook and the sound setting
// touch them, and the registry must be open before the store and the settings are built on it.
TForm1::TForm1(Toolkit &toolkit, const std::filesystem::path &databaseFile, std::string levelsFolder,
               QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      programVersion(equilo::programVersion), toolkit_(toolkit),
      levelFolders_(std::move(levelsFolder), defaultPlayerLevelsFolder())
{
    buildControls();
    applyLook();

    registry = std::make_unique<Registry>(databaseFile);
    store_ = std::make_unique<ChampionshipStore>(*registry, toolkit_);
    store_->loadAccounts(accounts_.accounts);
    settings_ = std::make_unique<SettingsKeeper>(*registry);
    SoundCheck->setChecked(settings_->current().soundOn);
    // Only the player's own click changes the setting, not the line above.
    connect(SoundCheck, &QCheckBox::toggled, this, [this](bool on) { settings_->setSoundOn(on); });
}

// The game and login windows receive a plain pointer to settings_, which this form keeps owning,
// so they must not use it once the form is destroyed. Either window may be null here and is then
// passed over, but the click handlers use their window without a test.
void TForm1::attachWindows(const MenuWindows &windows)
{
    windows_ = windows;
    if (windows_.game)
        windows_.game->setSettings(settings_.get());
    if (windows_.login)
        windows_.login->setSettings(settings_.get());
}

TForm1::~TForm1()
{
    // FormDestroy: the store goes first, then every account. Nothing is saved.
    store_.reset();
    settings_.reset();
    // The store and the settings were built on the registry, so it goes after both.
    registry.reset();
    accounts_.clear();
}

// Every control is a child of the form, so Qt deletes it with the form and the members are plain
// pointers. Positions are fixed pixels within the fixed window size. Nothing here depends on the
// login state: applyLook sets those parts afterwards.
void TForm1::buildControls()
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Игра"));
    setFixedSize(544, 342);
    setBackground(this, colourOf(rgb(255, 68, 0)));

    Label1 = new QLabel(QStringLiteral("Эквило"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(24, -8, 481, 73);
    Label1->setFont(formFont("Impact", 64, true, true));
    setTextColour(Label1, colourOf(rgb(0, 0, 128)));

    Label2 = new QLabel(QStringLiteral("Предисловие"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 64, 521, 25);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setFont(formFont("Tahoma", 16, true));
    setTextColour(Label2, colourOf(rgb(255, 214, 213)));
    setBackground(Label2, Qt::black);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 87, 521, 180);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(formFont("Garamond", 21));
    // palette() gives a copy, so the changed colours take effect only through setPalette below.
    // The same holds for the other palettes in this method.
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, QColor(128, 128, 128));
    Memo1->setPalette(memoPalette);
    Memo1->setToolTip(QStringLiteral("Обязательно прочитайте"));
    QStringList preface;
    for (const char *line : kPreface)
        preface << QString::fromUtf8(line);
    // Joined with line feeds, so that each entry starts a new line in the memo.
    Memo1->setPlainText(preface.join(QLatin1Char('\n')));

    SpeedButton1 = makeSpeedButton(this, "SpeedButton1", "Загрузить уровень...",
                                   "Загрузить уровень из файла", 68);
    SpeedButton2 = makeSpeedButton(this, "SpeedButton2", "Случайный генератор",
                                   "Случайная генерация уровня (живописность и играбельность не гарантируются)",
                                   114);
    SpeedButton3 = makeSpeedButton(this, "SpeedButton3", "Редактор", "Создание нового уровня", 160);
    SpeedButton4 = makeSpeedButton(this, "SpeedButton4", "Изменить...", "Загрузка уровня для редактирования", 205);

    // Created without a caption: applyLook gives it the text and the hint for logging in or out.
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(200, 272, 129, 33);
    Button1->setFont(formFont("MS Sans Serif", 24, true));
    setTextColour(Button1, colourOf(rgb(128, 0, 128)));
    // The default flag makes a button answer Enter inside a QDialog. This form is a plain QWidget,
    // so keyPressEvent does that work.
    Button1->setDefault(true);

    BitBtn1 = new QPushButton(QStringLiteral("О программе"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(8, 281, 185, 41);
    BitBtn1->setCursor(Qt::WhatsThisCursor);
    BitBtn1->setFont(formFont("Impact", 19));
    setTextColour(BitBtn1, Qt::white);
    // The classic grey button face, so that the white caption stays readable.
    QPalette face = BitBtn1->palette();
    face.setColor(QPalette::Button, QColor(128, 128, 128));
    BitBtn1->setPalette(face);
    BitBtn1->setToolTip(QStringLiteral("Коротко об игре"));
    BitBtn1->setIcon(QIcon(aboutButtonPicture()));
    BitBtn1->setIconSize(QSize(64, 32));

    CheckBox1 = new QCheckBox(QStringLiteral("На полном экране"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(343, 270, 169, 17);
    CheckBox1->setToolTip(QStringLiteral("Запускать на полном экране, а не в окне (требует DirectX)"));
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
    CheckBox1->setVisible(false);

    RecButton = new QPushButton(QStringLiteral("Рекорды"), this);
    RecButton->setObjectName(QStringLiteral("RecButton"));
    RecButton->setGeometry(201, 309, 128, 27);
    RecButton->setFont(formFont("MS Sans Serif", 13));

    SoundCheck = new QCheckBox(QStringLiteral("Звук"), this);
    SoundCheck->setObjectName(QStringLiteral("SoundCheck"));
    SoundCheck->setGeometry(12, 323, 120, 18);
    SoundCheck->setFont(formFont("MS Sans Serif", 13));
    setTextColour(SoundCheck, Qt::white);
    // A white box with a dark tick: on the form's orange an empty box would
    // hardly show, and the player could not tell that the sound is off.
    QPalette soundBox = SoundCheck->palette();
    soundBox.setColor(QPalette::Base, Qt::white);
    soundBox.setColor(QPalette::Text, Qt::black);
    SoundCheck->setPalette(soundBox);
    SoundCheck->setToolTip(QStringLiteral("Звуки игры (Ctrl+M в окне игры)"));
    // The width of 120 set above is replaced by what the caption needs; the corner at (12, 323)
    // stays.
    SoundCheck->adjustSize(); // only the box and its word answer a click

    // Keys of the window: help, and quitting as the close box does.
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { showKeyHelp(this); });
    auto *quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quitKey, &QShortcut::activated, this, &QWidget::close);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The four level buttons differ only in the launch they pass on; launchPlan turns it into the
    // steps that launchGameWindow takes.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { launchGameWindow(LevelLaunch::PlayFile); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { launchGameWindow(LevelLaunch::PlayRandom); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { launchGameWindow(LevelLaunch::EditNew); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { launchGameWindow(LevelLaunch::EditFile); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(RecButton, &QPushButton::clicked, this, [this] { RecButtonClick(); });
}

// Must follow every change of states_, as the widgets do not watch it. It also renews the title,
// so accounts_.current has to be set before the call.
void TForm1::applyLook()
{
    const MenuLook look = states_.look();
    Label2->setVisible(look.prefaceVisible);
    Memo1->setVisible(look.prefaceVisible);
    SpeedButton1->setVisible(look.playButtonsVisible);
    SpeedButton2->setVisible(look.playButtonsVisible);
    SpeedButton3->setVisible(look.editButtonsVisible);
    SpeedButton4->setVisible(look.editButtonsVisible);
    // The length is passed along, so the text needs no terminating zero.
    Button1->setText(QString::fromUtf8(look.loginButtonText.data(), qsizetype(look.loginButtonText.size())));
    Button1->setToolTip(QString::fromStdString(states_.loginButtonHint()));
    showPlayerInTitle();
}

void TForm1::showPlayerInTitle()
{
    QString title = QStringLiteral("Игра");
    // Both tests are needed. Logging out leaves accounts_.current as it was, so the state is what
    // keeps the former player's name out of the title; the pointer test guards the access to the
    // login.
    if (states_.state() == MenuState::Player && accounts_.current)
        title += QStringLiteral(" — ") + QString::fromStdString(accounts_.current->login);
    setWindowTitle(title);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done at the first showing only, so that a later one leaves the window where the player has
    // moved it.
    if (!centred_) {
        centred_ = true;
        if (const QScreen *screen = this->screen()) {
            // The frame includes the title bar and borders, and the available area leaves out
            // taskbars. A frame of 560x380 in an area of 1920x1040 at the origin gets its corner
            // at (680, 330).
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // The cast gives null when nothing has the focus or when it lies on something other than a
        // button, such as the memo; Button1 is clicked then, and also when the focused button is
        // hidden. A check box counts as a button too, so Return on SoundCheck toggles the sound.
        auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
        (focused && focused->isVisible() ? focused : static_cast<QAbstractButton *>(Button1))->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// One button serves both ways: when logged in it logs out at once, otherwise it opens the login
// dialog. Each path that ends without a login returns before states_.logIn, so the menu keeps its
// logged-out look.
void TForm1::Button1Click()
{
    if (states_.loggedIn()) {
        states_.logOut();
        applyLook();
        return;
    }

    // exec returns once the dialog is closed; its fields then tell what the player chose.
    windows_.login->exec();
    MenuState entered = MenuState::Player;
    switch (loginChoice(windows_.login->accepted, windows_.login->editorOnly,
                        windows_.login->Login->text().toStdString())) {
    case LoginChoice::LoggedIn:
        break; // the dialog has made the account current
    // Registration sets accounts_.current itself when it succeeds. When it fails, the player is
    // back at the logged-out menu.
    case LoginChoice::NewAccount:
        if (!registerNewPlayer())
            return;
        break;
    case LoginChoice::EditorOnly:
        // Clears a player left from an earlier login: without this, launchGameWindow would still
        // hand that account to the store.
        accounts_.current = nullptr;
        entered = MenuState::EditorOnly;
        break;
    case LoginChoice::Cancelled:
        return;
    }
    states_.logIn(entered);
    // Only a player's login is remembered; entering for the editor alone leaves the last one in
    // place.
    if (entered == MenuState::Player && accounts_.current)
        settings_->setLastLogin(accounts_.current->login);
    applyLook();
    toolkit_.playCue("login");
}

// Returns true only when the new account is in the list, current and saved. On false,
// accounts_.current is unchanged, and the caller must not log in.
bool TForm1::registerNewPlayer()
{
    windows_.registration->exec();
    if (exceptionEscaped())
        return false; // the program is ending: no account is added or saved
    if (!windows_.registration->accepted)
        return false;
    mUser *added = accounts_.accounts.add(windows_.registration->Login->text().toStdString(),
                                windows_.registration->password());
    // Comes after add, which still needs the password, and before the test of its result, so that
    // a failed add clears the dialog as well.
    windows_.registration->forgetPassword();
    if (!added) {
        // Without an account no match could be recorded: the menu stays logged out.
        toolkit_.message("Не удалось создать участника: не хватает памяти.", "Ошибка", BoxIcon::Error);
        return false;
    }
    accounts_.current = added;
    // Saved at once, because the destructor saves nothing.
    store_->saveAccounts(accounts_.accounts);
    return true;
}

// Runs the game window for one of the four launches. Data goes in and comes out through
// game.core().state: the path and the flags are written before exec, the result is read after it.
void TForm1::launchGameWindow(LevelLaunch launch)
{
    const LaunchPlan plan = launchPlan(launch);
    TForm3 &game = *windows_.game;
    // Cancelling the file dialog returns before the game's state is touched, so the previous path
    // and flags remain.
    if (plan.asksForFile) {
        FileDialogRequest request = openLevelDialogRequest(levelFolders_.openFolder());
        request.places = levelFolders_.places();
        const auto chosen = toolkit_.openFileDialog(request);
        if (!chosen)
            return;
        levelFolders_.remember(*chosen);
        game.core().state.levelPath = *chosen;
    }
    // The same game window serves every launch, so both flags are written each time. Otherwise a
    // random level started after an editor session would inherit the editor mode. The path is left
    // alone when no file was asked for.
    game.core().state.loadFromFile = plan.loadFromFile;
    game.core().state.editorMode = plan.editorMode;
    game.exec();
    // Ctrl+M in the game window may have changed the sound.
    const QSignalBlocker quiet(SoundCheck);
    SoundCheck->setChecked(settings_->current().soundOn);
    // After an exception that escaped the run, the program is ending: its
    // outcome is neither announced nor saved.
    if (plan.recordsOutcome && !exceptionEscaped()) {
        // Read after exec has returned, when the match is over. The account may be null, as after
        // an entry for the editor only.
        const MatchState &state = game.core().state;
        store_->applyMatchResult({state.result, state.caughtCount, state.matchScore, state.debugVictory},
                                 accounts_.current, accounts_.accounts);
    }
}

void TForm1::BitBtn1Click() { windows_.about->exec(); }

void TForm1::RecButtonClick() { windows_.scores->exec(); }

} // namespace equilo
