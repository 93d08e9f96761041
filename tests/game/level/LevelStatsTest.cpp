/*
 * Checks the figures behind the result screens: the wording of a failure, the accuracy and its
 * stars, the texts and star images of the win screen, the best rating saved per stage, and the
 * play clock. The first tests need no scene, as they call static functions or set the counters of
 * a bare LevelStats. The later ones use StatsScene, which wires the component to real texts and
 * images and feeds it shots and kills.
 */
#include "game/level/LevelStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/DestroyTarget.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace hg::test {
namespace {

using game::LevelStats;

struct FailCase {
    const char* reason;
    const char* tameAnimalShot;
    const char* detail;
    bool tip;
};

// The line under the reason names the animals of the reason, in lower case, or the tame animal that was hit.
TEST(LevelStats, TheFailLineSaysWhatHappened) {
    // A reason that names no victim, such as "Wolf Killed", gives neither a detail nor a tip, just
    // like an empty one.
    const FailCase cases[] = {
        {"Wolf Killed the Goat", "", "The wolf reached the goat before your shot did.", true},
        {"Bear Killed the Stag", "", "The bear reached the stag before your shot did.", true},
        {"Lion Killed the Zebra", "", "The lion reached the zebra before your shot did.", true},
        {"You killed the wrong target", "cow", "Your shot hit the cow, a tame animal.", true},
        {"You killed the wrong target", "", "Your shot hit a tame animal.", true},
        {"", "", "", false},
        {"Wolf Killed", "", "", false},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(LevelStats::FailDetail(c.reason, c.tameAnimalShot), c.detail);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the tip begins with "Try: ".
        EXPECT_EQ(LevelStats::FailTip(c.reason).rfind("Try: ", 0) == 0, c.tip);
    }
}

struct RatingCase {
    int shots;
    int kills;
    int accuracy;
    int stars;
};

TEST(LevelStats, AccuracyRatesTheStage) {
    // Percentages are cut, not rounded: 20 of 26 is 76.9 and gives 76. Three stars start at 80 and
    // two at 50. No shots give 0 without a division by zero, and 4 kills from 3 shots are capped
    // at 100.
    const RatingCase cases[] = {
        {0, 0, 0, 1},    {20, 20, 100, 3}, {25, 20, 80, 3}, {26, 20, 76, 2},
        {40, 20, 50, 2}, {41, 20, 48, 1},  {3, 4, 100, 3}, // a kill between two waves after the count
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kills << " of " << c.shots);
        LevelStats s;
        s.shotsFired = c.shots;
        s.kills = c.kills;
        EXPECT_EQ(s.AccuracyPercent(), c.accuracy);
        EXPECT_EQ(s.Stars(), c.stars);
    }
}

class StatsScene : public ::testing::Test {
protected:
    StatsScene() {
        world.MakeCurrent();
        stats = &world.CreateGameObject("LevelManager").AddComponent<LevelStats>();
        for (std::size_t i = 0; i < stats->starImgs.size(); ++i) {
            stats->starImgs[i] = world.CreateGameObject("Star").AddComponent<engine::Image>();
        }
        stats->killsTxt = world.CreateGameObject("Kills").AddComponent<engine::Text>();
        stats->headShotsTxt = world.CreateGameObject("HeadShots").AddComponent<engine::Text>();
        stats->accuracyTxt = world.CreateGameObject("Accuracy").AddComponent<engine::Text>();
        stats->timeTxt = world.CreateGameObject("Time").AddComponent<engine::Text>();
        world.step(1);
    }
    // Fires `shots` and kills `kills` predators, `heads` of them through the head.
    void play(int shots, int kills, int heads) {
        for (int i = 0; i < shots; ++i) {
            stats->ShotFired();
        }
        for (int i = 0; i < kills; ++i) {
            // The head shots come first: play(10, 5, 2) sends kills 0 and 1 to the head zone and
            // kills 2 to 4 to zone 1. `heads` above `kills` adds nothing.
            stats->PredatorKilled(i < heads ? LevelStats::kHeadZone : 1);
        }
    }
    TestWorld world;
    LevelStats* stats = nullptr;
};

TEST_F(StatsScene, TheWinScreenShowsTheFiguresAndTheBestRatingIsKeptPerStage) {
    play(10, 5, 2);
    world.RunFor(65.0);
    // 5 kills from 10 shots are 50 %, just enough for two stars, so the image at index 2 stays
    // faint. The 65 seconds read as 1:05.
    stats->ShowCompleted(2);
    EXPECT_EQ(stats->killsTxt->text, "5");
    EXPECT_EQ(stats->headShotsTxt->text, "2");
    EXPECT_EQ(stats->accuracyTxt->text, "50 %");
    EXPECT_EQ(stats->timeTxt->text, "1:05");
    EXPECT_EQ(game::SavedKeys::StageStars.Get(2, 0), 2);
    EXPECT_EQ(stats->starImgs[1]->color.a, 1.0f);
    EXPECT_LT(stats->starImgs[2]->color.a, 0.5f);
    // Nothing counts once the screen is up.
    play(1, 1, 1);
    EXPECT_EQ(stats->kills, 5);

    // A worse win later leaves the best one saved; a better one replaces it.
    LevelStats& again = world.CreateGameObject("Again").AddComponent<LevelStats>();
    // 1 of 10 is 10 % and earns one star, below the two already saved for this stage.
    again.shotsFired = 10;
    again.kills = 1;
    again.ShowCompleted(2);
    EXPECT_EQ(game::SavedKeys::StageStars.Get(2, 0), 2);
    // 10 of 10 is 100 %, so three stars replace the saved two.
    again.kills = 10;
    again.ShowCompleted(2);
    EXPECT_EQ(game::SavedKeys::StageStars.Get(2, 0), 3);
    EXPECT_EQ(game::SavedKeys::StageStars.Get(1, 0), 0) << "other stages keep theirs";
}

TEST_F(StatsScene, TheClockLeavesThePausesOut) {
    world.RunFor(10.0);
    engine::Time::SetTimeScale(0.0f);
    // These frames are 30 real seconds at time scale 0, and none of them may reach the clock.
    world.step(30 * 60);
    engine::Time::SetTimeScale(0.02f); // the last bullet's slow motion is played in real seconds
    world.step(7 * 60);
    engine::Time::SetTimeScale(1.0f);
    // 10 s of normal play plus 7 real seconds of slow motion. Counting scaled time instead would
    // add only 0.14 s for the slow part, and counting the pause would give 47.
    EXPECT_NEAR(stats->playSeconds, 17.0f, 0.05f);
}

} // namespace
} // namespace hg::test
