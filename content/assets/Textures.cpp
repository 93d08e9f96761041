#include "content/assets/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hg::content {

namespace {

void put(engine::Texture& t, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const auto i = static_cast<std::size_t>((y * t.width + x) * 4);
    t.pixels[i] = r;
    t.pixels[i + 1] = g;
    t.pixels[i + 2] = b;
    t.pixels[i + 3] = a;
}

} // namespace

engine::TextureRef makeScopeOverlay() {
    static const engine::TextureRef made = [] {
        // Texels across; the lens spans the screen's height, so this matches a 720-pixel screen one to one
        // and is smoothed up or down elsewhere.
        constexpr int kSize = 512;
        // The rim's shadow starts this far out (1 is the edge).
        constexpr float kRimStart = 0.9f;
        constexpr float kRimDarkness = 0.55f;
        auto t = std::make_shared<engine::Texture>("ScopeOverlay", kSize, kSize);
        const float c = kSize * 0.5f;
        const float texel = 1.0f / c;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float r =
                    std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
                // Coverage of the black outside over about one and a half texels: no stairs on the edge.
                const float outside = std::clamp((r - (1.0f - 1.5f * texel)) / (1.5f * texel), 0.0f, 1.0f);
                const float rim = std::clamp((r - kRimStart) / (1.0f - kRimStart), 0.0f, 1.0f);
                const float shade = kRimDarkness * rim * rim;
                const float a = outside + (1.0f - outside) * shade;
                put(*t, x, y, 0, 0, 0, static_cast<std::uint8_t>(std::lround(255.0f * a)));
            }
        }
        return t;
    }();
    return made;
}

engine::TextureRef makeBlack() {
    static const engine::TextureRef made = [] {
        constexpr int kSize = 4;
        auto t = std::make_shared<engine::Texture>("Black", kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                put(*t, x, y, 0, 0, 0, 255);
            }
        }
        return t;
    }();
    return made;
}

engine::TextureRef makeRoundDot() {
    static const engine::TextureRef made = [] {
        constexpr int kSize = 32;
        auto t = std::make_shared<engine::Texture>("RoundDot", kSize, kSize);
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
                const auto a =
                    static_cast<std::uint8_t>(r < 0.85f ? 255 : (r < 1.0f ? 255 * (1.0f - r) / 0.15f : 0));
                put(*t, x, y, 255, 255, 255, a);
            }
        }
        return t;
    }();
    return made;
}

} // namespace hg::content
