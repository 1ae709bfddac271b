// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LevelLaunch.h"

#include "platform/Texts.h"

#include <filesystem>
#include <system_error>

namespace equilo {

// The values follow LaunchPlan's field order: load from file, editor mode, ask for a file, record
// the outcome. EditFile is thus {true, true, true, false}: it asks for a level and edits it, and
// records nothing.
LaunchPlan launchPlan(LevelLaunch launch)
{
    switch (launch) {
    case LevelLaunch::PlayFile: return {true, false, true, true};
    case LevelLaunch::PlayRandom: return {false, false, false, true};
    case LevelLaunch::EditNew: return {false, true, false, false};
    case LevelLaunch::EditFile: return {true, true, true, false};
    }
    // Reached only by a value outside the enumeration; the plan then has every flag false.
    return {};
}

RunRequest runRequestOf(const LaunchPlan &plan)
{
    RunRequest request;
    request.editing = plan.editorMode;
    request.level = plan.loadFromFile ? RunRequest::Level::File
                    : plan.editorMode ? RunRequest::Level::Blank
                                      : RunRequest::Level::Random;
    return request;
}

bool appliesOutcome(LevelLaunch launch, bool hasCurrentUser, bool debugVictory)
{
    return launchPlan(launch).recordsOutcome && hasCurrentUser && !debugVictory;
}

FileDialogRequest openLevelDialogRequest(const std::string &initialFolder)
{
    FileDialogRequest request;
    request.title = translated("LevelLaunch", "Открыть уровень");
    // "*" rather than "*.*": on Linux a file name need not hold a dot.
    request.filters = {{translated("LevelLaunch", "Уровень Эквило (eqv)"), "*.eqv"},
                       {translated("LevelLaunch", "Текстовый файл (txt)"), "*.txt"},
                       {translated("LevelLaunch", "Всё подряд"), "*"}};
    request.defaultExtension = "eqv";
    request.initialFolder = initialFolder;
    request.mustExist = true;
    return request;
}

std::string installedLevelsFolder(const std::string &programFolder,
                                  const std::string &levelsRelativeToProgram)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Normalising works on the text alone: "/usr/bin" with "../share/equilo/levels" becomes
    // "/usr/share/equilo/levels".
    const fs::path levels = (fs::path(programFolder) / levelsRelativeToProgram).lexically_normal();
    // The error code overload makes a missing or unreadable path count as no directory instead of
    // throwing, so the program's folder is returned.
    if (!levelsRelativeToProgram.empty() && fs::is_directory(levels, error))
        return levels.string();
    return programFolder;
}

} // namespace equilo
