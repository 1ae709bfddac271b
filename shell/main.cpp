// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, its title, the main menu with the accounts it
// loads, then the message loop until the main menu closes. The other windows
// are created once, in their order, when the menu first needs one; the sound
// device opens once the menu is shown. An exception that escapes is shown in an error box
// and ends the program.
#include "championship/AccountStore.h"
#include "editor/GameWindowEditor.h"
#include "editor/InsertObjectDialog.h"
#include "editor/LevelPropertiesDialog.h"
#include "editor/QtEditorUi.h"
#include "platform/CueSwitch.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/Fonts.h"
#include "platform/InstanceLock.h"
#include "platform/OpenAlCuePlayer.h"
#include "platform/PrintableText.h"
#include "platform/QtToolkit.h"
#include "platform/RaiseChannel.h"
#include "platform/SdlGamepads.h"
#include "platform/Texts.h"
#include "render/WindowPictures.h"
#include "shell/AboutDialog.h"
#include "shell/ChampionshipDialog.h"
#include "shell/ClubDialog.h"
#include "shell/ClubLevelPublisher.h"
#include "shell/CommandLine.h"
#include "shell/DisplayStart.h"
#include "shell/EscapedException.h"
#include "shell/GameSession.h"
#include "shell/GameSettings.h"
#include "shell/GameWindow.h"
#include "shell/GamepadDriver.h"
#include "shell/InterfaceSettings.h"
#include "shell/LanguageSwitch.h"
#include "shell/LevelLaunch.h"
#include "shell/LoginDialog.h"
#include "shell/MainMenuWindow.h"
#include "shell/RegistrationDialog.h"
#include "shell/ReplayFileOpen.h"
#include "shell/ReplayFileWatch.h"
#include "world/Catalogue.h"
#include "world/Version.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace equilo;

// Shows an exception that escapes an event handler in the error box and ends
// the program, instead of letting it unwind through Qt's event loop.
class GameApplication : public QApplication {
public:
    using QApplication::QApplication;
    Toolkit *toolkit = nullptr;
    bool failed = false;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            reportAndQuit(error.what());
        } catch (...) {
            reportAndQuit(translated("GameApplication", "Неизвестная ошибка."));
        }
        return false;
    }

    void reportAndQuit(const std::string &what)
    {
        if (failed)
            return;
        failed = true;
        noteEscapedException();
        if (toolkit)
            toolkit->message(what, translated("GameApplication", "Эквило"), BoxIcon::Error);
        exit(1);
    }
};

