// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a finished match's replay, run off the interface thread: a
// short check is simply waited for; a long one (a huge town) shows a small
// window saying so, which nobody can close and which keeps every other
// window from starting a match meanwhile (the check uses the process's
// random generator).

#include "render/WindowPictures.h"
#include "world/Catalogue.h"
#include "world/ReplayFile.h"
#include "world/ReplayVerdict.h"

class QWidget;

namespace equilo {

// How long a check runs before its window shows.
inline constexpr int kQuietCheckMs = 250;

ReplayVerdict checkReplayShowingProgress(QWidget *parent, const Replay &replay,
                                         const ObjectCatalogue &catalogue,
                                         const WindowPictures &pictures);

} // namespace equilo
