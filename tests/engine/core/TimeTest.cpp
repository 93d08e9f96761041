/*
 * Checks the game clock in a world that advances by a chosen real step each frame: delta time that
 * is clamped and scaled, real time that is neither, fixed steps and the frame count. The tests set
 * the scale or the fixed step, step the world and compare the static Time calls and the world's
 * time state with values worked out by hand. A Clocked component records what game code sees
 * inside FixedUpdate and Update.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Component;
using hg::engine::Time;
using hg::engine::TimeState;
using hg::test::TestWorld;

// Counts fixed steps and notes the time the game sees in each kind of call.
class Clocked final : public Component {
public:
    int fixedSteps = 0;
    // Both deltas start at -1, a value the clock does not give, so a callback that never ran can
    // be told from a delta of zero.
    float fixedDelta = -1;
    float updateDelta = -1;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { updateDelta = Time::deltaTime(); }
};

struct DeltaCase {
    const char* name;
    double realStep;
    float timeScale;
    float deltaTime;
};

class TimeDelta : public testing::TestWithParam<DeltaCase> {};

TEST_P(TimeDelta, IsClampedRealTimeTimesScale) {
    const auto& c = GetParam();
    TestWorld w(c.realStep);
    w.time().timeScale = c.timeScale;
    w.step(3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(c.realStep)) << "real time is not clamped";
    // The totals show the difference after a hitch: three frames of 2 s add up to 1 s of game time
    // but 6 s of real time.
    EXPECT_NEAR(Time::time(), 3 * c.deltaTime, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3 * c.realStep, 1e-5);
    EXPECT_NEAR(w.time().unscaledTime, 3 * c.realStep, 1e-5);
    EXPECT_EQ(Time::FrameCount(), 3);
}

// The clamp to a third of a second comes before the scale. A 2 s frame at scale 0.5 is cut to 1/3
// and then halved to 1/6; scaling first would give 1 s and then 1/3.
INSTANTIATE_TEST_SUITE_P(Cases, TimeDelta,
                         testing::Values(DeltaCase{"Normal", 1.0 / 60.0, 1.0f, 1.0f / 60.0f},
                                         DeltaCase{"SlowMotion", 1.0 / 60.0, 0.02f, 0.02f / 60.0f},
                                         DeltaCase{"Frozen", 1.0 / 60.0, 0.0f, 0.0f},
                                         DeltaCase{"HitchClamped", 2.0, 1.0f, 1.0f / 3.0f},
                                         DeltaCase{"HitchClampedThenScaled", 2.0, 0.5f, 1.0f / 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Time, BigClockStepMidRunIsClamped) {
    TestWorld w;
    w.step(10);
    const double before = w.time().time;
    // The cast is not checked at run time, so it relies on TestWorld being driven by a
    // FixedStepClock.
    static_cast<hg::engine::FixedStepClock&>(w.clock()).SetStep(5.0);
    w.step(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), TimeState::kMaxDeltaTime);
    EXPECT_NEAR(w.time().time - before, TimeState::kMaxDeltaTime, 1e-6);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
}

TEST(Time, FrozenTimeStillRunsUpdate) {
    TestWorld w;
    auto& c = w.CreateGameObject("g").AddComponent<Clocked>();
    Time::SetTimeScale(0);
    w.step(5);
    EXPECT_EQ(c.fixedSteps, 0);
    // Zero instead of the initial -1 proves that Update was called.
    EXPECT_EQ(c.updateDelta, 0.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 5);
}

TEST(Time, NegativeScaleIsHeldAtZero) {
    TestWorld w;
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

struct FixedCase {
    const char* name;
    double realStep;
    float timeScale;
    float fixedDeltaTime;
    int frames;
    int steps;
};

class TimeFixedSteps : public testing::TestWithParam<FixedCase> {};

// The number of steps is how many whole fixed steps fit into the scaled and clamped time of the
// run. What is left over in one frame carries on to the next: 1/60 s holds no step of 0.02, but
// two such frames hold one.
TEST_P(TimeFixedSteps, AsManyAsTheScaledFrameTimeHolds) {
    const auto& c = GetParam();
    TestWorld w(c.realStep);
    w.time().timeScale = c.timeScale;
    Time::SetFixedDeltaTime(c.fixedDeltaTime);
    auto& clocked = w.CreateGameObject("g").AddComponent<Clocked>();
    w.step(c.frames);
    EXPECT_EQ(clocked.fixedSteps, c.steps);
    // Without a fixed step the recorded delta is still -1 and there is nothing to compare.
    if (c.steps > 0) {
        EXPECT_FLOAT_EQ(clocked.fixedDelta, c.fixedDeltaTime)
            << "deltaTime inside FixedUpdate is the fixed step";
    }
    EXPECT_FLOAT_EQ(clocked.updateDelta, w.time().deltaTime);
}

// At scale 0.02, 600 frames are 10 real seconds but 0.2 s of game time, which holds 10 steps of
// 0.02. The 2 s hitch is cut to 1/3 s, which holds 16 steps, or 0.32 s.
INSTANTIATE_TEST_SUITE_P(Cases, TimeFixedSteps,
                         testing::Values(FixedCase{"OneSecondAt50Hz", 1.0 / 60.0, 1.0f, 0.02f, 60, 50},
                                         FixedCase{"FirstFrameHoldsNone", 1.0 / 60.0, 1.0f, 0.02f, 1, 0},
                                         FixedCase{"TwoFramesHoldOne", 1.0 / 60.0, 1.0f, 0.02f, 2, 1},
                                         FixedCase{"OneSecondAt100Hz", 1.0 / 60.0, 1.0f, 0.01f, 60, 100},
                                         FixedCase{"SlowMotionHoldsFew", 1.0 / 60.0, 0.02f, 0.02f, 600, 10},
                                         FixedCase{"FrozenHoldsNone", 1.0 / 60.0, 0.0f, 0.02f, 60, 0},
                                         FixedCase{"HitchHoldsTheClampedThirdOnly", 2.0, 1.0f, 0.02f, 1, 16},
                                         FixedCase{"SlowFramesAt30Hz", 1.0 / 30.0, 1.0f, 0.02f, 30, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// RunFor counts scaled seconds, so at half speed one second takes two real ones. The upper bound
// allows it to overshoot by less than one frame, 0.5 / 60 s of scaled time.
TEST(Time, RunForAdvancesTheScaledClock) {
    TestWorld w;
    w.time().timeScale = 0.5f;
    w.RunFor(1.0);
    EXPECT_GE(w.time().time, 1.0 - 1e-6);
    EXPECT_LT(w.time().time, 1.0 + 0.5 / 60.0);
    EXPECT_NEAR(w.time().realtimeSinceStartup, 2.0, 0.05);
}

} // namespace
