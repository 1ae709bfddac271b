// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Random.h"

namespace equilo {

Random &processRandom()
{
    // One for each thread: matches played on several threads at once (the
    // club's verifier, a check beside the game) do not draw from each other's.
    thread_local Random generator;
    return generator;
}

} // namespace equilo
