// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainMenuWindow.h"

#include "championship/Accounts.h"
#include "platform/StoreRefusal.h"
#include "shell/AboutDialog.h"
#include "shell/CampaignWindow.h"
#include "shell/ChampionshipDialog.h"
#include "shell/ClubDialog.h"
#include "shell/EscapedException.h"
#include "shell/FormStyle.h"
#include "shell/GameWindow.h"
#include "shell/KeyHelpWindow.h"
#include "shell/LoginDialog.h"
#include "shell/MyMatchesDialog.h"
#include "shell/RegistrationDialog.h"
#include "shell/ReplayCheckRun.h"
#include "shell/ViewDialog.h"
#include "world/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <iterator>
#include <span>

namespace equilo {

namespace {

// The story, one line per line of the original box.
constexpr const char *kPreface = QT_TRANSLATE_NOOP("equilo::MainMenuWindow",
                                                   " В городе Трёхмерске вспыхнуло восстание \n"
                                                   "конусов. Они выступили против \n"
                                                   "классической геометрии Евклида и требуют \n"
                                                   "смены её на геометрию \n"
                                                   "Лобачевского-Римана.\n"
                                                   " На усмирение бунтовщиков посланы \n"
                                                   "отборные кубические войска, но \n"
                                                   "зловредные идеи неевклидовой геометрии \n"
                                                   "уже просочились из Трёхмерска в другие \n"
                                                   "города.\n"
                                                   " Среди городов, попавших под их пагубное \n"
                                                   "влияние, находится и город Двухмерск.\n"
                                                   " Вы, как верный Эквило, должны \n"
                                                   "защитить основы классической геометрии. \n"
                                                   "Уничтожьте проникших в город Красных \n"
                                                   "Кругов. Разрешено уничтожать также \n"
                                                   "Жёлтых Эллипсов, сочувствующих \n"
                                                   "повстанцам.");

// The picture of "О программе": the policeman square beside a red circle.
QPixmap aboutButtonPicture()
{
    QPixmap picture(64, 32);
    // A new pixmap's contents are undefined until it is filled. Transparent lets the button's face
    // show around the shapes.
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

} // namespace

MainMenuWindow::MainMenuWindow(GameSession &session, std::string levelsFolder,
                               const std::function<void()> &beforeFirstFont, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      programVersion(equilo::programVersion), session_(session), toolkit_(session.toolkit()),
      players_(session.players()), levelFolders_(levelsFolder, defaultPlayerLevelsFolder()),
      levelsFolder_(std::move(levelsFolder))
{
    // The window is made first, at its size and with its title: making it
    // asks nothing of the fonts, so it overlaps the font configuration's reading.
    setObjectName(QStringLiteral("MainMenuWindow"));
    setFixedSize(544, 342);
    showPlayerInTitle();
    create();
    if (beforeFirstFont)
        beforeFirstFont();
    buildControls();
    applyLook();

    session_.load();
    languages_.apply(settings().current().language);
    session_.whenRetryDue([this] { sendWaitingResults(); });
    if (club())
        sendWaitingResultsSoon();
    showTexts();
    soundCheckBox->setChecked(settings().current().soundOn);
    // Only the player's own click changes the setting, not the line above.
    connect(soundCheckBox, &QCheckBox::toggled, this, [this](bool on) { settings().setSoundOn(on); });
}

void MainMenuWindow::attachWindows(const MenuWindows &windows)
{
    windows_ = windows;
    if (windows_.game) {
        windows_.game->setSettings(&settings());
        session_.identifyLevelsWith(levelIdentifierOf(windows_.game->core().catalogue()));
    }
    if (windows_.login)
        windows_.login->setSettings(&settings());
    if (windows_.championship)
        windows_.championship->watchRecord = [this](const std::string &login) { watchRecordOf(login); };
}

// The other windows are built on the first request instead of at startup. Code that may be the
// first to need one calls windows(); windows_ alone is enough only after that has happened.
const MenuWindows &MainMenuWindow::windows()
{
    if (buildWindows_) {
        // The builder is moved out and cleared before it is called, so a nested call to windows()
        // during the building does not build everything a second time.
        const std::function<MenuWindows()> build = std::move(buildWindows_);
        buildWindows_ = nullptr;
        attachWindows(build());
    }
    return windows_;
}

MainMenuWindow::~MainMenuWindow()
{
    // The session outlives the menu: nothing of the menu may be called back.
    session_.whenRetryDue({});
}

// The menu's buttons: what each is, where, how it is written, its texts
// (shown by showTexts) and what a click does. Texts that change with the
// state (the login button's) or the device (the sound box's) are shown
// elsewhere; an empty text here is one of them.
struct MainMenuWindow::ButtonRow {
    QToolButton *MainMenuWindow::*launch; // a play or edit button, or
    QPushButton *MainMenuWindow::*push;   // a push button
    const char *name;
    QRect geometry;
    const char *fontFamily;
    int fontSize;
    bool bold;
    std::optional<QColor> textColour;
    bool autoDefault; // false: Enter never presses it (setAutoDefault(false))
    const char *text; // the Russian source, context equilo::MainMenuWindow
    const char *hint;
    void (*clicked)(MainMenuWindow &menu);
};

const MainMenuWindow::ButtonRow *MainMenuWindow::buttonRows(std::size_t &count)
{
    using M = MainMenuWindow;
    const QColor launchColour = colourOf(rgb(0, 51, 0));
    static const ButtonRow rows[] = {
        {&M::playFileButton,
         nullptr,
         "playFileButton",
         {136, 68, 259, 39},
         "Impact",
         19,
         false,
         launchColour,
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Загрузить уровень..."),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Загрузить уровень из файла"),
         [](M &menu) { menu.launchGameWindow(LevelLaunch::PlayFile); }},
        {&M::playRandomButton,
         nullptr,
         "playRandomButton",
         {136, 114, 259, 39},
         "Impact",
         19,
         false,
         launchColour,
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Случайный генератор"),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow",
                           "Случайная генерация уровня (живописность и играбельность не гарантируются)"),
         [](M &menu) { menu.launchGameWindow(LevelLaunch::PlayRandom); }},
        {&M::newLevelButton,
         nullptr,
         "newLevelButton",
         {136, 160, 259, 39},
         "Impact",
         19,
         false,
         launchColour,
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Редактор"),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Создание нового уровня"),
         [](M &menu) { menu.launchGameWindow(LevelLaunch::EditNew); }},
        {&M::editLevelButton,
         nullptr,
         "editLevelButton",
         {136, 205, 259, 39},
         "Impact",
         19,
         false,
         launchColour,
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Изменить..."),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Загрузка уровня для редактирования"),
         [](M &menu) { menu.launchGameWindow(LevelLaunch::EditFile); }},
        {nullptr,
         &M::loginButton,
         "loginButton",
         {200, 272, 129, 33},
         "MS Sans Serif",
         24,
         true,
         colourOf(rgb(128, 0, 128)),
         true,
         "",
         "",
         [](M &menu) { menu.logInOrOut(); }},
        {nullptr,
         &M::aboutButton,
         "aboutButton",
         {8, 281, 185, 41},
         "Impact",
         19,
         false,
         QColor(Qt::white),
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "О программе"),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Коротко об игре"),
         [](M &menu) { menu.showAbout(); }},
        {nullptr,
         &M::championshipButton,
         "championshipButton",
         {201, 309, 128, 27},
         "MS Sans Serif",
         13,
         false,
         std::nullopt,
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Рекорды"),
         "",
         [](M &menu) { menu.showChampionship(); }},
        // Beside the title, free in every state of the menu.
        {nullptr,
         &M::myMatchesButton,
         "myMatchesButton",
         {416, 14, 120, 27},
         "MS Sans Serif",
         13,
         false,
         std::nullopt,
         false,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Мои игры"),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow",
                           "Последние игры участника: смотреть и сохранять повторы"),
         [](M &menu) { menu.myMatches().exec(); }},
        {nullptr,
         &M::campaignButton,
         "campaignButton",
         {290, 14, 120, 27},
         "MS Sans Serif",
         13,
         false,
         std::nullopt,
         false,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Кампания"),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Города по порядку: прогресс и рекорды каждого"),
         [](M &menu) { menu.openCampaign(); }},
        {nullptr,
         &M::keysButton,
         "keysButton",
         {336, 309, 80, 27},
         "MS Sans Serif",
         13,
         false,
         std::nullopt,
         false,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Клавиши..."),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Клавиши игры и геймпад"),
         [](M &menu) { editKeyBindings(&menu, menu.settings()); }},
        {nullptr,
         &M::viewButton,
         "viewButton",
         {420, 309, 56, 27},
         "MS Sans Serif",
         13,
         false,
         std::nullopt,
         false,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Вид..."),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow",
                           "Масштаб окна игры, плавное движение, карта города"),
         [](M &menu) { editView(&menu, menu.settings()); }},
        {nullptr,
         &M::clubButton,
         "clubButton",
         {480, 309, 56, 27},
         "MS Sans Serif",
         13,
         false,
         std::nullopt,
         true,
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Клуб..."),
         QT_TRANSLATE_NOOP("equilo::MainMenuWindow", "Общие игроки и чемпионат нескольких машин"),
         [](M &menu) { menu.chooseClub(); }},
    };
    count = std::size(rows);
    return rows;
}

