/*
 * Runs timelines frame by frame on a fixed 60 Hz clock and checks when they stop, which callbacks
 * fire and how often the stop is told. ShotScene puts a player and a StopHandler on one object, so
 * a stop leads into the handler, which stops the player again and switches off the object they
 * share. The TimelineClock tests have no handler: they read state() after each frame, for every
 * row of kClocks.
 */
#include "engine/animation/TimelinePlayer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hg::engine::Component;
using hg::engine::GameObject;
using hg::engine::TimelinePlayer;

constexpr double kFrame = 1.0 / 60.0;

// Listens for the stop as the last bullet's handler does: it subscribes while active, and on the stop it
// stops the timeline again and deactivates its object.
class StopHandler final : public Component {
public:
    TimelinePlayer* director = nullptr;
    int told = 0;

    // Reads director, so the pointer has to be set before the component is enabled; build() does
    // that inside its BuildScope.
    void OnEnable() override { director->stopped.Add(this, &StopHandler::OnTimelineStopped); }
    void OnDisable() override { director->stopped.Remove(this, &StopHandler::OnTimelineStopped); }
    void OnTimelineStopped(TimelinePlayer& t) {
        ++told;
        // If Stop told its listeners even when already stopped, these two calls would come back
        // into this method without end.
        t.Stop();
        director->Stop();
        gameObject().SetActive(false);
    }
};

struct ShotScene {
    hg::test::TestWorld world{kFrame};
    GameObject& shot = world.CreateGameObject("LastBullet");
    std::vector<std::string> cues;
    StopHandler* handler = nullptr; // set by build()
    // Has to stay the last member: build() uses world and shot and writes handler, and a handler
    // declared after it would be reset to nullptr.
    TimelinePlayer& director = build();

    // Set up before it wakes, as a scene builder does.
    TimelinePlayer& build(float duration = 1.0f) {
        hg::engine::World::BuildScope scope(world);
        auto& director = shot.AddComponent<TimelinePlayer>();
        director.duration = duration;
        // Added out of time order, while the tests expect start, half, end: callbacks fire by
        // their time, not by the order of adding.
        director.AddCallback(0.5f, [this] { cues.push_back("half"); });
        director.AddCallback(0.0f, [this] { cues.push_back("start"); });
        director.AddCallback(duration, [this] { cues.push_back("end"); });
        handler = &shot.AddComponent<StopHandler>();
        handler->director = &director;
        return director;
    }
};

TEST(TimelinePlayer, ReachingTheEndStopsAndTellsOnce) {
    ShotScene s;
    EXPECT_EQ(s.director.state(), TimelinePlayer::State::Playing); // playOnAwake
    // 59 frames make 59/60 s, past the callback at 0.5 but short of the 1 s duration; frame 60
    // reaches it.
    s.world.step(59);
    EXPECT_EQ(s.handler->told, 0);
    EXPECT_EQ(s.cues, (std::vector<std::string>{"start", "half"}));
    s.world.step(1);
    EXPECT_EQ(s.handler->told, 1);
    EXPECT_EQ(s.cues, (std::vector<std::string>{"start", "half", "end"}));
    EXPECT_EQ(s.director.state(), TimelinePlayer::State::Stopped);
    EXPECT_FALSE(s.shot.activeSelf());
    s.world.step(120);
    EXPECT_EQ(s.handler->told, 1);
}

TEST(TimelinePlayer, StopWhilePlayingTellsOnceAndAStoppedOneNever) {
    ShotScene s;
    s.world.step(10);
    s.director.Stop();
    s.director.Stop();
    EXPECT_EQ(s.handler->told, 1);
    EXPECT_EQ(s.director.time(), 0.0);
    // Ten frames are a sixth of a second, so a stop must not fire the callbacks that were still
    // ahead.
    EXPECT_EQ(s.cues, (std::vector<std::string>{"start"}));

    // Unsubscribed with its object's deactivation: a later run goes untold.
    s.shot.SetActive(true);
    // Switching the object on again lets OnEnable subscribe the handler anew, so it is taken off
    // by hand before the next Stop.
    s.handler->director->stopped.Remove(s.handler, &StopHandler::OnTimelineStopped);
    s.director.Stop();
    EXPECT_EQ(s.handler->told, 1);
}

struct ClockCase {
    const char* name;
    TimelinePlayer::UpdateMode mode;
    TimelinePlayer::WrapMode wrap;
    float timeScale;
    // Duration over scaled frame time: 0.5 s at scale 0.5 is 0.5 / (0.5 / 60) = 60 frames.
    int framesToStop; // 0: never stops within 10 s
};
// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class TimelineClock : public testing::TestWithParam<ClockCase> {};

TEST_P(TimelineClock, StopsAfterItsDurationOnItsClock) {
    const auto& p = GetParam();
    hg::test::TestWorld world{kFrame};
    auto& director = world.CreateGameObject("Cut").AddComponent<TimelinePlayer>();
    // There is no BuildScope here, so these settings come after the player was added and must
    // still count from the first step.
    director.duration = 0.5f;
    director.timeUpdateMode = p.mode;
    director.wrapMode = p.wrap;
    int laps = 0;
    director.AddCallback(0.25f, [&] { ++laps; });
    world.time().timeScale = p.timeScale;

    int stoppedAt = 0;
    // Frames count from 1, which leaves 0 to mean that no stop was seen in 600 frames, or 10 s.
    for (int f = 1; f <= 600 && stoppedAt == 0; ++f) {
        world.step(1);
        if (director.state() == TimelinePlayer::State::Stopped) {
            stoppedAt = f;
        }
    }
    EXPECT_EQ(stoppedAt, p.framesToStop);
    if (p.wrap == TimelinePlayer::WrapMode::Loop) {
        // 10 s hold 20 laps of 0.5 s, and each passes the callback at 0.25 once.
        EXPECT_EQ(laps, 20);
    } else if (p.wrap == TimelinePlayer::WrapMode::Hold) {
        // Holding keeps the player from stopping, yet its time stays at the duration and the
        // callback is not passed again.
        EXPECT_EQ(laps, 1);
        EXPECT_EQ(director.time(), 0.5);
    }
}

const ClockCase kClocks[] = {
    // Played as it was made, before the first frame.
    {"GameTime", TimelinePlayer::UpdateMode::GameTime, TimelinePlayer::WrapMode::None, 1.0f, 30},
    {"GameTimeSlowed", TimelinePlayer::UpdateMode::GameTime, TimelinePlayer::WrapMode::None, 0.5f, 60},
    {"RealTimeIgnoresSlowMotion", TimelinePlayer::UpdateMode::UnscaledGameTime,
     TimelinePlayer::WrapMode::None, 0.02f, 30},
    {"GameTimeFrozen", TimelinePlayer::UpdateMode::GameTime, TimelinePlayer::WrapMode::None, 0.0f, 0},
    {"HoldStaysAtTheEnd", TimelinePlayer::UpdateMode::GameTime, TimelinePlayer::WrapMode::Hold, 1.0f, 0},
    {"LoopGoesRound", TimelinePlayer::UpdateMode::GameTime, TimelinePlayer::WrapMode::Loop, 1.0f, 0},
};
INSTANTIATE_TEST_SUITE_P(TimelinePlayer, TimelineClock, testing::ValuesIn(kClocks),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
