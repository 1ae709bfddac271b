// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes PCM WAV files (RIFF, format 1) from samples in [-1, 1].

#include <string>
#include <vector>

namespace artgen {

struct WavFormat {
    int sampleRate = 11025;
    int channels = 1;
    int bitsPerSample = 16; // 8 (unsigned) or 16 (signed little-endian)
};

// `samples` are interleaved frames; values outside [-1, 1] are clipped.
// Returns false when the file could not be written.
bool writeWav(const std::string &path, const WavFormat &format, const std::vector<double> &samples);

} // namespace artgen
