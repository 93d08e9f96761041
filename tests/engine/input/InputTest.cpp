/*
 * Drives the input service with scripted keys, pointer moves and touches, then checks what game
 * code would read from Input. A test queues events on the script, steps the world, and either
 * asserts on the last frame or lets the reader sample inside its own Update for a frame by frame
 * record. A frame offset given with an event counts from the moment of queuing, not from the event
 * before it; without one the event lands in the next step.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using hg::engine::Component;
using hg::engine::Input;
using hg::engine::InputEvent;
using hg::engine::InputSystem;
using hg::engine::TouchPhase;

// Reads input from inside Update, the way game components do.
class Reader final : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override { onUpdate(); }
};

struct InputFixture : testing::Test {
    hg::test::TestWorld world;
    InputSystem& input = world.service<InputSystem>();
    Reader& reader = world.CreateGameObject("reader").AddComponent<Reader>();
    std::vector<std::string> seen;

    // Input's static calls name no world, so this one is made current first. The empty callback
    // must be in place before the step, since calling an unset std::function throws.
    InputFixture() {
        world.MakeCurrent();
        reader.onUpdate = [] {};
        world.step(1); // the reader has started
    }
};

TEST_F(InputFixture, KeyIsDownOnlyInTheFrameItWentDownAndUpOnlyInTheFrameItWentUp) {
    reader.onUpdate = [&] {
        std::string s;
        s += Input::GetKeyDown("escape") ? 'D' : '-';
        // The script spells the key in lower case, so this also checks that key names match
        // regardless of case.
        s += Input::GetKey("Escape") ? 'H' : '-';
        s += Input::GetKeyUp("escape") ? 'U' : '-';
        seen.push_back(s);
    };
    input.script().KeyDown("escape");
    input.script().KeyDown("escape", 1); // a repeat while held is not a new press
    input.script().KeyUp("escape", 3);
    world.step(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(InputFixture, KeyPressedAndReleasedInOneFrameIsDownAndUpButNotHeld) {
    input.script().KeyDown("space");
    input.script().KeyUp("space");
    world.step(1);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(InputFixture, UnknownKeyNamesReadAsUnpressedAndAreLoggedOnce) {
    input.script().KeyDown("escpae");
    world.step(1);
    EXPECT_FALSE(Input::GetKey("escpae"));
    EXPECT_FALSE(Input::GetKeyDown("escpae"));
    EXPECT_EQ(world.log().Count("Input: unknown key name 'escpae'"), 1);
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
    EXPECT_TRUE(world.log().contains("Input: unknown axis 'Mouse Z'"));
}

TEST_F(InputFixture, MouseXIsThisFramesHorizontalMovementScaled) {
    std::vector<float> mouseX;
    reader.onUpdate = [&] { mouseX.push_back(Input::GetAxis("Mouse X")); };
    auto& s = input.script();
    // Movement is scaled by 0.1: frame 0 moves 100, giving 10; frame 1 moves 130 - 100 = 30 and
    // then 110 - 130 = -20, giving 1.
    s.PointerMove({100, 100});
    s.PointerMove({130, 100}, 1);
    s.PointerMove({110, 140}, 1);    // two moves in one frame add up: +10
    s.PointerDown({500, 300}, 0, 2); // a press where the pointer is not yet is no movement
    // Measured from the press at 500, not from the 110 before it: 480 - 500 = -20, so -2.
    s.PointerMove({480, 300}, 3);
    world.step(5);
    ASSERT_EQ(mouseX.size(), 5u);
    EXPECT_FLOAT_EQ(mouseX[0], 10.0f); // from the origin
    EXPECT_FLOAT_EQ(mouseX[1], 1.0f);
    EXPECT_FLOAT_EQ(mouseX[2], 0.0f);
    EXPECT_FLOAT_EQ(mouseX[3], -2.0f);
    EXPECT_FLOAT_EQ(mouseX[4], 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(Input::MousePosition(), glm::vec3(480, 300, 0));
}

TEST_F(InputFixture, FirstFingerIsThePointerAndOtherFingersOnlyTouches) {
    auto& s = input.script();
    s.TouchBegan(7, {200, 200});
    world.step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f); // landing is not a swipe

    // Finger 8 is queued before finger 7, yet the pointer must follow finger 7: 230 - 200 = 30
    // scaled by 0.1 gives 3, and the 50 of finger 8 adds nothing.
    s.TouchBegan(8, {900, 200});
    s.TouchMoved(8, {950, 200});
    s.TouchMoved(7, {230, 210});
    world.step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(230, 210, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began); // began and moved in one frame
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(950, 200));

    s.TouchEnded(8, {950, 200});
    world.step(1);
    EXPECT_TRUE(Input::GetMouseButton(0)); // the second finger lifting leaves the pointer held
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    s.TouchEnded(7, {230, 210});
    world.step(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch stays listed for the frame in which it ended, so the count falls to 0 one
    // step later. Finger 8 ended a step earlier and has already left the list.
    EXPECT_EQ(Input::TouchCount(), 1);
    world.step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFixture, StrayFingersAndButtonsAreLoggedAndIgnored) {
    auto& s = input.script();
    s.TouchMoved(3, {10, 10});
    s.PointerDown({10, 10}, 9);
    s.PointerMove({NAN, 4});
    world.step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_EQ(Input::MousePosition(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(world.log().contains("Input: ignored finger 3, which is not down"));
    EXPECT_TRUE(world.log().contains("Input: ignored mouse button 9"));
    // Asking for a touch that is not there returns one with finger id 0, so only TouchCount tells
    // it from a real finger 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(world.log().contains("Input: no touch 0 (there are 0)"));
}

TEST_F(InputFixture, StampedEventsApplyAtTheirFrameOrTime) {
    const long now = world.time().frameCount;
    auto& s = input.script();
    s.PushAtFrame(now + 3, InputEvent::KeyDown("a"));
    // The microsecond taken off keeps rounding from placing the stamp just after the fifth frame's
    // time, which would delay the key to the sixth.
    s.PushAtTime(world.time().realtimeSinceStartup + 5.0 / 60.0 - 1e-6, InputEvent::KeyDown("b"));
    std::vector<long> aAt, bAt;
    reader.onUpdate = [&] {
        if (Input::GetKeyDown("a")) {
            aAt.push_back(world.time().frameCount);
        }
        if (Input::GetKeyDown("b")) {
            bAt.push_back(world.time().frameCount);
        }
    };
    world.step(8);
    EXPECT_EQ(aAt, std::vector<long>{now + 3});
    EXPECT_EQ(bAt, std::vector<long>{now + 5});
    EXPECT_EQ(s.pending(), 0);
}

TEST_F(InputFixture, PressBecomesADragOncePastTheThresholdAndTheRecorderReplaysIt) {
    std::vector<std::pair<long, InputEvent>> recorded;
    input.recorder = [&](long f, const InputEvent& e) { recorded.emplace_back(f, e); };
    std::vector<bool> dragging;
    reader.onUpdate = [&] { dragging.push_back(input.Dragging()); };
    // Four moves of one threshold each: the first already reaches it, so frame 1 counts as
    // dragging, and the release in frame 5 ends it.
    input.script().Drag({100, 100}, {100 + 4 * InputSystem::kDragThreshold, 100}, 4);
    world.step(6);
    EXPECT_EQ(dragging, (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_EQ(input.PressPosition(), glm::vec2(100, 100));

    // The record fed to a fresh world gives the same pointer.
    hg::test::TestWorld replay;
    replay.MakeCurrent();
    auto& in2 = replay.service<InputSystem>();
    // Maps the first recorded frame onto the replay's next one. With a first event in frame 5 and
    // the replay at frame 1, shift is 1 - 4 = -3, and the event lands in frame 2.
    const long shift = replay.time().frameCount - (recorded.front().first - 1);
    for (auto& [f, e] : recorded) {
        in2.script().PushAtFrame(f + shift, e);
    }
    replay.step(6);
    EXPECT_EQ(in2.MousePosition(), input.MousePosition());
    EXPECT_TRUE(in2.MouseButtonUp(0));
}

} // namespace
