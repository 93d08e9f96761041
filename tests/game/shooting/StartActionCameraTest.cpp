/*
 * Runs the intro camera from the helicopter camera's place past its targets and back, then checks
 * that it switches itself off and the rig on. The start helper fills in the targets, leg time and
 * speed and activates the intro, which begins the first leg at once. A leg ends by time, not by
 * arrival, and targetIndex counts the legs done; once it equals the number of targets the camera
 * is on its way home. The tests follow position, view direction, localSpeed and minDist frame by
 * frame, and the last group covers targets that are missing.
 */
#include "game/shooting/StartActionCamera.h"
#include "engine/core/GameObject.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/RigScene.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;

class IntroFlyOver : public RigScene {
protected:
    GameObject& target(const char* name, const glm::vec3& at) {
        GameObject& g = world.CreateGameObject(name);
        g.transform().SetPosition(at);
        return g;
    }
    glm::vec3 Where() const { return intro->transform().position(); }
    float to(const GameObject& g) const { return glm::distance(Where(), g.transform().position()); }
    // How far the intro camera's view is off the line to `g`.
    float OffView(const GameObject& g) const {
        // Both vectors have unit length, so the result is 0 when the view is centred on the target
        // and nearly the angle in radians when it is slightly off.
        return glm::distance(intro->transform().Forward(),
                             glm::normalize(g.transform().position() - Where()));
    }
    void start(std::vector<engine::Ref<GameObject>> targets, float seconds, float speed) {
        fly->targets = std::move(targets);
        fly->camduration = seconds;
        fly->camSpeed = speed;
        // Activation comes last because it starts the first leg from the fields set above: tests
        // read the start position, targetIndex and localSpeed right after this call, before any
        // frame has run.
        intro->SetActive(true);
    }
};

