// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LibPq.h"

#include "platform/RuntimeLibrary.h"

namespace equilo {

// Fills one LibPq table from the shared library; lookUp stands before && so that a missing
// function does not stop the remaining look-ups.
const LibPq *loadLibPq()
{
    return loadRuntimeLibrary<LibPq>("libpq.so.5", [](void *library, LibPq &functions) {
        bool all = true;
#define EQUILO_LIBPQ_LOOK_UP(name) all = lookUp(library, #name, functions.name) && all;
        EQUILO_LIBPQ_FUNCTIONS(EQUILO_LIBPQ_LOOK_UP)
#undef EQUILO_LIBPQ_LOOK_UP
        return all;
    });
}

} // namespace equilo
