/*
 * Checks at which frame, how often and in what order animation events reach a component on the
 * animated object. A table of cases runs one clip through either the Animator or the legacy
 * Animation player; the receiver writes each call down with its game time, and the whole list is
 * compared with the expected one. Further tests cover a receiver that changes the state from
 * within an event and a clip that is given badly formed events. Frame and event times are binary
 * fractions, so the comparisons can be exact.
 */
#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace hg;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::WrapMode;

// Notes each event it is sent as "id@game time".
class EventLog final : public engine::Component {
public:
    std::vector<std::string> heard;
    // The time is that of the frame in which the event fires, not the event's place in the clip.
    // An event at 0.0625 in a frame of 0.125 s is noted at 0.125.
    void Mark(int id) { heard.push_back(std::to_string(id) + "@" + std::to_string(engine::Time::time())); }
    HG_METHODS()
};

// An event carries its method as text, and this table links the name "Mark" to the member
// function. The static local is built once, at the first call.
const engine::MethodTable& EventLog::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<EventLog>().Add("Mark", &EventLog::Mark);
    return t;
}

// Frames of 1/8 s, exact in binary, so that frames meet an event's time exactly.
constexpr double kFrame = 0.125;

std::string at(int id, double seconds) {
    return std::to_string(id) + "@" + std::to_string(static_cast<float>(seconds));
}

enum class Player { Animator, Animation };

struct EventCase {
    const char* name;
    Player player;
    float length;
    WrapMode wrap;
    std::vector<float> eventTimes; // event i carries the argument i
    int frames;
    // In firing order, with the game time at the end of the frame.
    std::vector<std::string> expected;
    float startNormalized = 0.0f; // where the clip is entered
    float timeScale = 1.0f;
    float playerSpeed = 1.0f;
    int layer = 0; // Animator: the layer the state runs on; an upper layer has weight 0
};

