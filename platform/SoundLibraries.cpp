// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SoundLibraries.h"

#include "platform/RuntimeLibrary.h"

#include <dlfcn.h>

namespace equilo {

namespace {

// ALSA reports every device it fails to open on the terminal; the player
// learns of a missing device in one line of ours.
void silentAlsaError(const char *, int, const char *, int, const char *, ...) {}

using AlsaErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);

void quietAlsa()
{
    // Kept loaded: OpenAL Soft opens the same library and must find it quiet.
    void *alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(silentAlsaError);
}

bool load(SoundLibraries &s)
{
    quietAlsa();
    void *al = openRuntimeLibrary("libopenal.so.1");
    void *sf = openRuntimeLibrary("libsndfile.so.1");
    if (!al || !sf)
        return false;
    return lookUp(al, "alcOpenDevice", s.alcOpenDevice) &&
           lookUp(al, "alcCloseDevice", s.alcCloseDevice) &&
           lookUp(al, "alcCreateContext", s.alcCreateContext) &&
           lookUp(al, "alcDestroyContext", s.alcDestroyContext) &&
           lookUp(al, "alcMakeContextCurrent", s.alcMakeContextCurrent) &&
           lookUp(al, "alGetError", s.alGetError) && lookUp(al, "alGenSources", s.alGenSources) &&
           lookUp(al, "alDeleteSources", s.alDeleteSources) &&
           lookUp(al, "alGenBuffers", s.alGenBuffers) &&
           lookUp(al, "alDeleteBuffers", s.alDeleteBuffers) &&
           lookUp(al, "alBufferData", s.alBufferData) && lookUp(al, "alSourceStop", s.alSourceStop) &&
           lookUp(al, "alSourcePlay", s.alSourcePlay) && lookUp(al, "alSourcei", s.alSourcei) &&
           lookUp(al, "alGetSourcei", s.alGetSourcei) &&
           lookUp(sf, "sf_open_virtual", s.sf_open_virtual) &&
           lookUp(sf, "sf_readf_short", s.sf_readf_short) && lookUp(sf, "sf_close", s.sf_close);
}

} // namespace

const SoundLibraries *soundLibraries()
{
    static const SoundLibraries *const loaded = [] {
        static SoundLibraries libraries{};
        return load(libraries) ? &libraries : nullptr;
    }();
    return loaded;
}

} // namespace equilo