void MainMenuWindow::buildControls()
{
    setBackground(this, colourOf(rgb(255, 68, 0)));

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(24, -8, 481, 73);
    titleLabel->setFont(formFont("Impact", 64, true, true));
    setTextColour(titleLabel, colourOf(rgb(0, 0, 128)));

    prefaceTitle = new QLabel(this);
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

    std::size_t count = 0;
    const ButtonRow *rows = buttonRows(count);
    for (const ButtonRow &row : std::span(rows, count)) {
        QAbstractButton *button = nullptr;
        if (row.launch) {
            auto *launcher = new QToolButton(this);
            launcher->setAutoRaise(true);
            launcher->setToolButtonStyle(Qt::ToolButtonTextOnly);
            launcher->setVisible(false);
            this->*row.launch = launcher;
            button = launcher;
        } else {
            auto *push = new QPushButton(this);
            if (!row.autoDefault)
                push->setAutoDefault(false);
            this->*row.push = push;
            button = push;
        }
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(row.geometry);
        button->setFont(formFont(row.fontFamily, row.fontSize, row.bold));
        if (row.textColour)
            setTextColour(button, *row.textColour);
        connect(button, &QAbstractButton::clicked, this,
                [this, clicked = row.clicked] { clicked(*this); });
    }
    loginButton->setDefault(true);
    // The classic grey button face, so that the white caption stays readable.
    QPalette face = aboutButton->palette();
    face.setColor(QPalette::Button, QColor(128, 128, 128));
    aboutButton->setPalette(face);
    aboutButton->setIcon(QIcon(aboutButtonPicture()));
    aboutButton->setIconSize(QSize(64, 32));

    soundCheckBox = new QCheckBox(this);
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

    // "RU | EN" beside the sound: the language of every text, for this machine.
    for (auto [button, code] : {std::pair{&russianButton, "RU"}, std::pair{&englishButton, "EN"}}) {
        *button = new QToolButton(this);
        (*button)->setObjectName(QString::fromLatin1(code).toLower() + QStringLiteral("Button"));
        (*button)->setText(QLatin1String(code));
        (*button)->setAutoRaise(true);
        // White on the form's orange, also under the pointer (a raised
        // button face would put the white word on white).
        (*button)->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; "
                                                "border: none; padding: 0px 2px; }"));
    }
    languageBar = new QLabel(QStringLiteral("|"), this);
    languageBar->setFont(formFont("MS Sans Serif", 13));
    setTextColour(languageBar, Qt::white);
    connect(russianButton, &QToolButton::clicked, this, [this] { chooseLanguage(Language::Russian); });
    connect(englishButton, &QToolButton::clicked, this, [this] { chooseLanguage(Language::English); });

    waitingLabel = new QLabel(this);
    waitingLabel->setObjectName(QStringLiteral("waitingLabel"));
    waitingLabel->setGeometry(336, 288, 200, 18);
    waitingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    waitingLabel->setFont(formFont("MS Sans Serif", 12));
    setTextColour(waitingLabel, Qt::white);
    waitingLabel->setVisible(false);

    // Keys of the window: help, and quitting as the close box does.
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { showKeyHelp(this, &settings()); });
    auto *quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quitKey, &QShortcut::activated, this, &QWidget::close);
}

