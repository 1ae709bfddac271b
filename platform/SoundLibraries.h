// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OpenAL Soft, libsndfile and ALSA, loaded when the sound starts rather than
// with the program: together with the codecs they pull in they are some
// twenty libraries, whose loading would delay the main menu. Only the
// functions the cue player calls are looked up.

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

namespace equilo {

struct SoundLibraries {
    decltype(&::alcOpenDevice) alcOpenDevice;
    decltype(&::alcCloseDevice) alcCloseDevice;
    decltype(&::alcCreateContext) alcCreateContext;
    decltype(&::alcDestroyContext) alcDestroyContext;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent;
    decltype(&::alGetError) alGetError;
    decltype(&::alGenSources) alGenSources;
    decltype(&::alDeleteSources) alDeleteSources;
    decltype(&::alGenBuffers) alGenBuffers;
    decltype(&::alDeleteBuffers) alDeleteBuffers;
    decltype(&::alBufferData) alBufferData;
    decltype(&::alSourceStop) alSourceStop;
    decltype(&::alSourcePlay) alSourcePlay;
    decltype(&::alSourcei) alSourcei;
    decltype(&::alGetSourcei) alGetSourcei;
    decltype(&::sf_open_virtual) sf_open_virtual;
    decltype(&::sf_readf_short) sf_readf_short;
    decltype(&::sf_close) sf_close;
};

// Loads the libraries on the first call, from any thread, and afterwards
// answers at once; nullptr when OpenAL or libsndfile cannot be loaded (the
// game then plays without sound). ALSA, when it is there, is loaded first and
// told to keep its error reports off the terminal, before OpenAL can use it.
const SoundLibraries *soundLibraries();

} // namespace equilo
