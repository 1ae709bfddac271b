// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <utility>

namespace artgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A fixed xorshift generator: the same noise on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() // in [-1, 1)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

int frameCount(int rate, double seconds) { return int(std::lround(rate * seconds)); }

// Short linear fades at both ends so that no cue starts or stops with a click.
void fadeEnds(std::vector<double> &mono, int rate)
{
    const int in = rate * 4 / 1000, out = rate * 15 / 1000;
    const int n = int(mono.size());
    for (int i = 0; i < in && i < n; ++i)
        mono[std::size_t(i)] *= double(i) / in;
    for (int i = 0; i < out && i < n; ++i)
        mono[std::size_t(n - 1 - i)] *= double(i) / out;
}

// A smooth attack-decay envelope starting at t0.
double burst(double t, double t0, double attack, double decay)
{
    if (t < t0)
        return 0;
    const double u = t - t0;
    return u < attack ? u / attack : std::exp(-(u - attack) / decay);
}

std::vector<double> boom(int rate, int n)
{
    std::vector<double> out(static_cast<std::size_t>(n));
    Noise noise(0xB0014u);
    double low = 0, lower = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Noise through two one-pole low-passes whose cut-off falls as the
        // blast dies away: a bright crack, then a dull rumble.
        const double a = 0.55 * std::exp(-t * 5) + 0.06;
        low += a * (noise.next() - low);
        lower += a * (low - lower);
        const double thump = std::sin(kTwoPi * (70 - 40 * t) * t) * std::exp(-t * 9);
        out[std::size_t(i)] = (2.2 * lower + 0.55 * thump) * burst(t, 0, 0.004, 0.14);
    }
    return out;
}

std::vector<double> turn(int rate, int n)
{
    std::vector<double> out(static_cast<std::size_t>(n));
    Noise noise(0x7124u);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // Two clicks of a switch: each a ringing metal tick with a little grit.
        double s = 0;
        for (auto [t0, gain] : {std::pair{0.010, 0.9}, std::pair{0.075, 0.55}}) {
            const double e = burst(t, t0, 0.0008, 0.012);
            s += gain * e *
                 (0.7 * std::sin(kTwoPi * 1900 * (t - t0)) + 0.4 * std::sin(kTwoPi * 3100 * (t - t0)) +
                  0.35 * noise.next());
        }
        out[std::size_t(i)] = 0.8 * s;
    }
    return out;
}

std::vector<double> capture(int rate, int n)
{
    std::vector<double> out(static_cast<std::size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // A quick upward sweep, stepped in three for a game-like blip.
        const double step = std::min(2.0, std::floor(t / 0.07));
        const double f = 520 * std::pow(1.5, step) * (1 + 0.25 * std::fmod(t, 0.07) / 0.07);
        phase += kTwoPi * f / rate;
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        out[std::size_t(i)] = 0.6 * tone * burst(t, 0, 0.005, 0.12);
    }
    return out;
}

std::vector<double> dog(int rate, int n)
{
    std::vector<double> out(static_cast<std::size_t>(n));
    Noise noise(0xD06u);
    double phase = 0, rough = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double s = 0;
        for (double t0 : {0.015, 0.17}) {
            const double u = t - t0;
            if (u < 0 || u > 0.13)
                continue;
            // A bark: a falling buzzy voice with a breathy edge.
            const double f = 620 - 1800 * u;
            phase += kTwoPi * f / rate;
            double voice = 0;
            for (int h = 1; h <= 6; ++h)
                voice += std::sin(h * phase) / h;
            rough += 0.3 * (noise.next() - rough);
            const double e = burst(t, t0, 0.008, 0.04) * std::min(1.0, (0.13 - u) / 0.01);
            s += e * (0.55 * voice + 0.5 * rough);
        }
        out[std::size_t(i)] = 0.7 * s;
    }
    return out;
}

