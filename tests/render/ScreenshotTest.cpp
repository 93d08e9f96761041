/*
 * Saves a drawn frame as a PNG, then checks that an unwritable path and a pixel buffer of the
 * wrong size each return false and leave a message in the world's log.
 */
#include "RenderRig.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace hg::engine;
using hg::test::RenderRig;
namespace fs = std::filesystem;

using ScreenshotRig = RenderRig;

TEST_F(ScreenshotRig, FrameIsWrittenAsPngAndABadPathIsRefused) {
    camera({0, 2, 0}, {0, 0, 0});
    sky({0.2f, 0.4f, 0.9f, 1}, {0.7f, 0.8f, 0.9f, 1});
    Draw();
    fs::path path = hg::test::scratchPath("hg-screenshot-test");
    path += ".png";
    // A file left by an earlier run must not pass for the new one.
    fs::remove(path);
    ASSERT_TRUE(Screenshot::Capture(*renderer, path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(path), 1000u);

    world.log().Clear();
    EXPECT_FALSE(Screenshot::Capture(*renderer, "/nonexistent-dir/shot.png"));
    EXPECT_TRUE(world.log().contains("cannot write /nonexistent-dir/shot.png"));
    // A 2x2 picture needs 16 bytes at four a pixel; three are given.
    EXPECT_FALSE(Screenshot::WritePng(path.string(), {1, 2, 3}, 2, 2));
    EXPECT_TRUE(world.log().contains("do not make a 2x2 picture"));
}

} // namespace
