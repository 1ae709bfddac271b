// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared fixtures of the world tests, the level reader's fuzz target and
// its benchmark: the real catalogue and window pictures (loaded once), a
// standard view, and a scratch folder. No GoogleTest, so that the
// benchmarks build without it.

#include "render/WindowPictures.h"
#include "tests/support/TempFolder.h"
#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <filesystem>
#include <string>

namespace equilo::testing {

const ObjectCatalogue &catalogue();
const WindowPictures &pictures();

// The slot's charge, laid as the game window lays it, shows the charge
// picture whole and nothing else (a slot left unset shows nothing).
bool drawnWithCharge(const GrenadeSlot &slot);

// The view of the standard 632 x 453 game window, area and page of a first paint.
MatchState standardState(bool editorMode = false);

// A folder of its own for one test, removed with the object.
class ScratchFolder {
public:
    std::string path(const std::string &name) const { return (folder_ / name).string(); }
    std::string write(const std::string &name, const std::string &content) const;
    std::string read(const std::string &name) const;
    std::size_t fileCount() const;

private:
    TempFolder folder_{"equilo-world"};
};

} // namespace equilo::testing
