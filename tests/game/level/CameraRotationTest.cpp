/*
 * Checks the orbit camera's angle clamp as plain arithmetic, and its motion by stepping a world
 * that holds a target and a camera. The motion tests count on a turn of 0.1 degrees per frame, so
 * their expected yaws follow from the number of steps taken. Limits are set between making the
 * camera and the first step, and positions are checked as offsets from the target. The last
 * fixture repeats the turn at half the frame rate.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/CameraRotation.h"
#include "game/level/GameManagerScript.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace hg::test {
namespace {

using game::CameraRotation;

struct ClampCase {
    float angle, min, max, expected;
};

class OrbitClampAngle : public ::testing::TestWithParam<ClampCase> {};

// An angle beyond a full turn is brought back by 360 before the bounds apply: -370 becomes -10,
// which lies within -40 to 80 and stays. Exactly -360 is not beyond, so it is left as it is.
TEST_P(OrbitClampAngle, WrapsOneTurnThenClamps) {
    const ClampCase c = GetParam();
    EXPECT_FLOAT_EQ(CameraRotation::ClampAngle(c.angle, c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, OrbitClampAngle,
                         ::testing::Values(ClampCase{50, -40, 80, 50}, ClampCase{-50, -40, 80, -40},
                                           ClampCase{100, -40, 80, 80}, ClampCase{-370, -40, 80, -10},
                                           ClampCase{370, -40, 80, 10},
                                           // One turn only: 725 becomes 365, not 5.
                                           ClampCase{725, -1000, 1000, 365},
                                           ClampCase{-360, -1000, 1000, -360},
                                           // Bounds the wrong way round give the lower bound's value.
                                           ClampCase{0, 30, 20, 30}));

class Orbit : public ::testing::Test {
protected:
    // The step is a parameter so that a derived fixture can run the same scene at another frame
    // rate.
    explicit Orbit(double step = 1.0 / 60.0) : world(step) {}

    // The target stands away from the origin, so a camera that circled the origin instead would
    // fail the offset checks.
    CameraRotation& MakeOrbit() {
        auto& target = world.CreateGameObject("Target");
        target.transform().SetPosition(kTarget);
        auto& cam = world.CreateGameObject("OrbitCamera").AddComponent<CameraRotation>();
        cam.target = target;
        return cam;
    }
    game::GameManagerScript& MakeDirector() {
        auto& g = world.CreateGameObject("GameManager");
        g.tag = "Player";
        return g.AddComponent<game::GameManagerScript>();
    }

    static constexpr glm::vec3 kTarget{5.0f, 2.0f, -3.0f};
    TestWorld world;
};

TEST_F(Orbit, StartsAtTheNearestDistanceAndTurnsATenthOfADegreePerFrame) {
    CameraRotation& cam = MakeOrbit();
    world.step(1);
    EXPECT_FLOAT_EQ(cam.distance(), 10.0f);
    EXPECT_FLOAT_EQ(cam.yaw(), -0.1f);
    world.step(9);
    // Ten float additions of 0.1 gather rounding error, hence a tolerance in place of the exact
    // comparison after one frame.
    EXPECT_NEAR(cam.yaw(), -1.0f, 1e-4f);
    const glm::vec3 offset = cam.transform().position() - kTarget;
    EXPECT_NEAR(glm::length(offset), 10.0f, 1e-4f);
    // Pitch 0: level with the target, behind it by the yaw.
    EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
    // At yaw 0 the camera stands on the target's -z side. Negating the offset gives the direction
    // from camera to target, whose angle about the vertical is the yaw: at -1 degree the offset is
    // about (0.17, 0, -10.0).
    EXPECT_NEAR(std::atan2(-offset.x, -offset.z), glm::radians(-1.0f), 1e-4f);
    // It looks at the target.
    EXPECT_NEAR(glm::dot(cam.transform().Forward(), -glm::normalize(offset)), 1.0f, 1e-5f);
}

struct LimitCase {
    const char* name;
    float distanceMin, distanceMax, yMin, yMax;
    float distance, pitch;
};

// Orbit is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class OrbitLimits : public Orbit, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(OrbitLimits, DistanceAndPitchAreHeldWithinTheirBounds) {
    const LimitCase& c = GetParam();
    CameraRotation& cam = MakeOrbit();
    cam.distanceMin = c.distanceMin;
    cam.distanceMax = c.distanceMax;
    cam.yMinLimit = c.yMin;
    cam.yMaxLimit = c.yMax;
    world.step(3);
    EXPECT_FLOAT_EQ(cam.distance(), c.distance);
    EXPECT_FLOAT_EQ(cam.Pitch(), c.pitch);
    const glm::vec3 offset = cam.transform().position() - kTarget;
    // The height over the target follows from both results: distance 40 at pitch 25 gives 40 *
    // sin(25°), about 16.9.
    EXPECT_NEAR(offset.y, c.distance * std::sin(glm::radians(c.pitch)), 1e-3f);
}

// The camera starts at the smallest distance and at the pitch nearest to 0 that its limits allow,
// so a floor of 25 gives 25 and a ceiling of -10 gives -10.
INSTANTIATE_TEST_SUITE_P(Bounds, OrbitLimits,
                         ::testing::Values(LimitCase{"Defaults", 10, 15, -40, 80, 10, 0},
                                           LimitCase{"PitchFloorAboveZero", 40, 60, 25, 80, 40, 25},
                                           LimitCase{"PitchCeilingBelowZero", 10, 15, -40, -10, 10, -10},
                                           LimitCase{"FixedDistance", 55, 55, -40, 80, 55, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Orbit, FreezesWhileTheDirectorIsPaused) {
    game::GameManagerScript& director = MakeDirector();
    // The director's own start needs a level; it is not what this looks at.
    director.SetEnabled(false);
    CameraRotation& cam = MakeOrbit();
    world.step(2);
    const glm::vec3 before = cam.transform().position();
    director.isPaused = true;
    world.step(5);
    // Two frames made -0.2 and the five paused ones add nothing; the single frame after the pause
    // makes -0.3, so the lost turns are not caught up.
    EXPECT_FLOAT_EQ(cam.yaw(), -0.2f);
    EXPECT_EQ(cam.transform().position(), before);
    director.isPaused = false;
    world.step(1);
    EXPECT_FLOAT_EQ(cam.yaw(), -0.3f);
}

class OrbitAtThirtyFramesPerSecond : public Orbit {
protected:
    OrbitAtThirtyFramesPerSecond() : Orbit(1.0 / 30.0) {}
};

// Ten frames last twice as long here as in the 60-frame fixture, yet the yaw is the same -1
// degree.
TEST_F(OrbitAtThirtyFramesPerSecond, TurnsByFramesNotBySeconds) {
    CameraRotation& cam = MakeOrbit();
    world.step(10);
    EXPECT_NEAR(cam.yaw(), -1.0f, 1e-4f);
}

} // namespace
} // namespace hg::test
