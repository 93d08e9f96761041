// Where the mini-map puts an animal and where the edge arrows point, from the viewer's pose alone.
#include "game/level/MiniMap.h"
#include "game/level/TargetArrows.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace hg::test {
namespace {

struct MapCase {
    const char* what;
    glm::vec3 offset;
    glm::vec3 forward;
    glm::vec2 expected;
};

// Range 100 m on a rim of 50 pixels: half a pixel a metre.
const MapCase kMap[] = {
    {"ahead, looking north", {0, 0, 40}, {0, 0, 1}, {0, 20}},
    {"to the east, looking north", {40, 0, 0}, {0, 0, 1}, {20, 0}},
    {"to the east, looking east: ahead", {40, 0, 0}, {1, 0, 0}, {0, 20}},
    {"to the north, looking east: on the left", {0, 0, 40}, {1, 0, 0}, {-20, 0}},
    {"behind, looking south", {0, 0, 40}, {0, 0, -1}, {0, -20}},
    {"height does not count, nor the view's pitch", {0, 30, 40}, {0, -0.8f, 0.6f}, {0, 20}},
    {"beyond the range: on the rim", {0, 0, 300}, {0, 0, 1}, {0, 50}},
    {"looking straight down: north stays up", {40, 0, 0}, {0, -1, 0}, {20, 0}},
};

TEST(MiniMap, AnimalsSitWhereTheyAreSeenFromTheViewTurnedSoThatAheadIsUp) {
    for (const MapCase& c : kMap) {
        const glm::vec2 p = game::MiniMap::MapPoint(c.offset, c.forward, 100.0f, 50.0f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.what;
    }
}

struct ArrowCase {
    const char* what;
    glm::vec3 local; // in the camera's space: +x right, +y up, +z ahead
    bool shown;
    glm::vec2 direction;
};

// A 60-degree view on a 1280x720 canvas, arrows 40 pixels in from the edge and 40 wide, among the level's
// controls: FIRE and SCOPE on the right, the zoom slider with its caption, the pause button top right and
// the mini-map top left.
const engine::Rect kControls[] = {
    {1065, 65, 170, 170}, {1090, 285, 120, 120}, {987, 140, 56, 320},
    {970, 468, 90, 24},   {1185, 625, 80, 80},   {20, 520, 180, 180},
};
constexpr float kReach = 20.0f;

const ArrowCase kArrows[] = {
    {"in the middle of the picture", {0, 0, 50}, false, {}},
    {"near the picture's edge but in it", {0, 25, 50}, false, {}},
    {"far to the right, ahead", {100, 0, 50}, true, {1, 0}},
    {"above the picture", {0, 60, 50}, true, {0, 1}},
    {"behind on the left", {-10, 0, -50}, true, {-1, 0}},
    {"straight behind: turn right", {0, 0, -50}, true, {1, 0}},
    // Where the straight line out from the middle meets the frame on a control.
    {"right and low: on FIRE", {100, -40, 50}, true, {1247, -499}},
    {"right and high: on the pause button", {100, 55, 50}, true, {1247, 686}},
    {"left and high: on the mini-map", {-100, 40, 50}, true, {-1247, 499}},
};

bool overlaps(glm::vec2 at, float reach, const engine::Rect& r) {
    return at.x + reach > r.x && at.x - reach < r.XMax() && at.y + reach > r.y && at.y - reach < r.YMax();
}

TEST(TargetArrows, OnlyPredatorsOutOfThePictureGetAnArrowOnTheEdgePointingTheWayToTurnClearOfTheControls) {
    const float halfTan = std::tan(glm::radians(30.0f));
    const glm::vec2 screen{1280, 720};
    for (const ArrowCase& c : kArrows) {
        const auto at =
            game::TargetArrows::PlaceFor(c.local, halfTan, 16.0f / 9.0f, screen, 40.0f, kControls, kReach);
        ASSERT_EQ(at.has_value(), c.shown) << c.what;
        if (!at) {
            continue;
        }
        EXPECT_GT(glm::dot(at->direction, glm::normalize(c.direction)), 0.99f) << c.what;
        // On the inset frame, never past it, on the side of the screen it points to.
        const glm::vec2 p = at->position;
        const bool onFrame = std::abs(p.x - 40.0f) < 0.5f || std::abs(p.x - 1240.0f) < 0.5f ||
                             std::abs(p.y - 40.0f) < 0.5f || std::abs(p.y - 680.0f) < 0.5f;
        EXPECT_TRUE(onFrame) << c.what << ": " << p.x << ", " << p.y;
        EXPECT_TRUE(p.x >= 39.5f && p.x <= 1240.5f && p.y >= 39.5f && p.y <= 680.5f) << c.what;
        EXPECT_GT(glm::dot(p - screen * 0.5f, at->direction), 0.0f) << c.what;
        for (const engine::Rect& r : kControls) {
            EXPECT_FALSE(overlaps(p, kReach, r))
                << c.what << ": at " << p.x << ", " << p.y << " on the control at " << r.x << ", " << r.y;
        }
    }
}

TEST(TargetArrows, AnArrowClearOfTheControlsStaysWhereTheLineFromTheMiddleMeetsTheFrame) {
    const float halfTan = std::tan(glm::radians(30.0f));
    const glm::vec2 screen{1280, 720};
    const glm::vec3 local{-100, -20, 50}; // left and a little low: nothing there
    const auto free = game::TargetArrows::PlaceFor(local, halfTan, 16.0f / 9.0f, screen, 40.0f);
    const auto among =
        game::TargetArrows::PlaceFor(local, halfTan, 16.0f / 9.0f, screen, 40.0f, kControls, kReach);
    ASSERT_TRUE(free && among);
    EXPECT_NEAR(among->position.x, free->position.x, 1e-3f);
    EXPECT_NEAR(among->position.y, free->position.y, 1e-3f);
}

TEST(TargetArrows, EachDirectionTakesTheNearestOfTheArrowPictures) {
    const struct {
        glm::vec2 direction;
        int index;
    } cases[] = {{{1, 0}, 0}, {{0, 1}, 4}, {{-1, 0}, 8}, {{0, -1}, 12}, {{1, -0.01f}, 0}, {{1, 1}, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::TargetArrows::DirectionIndex(c.direction, 16), c.index)
            << c.direction.x << ", " << c.direction.y;
    }
}

} // namespace
} // namespace hg::test
