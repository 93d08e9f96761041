/*
 * Checks how a shot's base score, distance and zone become points, and that the total, the kill
 * count and the listeners keep up with each call.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "kit/ScoreKeeper.h"

#include <gtest/gtest.h>

#include <limits>

namespace hg::test {
namespace {

// The multiplier covers the distance bonus as well: 250 units earn 25, so 10 becomes 35, and in
// zone 1 that doubles to 70.
struct ScoreCase {
    const char* what;
    int base;
    float distance;
    int zone;
    int points;
};

// Bonus 0.1 a unit; zone 1 (head) counts double, zone 0 once.
const ScoreCase kScoreCases[] = {
    {"close body shot", 10, 0, 0, 10},
    {"long body shot", 10, 250, 0, 35},
    {"long head shot", 10, 250, 1, 70},
    {"a zone past the list counts once", 10, 250, 7, 35},
    {"a nonsense distance earns no bonus", 10, std::numeric_limits<float>::quiet_NaN(), 1, 20},
};

TEST(ScoreKeeper, TurnsScoreDistanceAndZoneIntoPointsAndAddsThemUp) {
    TestWorld world;
    world.MakeCurrent();
    auto& keeper = world.CreateGameObject("Score").AddComponent<kit::ScoreKeeper>();
    keeper.zoneMultipliers = {1, 2};
    // Sums what listeners are told, to be compared with the keeper's own total.
    int heard = 0;
    keeper.scored.AddListener([&](int p) { heard += p; });
    int total = 0;
    for (const auto& c : kScoreCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keeper.AddScore(c.base, c.distance, c.zone), c.points);
        total += c.points;
    }
    EXPECT_EQ(keeper.score, total);
    EXPECT_EQ(heard, total);
    // One kill for each AddScore call, whatever the points.
    EXPECT_EQ(keeper.kills, 5);
}

} // namespace
} // namespace hg::test
