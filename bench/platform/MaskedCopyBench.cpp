// SPDX-License-Identifier: GPL-3.0-or-later
// One transparent sprite copy onto a window-sized surface: the one-pass masked
// copy beside the mask built pixel by pixel followed by the AND and OR copies.
#include "platform/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace equilo;

namespace {

constexpr int kWindowWidth = 632, kWindowHeight = 453;

struct SpriteSize {
    int w, h;
};
constexpr SpriteSize kSprites[] = {{120, 50}, {32, 32}};

// A sprite with a transparent (black) border and a few black holes.
Surface makeSprite(int w, int h)
{
    Surface s(w, h);
    std::uint32_t state = 12345;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            state = state * 1664525u + 1013904223u;
            s.setPixel(x, y, state % 9 == 0 ? 0 : (state >> 8) & 0xFFFFFFu);
        }
    return s;
}

void MaskedCopyOnePass(benchmark::State &state)
{
    const SpriteSize size = kSprites[state.range(0)];
    const int zoom = int(state.range(1));
    const Surface sprite = makeSprite(size.w, size.h);
    Surface target(kWindowWidth, kWindowHeight, rgb(20, 60, 20));
    const int dw = size.w * 2 / zoom, dh = size.h * 2 / zoom;
    for (auto _ : state) {
        target.maskedBlit(200, 150, dw, dh, sprite, 0, 0, size.w, size.h);
        benchmark::DoNotOptimize(target.row(150));
    }
    state.SetLabel(std::to_string(size.w) + "x" + std::to_string(size.h) + " zoom 2/" +
                   std::to_string(zoom));
}

void MaskedCopyPixelByPixelMask(benchmark::State &state)
{
    const SpriteSize size = kSprites[state.range(0)];
    const int zoom = int(state.range(1));
    const Surface sprite = makeSprite(size.w, size.h);
    Surface target(kWindowWidth, kWindowHeight, rgb(20, 60, 20));
    Surface mask(kWindowWidth, kWindowHeight); // the mask bitmap is as large as the window
    const int dw = size.w * 2 / zoom, dh = size.h * 2 / zoom;
    for (auto _ : state) {
        for (int i = 0; i < size.h; ++i)
            for (int j = 0; j < size.w; ++j)
                mask.setPixel(j, i, sprite.pixel(j, i) == 0 ? rgb(255, 255, 255) : rgb(0, 0, 0));
        target.stretchBlit(200, 150, dw, dh, mask, 0, 0, size.w, size.h, RasterOp::And);
        target.stretchBlit(200, 150, dw, dh, sprite, 0, 0, size.w, size.h, RasterOp::Or);
        benchmark::DoNotOptimize(target.row(150));
    }
    state.SetLabel(std::to_string(size.w) + "x" + std::to_string(size.h) + " zoom 2/" +
                   std::to_string(zoom));
}

// The plainest one-pass loop: every destination pixel looks up its source
// pixel by division and takes it unless it is black.
void naiveMaskedCopy(Surface &target, int dw, int dh, const Surface &sprite)
{
    for (int y = 0; y < dh; ++y) {
        const Pixel *s = sprite.row(y * sprite.height() / dh);
        Pixel *d = target.row(150 + y) + 200;
        for (int x = 0; x < dw; ++x)
            if (const Pixel c = s[x * sprite.width() / dw]; c != kBlackPixel)
                d[x] = c;
    }
}

void MaskedCopyNaiveLoop(benchmark::State &state)
{
    const SpriteSize size = kSprites[state.range(0)];
    const int zoom = int(state.range(1));
    const Surface sprite = makeSprite(size.w, size.h);
    Surface target(kWindowWidth, kWindowHeight, rgb(20, 60, 20));
    for (auto _ : state) {
        naiveMaskedCopy(target, size.w * 2 / zoom, size.h * 2 / zoom, sprite);
        benchmark::DoNotOptimize(target.row(150));
    }
    state.SetLabel(std::to_string(size.w) + "x" + std::to_string(size.h) + " zoom 2/" +
                   std::to_string(zoom));
}

// Arguments: sprite (0: 120 x 50, 1: 32 x 32), zoom 1 to 4.
void spritesAndZooms(benchmark::internal::Benchmark *b)
{
    for (int sprite = 0; sprite < 2; ++sprite)
        for (int zoom = 1; zoom <= 4; ++zoom)
            b->Args({sprite, zoom});
}

} // namespace

BENCHMARK(MaskedCopyOnePass)->Apply(spritesAndZooms);
BENCHMARK(MaskedCopyPixelByPixelMask)->Apply(spritesAndZooms);
BENCHMARK(MaskedCopyNaiveLoop)->Apply(spritesAndZooms);