void MainMenuWindow::chooseLanguage(Language language)
{
    settings().setLanguage(language);
    languages_.apply(language);
    showTexts();
}

void MainMenuWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && session_.loaded() &&
        textsShownFor_ != LanguageSwitch::changes())
        showTexts();
}

void MainMenuWindow::showTexts()
{
    titleLabel->setText(tr("Эквило"));
    prefaceTitle->setText(tr("Предисловие"));
    prefaceText->setToolTip(tr("Обязательно прочитайте"));
    prefaceText->setPlainText(tr(kPreface));
    std::size_t count = 0;
    const ButtonRow *rows = buttonRows(count);
    for (const ButtonRow &row : std::span(rows, count)) {
        if (!*row.text)
            continue; // shown with the menu's state
        QAbstractButton *button = row.launch ? static_cast<QAbstractButton *>(this->*row.launch)
                                             : static_cast<QAbstractButton *>(this->*row.push);
        button->setText(tr(row.text));
        if (*row.hint)
            button->setToolTip(tr(row.hint));
    }
    showWaitingResults();
    // The language in use stands out: bold and underlined.
    const bool english = settings().current().language == Language::English;
    for (auto [button, current] :
         {std::pair{russianButton, !english}, std::pair{englishButton, english}}) {
        QFont font = formFont("MS Sans Serif", 13, current);
        font.setUnderline(current);
        button->setFont(font);
    }
    russianButton->setToolTip(QStringLiteral("Русский"));
    englishButton->setToolTip(QStringLiteral("English"));
    showSoundSetting();
    applyLook();
    textsShownFor_ = LanguageSwitch::changes();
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
        QCoreApplication::translate("MenuStates", std::string(look.loginButtonText).c_str()));
    loginButton->setToolTip(
        QCoreApplication::translate("MenuStates", states_.loginButtonHint().c_str()));
    myMatchesButton->setEnabled(states_.state() == MenuState::Player && players_.current &&
                                !players_->currentLogin().empty());
    campaignButton->setEnabled(myMatchesButton->isEnabled());
    showPlayerInTitle();
}

