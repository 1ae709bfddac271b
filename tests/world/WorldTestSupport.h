// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared fixtures of the world tests: the real catalogue and window pictures
// (loaded once), a standard view, and a scratch folder.

#include "world/Catalogue.h"
#include "world/MatchState.h"
#include "world/WindowPictures.h"

#include <filesystem>
#include <string>

namespace equilo::testing {

const ObjectCatalogue &catalogue();
const WindowPictures &pictures();

// The view of the standard 632 x 453 game window, area and page of a first paint.
MatchState standardState(bool editorMode = false);

// A subject's starting velocity: -40..39 per axis for a red circle, -10..9
// for every other kind.
void expectStartVelocity(const Subject &person);

// A folder of its own for one test, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string path(const std::string &name) const { return (folder_ / name).string(); }
    std::string write(const std::string &name, const std::string &content) const;
    std::string read(const std::string &name) const;
    std::size_t fileCount() const;

private:
    std::filesystem::path folder_;
};

} // namespace equilo::testing
