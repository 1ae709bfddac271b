// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/LibSodium.h"

#include "platform/RuntimeLibrary.h"
#include "platform/Texts.h"

namespace equilo {

// Fills a table of libsodium function pointers from the shared library at run time and hands it
// out in two ways: loadLibSodium() answers a failure with nullptr, and libSodium() turns that
// nullptr into an exception.
PasswordLibraryMissing::PasswordLibraryMissing()
    : std::runtime_error(translated("LibSodium", "Не удалось загрузить библиотеку libsodium (пакет "
                                                 "libsodium23): пароли нельзя ни задать, ни проверить."))
{
}

const LibSodium *loadLibSodium()
{
    return loadRuntimeLibrary<LibSodium>("libsodium.so.23", [](void *library, LibSodium &functions) {
        bool all = true;
// lookUp stands before && all, so every name is looked up even after one has failed.
#define EQUILO_LIBSODIUM_LOOK_UP(name) all = lookUp(library, #name, functions.name) && all;
        EQUILO_LIBSODIUM_FUNCTIONS(EQUILO_LIBSODIUM_LOOK_UP)
#undef EQUILO_LIBSODIUM_LOOK_UP
        // Thread-safe; fails only when no random source exists.
        return all && functions.sodium_init() >= 0;
    });
}

const LibSodium &libSodium()
{
    const LibSodium *library = loadLibSodium();
    if (!library)
        throw PasswordLibraryMissing();
    return *library;
}

} // namespace equilo
