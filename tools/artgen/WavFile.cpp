// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace artgen {

namespace {
// Builds a whole WAV file in memory and writes it in one go. The samples are converted first,
// because the header in front of them needs their final size. Numbers go out low byte first
// through put16 and put32, whatever the byte order of the host.
void put16(std::string &out, std::uint32_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
} // namespace

bool writeWav(const std::string &path, const WavFormat &format, const std::vector<double> &samples)
{
    const std::uint32_t bytesPerSample = std::uint32_t(format.bitsPerSample / 8);
    std::string data;
    for (double s : samples) {
        s = std::clamp(s, -1.0, 1.0);
        // 8-bit samples are centred on 128, so -1, 0 and 1 become 1, 128 and 255; in 16 bits -1
        // becomes -32767.
        if (format.bitsPerSample == 8)
            data.push_back(char(std::clamp(int(std::lround(128 + s * 127)), 0, 255)));
        else
            put16(data, std::uint32_t(std::int16_t(std::lround(s * 32767))) & 0xFFFF);
    }
    if (data.size() % 2)
        data.push_back(0); // RIFF chunks are padded to even length

    // Leaves out the pad byte, which the RIFF size does count: three 8-bit mono samples give 3
    // here and 36 + 4 = 40 there.
    const std::uint32_t dataSize = std::uint32_t(samples.size() * bytesPerSample);
    std::string out = "RIFF";
    put32(out, std::uint32_t(4 + 8 + 16 + 8 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, std::uint32_t(format.channels));
    put32(out, std::uint32_t(format.sampleRate));
    put32(out, std::uint32_t(format.sampleRate) * std::uint32_t(format.channels) * bytesPerSample);
    put16(out, std::uint32_t(format.channels) * bytesPerSample);
    put16(out, std::uint32_t(format.bitsPerSample));
    out += "data";
    put32(out, dataSize);
    out += data;

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    return bool(file);
}

} // namespace artgen