// A tone with a few harmonics, as an old sound card's synthesiser might play it.
double chipTone(double t, double f)
{
    const double p = kTwoPi * f * t;
    return std::sin(p) + 0.35 * std::sin(2 * p) + 0.15 * std::sin(3 * p);
}

std::vector<double> victory(int rate, int n)
{
    // Stereo: the notes step from left to right.
    std::vector<double> out(std::size_t(n) * 2);
    struct Note {
        double start, length, freq, pan;
    };
    const Note notes[] = {{0.00, 0.11, 523.25, 0.25},
                          {0.12, 0.11, 659.25, 0.4},
                          {0.24, 0.11, 783.99, 0.6},
                          {0.36, 0.28, 1046.5, 0.75}};
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double left = 0, right = 0;
        for (const Note &note : notes) {
            const double u = t - note.start;
            if (u < 0 || u > note.length)
                continue;
            const double e = std::min(1.0, u / 0.006) * std::min(1.0, (note.length - u) / 0.02) *
                             (0.75 + 0.25 * std::exp(-u * 10));
            const double s = 0.45 * e * chipTone(u, note.freq);
            left += s * (1 - note.pan) * 1.4;
            right += s * note.pan * 1.4;
        }
        out[std::size_t(2 * i)] = left;
        out[std::size_t(2 * i + 1)] = right;
    }
    return out;
}

std::vector<double> login(int rate, int n)
{
    // Two bell notes, the first a little to the left, the second to the right.
    std::vector<double> out(std::size_t(n) * 2);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double left = 0, right = 0;
        for (auto [t0, f, pan] : {std::tuple{0.0, 783.99, 0.35}, std::tuple{0.22, 1046.5, 0.65}}) {
            const double u = t - t0;
            if (u < 0)
                continue;
            const double e = std::min(1.0, u / 0.004) * std::exp(-u * 5);
            const double s = 0.5 * e *
                             (std::sin(kTwoPi * f * u) +
                              0.3 * std::sin(kTwoPi * 2.0 * f * u) * std::exp(-u * 10) +
                              0.15 * std::sin(kTwoPi * 2.76 * f * u) * std::exp(-u * 16));
            left += s * (1 - pan) * 1.3;
            right += s * pan * 1.3;
        }
        out[std::size_t(2 * i)] = left;
        out[std::size_t(2 * i + 1)] = right;
    }
    return out;
}

// Applies the end fades to each channel of interleaved frames.
void fadeInterleaved(std::vector<double> &samples, int channels, int rate)
{
    for (int ch = 0; ch < channels; ++ch) {
        std::vector<double> mono;
        for (std::size_t i = std::size_t(ch); i < samples.size(); i += std::size_t(channels))
            mono.push_back(samples[i]);
        fadeEnds(mono, rate);
        for (std::size_t k = 0; k < mono.size(); ++k)
            samples[k * std::size_t(channels) + std::size_t(ch)] = mono[k];
    }
}

Cue make(std::string file, WavFormat format, double seconds, std::vector<double> (*synth)(int, int))
{
    const int n = frameCount(format.sampleRate, seconds);
    Cue cue{std::move(file), format, synth(format.sampleRate, n)};
    fadeInterleaved(cue.samples, format.channels, format.sampleRate);
    // Every cue peaks at the same level, with headroom so nothing clips.
    double peak = 0;
    for (double v : cue.samples)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double &v : cue.samples)
            v *= 0.85 / peak;
    return cue;
}

} // namespace

std::vector<Cue> soundCues()
{
    return {make("boom.wav", {11025, 1, 16}, 0.50, boom),
            make("turn.wav", {11025, 1, 16}, 0.16, turn),
            make("capture.wav", {22050, 1, 8}, 0.31, capture),
            make("dog.wav", {11000, 1, 8}, 0.32, dog),
            make("victory.wav", {8000, 2, 8}, 0.66, victory),
            make("login.wav", {8000, 2, 16}, 0.85, login)};
}

} // namespace artgen
