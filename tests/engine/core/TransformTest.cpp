/*
 * Checks the geometry of transforms: world placement worked out from local values through a parent
 * and back again, Euler angles, looking at a point, changing parents and moving. Expected values
 * use left-handed axes, with +Z forward, +Y up and +X right, and angles in degrees. The tests
 * write local fields directly and read the world values without stepping the world, so the getters
 * must reflect the latest local values. Two helpers compare results with room for rounding.
 */
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>

namespace {

using hg::engine::Transform;
using hg::test::TestWorld;

// Compares each component on its own, so eps bounds the error per axis and not the distance. A
// failure prints both vectors.
testing::AssertionResult near(const glm::vec3& got, const glm::vec3& want, float eps = 1e-4f) {
    if (glm::all(glm::epsilonEqual(got, want, eps))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << glm::to_string(got) << " is not " << glm::to_string(want);
}

// The same rotation whichever sign the quaternion carries.
testing::AssertionResult sameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and q and -q are the same rotation, hence the absolute value. The margin of 1e-5 lets
    // through a difference of about half a degree.
    if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << glm::to_string(a) << " is not " << glm::to_string(b);
}

// A positive angle turns +Z towards +X, so yaw(90) faces +X.
glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// A parent turned 90 degrees to the right, moved and scaled by two, with a child one unit ahead of it.
struct Pair {
    // The world must be declared before the two references, and parent before child, because each
    // initialiser uses the members above it.
    TestWorld w;
    Transform& parent = w.CreateGameObject("parent").transform();
    Transform& child = w.CreateGameObject("child", &parent).transform();
    Pair() {
        parent.localPosition = {10, 0, 0};
        parent.localRotation = yaw(90);
        parent.localScale = glm::vec3(2);
        child.localPosition = {0, 0, 1};
    }
};

TEST(Transform, ChildWorldPlacementFollowsRotatedScaledParent) {
    Pair x;
    // Local +Z of a parent yawed right is world +X; scale doubles the offset.
    EXPECT_TRUE(near(x.child.position(), {12, 0, 0}));
    EXPECT_TRUE(near(x.child.Forward(), {1, 0, 0}));
    EXPECT_TRUE(near(x.parent.TransformPoint({0, 1, 0}), {10, 2, 0}));
    // The way back undoes the steps in reverse: less the position gives (2, 0, 0), turned back (0,
    // 0, 2), and halved (0, 0, 1).
    EXPECT_TRUE(near(x.parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

    x.child.localRotation = yaw(90);
    // Both turns are about the Y axis, so the parent's 90 and the child's 90 simply add up.
    EXPECT_TRUE(sameRotation(x.child.rotation(), yaw(180)));
    EXPECT_TRUE(near(x.child.Forward(), {0, 0, -1}));
}

TEST(Transform, SettingWorldPlacementWritesTheLocalOne) {
    Pair x;
    x.child.SetPosition({10, 4, 0});
    // The target lies (0, 4, 0) from the parent. The yaw leaves Y alone and the scale of 2 halves
    // it, which gives 2.
    EXPECT_TRUE(near(x.child.localPosition, {0, 2, 0}));
    EXPECT_TRUE(near(x.child.position(), {10, 4, 0}));
    x.child.SetRotation(yaw(0));
    // The local rotation has to cancel the parent's 90 for the child to face world +Z.
    EXPECT_TRUE(sameRotation(x.child.localRotation, yaw(-90)));
    x.child.SetEulerAngles({0, 45, 0});
    EXPECT_TRUE(near(x.child.EulerAngles(), {0, 45, 0}));
    // A world yaw of 45 under a parent at 90 is -45 locally, which reads back as 315.
    EXPECT_TRUE(near(x.child.LocalEulerAngles(), {0, 315, 0}));
}

TEST(Transform, AxesOfAnUnturnedObject) {
    TestWorld w;
    auto& t = w.CreateGameObject("g").transform();
    EXPECT_TRUE(near(t.Forward(), {0, 0, 1}));
    EXPECT_TRUE(near(t.Up(), {0, 1, 0}));
    EXPECT_TRUE(near(t.right(), {1, 0, 0}));
}

struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 forward; // where +Z ends up
    glm::vec3 up;      // where +Y ends up
};

class TransformEuler : public testing::TestWithParam<EulerCase> {};

TEST_P(TransformEuler, AnglesTurnTheAxesAndRoundTrip) {
    const auto& c = GetParam();
    TestWorld w;
    auto& t = w.CreateGameObject("g").transform();
    t.SetEulerAngles(c.degrees);
    EXPECT_TRUE(near(t.Forward(), c.forward));
    EXPECT_TRUE(near(t.Up(), c.up));
    // Reading back gives angles in [0, 360) that name the same rotation; away from a straight up or down
    // pitch they are the angles that were set.
    const glm::vec3 back = t.EulerAngles();
    EXPECT_TRUE(sameRotation(Transform::FromEuler(back), t.rotation()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    // At a pitch of 90 either way, yaw and roll turn about the same line and many pairs of them
    // give one rotation. The angles may then differ from those set, so just the rotation is
    // compared.
    if (std::abs(std::cos(glm::radians(c.degrees.x))) > 0.01f) {
        // Brings the angles that were set into the same range as those read back: -90 becomes 270,
        // and 90 goes to 450 and back to 90.
        EXPECT_TRUE(near(back, glm::mod(c.degrees + 360.0f, glm::vec3(360.0f)), 1e-2f));
    }
}

// The last case has no round numbers, so its axes are built from the product yaw * pitch * roll.
// The forward one leaves out the roll, which turns about Z and does not move it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformEuler,
    testing::Values(
        EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},                          // yaw right
        EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},                        // yaw left, reads back as 270
        EulerCase{{30, 0, 0}, {0, -0.5f, 0.8660254f}, {0, 0.8660254f, 0.5f}}, // pitch down
        EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},                         // roll left
        // Z, then X, then Y: pitch down 90 then yaw right 90 looks straight down, top to +X.
        EulerCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
        // Roll first, then yaw: the roll stays about the object's own forward.
        EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
        EulerCase{{20, 200, 10},
                  glm::vec3(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1)),
                  glm::vec3(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0))}));

