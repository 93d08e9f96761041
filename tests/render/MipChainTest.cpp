#include "RenderRig.h"

#include "engine/platform/MipChain.h"

#include <epoxy/gl.h>

#include <random>

namespace {

using hg::engine::MipChain;

// Only the shared context is needed: the levels are read straight back from the texture.
struct MipChainMatch : hg::test::RenderRig {};

// The levels made for the renderer must be those the software rasteriser's own generation makes, texel for
// texel, so that no picture changes: the game's texture sizes, odd sides and long thin strips.
TEST_F(MipChainMatch, LevelsEqualTheDriversOwn) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{96, 96}, {512, 512}, {192, 192}, {64, 64}, {4, 4},     {37, 37},
                          {7, 7},   {300, 20},  {20, 300},  {33, 17}, {1000, 30}, {255, 3}};
    std::mt19937 random(11);
    for (const Size s : sizes) {
        ASSERT_TRUE(MipChain::Covers(s.w, s.h)) << s.w << "x" << s.h;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.w) * s.h * 4);
        for (auto& p : pixels) {
            p = static_cast<std::uint8_t>(random() & 0xff);
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.w, s.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const auto levels = MipChain::Below(s.w, s.h, pixels);
        int level = 0;
        for (const auto& l : levels) {
            ++level;
            int w = 0, h = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
            ASSERT_EQ(l.width, w) << s.w << "x" << s.h << " level " << level;
            ASSERT_EQ(l.height, h) << s.w << "x" << s.h << " level " << level;
            std::vector<std::uint8_t> driver(l.pixels.size());
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            EXPECT_EQ(l.pixels, driver) << s.w << "x" << s.h << " level " << level;
        }
        EXPECT_EQ(levels.back().width * levels.back().height, 1) << s.w << "x" << s.h;
        glDeleteTextures(1, &texture);
    }
}

TEST(MipChain, LeavesLargeOddSidesToTheDriver) {
    EXPECT_FALSE(MipChain::Covers(319, 15));
    // 600 halves to 300, 150 and an odd 75, small enough; 638 halves to an odd 319.
    EXPECT_TRUE(MipChain::Covers(600, 8));
    EXPECT_FALSE(MipChain::Covers(638, 8));
    EXPECT_TRUE(MipChain::Below(638, 8, std::vector<std::uint8_t>(638 * 8 * 4)).empty());
    EXPECT_FALSE(MipChain::Covers(0, 4));
}

} // namespace
