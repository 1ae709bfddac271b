// Start-up: the application, its title, the windows created once in their
// order, the accounts loaded by the main menu, then the message loop until
// the main menu closes. An exception that escapes is shown in an error box
// and ends the program.
#include "editor/GameWindowEditor.h"
#include "editor/InsertObjectDialog.h"
#include "editor/LevelPropertiesDialog.h"
#include "editor/QtEditorUi.h"
#include "platform/AccountStore.h"
#include "platform/CueSwitch.h"
#include "platform/Fonts.h"
#include "platform/InstanceLock.h"
#include "platform/OpenAlCuePlayer.h"
#include "platform/QtToolkit.h"
#include "shell/AboutDialog.h"
#include "shell/ChampionshipDialog.h"
#include "shell/CommandLine.h"
#include "shell/EscapedException.h"
#include "shell/GameWindow.h"
#include "shell/LevelLaunch.h"
#include "shell/LoginDialog.h"
#include "shell/MainMenuWindow.h"
#include "shell/RegistrationDialog.h"
#include "world/Catalogue.h"
#include "world/Version.h"
#include "world/WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <exception>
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
            reportAndQuit("Неизвестная ошибка.");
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
            toolkit->message(what, "Эквило", BoxIcon::Error);
        exit(1);
    }
};

// The icon installed with the desktop entry, found beside the program.
QIcon gameIcon(const std::string &programFolder)
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("equilo"));
    const QDir icons(QString::fromStdString(programFolder) + QStringLiteral("/../share/icons/hicolor"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = icons.filePath(QStringLiteral("%1x%1/apps/equilo.png").arg(size));
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

// debugKeys (--debug-keys): the game window's Pause key forces the debug
// victory (a match that does not count) instead of pausing; P still pauses.
int run(GameApplication &app, Toolkit &toolkit, CueSwitch &cues, bool debugKeys)
{
    const std::string programFolder = toolkit.programFolder();
    QApplication::setWindowIcon(gameIcon(programFolder));

    ObjectCatalogue catalogue;
    catalogue.fill();
    WindowPictures pictures;
    pictures.load();

    // The windows in their start-up order; the main menu owns the others.
    MainMenuWindow mainMenu(toolkit, AccountStore::defaultDatabaseFile(),
                            installedLevelsFolder(programFolder, EQUILO_LEVELS_FROM_PROGRAM));
    auto *aboutDialog = new AboutDialog(mainMenu.programVersion, &mainMenu);
    auto *gameWindow = new GameWindow(catalogue, pictures, toolkit, &mainMenu);
    // The editor's dialogs, and the editor attached to the game window.
    auto *insertObjectDialog = new InsertObjectDialog(catalogue, &mainMenu);
    auto *levelPropertiesDialog = new LevelPropertiesDialog(toolkit, &mainMenu);
    QtEditorUi editorUi(gameWindow, *insertObjectDialog, *levelPropertiesDialog);
    editorUi.surfaceToScreen = [gameWindow](int x, int y) { return gameWindow->surfaceToGlobal(x, y); };
    GameWindowEditor editor(gameWindow->core(), editorUi);
    gameWindow->setEditor(&editor);
    gameWindow->setDebugKeys(debugKeys);
    editor.editor().setLevelFolders(&mainMenu.levelFolders());
    auto *loginDialog = new LoginDialog(toolkit, mainMenu.accounts(), &mainMenu);
    auto *registrationDialog = new RegistrationDialog(toolkit, mainMenu.accounts().accounts, &mainMenu);
    auto *championshipDialog = new ChampionshipDialog(mainMenu.accounts().accounts, &mainMenu);
    mainMenu.attachWindows(
        {aboutDialog, gameWindow, loginDialog, registrationDialog, championshipDialog});
    mainMenu.attachCues(cues);

    mainMenu.show();
    const int status = QApplication::exec();
    gameWindow->setEditor(nullptr);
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
        std::fprintf(stderr, "equilo: %s\n%s", options.error.c_str(), equilo::usageText().c_str());
        return equilo::kUsageExitStatus;
    case equilo::CommandLineAction::Play: break;
    }

    GameApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("equilo"));
    // No display name: Qt would append it to every caption ("Игра — Эквило").
    QApplication::setDesktopFileName(QStringLiteral("equilo"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(equilo::programVersion.data(), qsizetype(equilo::programVersion.size())));
    // Qt's own texts (file dialog columns, sizes, context menus) in Russian,
    // like the rest of the game; without the translation they stay English.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    QTranslator qtRussian;
    if (qtRussian.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);

    // One running copy per account store: a second copy would save its stale
    // list of accounts over what the first one registers. Held until exit.
    const equilo::InstanceLock instanceLock(
        equilo::InstanceLock::besideDatabase(equilo::AccountStore::defaultDatabaseFile()));
    if (instanceLock.outcome() == equilo::InstanceLock::Outcome::HeldElsewhere) {
        equilo::QtToolkit().message("Эквило уже запущено.", "Эквило", equilo::BoxIcon::Warning);
        return 1;
    }
    // A lock that cannot be taken (the store's folder cannot be made) does not
    // keep the game from starting: the store reports its own write failures.
    if (instanceLock.outcome() == equilo::InstanceLock::Outcome::Unavailable)
        std::fprintf(stderr, "equilo: %s\n", instanceLock.problem().c_str());

    equilo::OpenAlCuePlayer cues;
    // The sound setting mutes the cues here, in front of the player.
    equilo::CueSwitch cueSwitch(&cues);
    equilo::QtToolkit toolkit(&cueSwitch);
    app.toolkit = &toolkit;
    try {
        return run(app, toolkit, cueSwitch, options.debugKeys);
    } catch (const std::exception &error) {
        toolkit.message(error.what(), "Эквило", equilo::BoxIcon::Error);
    } catch (...) {
        toolkit.message("Неизвестная ошибка.", "Эквило", equilo::BoxIcon::Error);
    }
    return 1;
}
