// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sound cues, synthesised in the game's own formats and lengths.

#include "tools/artgen/WavFile.h"

#include <string>
#include <vector>

namespace artgen {

struct Cue {
    std::string file; // "boom.wav"
    WavFormat format;
    std::vector<double> samples; // interleaved frames
};

std::vector<Cue> soundCues();

} // namespace artgen
