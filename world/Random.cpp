// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Random.h"

namespace equilo {

Random &processRandom()
{
    static Random generator;
    return generator;
}

} // namespace equilo
