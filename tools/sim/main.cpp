// equilo-sim: plays one match of the game headless; see --help.
#include "KeyScript.h"
#include "SimOptions.h"
#include "SimRun.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace equilo::sim;

namespace {

int usageError(const std::string &message)
{
    std::cerr << "equilo-sim: " << message << '\n' << usageText();
    return kExitUsage;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.options)
        return usageError(parsed.error);
    const SimOptions &options = *parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }

    std::vector<ScriptedKey> keys;
    if (!options.keysPath.empty()) {
        std::ifstream file(options.keysPath, std::ios::binary);
        if (!file)
            return usageError("cannot read the key script " + options.keysPath);
        std::ostringstream text;
        text << file.rdbuf();
        const ParsedKeyScript script = parseKeyScript(text.str());
        if (!script.ok) {
            std::cerr << "equilo-sim: " << options.keysPath << ":" << script.badLine << ": "
                      << script.error << '\n';
            return kExitUsage;
        }
        keys = script.keys;
    }
    if (!options.framesDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.framesDir, error);
        if (!std::filesystem::is_directory(options.framesDir))
            return usageError("cannot create the frames folder " + options.framesDir);
    }

    // Text is drawn with Qt's fonts, which need a GUI application; the
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // Standard error carries the game's message boxes; Qt's own notes (such
    // as a missing runtime folder) would only be noise there.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "equilo-sim: " << message.toStdString() << '\n';
    });
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    const std::int64_t seed = options.seed ? *options.seed : std::int64_t(std::time(nullptr));
    return runMatch(options, keys, seed, std::cout, std::cerr);
}