// Gives "Игра" alone, or "Игра — Anna" for a logged-in player with the login Anna. In the
// editor-only state the login is left out whatever the store reports.
void MainMenuWindow::showPlayerInTitle()
{
    QString title = tr("Игра");
    const std::string login = players_.current ? players_->currentLogin() : std::string();
    if (states_.state() == MenuState::Player && !login.empty())
        title += QStringLiteral(" — ") + QString::fromStdString(login);
    setWindowTitle(title);
}

void MainMenuWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done on the first showing only, so a window the player has moved stays where he put it when
    // it is shown again.
    if (!centred_) {
        centred_ = true;
        if (const QScreen *screen = this->screen()) {
            // The frame includes the title bar, so the window is centred as it is seen, within the
            // part of the screen left free by panels.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        // Reading the shapes from the cursor theme would delay the window;
        // they are only seen under the pointer, a moment later.
        QTimer::singleShot(0, this, [this] { setPointerShapes(); });
    }
}

void MainMenuWindow::setPointerShapes()
{
    for (QWidget *button :
         {static_cast<QWidget *>(playFileButton), static_cast<QWidget *>(playRandomButton),
          static_cast<QWidget *>(newLevelButton), static_cast<QWidget *>(editLevelButton),
          static_cast<QWidget *>(russianButton), static_cast<QWidget *>(englishButton)})
        button->setCursor(Qt::PointingHandCursor);
    aboutButton->setCursor(Qt::WhatsThisCursor);
}

void MainMenuWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter arrives here when the focused widget has not used it itself. With a modifier held it
    // gets the ordinary handling below.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // The cast gives null when nothing or something other than a button has the focus, such as
        // the preface text. The login button is then clicked, as it is when the focused button is
        // hidden.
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
        players_->loggedOut(); // a club ends the session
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
        players_->forgetCurrent();
        entered = MenuState::EditorOnly;
        break;
    case LoginChoice::Cancelled: return;
    }
    states_.logIn(entered);
    if (entered == MenuState::Player && !players_->currentLogin().empty())
        settings().setLastLogin(players_->currentLogin());
    applyLook();
    toolkit_.playCue("login");
    if (entered == MenuState::Player)
        keepLeftOverMatches();
}

// Returns true only when the store has added the account; the caller then goes on to log the
// player in. A closed or cancelled dialog gives false before the store is asked.
bool MainMenuWindow::registerNewPlayer()
{
    windows().registration->exec();
    if (exceptionEscaped())
        return false; // the program is ending: no account is added or saved
    if (!windows_.registration->accepted)
        return false;
    const bool added = players_->registerPlayer(windows_.registration->loginField->text().toStdString(),
                                                windows_.registration->password());
    // Runs whether or not the player was added, since the password is not needed after this point.
    windows_.registration->forgetPassword();
    return added;
}

void MainMenuWindow::launchGameWindow(LevelLaunch launch, const std::optional<std::string> &levelFile)
{
    const LaunchPlan plan = launchPlan(launch);
    GameWindow &game = *windows().game;
    RunRequest run = runRequestOf(plan);
    if (plan.asksForFile) {
        std::optional<std::string> chosen = levelFile;
        if (!chosen) {
            FileDialogRequest request = openLevelDialogRequest(levelFolders_.openFolder());
            request.places = levelFolders_.places();
            chosen = toolkit_.openFileDialog(request);
        }
        if (!chosen)
            return;
        levelFolders_.remember(*chosen);
        run.levelPath = *chosen;
    }
    std::optional<PendingMatch> pending;
    if (plan.recordsOutcome)
        game.whenMatchEnded = [&] { pending = holdEndedMatch(game); };
    game.core().requestRun(run);
    game.exec();
    game.whenMatchEnded = nullptr;
    showSoundSetting();
    // After an exception that escaped the run, the program is ending: its
    // outcome is neither announced nor saved, nor kept for later.
    if (plan.recordsOutcome && !exceptionEscaped()) {
        // Off the disk once the store has kept it, before its boxes: a game
        // killed under them must not keep it a second time at the next login.
        if (pending)
            players_->whenMatchKept = [&pending] { pending->remove(); };
        applyFinishedMatch(game);
        players_->whenMatchKept = nullptr;
    }
    if (pending)
        pending->remove();
    if (plan.recordsOutcome && !exceptionEscaped())
        showWaitingResults();
}

std::optional<PendingMatch> MainMenuWindow::holdEndedMatch(GameWindow &game)
{
    const std::string login = players_->currentLogin();
    RunResult ended = game.core().endedRunResult();
    if (login.empty() || !ended.replay)
        return std::nullopt;
    ended.replay->player = login;
    return session_.pendingMatches().hold(session_.storeKey(), ended.match, *ended.replay);
}