TEST_F(IntroFlyOver, FliesToItsTargetWaitsWithinTenUnitsThenFliesBackAndHandsOver) {
    GameObject& wolf = target("Wolf", {0, 0, 0});
    // A place far from the helicopter camera, so that the next check proves activation moves the
    // intro there.
    intro->transform().SetPosition({50, 50, 50});
    start({wolf}, 4.0f, 30.0f);
    EXPECT_EQ(Where(), kHeliPos1) << "starts at the helicopter camera";
    EXPECT_EQ(fly->targetIndex, 0);
    EXPECT_FLOAT_EQ(fly->localSpeed, 30.0f);
    EXPECT_FLOAT_EQ(fly->minDist, 10.0f);

    // Each step uses the speed from before the frame's decrease of 1 per second.
    const float start = to(wolf);
    world.step(1);
    EXPECT_NEAR(start - to(wolf), 30.0f * 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(fly->localSpeed, 29.99f);
    world.step(1);
    EXPECT_NEAR(start - to(wolf), (30.0f + 29.99f) * 0.01f, 1e-4f);
    EXPECT_LT(OffView(wolf), 1e-4f);

    while (to(wolf) > 10.0f) {
        world.step(1);
    }
    // A frame covers at most 0.3 units at speed 30, so the first position within 10 units is still
    // more than 9.5 away.
    EXPECT_GT(to(wolf), 9.5f);
    const glm::vec3 parked = Where();
    // The camera notices that it is close enough at the start of the next frame, and sets its
    // speed to 0 without moving again.
    world.step(1);
    EXPECT_EQ(fly->localSpeed, 0.0f);
    // Stands still, looking at the wolf, for the rest of its 4 s: the leg ends on frame 400.
    while (world.time().frameCount < 399) {
        world.step(1);
        ASSERT_EQ(Where(), parked);
        ASSERT_EQ(fly->targetIndex, 0);
    }
    EXPECT_LT(OffView(wolf), 1e-4f);
    world.step(1);
    EXPECT_EQ(fly->targetIndex, 1);

    // The way back keeps the wolf in view and ends within a unit of the helicopter camera.
    float back = glm::distance(Where(), kHeliPos1);
    // The time limit ends the loop if the camera never gets home; the activeSelf check after it
    // then fails.
    while (intro->activeSelf() && world.time().time < 10.0) {
        world.step(1);
        // On the frame of arrival the intro switches itself off, so the progress and view checks
        // apply only to frames that leave it active.
        if (intro->activeSelf()) {
            ASSERT_LT(glm::distance(Where(), kHeliPos1), back);
            back = glm::distance(Where(), kHeliPos1);
            ASSERT_LT(OffView(wolf), 1e-3f);
        }
    }
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_LE(glm::distance(Where(), kHeliPos1), 1.0f);
    EXPECT_FLOAT_EQ(fly->minDist, 1.0f);
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_FALSE(rig->positionAcheived) << "the rig is to fly to its firing position";
    EXPECT_FALSE(HandedOver());
    // Wave 1's point is where the helicopter camera waits: the rig arrives at once and gives the rifle back.
    world.step(2);
    EXPECT_TRUE(world.log().contains("position1 acheived"));
    EXPECT_TRUE(HandedOver());
}

// Frame n of these tests ends at n / 100 s: a leg of 2 s started before frame 1 ends on frame 200.
TEST_F(IntroFlyOver, EachTargetGetsItsTimeFromTheStartOfItsLeg) {
    // The near target is 15 units away, so the camera is within 10 units after about half a second
    // and waits out its leg. The far one is 400 away, and 2 s from speed 10 cover only 10 × 2 - 2
    // = 18 units.
    GameObject& near = target("Wolf", kHeliPos1 + glm::vec3(15, 0, 0));
    GameObject& far = target("Bear", kHeliPos1 + glm::vec3(0, 0, 400));
    start({near, far}, 2.0f, 10.0f);
    world.step(199);
    EXPECT_EQ(fly->targetIndex, 0);
    EXPECT_LT(OffView(near), 1e-4f);
    world.step(1);
    EXPECT_EQ(fly->targetIndex, 1);
    EXPECT_FLOAT_EQ(fly->localSpeed, 10.0f) << "every leg starts at camSpeed";
    // The index changes at the end of frame 200, but the view turns to the new target only on the
    // next frame.
    world.step(1);
    EXPECT_LT(OffView(far), 1e-4f);
    world.step(198);
    EXPECT_EQ(fly->targetIndex, 1) << "the far target is not reached; its leg still lasts 2 s";
    world.step(1);
    EXPECT_EQ(fly->targetIndex, 2);
    world.step(1);
    EXPECT_FLOAT_EQ(fly->minDist, 1.0f);
    EXPECT_LT(OffView(far), 1e-4f) << "the last target stays in view on the way back";
}

TEST_F(IntroFlyOver, TargetOutOfReachIsBackedAwayFromOnceTheSpeedTurnsNegative) {
    GameObject& wolf = target("Wolf", kHeliPos1 + glm::vec3(0, 0, 100));
    start({wolf}, 8.0f, 5.0f);
    // 5 t - t² / 2 covered when the speed reaches 0 at 5 s.
    world.step(500);
    // At 5 s the camera has covered 25 - 12.5 = 12.5 units and stands 87.5 from the wolf, the
    // closest it gets.
    const float nearest = to(wolf);
    EXPECT_NEAR(nearest, 100.0f - 12.5f, 0.05f);
    world.step(100);
    EXPECT_LT(fly->localSpeed, 0.0f);
    EXPECT_GT(to(wolf), nearest);
    world.step(199);
    // Over the next 3 s the speed falls from 0 to -3, which takes the camera back 3² / 2 = 4.5
    // units, to 92 from the wolf. Frame 799 is the last before the leg ends at 8 s.
    EXPECT_NEAR(to(wolf), 100.0f - 12.5f + 4.5f, 0.1f) << "backed away for the last 3 s of the leg";
    EXPECT_NEAR(Where().x, kHeliPos1.x, 1e-4f) << "along the same line";
    EXPECT_NEAR(Where().y, kHeliPos1.y, 1e-4f);
    EXPECT_LT(OffView(wolf), 1e-4f);
    // Home is 8 units away and the way back starts again at speed 5. Coming within 1 unit takes 7
    // units, about 1.7 s, so 300 frames are enough.
    world.step(300);
    EXPECT_FALSE(intro->activeSelf()) << "8 units from home at speed 5: the way back arrives";
    EXPECT_TRUE(heli->activeSelf());
}

TEST_F(IntroFlyOver, DeactivatedMidLegItStartsOverWhenActivatedAgain) {
    GameObject& wolf = target("Wolf", kHeliPos1 + glm::vec3(0, 0, 200));
    start({wolf}, 2.0f, 20.0f);
    world.step(150);
    intro->SetActive(false);
    world.step(100);
    intro->SetActive(true);
    EXPECT_EQ(Where(), kHeliPos1);
    EXPECT_FLOAT_EQ(fly->localSpeed, 20.0f);
    // The first activation had only 50 frames of its leg left. If its timing had survived, the
    // index would have moved on well before these 150 frames are over.
    world.step(150);
    EXPECT_EQ(fly->targetIndex, 0) << "the first activation's timing is gone";
    // Together with the 150 frames above this makes the full 2 s, counted from the second
    // activation.
    world.step(50);
    EXPECT_EQ(fly->targetIndex, 1);
}

// missingName uses these values as indexes into its name table, so both must keep the same order.
enum class Missing { Empty, Unset, OneOfTwoUnset, FirstOfTwoUnset, Destroyed };

class IntroWithoutTarget : public IntroFlyOver, public ::testing::WithParamInterface<Missing> {};

// A wave whose intro target is missing: nothing to show, so the rig keeps its facing and goes straight back.
TEST_P(IntroWithoutTarget, GoesStraightBackWithItsFacingKept) {
    std::vector<engine::Ref<GameObject>> targets;
    switch (GetParam()) {
    case Missing::Empty:
        break;
    case Missing::Unset:
        targets = {{}};
        break;
    // One unset target among two is enough to drop the whole fly-over, whichever place it has in
    // the list; the wolf is not shown either.
    case Missing::OneOfTwoUnset:
        targets = {target("Wolf", {0, 0, 0}), {}};
        break;
    case Missing::FirstOfTwoUnset:
        targets = {{}, target("Wolf", {0, 0, 0})};
        break;
    case Missing::Destroyed:
        targets = {target("Wolf", {0, 0, 0})};
        // The list keeps its reference to the destroyed wolf, and a frame passes before the intro
        // is activated.
        world.Destroy(*targets[0]);
        world.step(1);
        break;
    }
    // Taken before the list is moved into start(), after which its size can no longer be relied
    // on.
    const auto count = static_cast<int>(targets.size());
    // A turn of 0.7 radians differs from the default facing, so the rotation check below would
    // notice a reset as well as a turn towards a target.
    const glm::quat facing = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    intro->transform().SetRotation(facing);
    start(std::move(targets), 4.0f, 30.0f);
    // The index goes straight to the end of the list, the value that means the way back.
    EXPECT_EQ(fly->targetIndex, count);
    EXPECT_EQ(fly->RunningRoutines(), 0) << "no leg is timed";
    // Activation puts the camera at the helicopter camera's place, already within a unit of home,
    // so a single frame completes the way back.
    world.step(1);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_EQ(intro->transform().rotation(), facing);
    EXPECT_TRUE(world.log().contains("StartActionCamera: no intro target to show, going straight back"));
    world.step(2);
    EXPECT_TRUE(HandedOver());
}

std::string missingName(const ::testing::TestParamInfo<Missing>& info) {
    constexpr const char* kNames[] = {"Empty", "Unset", "OneOfTwoUnset", "FirstOfTwoUnset", "Destroyed"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, IntroWithoutTarget,
                         ::testing::Values(Missing::Empty, Missing::Unset, Missing::OneOfTwoUnset,
                                           Missing::FirstOfTwoUnset, Missing::Destroyed),
                         missingName);

} // namespace
} // namespace hg::test