// Example for the loop of 0.5 s with events at 0 and 0.5: the first frame covers 0 to 0.125 and
// fires event 0, noted at 0.125. The fourth frame reaches 0.5 and fires event 1, then event 0 of
// the next round, both at 0.5; the eighth does the same at 1.0. Played backwards over a clip of 1
// s, the clip starts at its end, so the event at 0.75 fires after 0.25 s and the one at 0.25 after
// 0.75 s.
const EventCase kCases[] = {
    // Frames end at 0.5 and start at 0.5: the event fires in the first of them only.
    {"OncePerCrossingWhenAFrameEndsOnIt", Player::Animator, 1.0f, WrapMode::Once, {0.5f}, 10, {at(0, 0.5)}},
    {"OnEveryRoundOfALoop",
     Player::Animator,
     1.0f,
     WrapMode::Loop,
     {0.25f},
     24,
     {at(0, 0.25), at(0, 1.25), at(0, 2.25)}},
    {"AtTheExactEndAndNotAgainWhileHeld", Player::Animator, 0.5f, WrapMode::Once, {0.5f}, 12, {at(0, 0.5)}},
    {"AtTheEndOfEachLoopAndAtItsStartOnEntry",
     Player::Animator,
     0.5f,
     WrapMode::Loop,
     {0.0f, 0.5f},
     8,
     {at(0, 0.125), at(1, 0.5), at(0, 0.5), at(1, 1.0), at(0, 1.0)}},
    {"TwiceInOneLongFrameOfAShortLoop",
     Player::Animator,
     0.125f,
     WrapMode::Loop,
     {0.0625f},
     2,
     {at(0, 0.125), at(0, 0.25)}},
    {"ThereAndBackInAPingPong",
     Player::Animator,
     0.5f,
     WrapMode::PingPong,
     {0.25f},
     8,
     {at(0, 0.25), at(0, 0.75)}},
    {"NotAtTimeScaleZero", Player::Animator, 0.5f, WrapMode::Loop, {0.0f, 0.25f}, 16, {}, 0.0f, 0.0f},
    {"NotWhileTheAnimatorIsStopped",
     Player::Animator,
     0.5f,
     WrapMode::Loop,
     {0.0f, 0.25f},
     16,
     {},
     0.0f,
     1.0f,
     0.0f},
    {"FromTheEntryPointOfAStateEnteredMidWay",
     Player::Animator,
     1.0f,
     WrapMode::Once,
     {0.25f, 0.5f, 0.75f},
     8,
     {at(1, 0.125), at(2, 0.25)},
     0.5f},
    {"OnAnUpperLayerOfWeightZero",
     Player::Animator,
     0.5f,
     WrapMode::Once,
     {0.5f},
     8,
     {at(0, 0.5)},
     0.0f,
     1.0f,
     1.0f,
     1},
    {"LegacyPlayerOnEveryRound",
     Player::Animation,
     0.5f,
     WrapMode::Loop,
     {0.25f},
     8,
     {at(0, 0.25), at(0, 0.75)}},
    {"LegacyPlayerAtTheEndOfAOnceClipThatStops",
     Player::Animation,
     0.5f,
     WrapMode::Once,
     {0.5f},
     8,
     {at(0, 0.5)}},
    {"LegacyPlayerBackwardsFromTheEnd",
     Player::Animation,
     1.0f,
     WrapMode::Once,
     {0.25f, 0.75f},
     8,
     {at(1, 0.25), at(0, 0.75)},
     0.0f,
     1.0f,
     -1.0f},
    {"LegacyPlayerBackwardsThroughALoopsSeam",
     Player::Animation,
     0.5f,
     WrapMode::Loop,
     {0.0f, 0.5f},
     4,
     {at(1, 0.125), at(0, 0.5), at(1, 0.5)},
     0.0f,
     1.0f,
     -1.0f},
    {"LegacyPlayerNotAtTimeScaleZero", Player::Animation, 0.5f, WrapMode::Loop, {0.25f}, 8, {}, 0.0f, 0.0f},
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimationEventCrossing : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimationEventCrossing, FiresWhereTheClipPassesIt) {
    const EventCase& c = GetParam();
    test::TestWorld world{kFrame};
    auto clip = AnimationClip::Make("clip", c.length, c.wrap, nullptr);
    // Each event passes its index as the argument, so the log tells which event fired.
    for (std::size_t i = 0; i < c.eventTimes.size(); ++i) {
        clip->AddEvent({c.eventTimes[i], "Mark", static_cast<int>(i)});
    }
    auto& g = world.CreateGameObject("g");
    auto& log = g.AddComponent<EventLog>();
    world.time().timeScale = c.timeScale;
    if (c.player == Player::Animator) {
        auto controller = std::make_shared<engine::AnimatorController>();
        // Both layers get an empty state, so the layer that is not under test has something
        // harmless to stay in.
        controller->AddLayer("Base").AddState("rest");
        controller->AddLayer("Upper", 0.0f).AddState("rest");
        controller->layers[static_cast<std::size_t>(c.layer)].AddState("clip", clip);
        auto& animator = g.AddComponent<engine::Animator>();
        animator.controller = controller;
        animator.speed = c.playerSpeed;
        // Called before the first step, so the clip is entered at game time 0 and the first frame
        // covers its first 0.125 s.
        animator.Play("clip", c.layer, c.startNormalized);
    } else {
        auto& animation = g.AddComponent<engine::Animation>();
        // Turned off so that the Play call below is the only thing that starts the clip.
        animation.playAutomatically = false;
        animation.AddClip(clip);
        // The state can be looked up by name only after AddClip. The speed is set before Play
        // because a backwards clip has to begin at its end.
        animation["clip"].speed = c.playerSpeed;
        animation.Play("clip");
    }
    world.step(c.frames);
    // Comparing the whole list catches missing, repeated and misplaced events alike.
    EXPECT_EQ(log.heard, c.expected);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(, AnimationEventCrossing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A receiver that jumps to another state from the event is obeyed, and the jump restarts nothing of the
// frame's own events.
class Jumper final : public engine::Component {
public:
    int jumps = 0;
    void Jump() {
        ++jumps;
        // Runs while the animator is still in the middle of its update, which is the situation
        // under test.
        gameObject().GetComponent<engine::Animator>()->Play("next");
    }
    HG_METHODS()
};

const engine::MethodTable& Jumper::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<Jumper>().Add("Jump", &Jumper::Jump);
    return t;
}

TEST(AnimationEvents, AReceiverMayPlayAnotherStateFromTheEvent) {
    test::TestWorld world{kFrame};
    auto clip = AnimationClip::Make("shoot", 0.5f, WrapMode::Once, nullptr);
    clip->AddEvent({0.5f, "Jump", {}});
    auto controller = std::make_shared<engine::AnimatorController>();
    auto& base = controller->AddLayer("Base");
    // Added first, and no Play is called: the layer is expected to start in this state by itself.
    base.AddState("shoot", clip);
    base.AddState("next");
    auto& g = world.CreateGameObject("g");
    auto& jumper = g.AddComponent<Jumper>();
    auto& animator = g.AddComponent<engine::Animator>();
    animator.controller = controller;
    // The clip ends after four of the eight frames. The other four would reveal a second jump or a
    // return to the old state.
    world.step(8);
    EXPECT_EQ(jumper.jumps, 1);
    EXPECT_EQ(animator.CurrentStateName(), "next");
}

TEST(AnimationEvents, AClipKeepsItsEventsInTimeOrderAndMendsOrDropsBadOnes) {
    test::TestWorld world;
    auto clip = AnimationClip::Make("clip", 1.0f, WrapMode::Once, nullptr);
    // Expected results: -1 is moved to 0 and 5 to the clip's end at 1, while the two events at
    // 0.75 keep the order in which they were added. The NaN time is dropped, as it compares false
    // with every number and has no place in a sorted list. An event without a method name is
    // dropped too.
    clip->AddEvent({0.75f, "Late", {}});
    clip->AddEvent({-1.0f, "Early", {}});
    clip->AddEvent({5.0f, "Past", {}});
    clip->AddEvent({0.75f, "AlsoLate", {}});
    clip->AddEvent({std::numeric_limits<float>::quiet_NaN(), "Never", {}});
    clip->AddEvent({0.5f, "", {}});
    std::vector<std::string> order;
    for (const AnimationEvent& e : clip->Events()) {
        order.push_back(e.functionName + "@" + std::to_string(e.time));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Early@0.000000", "Late@0.750000", "AlsoLate@0.750000",
                                               "Past@1.000000"}));
    // Both mended and dropped events must leave a message in the log.
    EXPECT_TRUE(world.log().contains("event 'Early' at -1 s lies outside"));
    EXPECT_TRUE(world.log().contains("event 'Never' at nan s is not a time"));
    EXPECT_TRUE(world.log().contains("without a method name"));
}

} // namespace
