#pragma once

#include <cstdint>
#include <vector>

namespace hg::engine {

// The smaller levels of an RGBA8 image, each half the one above (rounded down, at least 1), as the software
// rasteriser's own mipmap generation makes them: a bilinear sample at each new texel's centre with 8-bit
// weights. Made here rather than by the driver, whose first generation compiles a shader of its own and
// costs a tenth of a second at start-up.
class MipChain {
public:
    // Above this an odd side's sample points fall too near the driver's weight rounding to be matched
    // texel for texel; such images are left to the driver.
    static constexpr int kMaxOddSide = 255;

    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
    };

    // Whether every level of a width x height image can be made here.
    static bool Covers(int width, int height);
    // The levels below the image, down to 1x1; empty when the image is not covered.
    static std::vector<Level> Below(int width, int height, const std::vector<std::uint8_t>& pixels);
};

} // namespace hg::engine
