// Looking around from the helicopter in a real level: the horizon stays level however the helicopter tilts.
#include "game/content/LevelRun.h"

#include "content/levels/LevelNames.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/MyCameraRotation.h"
#include "kit/FPSLook.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace hg::test {
namespace {

using content::LevelNames;

float headingOf(const glm::vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}
float elevationOf(const glm::vec3& v) {
    return glm::degrees(std::asin(std::clamp(glm::normalize(v).y, -1.0f, 1.0f)));
}
float wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}
// How far the view's horizon leans: its right edge above or below the world's horizontal.
float rollOf(const engine::Transform& t) {
    return glm::degrees(std::asin(std::clamp(glm::normalize(t.right()).y, -1.0f, 1.0f)));
}

class LookInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        game::SavedKeys::gun_Selected.Set(0);
        level.start("Level1", 0);
        for (int i = 0; i < 60 * 20 && !level.GunInHand(); ++i) {
            world.step(1);
        }
        if (!level.GunInHand()) {
            throw std::runtime_error("the rifle never came into hand");
        }
        // Hold the helicopter in a steep, banked pose: nose 25 degrees down, 15 degrees of bank.
        heli = &level.object(LevelNames::kHeliPlayer);
        heli->GetComponent<game::MyCameraRotation>()->SetEnabled(false);
        Tilt(40.0f);
        look = level.view().gameObject().GetComponent<kit::FPSLook>();
        const glm::vec2 centre(static_cast<float>(engine::Screen::Width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f);
        grip = centre;
        ASSERT_EQ(world.service<engine::UiSystem>().raycast(grip), nullptr) << "the drag starts on the view";
    }
    void Tilt(float heading) {
        heli->transform().SetRotation(engine::Transform::FromEuler({25.0f, heading, 15.0f}));
        world.step(1);
    }
    // Drags the view by these degrees to the right and upward, in short strokes from the middle of the
    // screen as a player's thumb would.
    void Drag(float right, float up) {
        auto& script = world.service<engine::InputSystem>().script();
        const float perPixel = look->LookFactor() * engine::InputSystem::kMouseAxisScale;
        glm::vec2 left(right / perPixel, up / perPixel);
        while (glm::length(left) > 0.0f) {
            glm::vec2 stroke = left;
            if (glm::length(stroke) > 200.0f) {
                stroke *= 200.0f / glm::length(stroke);
            }
            script.PointerDown(grip);
            world.step(1);
            script.PointerMove(grip + stroke);
            world.step(1);
            script.PointerUp(grip + stroke);
            world.step(1);
            left -= stroke;
            if (glm::length(left) < 1e-3f) {
                break;
            }
        }
    }
    engine::Transform& Eye() const { return level.view().transform(); }
    // Looks where the helicopter's nose points, as at the start of a wave.
    void LookAlongTheNose() {
        Eye().LookAt(Eye().position() + heli->transform().Forward());
        world.step(1);
    }

    TestWorld world{LevelRun::kStep};
    LevelRun level{world};
    engine::GameObject* heli = nullptr;
    kit::FPSLook* look = nullptr;
    glm::vec2 grip{0.0f};
};

// Far left, right, up and down from the nose of a helicopter pitched and banked: the view turns about the
// world's up axis and its own level axis, so the horizon never leans.
TEST_F(LookInLevel, TheHorizonStaysLevelWhereverThePlayerLooks) {
    struct Case {
        const char* what;
        float right, up; // degrees dragged
    };
    const Case cases[] = {
        {"along the nose", 0, 0},  {"far left", -100, 0}, {"far right", 100, 0},
        {"behind", 170, 0},        {"up", 0, 50},         {"down", 0, -40},
        {"left and up", -120, 45},
    };
    const float noseElevation = elevationOf(heli->transform().Forward());
    ASSERT_NEAR(noseElevation, -25.0f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookAlongTheNose();
        Drag(c.right, c.up);
        const glm::vec3 forward = Eye().Forward();
        EXPECT_NEAR(rollOf(Eye()), 0.0f, 0.1f);
        EXPECT_GT(Eye().Up().y, 0.0f) << "not upside down";
        EXPECT_NEAR(wrapped(headingOf(forward) - 40.0f - c.right), 0.0f, 0.5f) << "turned about the up axis";
        EXPECT_NEAR(elevationOf(forward), noseElevation + c.up, 0.5f) << "tipped about its own level axis";
    }
}

// The view rides with the helicopter's heading: where the player looked, relative to the nose, stays while
// the helicopter turns, still level; and the pitch stops hold against the horizon, not the tilted nose.
TEST_F(LookInLevel, TheViewFollowsTheHeadingAndStopsAtTheHorizonLimits) {
    LookAlongTheNose();
    Drag(-90, 10);
    const float elevation = elevationOf(Eye().Forward());
    for (float heading : {70.0f, 130.0f, -20.0f}) {
        SCOPED_TRACE(std::to_string(heading));
        Tilt(heading);
        EXPECT_NEAR(wrapped(headingOf(Eye().Forward()) - (heading - 90.0f)), 0.0f, 0.5f);
        EXPECT_NEAR(elevationOf(Eye().Forward()), elevation, 0.5f);
        EXPECT_NEAR(rollOf(Eye()), 0.0f, 0.1f);
    }
    Drag(0, 300);
    EXPECT_NEAR(elevationOf(Eye().Forward()), -look->minPitch, 0.5f) << "up to the upper stop";
    Drag(0, -40);
    EXPECT_NEAR(elevationOf(Eye().Forward()), -look->minPitch - 40.0f, 0.5f) << "comes straight off the stop";
    Drag(0, -400);
    EXPECT_NEAR(elevationOf(Eye().Forward()), -look->maxPitch, 0.5f) << "down to the lower stop";
    EXPECT_NEAR(rollOf(Eye()), 0.0f, 0.1f);
}

} // namespace
} // namespace hg::test
