/*
 * Checks that icons are drawn once, kept in a file and read back, and that a file which does not
 * fit is replaced. Each folder test starts with an empty temporary folder and compares loadIcons
 * with Drawn(), the reference bytes. Cache() opens the same file that loadIcons uses, while
 * readAll and writeAll go beneath it to alter raw bytes. The last test uses Encode and Decode
 * alone, without a file.
 */
#include "content/ui/IconCache.h"
#include "content/ui/Icons.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace hg::content;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty result, not an exception.
Bytes readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so a shortened file keeps no old tail; the stream closes on return, before
// anything reads the file.
void writeAll(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An empty cache folder of the test's own, and the icons as drawn without one.
class IconCacheFolder : public testing::Test {
protected:
    static const Bytes& Drawn() {
        // Drawn on first use and shared by the tests of this fixture.
        static const Bytes d = drawIcons();
        return d;
    }
    void SetUp() override {
        world.MakeCurrent();
        folder = fs::temp_directory_path() /
                 ("hg-icons-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; a folder that does not exist is no error.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    IconCache Cache() const { return IconCache(folder, iconsKey(), Drawn().size()); }

    hg::test::TestWorld world;
    fs::path folder;
};

TEST_F(IconCacheFolder, KeepsTheDrawnIconsAndReadsThemBackInsteadOfDrawing) {
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(loadIcons(folder), Drawn());
    ASSERT_TRUE(fs::exists(Cache().path()));
    EXPECT_EQ(Cache().Read(), Drawn());

    // A kept file of other (valid) planes comes back as kept: the second run reads, it does not draw.
    Bytes other(Drawn().size(), 7);
    ASSERT_TRUE(Cache().Write(other));
    EXPECT_EQ(loadIcons(folder), other);
    EXPECT_FALSE(world.log().contains("damaged"));
}

// Whatever is wrong with the file, the icons are drawn, the trouble is logged and a good file takes its
// place.
TEST_F(IconCacheFolder, DamagedFileIsLoggedAndDrawnAgain) {
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    // Flipping a bit with xor changes the byte whatever its value was. The pixel is counted from
    // the end, so the case does not depend on the length of what precedes the planes.
    const Damage damages[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"cut short", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"last byte missing", [](Bytes& b) { b.pop_back(); }},
        {"a byte too many", [](Bytes& b) { b.push_back(0); }},
        {"one pixel changed", [](Bytes& b) { b[b.size() - 100] ^= 0x40; }},
        {"another format", [](Bytes& b) { b[4] ^= 0x01; }},
        {"another key inside", [](Bytes& b) { b[8] ^= 0x01; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Without this, the message of an earlier case would satisfy the check below.
        world.log().Clear();
        // Each damage is applied to a good file, never on top of the previous one.
        ASSERT_TRUE(Cache().Write(Drawn()));
        Bytes bytes = readAll(Cache().path());
        d.apply(bytes);
        writeAll(Cache().path(), bytes);

        EXPECT_EQ(loadIcons(folder), Drawn());
        EXPECT_TRUE(world.log().contains("Icons: the cached icons")) << "the damage is logged";
        EXPECT_EQ(Cache().Read(), Drawn()) << "the file is written again";
    }
}

// The caller states the key and size it expects: bytes encoded with key 42 and 96 planes bytes are
// refused for key 43 or for size 97.
TEST(IconCache, RefusesTheBytesOfAnotherKeyOrSize) {
    const Bytes planes(96, 200);
    const auto bytes = IconCache::Encode(42, planes);
    EXPECT_EQ(IconCache::Decode(bytes, 42, planes.size()), planes);
    EXPECT_FALSE(IconCache::Decode(bytes, 43, planes.size()));
    EXPECT_FALSE(IconCache::Decode(bytes, 42, planes.size() + 1));
}

} // namespace
