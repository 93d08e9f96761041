/*
 * Checks tweens made in code through TweenSystem and tweens set up as a TweenAnimation component,
 * both stepped at 60 frames a second. A Mover starts its tween in Start, so the first frame only
 * begins the move and the frame counts of those tests are one higher than the duration gives. A
 * CageScene is configured after its component is added but before the first step, and its tests
 * change more fields in that same gap. Times are game time, so timeScale stretches both moves and
 * delays.
 */
#include "engine/animation/TweenAnimation.h"
#include "engine/animation/TweenSystem.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using hg::engine::Component;
using hg::engine::GameObject;
using hg::engine::Time;
using hg::engine::Tween;
using hg::engine::TweenAnimation;
using hg::engine::TweenRef;
using hg::engine::TweenSystem;

constexpr double kFrame = 1.0 / 60.0;

// Starts a straight move before its first frame, as the last bullet does, and notes the game time of the
// start and of the arrival.
class Mover final : public Component {
public:
    glm::vec3 to{0.0f};
    float seconds = 0.5f;
    // Kept after the move has ended, so a test can still kill the tween or ask whether it is
    // active.
    TweenRef tween;
    double startedAt = -1;
    std::optional<double> arrivedAt;
    int arrivals = 0;

    void Start() override {
        startedAt = Time::time();
        tween = world().service<TweenSystem>().MoveTo(transform(), to, seconds);
        // The callback writes to this component, so it must not run once the object is destroyed.
        tween->onComplete = [this] {
            arrivedAt = Time::time();
            ++arrivals;
        };
    }
};

struct TweenScene {
    hg::test::TestWorld world{kFrame};
    GameObject& bullet = world.CreateGameObject("Bullet");
    Mover& mover = bullet.AddComponent<Mover>();
    TweenScene() {
        bullet.transform().localPosition = {0, 0, 0};
        // Start reads the target in the first frame, so setting it here, after AddComponent, is
        // early enough.
        mover.to = {0, 0, 300};
    }
    float z() const { return bullet.transform().position().z; }
};

// ---------------------------------------------------------------- straight move in game time