void MainMenuWindow::keepLeftOverMatches()
{
    const std::string login = players_->currentLogin();
    if (login.empty())
        return;
    std::vector<PendingMatch> left = session_.pendingMatches().leftOver(session_.storeKey(), login);
    if (left.empty())
        return;
    const MatchSession &core = windows().game->core();
    for (PendingMatch &match : left) {
        const ReplayVerdict verdict = checkReplayShowingProgress(this, match.replay(), core.catalogue(),
                                                                 core.pictures());
        if (exceptionEscaped())
            return;
        players_->whenMatchKept = [&match] { match.remove(); };
        players_->applyRecordedMatch(match.match(), match.replay(), verdict);
        players_->whenMatchKept = nullptr;
        if (exceptionEscaped())
            return;
        match.remove();
    }
    showWaitingResults();
}

void MainMenuWindow::applyFinishedMatch(GameWindow &game)
{
    RunResult run = game.core().runResult();
    const FinishedMatch &outcome = run.match;
    std::optional<Replay> &replay = run.replay;
    const std::string login = players_->currentLogin();
    // A level too large for a replay, or nobody to record it for: as ever.
    if (!replay || login.empty()) {
        players_->applyMatchResult(outcome);
        return;
    }
    replay->player = login;
    const ReplayVerdict verdict = checkReplayShowingProgress(this, *replay, game.core().catalogue(),
                                                             game.core().pictures());
    if (exceptionEscaped())
        return;
    players_->applyRecordedMatch(outcome, *replay, verdict);
}

void MainMenuWindow::watchReplay(const Replay &replay)
{
    windows().game->watchReplay(replay);
    showSoundSetting();
}

void MainMenuWindow::showSoundSetting()
{
    // Ctrl+M in the game window may have changed the sound. Without a sound
    // device the box is off and cannot be changed; the setting is kept for
    // a later start with sound.
    const bool loaded = session_.loaded();
    const bool missing = loaded && settings().soundDeviceMissing();
    {
        const QSignalBlocker quiet(soundCheckBox);
        soundCheckBox->setChecked(!missing && loaded && settings().current().soundOn);
    }
    soundCheckBox->setEnabled(!missing);
    soundCheckBox->setText(missing ? tr("Нет звука") : tr("Звук"));
    soundCheckBox->setToolTip(missing ? tr("Звуковое устройство не найдено: игра идёт без звука")
                                      : tr("Звуки игры (Ctrl+M в окне игры)"));
    soundCheckBox->adjustSize(); // only the box and its word answer a click
    // The language beside the sound check, whatever the length of its word.
    int left = soundCheckBox->geometry().right() + 10;
    for (QWidget *part : {static_cast<QWidget *>(russianButton), static_cast<QWidget *>(languageBar),
                          static_cast<QWidget *>(englishButton)}) {
        part->adjustSize();
        part->setGeometry(left, 323, part->width(), 18);
        left += part->width() + 1;
    }
}

// Creates the dialog on first use and returns the same one afterwards; as a child, it is destroyed
// with this window. It is given the player slot and not one store, so that joining or leaving a
// club does not require a new dialog.
MyMatchesDialog &MainMenuWindow::myMatches()
{
    if (!myMatches_) {
        myMatches_ = new MyMatchesDialog(players_, toolkit_, this);
        myMatches_->watch = [this](const Replay &replay) { watchReplay(replay); };
    }
    return *myMatches_;
}

void MainMenuWindow::watchRecordOf(const std::string &login)
{
    const std::optional<Replay> replay = players_->recordReplay(login);
    // A record may have no stored replay, and the player is told so instead of being shown an
    // empty game window.
    if (!replay) {
        toolkit_.message(tr("Повтор рекордного матча игрока %1 не сохранён.")
                             .arg(QString::fromStdString(login))
                             .toStdString(),
                         tr("Смотреть").toStdString(), BoxIcon::Information);
        return;
    }
    watchReplay(*replay);
}

