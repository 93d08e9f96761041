/*
 * Builds each smaller level from the one directly above it until both sides reach 1. Covers()
 * walks the same halvings first, so Below() returns either the complete chain or nothing. For each
 * level the two side lengths become sampling taps, and every channel is then blended from up to
 * four source texels in whole-number arithmetic.
 */
#include "engine/platform/MipChain.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {

// Where a new texel samples along one side: the two texels and the second one's weight out of 256.
struct Tap {
    int first, second, weight;
};

// Going from 5 texels to 2, texel 0 samples at 0.5 / 2 * 5 - 0.5 = 0.75, giving texels 0 and 1
// with weight 192. A side that stays at 1 clamps both taps to texel 0.
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out;
    out.reserve(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float u =
            (static_cast<float>(i) + 0.5f) / static_cast<float>(to) * static_cast<float>(from) - 0.5f;
        const float whole = std::floor(u);
        const int at = static_cast<int>(whole);
        out.push_back({std::clamp(at, 0, from - 1), std::clamp(at + 1, 0, from - 1),
                       static_cast<int>(std::lround((u - whole) * 256.0f))});
    }
    return out;
}

// The 128 rounds to nearest: from 10 to 20 at weight 128 gives 10 + (1408 >> 8) = 15. Weights of 0
// to 256 keep the result between a and b, so it still fits a byte.
int lerp(int a, int b, int weight) {
    return a + (((b - a) * weight + 128) >> 8);
}

int half(int side) {
    return std::max(1, side / 2);
}

} // namespace

bool MipChain::Covers(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // A side may turn odd only further down: 514 passes, but its half, 257, is refused.
    for (int w = width, h = height; w > 1 || h > 1; w = half(w), h = half(h)) {
        if ((w % 2 == 1 && w > kMaxOddSide) || (h % 2 == 1 && h > kMaxOddSide)) {
            return false;
        }
    }
    return true;
}

std::vector<MipChain::Level> MipChain::Below(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::vector<Level> out;
    if (!Covers(width, height) || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        return out;
    }
    const std::vector<std::uint8_t>* src = &pixels;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        Level next{half(w), half(h), {}};
        next.pixels.resize(static_cast<std::size_t>(next.width) * next.height * 4);
        const auto across = taps(w, next.width), down = taps(h, next.height);
        const auto at = [&](int x, int y, int c) {
            return static_cast<int>((*src)[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
        };
        for (int y = 0; y < next.height; ++y) {
            const Tap ty = down[static_cast<std::size_t>(y)];
            for (int x = 0; x < next.width; ++x) {
                const Tap tx = across[static_cast<std::size_t>(x)];
                std::uint8_t* d = &next.pixels[(static_cast<std::size_t>(y) * next.width + x) * 4];
                for (int c = 0; c < 4; ++c) {
                    const int top = lerp(at(tx.first, ty.first, c), at(tx.second, ty.first, c), tx.weight);
                    const int bottom =
                        lerp(at(tx.first, ty.second, c), at(tx.second, ty.second, c), tx.weight);
                    d[c] = static_cast<std::uint8_t>(lerp(top, bottom, ty.weight));
                }
            }
        }
        out.push_back(std::move(next));
        // Growing out moves its levels, so src is taken again after each push_back and read only
        // before the next.
        src = &out.back().pixels;
        w = out.back().width;
        h = out.back().height;
    }
    return out;
}

} // namespace hg::engine
