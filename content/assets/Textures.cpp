#include "content/assets/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace hg::content {

namespace {

void put(engine::Texture& t, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const auto i = static_cast<std::size_t>((y * t.width + x) * 4);
    t.pixels[i] = r;
    t.pixels[i + 1] = g;
    t.pixels[i + 2] = b;
    t.pixels[i + 3] = a;
}

// A white shape on clear with smooth edges: `inside` says whether a point, -1..1 each way with y up, is in
// it.
template <class Inside> engine::TextureRef shapeTexture(std::string name, int size, Inside inside) {
    constexpr int kSamples = 4;
    auto t = std::make_shared<engine::Texture>(std::move(name), size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int in = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                                        static_cast<float>(size) * 2.0f -
                                    1.0f;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                        static_cast<float>(size) * 2.0f -
                                    1.0f;
                    in += inside(u, v) ? 1 : 0;
                }
            }
            put(*t, x, y, 255, 255, 255, static_cast<std::uint8_t>(255 * in / (kSamples * kSamples)));
        }
    }
    return t;
}

// An arrowhead along +x: its tip at the right, a notch in its back.
bool arrowhead(float u, float v) {
    constexpr float kTip = 0.9f;
    constexpr float kBack = -0.7f;
    constexpr float kHalfWidth = 0.75f;
    constexpr float kNotch = 0.35f;
    if (u > kTip || u < kBack) {
        return false;
    }
    const float reach = kHalfWidth * (kTip - u) / (kTip - kBack);
    // The notch cuts the back into two barbs.
    const float notch = kBack + kNotch * (1.0f - std::abs(v) / kHalfWidth);
    return std::abs(v) <= reach && u >= notch;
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

engine::TextureRef makeHitArc(int sector, int sectors) {
    constexpr int kSize = 128;
    // Half the arc's span, degrees, and the ring's radius and thickness as shares of the half size.
    constexpr float kHalfSpan = 28.0f;
    constexpr float kRadius = 0.86f;
    constexpr float kThickness = 0.1f;
    sectors = std::max(sectors, 1);
    sector = ((sector % sectors) + sectors) % sectors;
    // Made once per direction: every Outpost asks for the same ones.
    static std::map<std::pair<int, int>, engine::TextureRef> made;
    engine::TextureRef& arc = made[{sector, sectors}];
    if (arc) {
        return arc;
    }
    const float towards = 360.0f * static_cast<float>(sector) / static_cast<float>(sectors);
    arc = std::make_shared<engine::Texture>("HitArc" + std::to_string(sector), kSize, kSize);
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Rows run from the bottom up, so +y is up the screen; 0 degrees is straight up, clockwise.
            const float dx = static_cast<float>(x) - c;
            const float dy = static_cast<float>(y) - c;
            const float r = std::hypot(dx, dy) / c;
            float off = std::fmod(std::abs(std::atan2(dx, dy) * 180.0f / std::numbers::pi_v<float> - towards),
                                  360.0f);
            off = std::min(off, 360.0f - off);
            // Soft at its edges: across the ring and towards the arc's two ends.
            const float ring = std::clamp(2.0f * (1.0f - std::abs(r - kRadius) / kThickness), 0.0f, 1.0f);
            const float along = std::clamp(3.0f * (1.0f - off / kHalfSpan), 0.0f, 1.0f);
            put(*arc, x, y, 230, 30, 20, static_cast<std::uint8_t>(230.0f * ring * along));
        }
    }
    return arc;
}

engine::TextureRef makeHitMarker() {
    static const engine::TextureRef made = [] {
        constexpr int kSize = 64;
        constexpr float kInner = 0.35f; // of the half size: the gap round the sights
        constexpr float kWidth = 2.2f;  // pixels
        auto t = std::make_shared<engine::Texture>("HitMarker", kSize, kSize);
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = static_cast<float>(x) - c;
                const float dy = static_cast<float>(y) - c;
                // Distance to the nearer diagonal, and how far out along it.
                const float off = std::min(std::abs(dx - dy), std::abs(dx + dy)) / std::sqrt(2.0f);
                const float along = std::hypot(dx, dy) / c;
                const float edge = std::clamp(kWidth - off, 0.0f, 1.0f);
                const bool inStroke = along > kInner && along < 0.95f;
                put(*t, x, y, 255, 255, 255, static_cast<std::uint8_t>(inStroke ? 255.0f * edge : 0.0f));
            }
        }
        return t;
    }();
    return made;
}

engine::TextureRef makeMapDiamond() {
    static const engine::TextureRef made =
        shapeTexture("MapDiamond", 32, [](float u, float v) { return std::abs(u) + std::abs(v) <= 0.92f; });
    return made;
}

engine::TextureRef makeMapPlayer() {
    // Pointing up: the arrowhead turned a quarter round.
    static const engine::TextureRef made =
        shapeTexture("MapPlayer", 32, [](float u, float v) { return arrowhead(v, -u); });
    return made;
}

engine::TextureRef makeEdgeArrow(int step, int steps) {
    // Made once per direction: every level asks for the same ones.
    static std::map<std::pair<int, int>, engine::TextureRef> made;
    engine::TextureRef& arrow = made[{step, steps}];
    if (!arrow) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(steps);
        const float c = std::cos(a);
        const float s = std::sin(a);
        // Turned back by a, a point of the arrow lies on the arrowhead along +x.
        arrow = shapeTexture("EdgeArrow" + std::to_string(step), 48,
                             [c, s](float u, float v) { return arrowhead(c * u + s * v, -s * u + c * v); });
    }
    return arrow;
}

} // namespace hg::content