void MainMenuWindow::playLevelAtStart(const std::string &levelPath)
{
    // Waits for the event loop, so the caller can finish starting up before the modal login opens.
    // The path is captured by value because the caller's string may be gone by then.
    QTimer::singleShot(0, this, [this, levelPath] {
        logInOrOut();
        // The level starts only for a logged-in player. After a cancelled login or the editor-only
        // choice the menu simply stays open.
        if (states_.state() == MenuState::Player)
            launchGameWindow(LevelLaunch::PlayFile, levelPath);
    });
}

void MainMenuWindow::openCampaign()
{
    const std::string listPath = levelsFolder_ + "/" + std::string(kCampaignListName);
    const CampaignParse list = readCampaignFile(listPath);
    if (!list.ok) {
        toolkit_.message(tr("Не удалось прочитать кампанию:\n%1")
                             .arg(QString::fromStdString(list.detail))
                             .toStdString(),
                         tr("Кампания").toStdString(), BoxIcon::Error);
        return;
    }
    GameWindow &game = *windows().game;
    CampaignModel model(list.campaign, levelsFolder_, game.core().catalogue(),
                        session_.levelIdentifier());
    // The club's own towns, each asked of the club (on its thread, with the
    // waiting window) only when this machine does not keep it yet.
    if (ClubPlayers *joined = club()) {
        if (const std::optional<std::vector<ClubLevel>> levels = joined->clubLevels())
            model.addClubDistrict(
                *levels, ClubTownCache(ClubTownCache::defaultFolder()),
                [joined](const LevelIdentity &identity) { return joined->levelBody(identity); },
                game.core().catalogue(), session_.levelIdentifier());
    }
    CampaignWindow campaign(model, players_, toolkit_,
                            settings().current().language == Language::English, this);
    campaign.watch = [this](const Replay &replay) { watchReplay(replay); };
    campaign.playTown = [this, &game](const CampaignEntry &entry) -> std::optional<FinishedMatch> {
        game.core().requestRun(RunRequest::playFile(entry.file.path));
        game.exec();
        showSoundSetting();
        // After an exception that escaped the run, the program is ending.
        if (exceptionEscaped())
            return std::nullopt;
        const RunResult run = game.core().runResult();
        if (run.levelRefused)
            return std::nullopt;
        applyFinishedMatch(game);
        showWaitingResults();
        return run.match;
    };
    campaign.exec();
}

void MainMenuWindow::showAbout() { windows().about->exec(); }

void MainMenuWindow::showChampionship() { windows().championship->exec(); }

void MainMenuWindow::useClub(const std::string &conninfo, bool remember)
{
    if (!session_.useClub(conninfo, remember))
        return; // refused, with its box: nothing changes
    if (states_.loggedIn())
        states_.logOut();
    if (club())
        sendWaitingResultsSoon();
    applyLook();
    showWaitingResults();
}

void MainMenuWindow::sendWaitingResultsSoon()
{
    // After the menu is on screen.
    QTimer::singleShot(0, this, [this] { sendWaitingResults(); });
}

void MainMenuWindow::chooseClub()
{
    ClubDialog &dialog = *windows().club;
    dialog.showChoice(club() ? club()->conninfo() : std::string(),
                      club() ? club()->clubName() : std::string());
    dialog.exec();
    if (dialog.chosen)
        useClub(*dialog.chosen, true);
}

void MainMenuWindow::sendWaitingResults()
{
    if (!club())
        return;
    // On the club's thread: the menu shows the new count once it is over.
    club()->sendWaitingResultsInBackground([menu = QPointer<MainMenuWindow>(this)] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [menu] {
                    if (menu)
                        menu->showWaitingResults();
                },
                Qt::QueuedConnection);
    });
}

void MainMenuWindow::showWaitingResults()
{
    const int waiting = club() ? club()->waitingResults() : 0;
    waitingLabel->setText(tr("Ждут отправки в клуб: %n", nullptr, waiting));
    waitingLabel->setVisible(waiting > 0);
}

} // namespace equilo
