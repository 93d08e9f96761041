#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/shooting/CamRotate.h"
#include "game/shooting/CameraRotate.h"
#include "game/shooting/MouseDragRotate.h"
#include "game/shooting/SelfRotate.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace hg::test {
namespace {

using engine::GameObject;

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// The drag-to-turn components answer the collider drag by name, as the input layer calls them.
class RotatorScene : public ::testing::Test {
protected:
    RotatorScene() {
        // The pointer rests at its start point first, so that the first drag frame moves it by dx only.
        world.service<engine::InputSystem>().script().PointerMove({pointerX, 100.0f});
        world.step(1);
    }
    GameObject& Make(const char* name, const glm::vec3& at = {}) {
        GameObject& g = world.CreateGameObject(name);
        g.transform().SetPosition(at);
        return g;
    }
    // One frame in which the pointer moves `dx` pixels to the right, then a drag call for that frame.
    void DragFrame(GameObject& g, float dx) {
        pointerX += dx;
        world.service<engine::InputSystem>().script().PointerMove({pointerX, 100.0f});
        world.step(1);
        g.SendMessage("OnMouseDrag");
    }

    TestWorld world{0.01};
    float pointerX = 200.0f;
};

TEST_F(RotatorScene, SteadyRotatorsTurnAtTheirSpeedInDegreesPerSecond) {
    GameObject& centre = Make("Centre", {1, 0, 1});
    GameObject& orbiting = Make("ShowCamera", {11, 3, 1});
    auto& around = orbiting.AddComponent<game::CameraRotate>();
    around.camTarget = centre;
    GameObject& spinning = Make("Turntable");
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    spinning.transform().SetRotation(tilt);
    spinning.AddComponent<game::CamRotate>();
    world.step(100);
    // 5 degrees about the vertical line through the centre, the object's facing turned with it.
    const glm::vec3 expected = glm::vec3(1, 3, 1) + yaw(5.0f) * glm::vec3(10, 0, 0);
    EXPECT_LT(glm::distance(orbiting.transform().position(), expected), 1e-3f);
    EXPECT_NEAR(angleBetween(orbiting.transform().rotation(), yaw(5.0f)), 0.0f, 1e-2f);
    // 5 degrees about its own (tilted) vertical axis.
    EXPECT_NEAR(angleBetween(spinning.transform().rotation(), tilt * yaw(5.0f)), 0.0f, 1e-2f);
}

TEST_F(RotatorScene, DraggedSidewaysTheObjectTurnsAboutTheDownwardAxis) {
    GameObject& rifle = Make("ShowRifle", {4, 1, 2});
    rifle.AddComponent<game::MouseDragRotate>();
    DragFrame(rifle, 50.0f); // "Mouse X" 5 → 1 degree about the downward axis
    EXPECT_NEAR(angleBetween(rifle.transform().rotation(), yaw(-1.0f)), 0.0f, 1e-2f);
    EXPECT_EQ(rifle.transform().position(), glm::vec3(4, 1, 2));
    DragFrame(rifle, -100.0f);
    EXPECT_NEAR(angleBetween(rifle.transform().rotation(), yaw(1.0f)), 0.0f, 1e-2f);
}

// The whole way: a press on the collider, a sideways drag through the input layer, the turn.
TEST_F(RotatorScene, PointerDragOnTheColliderTurnsIt) {
    Make("Camera").AddComponent<engine::Camera>();
    GameObject& rifle = Make("ShowRifle", {0, 0, 10});
    rifle.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    rifle.AddComponent<game::MouseDragRotate>();
    auto& script = world.service<engine::InputSystem>().script();
    script.PointerDown({640, 360});
    script.PointerMove({690, 360}, 1); // "Mouse X" 5 in the frame after the press
    script.PointerUp({690, 360}, 0, 2);
    world.step(4);
    EXPECT_NEAR(angleBetween(rifle.transform().rotation(), yaw(-1.0f)), 0.0f, 1e-2f);
}

TEST_F(RotatorScene, SelfRotateSpinsPerFrameAndGivesBackItsRotationWhenHidden) {
    GameObject& stag = Make("ShowStag");
    const glm::quat shown = yaw(10.0f);
    stag.transform().localRotation = shown;
    stag.AddComponent<game::SelfRotate>();
    world.step(5);
    EXPECT_NEAR(angleBetween(stag.transform().localRotation, shown * yaw(10.0f)), 0.0f, 1e-2f);
    // Per frame, not per second: a frozen clock still turns it.
    world.time().timeScale = 0.0f;
    world.step(5);
    EXPECT_NEAR(angleBetween(stag.transform().localRotation, shown * yaw(20.0f)), 0.0f, 1e-2f);
    stag.SetActive(false);
    EXPECT_EQ(stag.transform().localRotation, shown);
}

struct DragEnd {
    float lastDx;
    bool reverses;
};

class SelfRotateDragEnd : public RotatorScene, public ::testing::WithParamInterface<DragEnd> {};

TEST_P(SelfRotateDragEnd, ReversesAfterARightwardOrStillLastDelta) {
    GameObject& stag = Make("ShowStag");
    auto& spin = stag.AddComponent<game::SelfRotate>();
    DragFrame(stag, -40.0f);
    const glm::quat before = stag.transform().rotation();
    DragFrame(stag, GetParam().lastDx);
    // This frame's 2-degree spin, then the drag's "Mouse X" × 0.2 about the downward axis.
    EXPECT_NEAR(
        angleBetween(stag.transform().rotation(), yaw(-GetParam().lastDx * 0.1f * 0.2f) * before * yaw(2.0f)),
        0.0f, 1e-2f);
    stag.SendMessage("OnMouseUp");
    EXPECT_FLOAT_EQ(spin.autoRotateSpeed, GetParam().reverses ? -2.0f : 2.0f);
}

INSTANTIATE_TEST_SUITE_P(LastDelta, SelfRotateDragEnd,
                         ::testing::Values(DragEnd{30.0f, true}, DragEnd{0.0f, true},
                                           DragEnd{-30.0f, false}));

} // namespace
} // namespace hg::test
