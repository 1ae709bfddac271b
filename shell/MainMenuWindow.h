// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu: the game's story, login and logout, the four ways to start
// the game window, the about box and the championship table. It shows the
// game's session (the stores, the settings, the players of the moment),
// which it is handed, and loads it when it is constructed.

#include "platform/CueSwitch.h"
#include "platform/LevelFolders.h"
#include "platform/Toolkit.h"
#include "shell/GameSession.h"
#include "shell/LanguageSwitch.h"
#include "shell/LevelLaunch.h"
#include "shell/MenuStates.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace equilo {

class AboutDialog;
class GameWindow;
class LoginDialog;
class RegistrationDialog;
class ChampionshipDialog;
class ClubDialog;
class MyMatchesDialog;
struct Replay;

// The windows the menu opens; created after the menu, in start-up order.
struct MenuWindows {
    AboutDialog *about = nullptr;
    GameWindow *game = nullptr;
    LoginDialog *login = nullptr;
    RegistrationDialog *registration = nullptr;
    ChampionshipDialog *championship = nullptr;
    ClubDialog *club = nullptr;
};

class MainMenuWindow : public QWidget {
    Q_OBJECT

public:
    // session: the game's session, which outlives the menu; levelsFolder: the game's own levels,
    // where the level file dialog starts until the player has levels of his own. Loads the session
    // (a read error is shown at once). beforeFirstFont, if given, is called once the window is made
    // on the display and before any font is asked for: the start-up reads the font configuration
    // meanwhile, and waits for it there.
    MainMenuWindow(GameSession &session, std::string levelsFolder,
                   const std::function<void()> &beforeFirstFont = {}, QWidget *parent = nullptr);
    ~MainMenuWindow() override;

    // Also hands the machine's settings to the windows that use them.
    void attachWindows(const MenuWindows &windows);
    // Or: the windows are built when the menu first needs one (the start-up
    // shows the menu sooner); build makes them all, in start-up order.
    void attachWindowBuilder(std::function<MenuWindows()> build) { buildWindows_ = std::move(build); }
    // The switch in front of the sound cues, muted as the settings say.
    void attachCues(CueSwitch &cues)
    {
        session_.settings().attachCues(&cues);
        showSoundSetting();
    }
    // The "Звук" box as the settings and the sound device stand: after a
    // showing of the game window, and once the device has opened or not.
    void showSoundSetting();
    // The session's parts (GameSession), as the windows built on the menu use them.
    GameSession &session() { return session_; }
    SettingsKeeper &settings() { return session_.settings(); }
    AccountsSession &accounts() { return session_.accounts(); }
    PlayerStoreSlot &players() { return session_.players(); }

    // Joins the club at conninfo (remembered in the settings when remember
    // is true), or goes back to the machine's players for an empty one. A
    // connection string with a password is refused with a box. Logs out.
    void useClub(const std::string &conninfo, bool remember);
    // The club joined, or null.
    ClubPlayers *club() const { return session_.club(); }

    // Where the level dialogs start; the editor's save dialog shares it.
    LevelFolders &levelFolders() { return levelFolders_; }

    // Plays a replay back in the game window; nothing is applied or written.
    void watchReplay(const Replay &replay);
    // "Мои игры", made when first opened.
    MyMatchesDialog &myMatches();
    // A level file given at start-up: once the menu is shown the login
    // dialog opens as "Войти" would, and after a player's login the level
    // is played as "Загрузить уровень..." plays it. Cancelling the login (or
    // "Только редактор") leaves the menu as it is.
    void playLevelAtStart(const std::string &levelPath);

    const std::string programVersion;
    bool loggedIn() const { return states_.loggedIn(); }
    MenuState menuState() const { return states_.state(); }

    QLabel *titleLabel = nullptr;
    QLabel *prefaceTitle = nullptr;
    QPlainTextEdit *prefaceText = nullptr;
    QToolButton *playFileButton = nullptr;
    QToolButton *playRandomButton = nullptr;
    QToolButton *newLevelButton = nullptr;
    QToolButton *editLevelButton = nullptr;
    QPushButton *loginButton = nullptr;
    QPushButton *aboutButton = nullptr;
    QPushButton *championshipButton = nullptr;
    QPushButton *myMatchesButton = nullptr; // "Мои игры": enabled while a player is logged in
    QPushButton *campaignButton = nullptr;  // "Кампания": enabled while a player is logged in
    QCheckBox *soundCheckBox = nullptr;     // "Звук": all cues on or off, for this machine
    QPushButton *keysButton = nullptr;      // "Клавиши...": the play keys of this machine
    QPushButton *viewButton = nullptr;      // "Вид...": how the game window is drawn here
    QToolButton *russianButton = nullptr;   // "RU | EN": the language, for this machine
    QToolButton *englishButton = nullptr;
    QLabel *languageBar = nullptr;
    QPushButton *clubButton = nullptr; // "Клуб...": join a club or leave it
    QLabel *waitingLabel = nullptr;    // how many results wait for the club's server

    // The language of every text from now on, kept for this machine.
    void chooseLanguage(Language language);

protected:
    void showEvent(QShowEvent *event) override;
    // Enter presses the login button unless another button has the focus.
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A button of the menu as the table in MainMenuWindow.cpp makes it.
    struct ButtonRow;
    static const ButtonRow *buttonRows(std::size_t &count);
    void buildControls();
    // The pointer's shapes over the buttons, set once the window is shown.
    void setPointerShapes();
    void applyLook();
    // Every text of the menu in the current language.
    void showTexts();
    // "Игра", or "Игра — <login>" while a player is logged in.
    void showPlayerInTitle();

    void logInOrOut();
    void showAbout();
    void showChampionship();
    // "Кампания": the campaign listed in the levels folder, its towns played
    // from its window.
    void openCampaign();
    void chooseClub();
    // Sends what waits for the club (not while another window is modal).
    void sendWaitingResults();
    // Once the event loop runs (the menu on screen).
    void sendWaitingResultsSoon();
    void showWaitingResults();
    // The four play and edit buttons: a match or an editing run in the game
    // window; levelFile stands for the file dialog's answer.
    void launchGameWindow(LevelLaunch launch, const std::optional<std::string> &levelFile = {});
    // A finished match to the players: with its replay, checked, when it
    // was recorded; as before when it was not.
    void applyFinishedMatch(GameWindow &game);
    // At the match's end, before its end screen: the match on disk until
    // the players have kept it.
    std::optional<PendingMatch> holdEndedMatch(GameWindow &game);
    // After a login: the player's matches a killed game left unkept.
    void keepLeftOverMatches();
    void watchRecordOf(const std::string &login);
    // The registration dialog after "Новый участник...": true when an
    // account was added and made current.
    bool registerNewPlayer();

    GameSession &session_;
    Toolkit &toolkit_;
    LanguageSwitch languages_;
    // The translators' change (LanguageSwitch::changes) the texts were last
    // shown for: the LanguageChange that installing them posts finds the
    // texts shown already, and the first paint lays the preface out once.
    std::optional<unsigned> textsShownFor_;
    // The players of the moment, the session's.
    PlayerStoreSlot &players_;
    LevelFolders levelFolders_;
    std::string levelsFolder_; // the game's own levels, with the campaign's list
    MainMenuStates states_;
    MenuWindows windows_;
    MyMatchesDialog *myMatches_ = nullptr;
    std::function<MenuWindows()> buildWindows_;
    // The windows, built first if they are still to be.
    const MenuWindows &windows();
    bool centred_ = false;
};

} // namespace equilo
