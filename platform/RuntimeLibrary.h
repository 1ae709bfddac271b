// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library loaded when it is first needed rather than with the
// program, and the table of its functions that the caller uses: large
// libraries that only some runs need then cost nothing at start-up.

#include <dlfcn.h>

namespace equilo {

// Opens a library by its soname for the rest of the program (it is never
// closed: what it made may live as long as the program); nullptr when it is
// missing.
inline void *openRuntimeLibrary(const char *soname) { return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Finds the function `name` in the library; false when it is not there.
template <typename Function>
bool lookUp(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Opens the library on the first call, from any thread, and fills a Table of
// its functions with fill(library, table), which says whether it found them
// all; later calls answer at once. nullptr when the library or a function is
// missing. There is one table for each Table and Fill type: each library
// has a Table type of its own.
template <typename Table, typename Fill>
const Table *loadRuntimeLibrary(const char *soname, Fill fill)
{
    static const Table *const loaded = [&]() -> const Table * {
        static Table table{};
        void *library = openRuntimeLibrary(soname);
        return library && fill(library, table) ? &table : nullptr;
    }();
    return loaded;
}

} // namespace equilo
