#include "content/assets/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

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
        constexpr int kSize = 256;
        auto t = std::make_shared<engine::Texture>("ScopeOverlay", kSize, kSize);
        const float c = (kSize - 1) * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
                const bool hair = (std::abs(static_cast<float>(x) - c) < 0.8f ||
                                   std::abs(static_cast<float>(y) - c) < 0.8f);
                if (r > 0.95f) {
                    put(*t, x, y, 0, 0, 0, 255);
                } else if (r > 0.92f || hair) {
                    put(*t, x, y, 10, 10, 10, 230);
                } else {
                    put(*t, x, y, 0, 0, 0, 0);
                }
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
    const float towards =
        360.0f * static_cast<float>(((sector % sectors) + sectors) % sectors) / static_cast<float>(sectors);
    auto t = std::make_shared<engine::Texture>("HitArc" + std::to_string(sector), kSize, kSize);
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
            const float a = ring * along;
            put(*t, x, y, 230, 30, 20, static_cast<std::uint8_t>(230.0f * a));
        }
    }
    return t;
}

} // namespace hg::content