struct MoveCase {
    const char* name;
    float timeScale;
    // One frame to start, then 0.5 s of scaled time: at half speed a frame brings 1/120 s, so 60
    // more frames and 61 in all.
    int framesToArrive; // 0: never
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenMove : public testing::TestWithParam<MoveCase> {};

TEST_P(TweenMove, ArrivesWhenTheScaledClockHasMovedOnByItsTime) {
    const auto& p = GetParam();
    TweenScene s;
    s.world.time().timeScale = p.timeScale;
    // A frozen clock never gets past the start: after 300 frames the bullet is still at 0 and
    // nothing has been completed.
    if (p.framesToArrive == 0) {
        s.world.step(300);
        EXPECT_EQ(s.z(), 0.0f);
        EXPECT_EQ(s.mover.arrivals, 0);
        return;
    }
    s.world.step(p.framesToArrive - 1);
    EXPECT_EQ(s.mover.arrivals, 0);
    // On the straight line, in proportion to the time gone.
    const double gone = Time::time() - s.mover.startedAt;
    // At normal speed 30 steps leave 29 frames of movement, so z is 300 * 29 / 30 = 290.
    EXPECT_NEAR(s.z(), 300.0 * gone / 0.5, 1e-2);
    EXPECT_NEAR(s.bullet.transform().position().x, 0.0f, 1e-5f);

    s.world.step(1);
    ASSERT_EQ(s.mover.arrivals, 1);
    EXPECT_NEAR(*s.mover.arrivedAt - s.mover.startedAt, 0.5, 1e-5);
    // The end is compared exactly: the last step has to land on the target itself and not
    // overshoot or stop just short.
    EXPECT_EQ(s.bullet.transform().position(), glm::vec3(0, 0, 300));
    s.world.step(30);
    EXPECT_EQ(s.mover.arrivals, 1);
    EXPECT_EQ(s.world.service<TweenSystem>().ActiveCount(), 0);
}

const MoveCase kMoves[] = {
    {"NormalTime", 1.0f, 31}, // started in the first frame
    {"HalfSpeed", 0.5f, 61},
    {"FrozenTimeHoldsIt", 0.0f, 0},
};
INSTANTIATE_TEST_SUITE_P(Tween, TweenMove, testing::ValuesIn(kMoves),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- kill

TEST(Tween, KillLeavesTheObjectWhereItIsAndCompleteKillJumpsToTheEnd) {
    const struct {
        bool complete;
        float z;
        int arrivals;
    } cases[] = {{false, 60, 0}, {true, 300, 1}};
    for (auto& k : cases) {
        TweenScene s;
        s.world.step(7); // 6 frames of movement: a fifth of the way
        // Kill(true) runs onComplete as well as jumping to 300; Kill(false) leaves z at 60 and
        // tells no one.
        s.mover.tween->Kill(k.complete);
        s.world.step(60);
        EXPECT_NEAR(s.z(), k.z, 1e-2) << "complete " << k.complete;
        EXPECT_EQ(s.mover.arrivals, k.arrivals);
        EXPECT_FALSE(s.mover.tween->IsActive());
    }
}

TEST(Tween, DestroyedObjectEndsItsTweensQuietly) {
    TweenScene s;
    s.world.step(5);
    s.world.Destroy(s.bullet);
    // The move had about 26 frames to go, so 60 are enough for a tween left behind to touch the
    // destroyed object and log an error.
    s.world.step(60);
    EXPECT_EQ(s.world.service<TweenSystem>().ActiveCount(), 0);
    EXPECT_EQ(s.world.ErrorCount(), 0);
}

// ---------------------------------------------------------------- a tween configured on an object

struct CageScene {
    hg::test::TestWorld world{kFrame};
    GameObject& door = world.CreateGameObject("Door");
    TweenAnimation& tween = door.AddComponent<TweenAnimation>();
    int completions = 0;
    CageScene() {
        tween.kind = TweenAnimation::Kind::LocalMove;
        // The end value counts from where the object is when the tween starts: 2 up, not to height
        // 2.
        tween.relative = true;
        tween.endValue = {0, 2, 0};
        tween.duration = 1.0f;
        tween.autoPlay = false;
        tween.onComplete.AddListener([this] { ++completions; });
        door.transform().localPosition = {1, 0, 0};
    }
    float y() const { return door.transform().localPosition.y; }
};

TEST(TweenAnimation, WaitsForPlayThenRunsRelativeToWhereTheObjectIsThen) {
    CageScene s;
    s.world.step(30);
    EXPECT_EQ(s.y(), 0.0f);
    // Moved after the scene was set up but before Play, so the end has to be 5 + 2 = 7; a start
    // remembered from setup would give 2.
    s.door.transform().localPosition = {1, 5, 0};
    s.door.SendMessage("Play"); // as a scene event reaches it
    s.world.step(30);
    // Play came between frames, so all 30 steps move the door: half of the 2 units on top of 5.
    EXPECT_NEAR(s.y(), 6.0f, 1e-4f);
    s.world.step(30);
    EXPECT_NEAR(s.y(), 7.0f, 1e-5f);
    EXPECT_EQ(s.completions, 1);
}

TEST(TweenAnimation, KillStopsItForGood) {
    CageScene s;
    s.tween.autoPlay = true;
    s.tween.loops = -1; // a chain swinging
    s.tween.loopType = Tween::LoopType::Yoyo;
    s.world.step(91); // one and a half swings
    // The first step starts it and 90 frames follow: up to 2 in one second, then half of the way
    // back to 1.
    EXPECT_NEAR(s.y(), 1.0f, 1e-3f);
    s.tween.Kill();
    // After a Kill neither Play nor Restart may bring the tween back, so the door stays at 1 for
    // the next second.
    s.tween.Play();
    s.tween.Restart();
    s.world.step(60);
    EXPECT_NEAR(s.y(), 1.0f, 1e-3f);
    EXPECT_FALSE(s.tween.isPlaying());
    EXPECT_EQ(s.completions, 0);
}

TEST(TweenAnimation, DelayPostponesTheStartInGameTime) {
    CageScene s;
    s.tween.autoPlay = true;
    s.tween.delay = 0.5f;
    s.world.time().timeScale = 0.5f;
    s.world.step(61); // half a second of game time: the delay
    EXPECT_EQ(s.y(), 0.0f);
    // Another 60 frames at half speed are 0.5 s of a 1 s move, so the door is halfway to 2.
    s.world.step(60);
    EXPECT_NEAR(s.y(), 1.0f, 1e-3f);
}

} // namespace