struct LookCase {
    glm::vec3 from;
    glm::vec3 target;
    glm::vec3 up;
};

class TransformLookAt : public testing::TestWithParam<LookCase> {};

TEST_P(TransformLookAt, PointsForwardAtTheTargetKeepingUpUp) {
    const auto& c = GetParam();
    Pair x; // under a turned, scaled parent, LookAt still works in world space
    // The position is set first because the direction LookAt turns to depends on where the object
    // stands.
    x.child.SetPosition(c.from);
    x.child.LookAt(c.target);
    const glm::vec3 dir = glm::normalize(c.target - c.from);
    EXPECT_TRUE(near(x.child.Forward(), dir));
    EXPECT_NEAR(glm::dot(x.child.right(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f) << "no roll";
    // The check for roll would also pass for an object lying upside down; this one rules that out.
    EXPECT_GT(x.child.Up().y, 0.0f);
    // Up cross forward must give right, as (0, 1, 0) x (0, 0, 1) = (1, 0, 0). A mirrored set of
    // axes would give the opposite sign.
    EXPECT_TRUE(near(glm::cross(x.child.Up(), x.child.Forward()), x.child.right())) << "left-handed axes";
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformLookAt,
                         testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}, {0, 1, 0}},
                                         LookCase{{0, 0, 0}, {5, 0, 0}, {0, 1, 0}},
                                         LookCase{{1, 2, 3}, {-4, 0, 8}, {0, 1, 0}},
                                         LookCase{{0, 10, 0}, {3, 0, -4}, {0, 1, 0}}));

// Looking straight up, the direction is parallel to world up, so the cross product of the two is
// zero and gives no right axis. Forward must still come out exact.
TEST(Transform, LookAtStraightUpStillPointsThere) {
    TestWorld w;
    auto& t = w.CreateGameObject("g").transform();
    t.LookAt({0, 5, 0});
    EXPECT_TRUE(near(t.Forward(), {0, 1, 0}));
    t.LookAt(t.position()); // no direction: unchanged
    EXPECT_TRUE(near(t.Forward(), {0, 1, 0}));
}

TEST(Transform, SetParentKeepsWorldPlacementUnlessAskedNotTo) {
    Pair x;
    auto& loose = x.w.CreateGameObject("loose").transform();
    loose.localPosition = {3, 4, 5};
    loose.localRotation = yaw(30);
    // By default the local values are rewritten to make up for the new parent's position, turn and
    // scale, so the object stays where it was in the world.
    loose.SetParent(&x.parent);
    EXPECT_TRUE(near(loose.position(), {3, 4, 5}));
    EXPECT_TRUE(sameRotation(loose.rotation(), yaw(30)));
    EXPECT_EQ(x.parent.ChildCount(), 2);

    loose.SetParent(nullptr);
    EXPECT_TRUE(near(loose.position(), {3, 4, 5}));
    EXPECT_EQ(x.parent.ChildCount(), 1);

    // With false the local values stay and the object moves: (3, 4, 5) is doubled to (6, 8, 10),
    // turned to (10, 8, -6) and shifted to (20, 8, -6).
    loose.SetParent(&x.parent, false);
    EXPECT_TRUE(near(loose.localPosition, {3, 4, 5}));
    EXPECT_TRUE(near(loose.position(), x.parent.TransformPoint({3, 4, 5})));
}

// A parent placed under its own child, or under itself, would form a loop in which the walk up to
// the root never ends. Both calls must leave the tree as it was.
TEST(Transform, SetParentRefusesCycles) {
    Pair x;
    x.parent.SetParent(&x.child);
    EXPECT_EQ(x.parent.Parent(), nullptr);
    EXPECT_EQ(x.child.Parent(), &x.parent);
    x.parent.SetParent(&x.parent);
    EXPECT_EQ(x.parent.Parent(), nullptr);
    EXPECT_TRUE(x.child.IsChildOf(x.parent));
    EXPECT_FALSE(x.parent.IsChildOf(x.child));
    EXPECT_EQ(&x.child.Root(), &x.parent);
}

TEST(Transform, TranslateAndRotateInLocalOrWorldSpace) {
    TestWorld w;
    auto& t = w.CreateGameObject("g").transform();
    t.localRotation = yaw(90);
    // Moves along the object's own axes by default. It faces +X, so one unit forward changes X.
    t.Translate({0, 0, 1});
    EXPECT_TRUE(near(t.position(), {1, 0, 0}));
    // With true the same vector is taken in world space and changes Z, whatever the rotation.
    t.Translate({0, 0, 1}, true);
    EXPECT_TRUE(near(t.position(), {1, 0, 1}));
    t.Rotate({0, 90, 0});
    EXPECT_TRUE(near(t.Forward(), {0, 0, -1}));
    // Swings the position about the point and turns the object by the same angle: (1, 0, 1) goes
    // to (1, 0, -1), and forward goes from -Z to -X.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(near(t.position(), {1, 0, -1}));
    EXPECT_TRUE(near(t.Forward(), {-1, 0, 0}));
}

} // namespace
