#include "content/assets/Textures.h"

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

} // namespace hg::content
