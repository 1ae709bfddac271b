#include "shell/MainMenuWindow.h"

#include "shell/AboutDialog.h"
#include "shell/Accounts.h"
#include "shell/ChampionshipDialog.h"
#include "shell/EscapedException.h"
#include "shell/FormStyle.h"
#include "shell/GameWindow.h"
#include "shell/KeyHelpWindow.h"
#include "shell/LoginDialog.h"
#include "shell/RegistrationDialog.h"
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

QToolButton *makeLaunchButton(QWidget *parent, const char *name, const char *text, const char *hint,
                              int top)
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
    button->setVisible(false);
    return button;
}

} // namespace

MainMenuWindow::MainMenuWindow(Toolkit &toolkit, const std::filesystem::path &databaseFile,
                               std::string levelsFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      programVersion(equilo::programVersion), toolkit_(toolkit),
      levelFolders_(std::move(levelsFolder), defaultPlayerLevelsFolder())
{
    buildControls();
    applyLook();

    accountStore = std::make_unique<AccountStore>(databaseFile);
    store_ = std::make_unique<ChampionshipStore>(*accountStore, toolkit_);
    store_->loadAccounts(accounts_.accounts);
    settings_ = std::make_unique<SettingsKeeper>(*accountStore);
    soundCheckBox->setChecked(settings_->current().soundOn);
    // Only the player's own click changes the setting, not the line above.
    connect(soundCheckBox, &QCheckBox::toggled, this, [this](bool on) { settings_->setSoundOn(on); });
}

void MainMenuWindow::attachWindows(const MenuWindows &windows)
{
    windows_ = windows;
    if (windows_.game)
        windows_.game->setSettings(settings_.get());
    if (windows_.login)
        windows_.login->setSettings(settings_.get());
}

const MenuWindows &MainMenuWindow::windows()
{
    if (buildWindows_) {
        const std::function<MenuWindows()> build = std::move(buildWindows_);
        buildWindows_ = nullptr;
        attachWindows(build());
    }
    return windows_;
}

MainMenuWindow::~MainMenuWindow()
{
    // The store goes first, then every account. Nothing is saved on the way out.
    store_.reset();
    settings_.reset();
    accountStore.reset();
    accounts_.clear();
}

void MainMenuWindow::buildControls()
{
    setObjectName(QStringLiteral("MainMenuWindow"));
    setWindowTitle(QStringLiteral("Игра"));
    setFixedSize(544, 342);
    setBackground(this, colourOf(rgb(255, 68, 0)));

    titleLabel = new QLabel(QStringLiteral("Эквило"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(24, -8, 481, 73);
    titleLabel->setFont(formFont("Impact", 64, true, true));
    setTextColour(titleLabel, colourOf(rgb(0, 0, 128)));

    prefaceTitle = new QLabel(QStringLiteral("Предисловие"), this);
    prefaceTitle->setObjectName(QStringLiteral("prefaceTitle"));
    prefaceTitle->setGeometry(8, 64, 521, 25);
    prefaceTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    prefaceTitle->setFont(formFont("Tahoma", 16, true));
    setTextColour(prefaceTitle, colourOf(rgb(255, 214, 213)));
    setBackground(prefaceTitle, Qt::black);

    prefaceText = new QPlainTextEdit(this);
    prefaceText->setObjectName(QStringLiteral("prefaceText"));
    prefaceText->setGeometry(8, 87, 521, 180);
    prefaceText->setReadOnly(true);
    prefaceText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    prefaceText->setFont(formFont("Garamond", 21));
    QPalette memoPalette = prefaceText->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, QColor(128, 128, 128));
    prefaceText->setPalette(memoPalette);
    prefaceText->setToolTip(QStringLiteral("Обязательно прочитайте"));
    QStringList preface;
    for (const char *line : kPreface)
        preface << QString::fromUtf8(line);
    prefaceText->setPlainText(preface.join(QLatin1Char('\n')));

    playFileButton = makeLaunchButton(this, "playFileButton", "Загрузить уровень...",
                                      "Загрузить уровень из файла", 68);
    playRandomButton = makeLaunchButton(
        this, "playRandomButton", "Случайный генератор",
        "Случайная генерация уровня (живописность и играбельность не гарантируются)", 114);
    newLevelButton = makeLaunchButton(this, "newLevelButton", "Редактор", "Создание нового уровня", 160);
    editLevelButton = makeLaunchButton(this, "editLevelButton", "Изменить...",
                                       "Загрузка уровня для редактирования", 205);

    loginButton = new QPushButton(this);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    loginButton->setGeometry(200, 272, 129, 33);
    loginButton->setFont(formFont("MS Sans Serif", 24, true));
    setTextColour(loginButton, colourOf(rgb(128, 0, 128)));
    loginButton->setDefault(true);

    aboutButton = new QPushButton(QStringLiteral("О программе"), this);
    aboutButton->setObjectName(QStringLiteral("aboutButton"));
    aboutButton->setGeometry(8, 281, 185, 41);
    aboutButton->setCursor(Qt::WhatsThisCursor);
    aboutButton->setFont(formFont("Impact", 19));
    setTextColour(aboutButton, Qt::white);
    // The classic grey button face, so that the white caption stays readable.
    QPalette face = aboutButton->palette();
    face.setColor(QPalette::Button, QColor(128, 128, 128));
    aboutButton->setPalette(face);
    aboutButton->setToolTip(QStringLiteral("Коротко об игре"));
    aboutButton->setIcon(QIcon(aboutButtonPicture()));
    aboutButton->setIconSize(QSize(64, 32));

    championshipButton = new QPushButton(QStringLiteral("Рекорды"), this);
    championshipButton->setObjectName(QStringLiteral("championshipButton"));
    championshipButton->setGeometry(201, 309, 128, 27);
    championshipButton->setFont(formFont("MS Sans Serif", 13));

    soundCheckBox = new QCheckBox(QStringLiteral("Звук"), this);
    soundCheckBox->setObjectName(QStringLiteral("soundCheckBox"));
    soundCheckBox->setGeometry(12, 323, 120, 18);
    soundCheckBox->setFont(formFont("MS Sans Serif", 13));
    setTextColour(soundCheckBox, Qt::white);
    // A white box with a dark tick: on the form's orange an empty box would
    // hardly show, and the player could not tell that the sound is off.
    QPalette soundBox = soundCheckBox->palette();
    soundBox.setColor(QPalette::Base, Qt::white);
    soundBox.setColor(QPalette::Text, Qt::black);
    soundCheckBox->setPalette(soundBox);
    soundCheckBox->setToolTip(QStringLiteral("Звуки игры (Ctrl+M в окне игры)"));
    soundCheckBox->adjustSize(); // only the box and its word answer a click

    // Keys of the window: help, and quitting as the close box does.
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { showKeyHelp(this); });
    auto *quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quitKey, &QShortcut::activated, this, &QWidget::close);

    connect(loginButton, &QPushButton::clicked, this, [this] { logInOrOut(); });
    connect(playFileButton, &QToolButton::clicked, this,
            [this] { launchGameWindow(LevelLaunch::PlayFile); });
    connect(playRandomButton, &QToolButton::clicked, this,
            [this] { launchGameWindow(LevelLaunch::PlayRandom); });
    connect(newLevelButton, &QToolButton::clicked, this,
            [this] { launchGameWindow(LevelLaunch::EditNew); });
    connect(editLevelButton, &QToolButton::clicked, this,
            [this] { launchGameWindow(LevelLaunch::EditFile); });
    connect(aboutButton, &QPushButton::clicked, this, [this] { showAbout(); });
    connect(championshipButton, &QPushButton::clicked, this, [this] { showChampionship(); });
}

