// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four ways the main menu starts the game window, the level file dialog
// it runs first for two of them, and where the game's own levels live.

#include "gamewindow/RunRequest.h"
#include "platform/Toolkit.h"

#include <string>

namespace equilo {

enum class LevelLaunch {
    PlayFile,   // "Загрузить уровень..."
    PlayRandom, // "Случайный генератор"
    EditNew,    // "Редактор"
    EditFile,   // "Изменить..."
};

struct LaunchPlan {
    bool loadFromFile = false;
    bool editorMode = false;
    bool asksForFile = false;    // runs the level file dialog first; cancelling starts nothing
    bool recordsOutcome = false; // a match: its outcome goes to the current player
};

LaunchPlan launchPlan(LevelLaunch launch);
// The run the plan asks the game window for; a file's path is added once chosen.
RunRequest runRequestOf(const LaunchPlan &plan);

// Whether a closed game window's outcome is applied to the accounts: only
// after a match, only with a current player, and never for a debug victory,
// which the game itself announces as not counting.
bool appliesOutcome(LevelLaunch launch, bool hasCurrentUser, bool debugVictory);

// The open dialog for level files, starting in initialFolder.
FileDialogRequest openLevelDialogRequest(const std::string &initialFolder);

// The installed levels folder, found relative to the program's own folder
// (<bindir>/../share/equilo/levels); the program's folder itself when no such
// folder exists (a program run from its build tree).
std::string installedLevelsFolder(const std::string &programFolder,
                                  const std::string &levelsRelativeToProgram);

} // namespace equilo
