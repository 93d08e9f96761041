#include "engine/platform/FontAtlas.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::FontAtlas;

// The atlas kept on disk between runs must come back as the one built, and bytes that are not a whole atlas
// (a run stopped while writing, a file of an older format) must be refused rather than half read.
TEST(FontAtlasCache, ComesBackAsBuiltAndRefusesDamagedBytes) {
    FontAtlas built;
    ASSERT_TRUE(built.build("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    const auto bytes = built.Serialize();
    FontAtlas read;
    ASSERT_TRUE(read.Deserialize(bytes));
    EXPECT_EQ(read.Width(), built.Width());
    EXPECT_EQ(read.height(), built.height());
    EXPECT_EQ(read.Pixels(), built.Pixels());
    for (const auto face : {FontAtlas::Face::Regular, FontAtlas::Face::Bold}) {
        EXPECT_EQ(read.LineHeight(face, 20), built.LineHeight(face, 20));
        // Kerning and advances show in the measured width of a text with kerned pairs.
        EXPECT_EQ(read.Measure("AVATAR Wolf, 12:30 \u2192", face, 24),
                  built.Measure("AVATAR Wolf, 12:30 \u2192", face, 24));
        const auto* g = read.glyph(face, U'g');
        const auto* want = built.glyph(face, U'g');
        ASSERT_TRUE(g && want);
        EXPECT_EQ(g->uv0, want->uv0);
        EXPECT_EQ(g->uv1, want->uv1);
        EXPECT_EQ(g->advance, want->advance);
    }

    for (const std::size_t keep : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
        FontAtlas damaged;
        EXPECT_FALSE(damaged.Deserialize(
            std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep))))
            << keep << " bytes";
    }
    auto otherFormat = bytes;
    otherFormat[0] ^= 0xff;
    FontAtlas old;
    EXPECT_FALSE(old.Deserialize(otherFormat));
    EXPECT_EQ(old.Width(), 0) << "a refused atlas stays empty";
}

} // namespace