void MainMenuWindow::applyLook()
{
    const MenuLook look = states_.look();
    prefaceTitle->setVisible(look.prefaceVisible);
    prefaceText->setVisible(look.prefaceVisible);
    playFileButton->setVisible(look.playButtonsVisible);
    playRandomButton->setVisible(look.playButtonsVisible);
    newLevelButton->setVisible(look.editButtonsVisible);
    editLevelButton->setVisible(look.editButtonsVisible);
    loginButton->setText(
        QString::fromUtf8(look.loginButtonText.data(), qsizetype(look.loginButtonText.size())));
    loginButton->setToolTip(QString::fromStdString(states_.loginButtonHint()));
    showPlayerInTitle();
}

void MainMenuWindow::showPlayerInTitle()
{
    QString title = QStringLiteral("Игра");
    if (states_.state() == MenuState::Player && accounts_.current)
        title += QStringLiteral(" — ") + QString::fromStdString(accounts_.current->login);
    setWindowTitle(title);
}

void MainMenuWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (const QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

void MainMenuWindow::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
        (focused && focused->isVisible() ? focused : static_cast<QAbstractButton *>(loginButton))
            ->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainMenuWindow::logInOrOut()
{
    if (states_.loggedIn()) {
        states_.logOut();
        applyLook();
        return;
    }

    windows().login->exec();
    MenuState entered = MenuState::Player;
    switch (loginChoice(windows_.login->accepted, windows_.login->editorOnly,
                        windows_.login->loginField->text().toStdString())) {
    case LoginChoice::LoggedIn: break; // the dialog has made the account current
    case LoginChoice::NewAccount:
        if (!registerNewPlayer())
            return;
        break;
    case LoginChoice::EditorOnly:
        accounts_.current = nullptr;
        entered = MenuState::EditorOnly;
        break;
    case LoginChoice::Cancelled: return;
    }
    states_.logIn(entered);
    if (entered == MenuState::Player && accounts_.current)
        settings_->setLastLogin(accounts_.current->login);
    applyLook();
    toolkit_.playCue("login");
}

bool MainMenuWindow::registerNewPlayer()
{
    windows().registration->exec();
    if (exceptionEscaped())
        return false; // the program is ending: no account is added or saved
    if (!windows_.registration->accepted)
        return false;
    Account *added = accounts_.accounts.add(windows_.registration->loginField->text().toStdString(),
                                            windows_.registration->password());
    windows_.registration->forgetPassword();
    if (!added) {
        // Without an account no match could be recorded: the menu stays logged out.
        toolkit_.message("Не удалось создать участника: не хватает памяти.", "Ошибка", BoxIcon::Error);
        return false;
    }
    accounts_.current = added;
    store_->saveAccounts(accounts_.accounts);
    return true;
}

void MainMenuWindow::launchGameWindow(LevelLaunch launch)
{
    const LaunchPlan plan = launchPlan(launch);
    GameWindow &game = *windows().game;
    if (plan.asksForFile) {
        FileDialogRequest request = openLevelDialogRequest(levelFolders_.openFolder());
        request.places = levelFolders_.places();
        const auto chosen = toolkit_.openFileDialog(request);
        if (!chosen)
            return;
        levelFolders_.remember(*chosen);
        game.core().state.run.levelPath = *chosen;
    }
    game.core().state.run.loadFromFile = plan.loadFromFile;
    game.core().state.run.editorMode = plan.editorMode;
    game.exec();
    // Ctrl+M in the game window may have changed the sound.
    const QSignalBlocker quiet(soundCheckBox);
    soundCheckBox->setChecked(settings_->current().soundOn);
    // After an exception that escaped the run, the program is ending: its
    // outcome is neither announced nor saved.
    if (plan.recordsOutcome && !exceptionEscaped()) {
        const MatchState &state = game.core().state;
        store_->applyMatchResult({state.tally.result, state.tally.caughtCount, state.tally.matchScore,
                                  state.tally.debugVictory, game.core().redCirclesAtStart() == 0},
                                 accounts_.current, accounts_.accounts);
    }
}

void MainMenuWindow::showAbout() { windows().about->exec(); }

void MainMenuWindow::showChampionship() { windows().scores->exec(); }

} // namespace equilo
