/*
 * Flies the helicopter rig to the firing positions of the waves and checks its path, its facing,
 * the frame it stops on and the hand-over that follows. A flight test places the rig with
 * StartFlight, runs 0.01 s frames and reads the rig's transform, its positionAcheived flag, the
 * log and HandedOver. Wave 1 flies a straight line, waves 2 to 6 go round the centre at constant
 * radius and height, and waves 0 and 7 stay put. The last two tests cover the circling while the
 * flag is set and the shared rotation maths.
 */
#include "game/shooting/MyCameraRotation.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/CameraRotate.h"
#include "game/shooting/RigScene.h"
#include "kit/Gun.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace hg::test {
namespace {

using game::MyCameraRotation;

// Radius and height match kHeliPos1, (0, 20, -40), so point 1 lies on this circle at bearing 180.
constexpr float kRadius = 40.0f;
constexpr float kHeight = 20.0f;
// positionMoveSpeed (8) × the 0.01 s frame.
constexpr float kStepDegrees = 0.08f;

// Bearing around the origin in degrees: +z is 0, +x is 90.
float bearing(const glm::vec3& p) {
    // x comes before z on purpose: that puts 0 on +z and 90 on +x. The result jumps between 180
    // and -180 on the -z side, so differences of two bearings need unwrapping.
    return glm::degrees(std::atan2(p.x, p.z));
}

// The inverse of bearing(): onCircle(90) is (40, 20, 0), and bearing() of that gives 90 again.
glm::vec3 onCircle(float degrees) {
    const float r = glm::radians(degrees);
    return {kRadius * std::sin(r), kHeight, kRadius * std::cos(r)};
}

// The distance between two unit vectors, which for small angles is nearly the angle in radians.
// One frame of 0.08 degrees is about 0.0014, so a limit of 2e-3 allows a facing one frame old but
// not two.
float facingError(const engine::Transform& t, const glm::vec3& at) {
    return glm::distance(t.Forward(), glm::normalize(at - t.position()));
}

TEST_F(RigScene, WaveOneFliesStraightToItsPointThenGivesBackTheRifleAndTheControls) {
    StartFlight(1, kHeliPos1 + glm::vec3(30, 0, 0));
    world.step(1);
    const glm::vec3 p = heli->transform().position();
    EXPECT_NEAR(p.x, 29.92f, 1e-4f) << "8 units per second along the line";
    EXPECT_FLOAT_EQ(p.y, kHeliPos1.y);
    EXPECT_FLOAT_EQ(p.z, kHeliPos1.z);
    // It looks before it moves, so its facing is a frame behind.
    EXPECT_LT(facingError(heli->transform(), {0, 0, 0}), 2e-3f);
    EXPECT_FALSE(HandedOver());

    // 29 units to close to within 1: 363 steps of 0.08, then the frame that finds it there.
    const int frames = RunUntilLogged("position1 acheived", 1000);
    // The step above already took the first 0.08, so 362 moves remain, and the frame that finds
    // the rig in place makes 363. The rig ends 30 - 363 × 0.08 = 0.96 units away, which is why the
    // distance below lies between 0.9 and 1.
    EXPECT_EQ(frames, 363);
    const float left = glm::distance(heli->transform().position(), kHeliPos1);
    EXPECT_LE(left, 1.0f);
    EXPECT_GT(left, 0.9f) << "it stops where it is once within a unit";
    EXPECT_TRUE(rig->positionAcheived);
    EXPECT_TRUE(HandedOver());
    EXPECT_EQ(world.log().Count("position1 acheived"), 1);
}

struct AroundCase {
    int wave;
    float fromDegrees;
    const char* line;
    // Positive means a growing bearing, from +z towards +x. The sign is also the direction that
    // each moving frame is checked against.
    float sweep; // signed degrees from the start to the window's edge, the shorter way
};

class AroundTheCentre : public RigScene, public ::testing::WithParamInterface<AroundCase> {};

TEST_P(AroundTheCentre, TakesTheShorterWayToItsPoint) {
    const AroundCase& c = GetParam();
    StartFlight(c.wave, onCircle(c.fromDegrees));
    float swept = 0.0f;
    float last = c.fromDegrees;
    int frames = 0;
    // 5000 frames of 0.08 degrees make 400 degrees, more than a full circle, so a rig that misses
    // its window ends the loop and fails the checks below instead of hanging the test.
    while (!world.log().contains(c.line) && frames < 5000) {
        world.step(1);
        ++frames;
        const glm::vec3 p = heli->transform().position();
        float d = bearing(p) - last;
        // Unwraps the step across the ±180 seam. Going from -179.96 to 179.96 reads as +359.92 and
        // becomes -0.08; without this the wave 2 flight from -100, which crosses the seam, would
        // fail the step check.
        d = d > 180.0f ? d - 360.0f : d < -180.0f ? d + 360.0f : d;
        swept += d;
        last = bearing(p);
        ASSERT_NEAR(glm::length(glm::vec2(p.x, p.z)), kRadius, 1e-2f);
        ASSERT_NEAR(p.y, kHeight, 1e-3f);
        // The frame that finds the rig in its window does not move it, so a zero step is allowed;
        // any other step must have full size and the expected sign.
        if (d != 0.0f) {
            ASSERT_NEAR(std::abs(d), kStepDegrees, 1e-3f);
            ASSERT_GT(d * c.sweep, 0.0f) << "one way round all along";
        }
    }
    // The unit-wide window around the point's line is about 1.4 degrees either side of it at radius 40.
    EXPECT_NEAR(swept, c.sweep, 0.2f);
    EXPECT_LT(facingError(heli->transform(), {0, 0, 0}), 2e-3f);
    EXPECT_TRUE(rig->positionAcheived);
    EXPECT_TRUE(HandedOver());
    EXPECT_EQ(world.log().Count(c.line), 1);
    // The arrival line must name this wave's point alone, so the lines of the other three points
    // must be absent.
    for (int n = 1; n <= 4; ++n) {
        const std::string other = "position" + std::to_string(n) + " acheived";
        if (other != c.line) {
            EXPECT_FALSE(world.log().contains(other));
        }
    }
}

// Points: 2 on +x (bearing 90), 3 on +z (0), 4 on -x (-90), 1 on -z (180). Waves 5 and 6 go round to point 1.
const float kEdge = glm::degrees(std::asin(1.0f / kRadius));
// Each sweep is the angle to the point less kEdge, about 1.43 degrees, because the rig stops at
// the near edge of the window: from 30 to 90 it turns about 58.57 degrees. Wave 2 from -100 goes
// down through 180 to 90, 170 degrees instead of 190 the other way.
INSTANTIATE_TEST_SUITE_P(Waves, AroundTheCentre,
                         ::testing::Values(AroundCase{2, 30, "position2 acheived", 60 - kEdge},
                                           AroundCase{2, 150, "position2 acheived", -(60 - kEdge)},
                                           AroundCase{2, -100, "position2 acheived", -(170 - kEdge)},
                                           AroundCase{3, -60, "position3 acheived", 60 - kEdge},
                                           AroundCase{3, 60, "position3 acheived", -(60 - kEdge)},
                                           AroundCase{4, -150, "position4 acheived", 60 - kEdge},
                                           AroundCase{4, -30, "position4 acheived", -(60 - kEdge)},
                                           AroundCase{5, 120, "position1 acheived", 60 - kEdge},
                                           AroundCase{6, -120, "position1 acheived", -(60 - kEdge)},
                                           AroundCase{6, 20, "position1 acheived", 160 - kEdge}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so the sign becomes West
                             // or East. That also keeps the names unique where a wave starts from
                             // both 60 and -60.
                             return "Wave" + std::to_string(info.param.wave) + "From" +
                                    std::to_string(static_cast<int>(std::abs(info.param.fromDegrees))) +
                                    (info.param.fromDegrees < 0 ? "West" : "East");
                         });

struct WindowCase {
    int wave;
    glm::vec3 centre;
    glm::vec3 at;
    bool arrives;
};

class ArrivalWindow : public RigScene, public ::testing::WithParamInterface<WindowCase> {};

// Whole-number tests cut toward zero: around a centre line at 0.5 the window runs from -1 to 1.
TEST_P(ArrivalWindow, ArrivesOnTheFirstFrameOnlyInsideIt) {
    const WindowCase& c = GetParam();
    // Moving the centre moves the line the rig is compared with, so the cases can tell cut whole
    // numbers from a plain distance test.
    centre->transform().SetPosition(c.centre);
    StartFlight(c.wave, c.at);
    world.step(1);
    EXPECT_EQ(rig->positionAcheived, c.arrives);
    EXPECT_EQ(HandedOver(), c.arrives);
    // Compared exactly: a rig that arrives on this frame must not have moved at all, and one that
    // has not must have taken a step.
    EXPECT_EQ(heli->transform().position() == c.at, c.arrives) << "a rig not there moves on";
}

// With the centre at z 0.5, a rig at z 0.95 or -0.95 cuts to 0 like the centre and arrives, while
// 1.0 and -1.0 cut to 1 and -1 and do not. Waves 2 and 4 compare z, waves 3, 5 and 6 compare x.
// The cases on the line but across the centre from the point must fail, so the side counts too.
INSTANTIATE_TEST_SUITE_P(Truncation, ArrivalWindow,
                         ::testing::Values(WindowCase{2, {0, 0, 0}, {40, 20, 0}, true},
                                           WindowCase{2, {0, 0, 0.5f}, {40, 20, 0.95f}, true},
                                           WindowCase{2, {0, 0, 0.5f}, {40, 20, -0.95f}, true},
                                           WindowCase{2, {0, 0, 0.5f}, {40, 20, 1.0f}, false},
                                           WindowCase{2, {0, 0, 0.5f}, {40, 20, -1.0f}, false},
                                           WindowCase{2, {0, 0, 0.5f}, {-40, 20, 0.5f}, false},
                                           WindowCase{4, {0, 0, 0.5f}, {-40, 20, -0.5f}, true},
                                           WindowCase{4, {0, 0, 0.5f}, {40, 20, -0.5f}, false},
                                           WindowCase{3, {0.5f, 0, 0}, {-0.9f, 20, 40}, true},
                                           WindowCase{3, {0.5f, 0, 0}, {1.0f, 20, 40}, false},
                                           WindowCase{5, {0.5f, 0, 0}, {0.9f, 20, -40}, true},
                                           WindowCase{6, {0.5f, 0, 0}, {0.9f, 20, 40}, false}));

// The numbers lie just outside waves 1 to 6. Position and rotation are compared exactly, since the
// rig must neither move nor turn to look at the centre.
TEST_F(RigScene, WaveWithoutAFiringPositionLeavesTheRigWhereItIs) {
    for (int wave : {0, 7}) {
        StartFlight(wave, {10, 20, 10});
        const glm::quat facing = heli->transform().rotation();
        world.step(50);
        EXPECT_EQ(heli->transform().position(), glm::vec3(10, 20, 10)) << wave;
        EXPECT_EQ(heli->transform().rotation(), facing) << wave;
        EXPECT_FALSE(rig->positionAcheived) << wave;
        EXPECT_FALSE(HandedOver()) << wave;
    }
}

TEST_F(RigScene, InControlTheRigCirclesTheCentreAtItsRotationSpeedLookingAtIt) {
    // StartFlight is not used here, so the flag keeps its initial true and the rig circles from
    // the first frame, without an arrival being logged.
    heli->transform().SetPosition(onCircle(90));
    heli->SetActive(true);
    EXPECT_TRUE(rig->positionAcheived);
    world.step(100);
    // -5 degrees a second; it looks before it moves, so its facing is a frame behind.
    EXPECT_NEAR(bearing(heli->transform().position()), 85.0f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(heli->transform().position().x, heli->transform().position().z)),
                kRadius, 1e-3f);
    EXPECT_LT(facingError(heli->transform(), {0, 0, 0}), 2e-3f);
    EXPECT_FALSE(world.log().contains("acheived"));
}

TEST(RigRotation, BothRigsTurnAPointAboutAPivot) {
    // The offset from the pivot is (1, 0, 0). A quarter turn about +y takes it to (0, 0, -1),
    // which added to the pivot (1, 5, 1) gives (1, 5, 0).
    const glm::quat quarter = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    const glm::vec3 expected{1, 5, 0};
    const glm::vec3 a = MyCameraRotation::RotatePointAroundPivot({2, 5, 1}, {1, 5, 1}, quarter);
    const glm::vec3 b = game::CameraRotate::RotatePointAroundPivot({2, 5, 1}, {1, 5, 1}, quarter);
    EXPECT_LT(glm::distance(a, expected), 1e-5f);
    EXPECT_LT(glm::distance(b, expected), 1e-5f);
}

} // namespace
} // namespace hg::test
