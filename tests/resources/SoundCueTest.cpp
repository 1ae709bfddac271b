// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded sound cues: each a PCM WAV in exactly its format and length,
// audible, and starting and ending near silence (no click).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Reads the raw bytes of each cue, has readWav pull the format fields and the data chunk into a
// WavInfo, then measures length, peak and edges on the decoded samples. Header fields and 16-bit
// samples both go through le, so multi-byte order is handled in one place. Decoding depends on the
// bits field, so the test settles that value before it asks sampleAt for anything.
struct WavInfo {
    int format = 0, channels = 0, rate = 0, bits = 0;
    QByteArray data;
};

// Builds a little-endian number from its highest byte down: the bytes 11 2B give 0x2B11, which is
// 11025. The caller must keep at + bytes within b.
std::uint32_t le(const QByteArray &b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Walks the RIFF chunks; an unreadable file gives format 0.
WavInfo readWav(const QByteArray &b)
{
    WavInfo info;
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return info;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = qsizetype(le(b, at + 4, 4));
        // A chunk that claims more bytes than remain ends the walk; what earlier chunks gave is
        // kept.
        if (at + 8 + size > b.size())
            break;
        if (id == "fmt " && size >= 16) {
            info.format = int(le(b, at + 8, 2));
            info.channels = int(le(b, at + 10, 2));
            info.rate = int(le(b, at + 12, 4));
            info.bits = int(le(b, at + 22, 2));
        } else if (id == "data") {
            info.data = b.mid(at + 8, size);
        }
        // RIFF pads odd chunks to an even length, so a 3-byte chunk advances 8 + 3 + 1 = 12.
        at += 8 + size + (size % 2);
    }
    return info;
}

// Sample i of the data as a value in [-1, 1].
double sampleAt(const WavInfo &w, qsizetype i)
{
    // 8-bit WAV samples are unsigned with silence at 128, while 16-bit ones are signed around 0.
    if (w.bits == 8)
        return (static_cast<unsigned char>(w.data[i]) - 128) / 128.0;
    return std::int16_t(le(w.data, 2 * i, 2)) / 32768.0;
}

TEST(SoundCues, EachCueHasItsFormatLengthAndQuietEnds)
{
    const struct {
        const char *name;
        int channels, rate, bits;
        double seconds;
    } cues[] = {{"boom", 1, 11025, 16, 0.50},   {"turn", 1, 11025, 16, 0.16},
                {"capture", 1, 22050, 8, 0.31}, {"dog", 1, 11000, 8, 0.32},
                {"victory", 2, 8000, 8, 0.66},  {"login", 2, 8000, 16, 0.85}};
    for (const auto &cue : cues) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(cue.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << cue.name;
        const WavInfo w = readWav(file.readAll());
        EXPECT_EQ(w.format, 1) << cue.name << " is not PCM";
        EXPECT_EQ(w.channels, cue.channels) << cue.name;
        EXPECT_EQ(w.rate, cue.rate) << cue.name;
        ASSERT_EQ(w.bits, cue.bits) << cue.name;
        const qsizetype samples = w.data.size() / (cue.bits / 8);
        const qsizetype frames = samples / cue.channels;
        // One frame of slack: 0.31 s at 22050 Hz is 6835.5 frames, which no file can hit exactly.
        EXPECT_NEAR(double(frames) / cue.rate, cue.seconds, 1.0 / cue.rate) << cue.name;

        double peak = 0, edge = 0;
        for (qsizetype i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(sampleAt(w, i)));
        // The first and last sample of each channel; in mono the two at each end coincide.
        for (qsizetype i :
             {qsizetype(0), qsizetype(cue.channels - 1), samples - cue.channels, samples - 1})
            edge = std::max(edge, std::abs(sampleAt(w, i)));
        EXPECT_GT(peak, 0.3) << cue.name << " is nearly silent";
        EXPECT_LT(edge, 0.02) << cue.name << " starts or ends with a click";
    }
}

} // namespace
