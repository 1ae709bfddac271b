// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/EscapedException.h"

#include <atomic>

namespace equilo {

namespace {

// One flag for the whole process: once set, it stays set until forgetEscapedException() clears it.
std::atomic<bool> escaped{false};

} // namespace

void noteEscapedException() { escaped = true; }

bool exceptionEscaped() { return escaped; }

void forgetEscapedException() { escaped = false; }

} // namespace equilo
