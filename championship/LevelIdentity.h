// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A town's identity: the SHA-256 of the level as the game reads it, written
// back in the versioned layout. Spare bytes after the last record, other
// line ends, other spacing and the older layout of the same town give the
// same identity; any change to what is played gives another. The club, the
// campaign and the per-level records all know a level by it, so a renamed
// file keeps its table and an edited town gets one of its own.

#include "world/Catalogue.h"
#include "world/MatchState.h"
#include "world/ReplayFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace equilo {

// 64 lowercase hexadecimal digits.
using LevelIdentity = std::string;

// The identity of a level file's bytes; nothing when the game would refuse
// to play them. The older layout is read as in the game window's view.
// Throws PasswordLibraryMissing when libsodium cannot be loaded.
std::optional<LevelIdentity> levelIdentity(std::string_view levelBytes,
                                           const ObjectCatalogue &catalogue);

// The identity of the random town: every seed plays the same kind of town,
// so all of them share one table.
inline constexpr std::string_view kRandomTownIdentity = "random";

// What tells a level file's identity where the catalogue is known (the
// game's, once its pictures are loaded): levelIdentity with it.
using LevelIdentifier = std::function<std::optional<LevelIdentity>(std::string_view levelBytes)>;
LevelIdentifier levelIdentifierOf(const ObjectCatalogue &catalogue);

// The town a replay was played on: the random town's identity, or its
// level's; nothing when its level is refused or no identifier is given.
std::optional<LevelIdentity> replayLevelIdentity(const Replay &replay, const LevelIdentifier &identify);

} // namespace equilo