// The icon installed with the desktop entry, found beside the program. Only
// the files are named here; each size is read when a window needs it.
QIcon gameIcon(const std::string &programFolder)
{
    QIcon icon;
    const QDir icons(QString::fromStdString(programFolder) + QStringLiteral("/../share/icons/hicolor"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = icons.filePath(QStringLiteral("%1x%1/apps/equilo.png").arg(size));
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

// What the menu opens, built when it first needs one of them: the pictures,
// the game window with its editor, and the dialogs.
struct LazyWindows {
    ObjectCatalogue catalogue;
    WindowPictures pictures;
    std::unique_ptr<QtEditorUi> editorUi;
    std::unique_ptr<GameWindowEditor> editor;
    std::unique_ptr<ClubLevelPublisher> publisher;
    GameWindow *gameWindow = nullptr;

    MenuWindows build(MainMenuWindow &mainMenu, Toolkit &toolkit, bool debugKeys)
    {
        catalogue.fill();
        pictures.load();
        // The windows in their start-up order; the main menu owns them.
        auto *aboutDialog = new AboutDialog(mainMenu.programVersion, &mainMenu);
        gameWindow = new GameWindow(catalogue, pictures, toolkit, &mainMenu);
        // The editor's dialogs, and the editor attached to the game window.
        auto *insertObjectDialog = new InsertObjectDialog(catalogue, &mainMenu);
        auto *levelPropertiesDialog = new LevelPropertiesDialog(toolkit, &mainMenu);
        editorUi = std::make_unique<QtEditorUi>(gameWindow, *insertObjectDialog, *levelPropertiesDialog);
        GameWindow *game = gameWindow;
        editorUi->surfaceToScreen = [game](int x, int y) { return game->surfaceToGlobal(x, y); };
        editor = std::make_unique<GameWindowEditor>(gameWindow->core(), *editorUi);
        gameWindow->setEditor(editor.get());
        gameWindow->setDebugKeys(debugKeys);
        editor->editor().setLevelFolders(&mainMenu.levelFolders());
        publisher = std::make_unique<ClubLevelPublisher>(mainMenu.session(), catalogue);
        editor->editor().setPublisher(publisher.get());
        auto *loginDialog = new LoginDialog(toolkit, mainMenu.players(), &mainMenu);
        auto *registrationDialog = new RegistrationDialog(toolkit, mainMenu.players(), &mainMenu);
        auto *championshipDialog = new ChampionshipDialog(mainMenu.players(), &mainMenu);
        auto *clubDialog = new ClubDialog(toolkit, tryClubConnection, &mainMenu);
        return {aboutDialog,        gameWindow,         loginDialog,
                registrationDialog, championshipDialog, clubDialog};
    }
};

// Once the sound device has opened or not, on the start-up's thread: the
// main menu shows it from the interface thread (a menu gone by then is not
// among the windows, so nothing is left pointing at it).
void showSoundDeviceLater(QApplication &app)
{
    QMetaObject::invokeMethod(
        &app,
        [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *menu = qobject_cast<MainMenuWindow *>(window))
                    menu->showSoundSetting();
        },
        Qt::QueuedConnection);
}

// Brings the window the player last worked in to the front: a modal game
// window or dialog over the main menu, else the main menu itself.
void raiseGameWindow(QWidget &mainMenu)
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = &mainMenu;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

// Watches the replay file at path in the game window alone: no account, no
// store written, no lock (watching changes nothing another copy keeps). The
// machine's language, sound and play keys are read as they are, unless
// language ("en" or "ru", for this run only) says otherwise. Once the
// player leaves it, a replay that does not check out is told so.
int watchReplayFile(GameApplication &app, Toolkit &toolkit, CueSwitch &cues, OpenAlCuePlayer &sound,
                    const std::string &path, const std::string &language)
{
    QApplication::setWindowIcon(gameIcon(toolkit.programFolder()));
    AccountStore store(AccountStore::defaultDatabaseFile());
    const GameSettings settings = loadGameSettings(store);
    const InterfaceSettings keys = loadInterfaceSettings(store);
    LanguageSwitch languages;
    languages.apply(languageFromCode(language).value_or(keys.language));
    cues.setMuted(!settings.soundOn);

    const std::optional<Replay> replay = openReplayFile(toolkit, path, std::cerr);
    if (!replay)
        return 1;
    ObjectCatalogue catalogue;
    catalogue.fill();
    WindowPictures pictures;
    pictures.load();
    GameWindow window(catalogue, pictures, toolkit);
    QTimer::singleShot(0, &window, [&sound] { sound.startDevice(); });
    watchThenCheckReplay(window, toolkit, *replay, path, std::cerr);
    return app.failed ? 1 : 0;
}

// debugKeys (--debug-keys): the game window's Pause key forces the debug
// victory (a match that does not count) instead of pausing; P still pauses.
// raiseSocket: where a second copy asks this one to come to the front;
// empty when this copy holds no lock. language: "en" or "ru" from the
// command line, kept for the machine; "" keeps the stored one. club
// (--club): this run plays in that club. levelFile: a level to play after
// the login; empty for none. fontsRead: waits for the font configuration,
// before the menu's first font.
int run(GameApplication &app, Toolkit &toolkit, CueSwitch &cues, OpenAlCuePlayer &sound, bool debugKeys,
        const std::filesystem::path &raiseSocket, const std::string &language,
        const std::optional<std::string> &club, const std::string &levelFile,
        const std::function<void()> &fontsRead)
{
    const std::string programFolder = toolkit.programFolder();
    QApplication::setWindowIcon(gameIcon(programFolder));

    // The session outlives the menu that shows it; the menu loads it.
    GameSession session(toolkit, AccountStore::defaultDatabaseFile());
    MainMenuWindow mainMenu(session, installedLevelsFolder(programFolder, EQUILO_LEVELS_FROM_PROGRAM),
                            fontsRead);
    if (const auto chosen = languageFromCode(language))
        mainMenu.chooseLanguage(*chosen);
    // Destroyed before the menu, which owns the windows.
    LazyWindows windows;
    mainMenu.attachWindowBuilder([&] { return windows.build(mainMenu, toolkit, debugKeys); });
    mainMenu.attachCues(cues);
    if (club)
        mainMenu.useClub(*club, false);
    if (!levelFile.empty())
        mainMenu.playLevelAtStart(levelFile);

    std::unique_ptr<RaiseListener> raiseListener;
    if (!raiseSocket.empty())
        raiseListener = std::make_unique<RaiseListener>(raiseSocket,
                                                        [&mainMenu] { raiseGameWindow(mainMenu); });

    mainMenu.show();
    // The sound device opens once the menu is on the screen (or at the first cue).
    QTimer::singleShot(0, &mainMenu, [&sound] { sound.startDevice(); });
    // Gamepads too, read on this event loop; without SDL the game has none.
    std::unique_ptr<SdlGamepads> pads;
    std::unique_ptr<GamepadDriver> padDriver;
    QTimer::singleShot(0, &mainMenu, [&] {
        pads = SdlGamepads::open();
        padDriver = std::make_unique<GamepadDriver>(pads.get(), &mainMenu);
        padDriver->setEnabled([&session] { return session.settings().current().gamepadOn; });
    });
    const int status = QApplication::exec();
    if (windows.gameWindow)
        windows.gameWindow->setEditor(nullptr);
    return app.failed ? 1 : status;
}

} // namespace

int main(int argc, char **argv)
{
    // The command line is read before the application exists: --help and
    // --version answer without a display, and a mistyped option stops here.
    const equilo::CommandLine options = equilo::parseCommandLine(
        std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case equilo::CommandLineAction::Help: std::fputs(equilo::helpText().c_str(), stdout); return 0;
    case equilo::CommandLineAction::Version: std::fputs(equilo::versionText().c_str(), stdout); return 0;
    case equilo::CommandLineAction::Misuse:
        std::fprintf(stderr, "equilo: %s\n%s", equilo::printableText(options.error).c_str(),
                     equilo::usageText().c_str());
        return equilo::kUsageExitStatus;
    case equilo::CommandLineAction::Play: break;
    }

    // Before any thread starts: the sound libraries keep quiet on a machine
    // without sound and start no sound server.
    equilo::OpenAlCuePlayer::quietSoundLibraries();
    std::optional<equilo::DisplayStart> displayStart(std::in_place);
    GameApplication app(argc, argv);
    displayStart.reset();
    QApplication::setApplicationName(QStringLiteral("equilo"));
    // No display name: Qt would append it to every caption ("Игра — Эквило").
    QApplication::setDesktopFileName(QStringLiteral("equilo"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(equilo::programVersion.data(), qsizetype(equilo::programVersion.size())));
    // The language (with Qt's own texts) is set by the main menu from the
    // machine's choice; until then, Russian.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The font configuration is read on a second thread while this one
    // starts the platform's accessibility, which waits for the session bus,
    // and makes the menu's window; fontsRead waits for the reading, before
    // the first font. It starts only now: the application's construction
    // may change the environment, which fontconfig reads.
    std::optional<equilo::FontConfigWarmUp> fontConfig(std::in_place);
    const std::function<void()> fontsRead = [&fontConfig] { fontConfig.reset(); };
    QAccessible::isActive();

    if (!options.replayFile.empty()) {
        fontsRead();
        equilo::OpenAlCuePlayer cues(equilo::OpenAlCuePlayer::StartOnDemand{});
        equilo::CueSwitch cueSwitch(&cues);
        equilo::QtToolkit toolkit(&cueSwitch);
        app.toolkit = &toolkit;
        try {
            return watchReplayFile(app, toolkit, cueSwitch, cues, options.replayFile, options.language);
        } catch (const std::exception &error) {
            toolkit.message(error.what(), "Эквило", equilo::BoxIcon::Error);
        }
        return 1;
    }

    // One running copy per account store, held until exit. Saves merge, so
    // two copies would lose nothing; the lock spares the player two windows.
    const std::filesystem::path lockFile = equilo::InstanceLock::besideDatabase(
        equilo::AccountStore::defaultDatabaseFile());
    const equilo::InstanceLock instanceLock(lockFile);
    const std::filesystem::path raiseSocket = equilo::RaiseListener::besideLock(lockFile);
    if (instanceLock.outcome() == equilo::InstanceLock::Outcome::HeldElsewhere) {
        // The first copy's window comes to the front behind this box.
        equilo::askToRaise(raiseSocket);
        fontsRead();
        equilo::QtToolkit().message("Эквило уже запущено.", "Эквило", equilo::BoxIcon::Warning);
        return 1;
    }
    // A lock that cannot be taken (the store's folder cannot be made) does not
    // keep the game from starting: the store reports its own write failures.
    if (instanceLock.outcome() == equilo::InstanceLock::Outcome::Unavailable)
        std::fprintf(stderr, "equilo: %s\n", equilo::printableText(instanceLock.problem()).c_str());

    equilo::OpenAlCuePlayer cues(equilo::OpenAlCuePlayer::StartOnDemand{});
    cues.whenStarted([&app](bool) { showSoundDeviceLater(app); });
    // The sound setting mutes the cues here, in front of the player.
    equilo::CueSwitch cueSwitch(&cues);
    equilo::QtToolkit toolkit(&cueSwitch);
    app.toolkit = &toolkit;
    try {
        const bool lockHeld = instanceLock.outcome() == equilo::InstanceLock::Outcome::Acquired;
        return run(app, toolkit, cueSwitch, cues, options.debugKeys,
                   lockHeld ? raiseSocket : std::filesystem::path(), options.language, options.club,
                   options.levelFile, fontsRead);
    } catch (const std::exception &error) {
        fontsRead();
        toolkit.message(error.what(), "Эквило", equilo::BoxIcon::Error);
    } catch (...) {
        fontsRead();
        toolkit.message("Неизвестная ошибка.", "Эквило", equilo::BoxIcon::Error);
    }
    return 1;
}
