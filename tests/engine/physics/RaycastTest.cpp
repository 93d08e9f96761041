/*
 * Casts rays into small scenes and checks which collider answers, how far away, at what point and
 * with what normal. Each test builds a scene of its own through PhysicsScene and then asks through
 * static calls on Physics, so the scene object has to be alive while the query runs. Two tables
 * drive parameterised suites, one about which collider counts and one about where a box is met,
 * and single tests cover many colliders, triggers, bad rays, height fields and bounds. Many tests
 * change a component or transform and query without stepping the world, which makes the query
 * itself responsible for seeing the change.
 */
#include "PhysicsScene.h"

#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace hg::engine;
using hg::test::PhysicsScene;

// Tolerance for flat faces; curved ones get three times as much.
constexpr float kEps = 2e-3f;
// Bullet finds curved surfaces to within a few millimetres.
constexpr float kCurvedEps = 6e-3f;

// Compares axis by axis with EXPECT, so one bad component does not hide the others and the test
// goes on. A failure is reported at the line in here, not at the caller's.
void expectNear(const glm::vec3& got, const glm::vec3& want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// ---------------------------------------------------------------- the first hit

// Targets down the +Z axis from the origin: a box at 5, a sphere at 50, a capsule at 120 and a box at 300.
struct Lane {
    // Has to stay the first member: members are initialised in declaration order, and the
    // initialisers below build their objects in this scene.
    PhysicsScene s;
    // With no size given the box has sides of 1, which puts its near face at 5 - 0.5 = 4.5.
    BoxCollider& nearBox = s.box("Near", {0, 0, 5});
    SphereCollider& ball = s.object("Ball", {0, 0, 50}).AddComponent<SphereCollider>();
    CapsuleCollider& capsule = s.object("Capsule", {0, 0, 120}).AddComponent<CapsuleCollider>();
    // 2 deep along Z, so the ray meets it at 300 - 1 = 299.
    BoxCollider& farBox = s.box("Far", {0, 0, 300}, {4, 4, 2});
};

// One change to the lane and one query, with the collider that should answer.
struct FirstHitCase {
    const char* name;
    // Run on the lane after its first step; null leaves the lane as built.
    std::function<void(Lane&)> change;
    float maxDistance;
    int layerMask;
    const char* expected; // nullptr: no hit
    // Also the Z of the expected hit point, because the ray starts at the origin and runs along
    // +Z. Not read when no hit is expected.
    float distance;
};
// GoogleTest finds this through the argument's namespace and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const FirstHitCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastFirstHit : public testing::TestWithParam<FirstHitCase> {};

TEST_P(RaycastFirstHit, ReturnsTheNearestColliderThatCounts) {
    const auto& p = GetParam();
    Lane lane;
    // The colliders go through one whole frame before the change, and no step follows it, so the
    // query has to pick the change up by itself.
    lane.s.world.step(1);
    if (p.change) {
        p.change(lane);
    }
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, p.maxDistance, p.layerMask);
    if (!p.expected) {
        EXPECT_FALSE(found);
        // The overload without a RaycastHit has to agree that nothing is there.
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, p.maxDistance, p.layerMask));
        return;
    }
    // Stops the test on a miss, because the lines below follow hit.collider.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().name, p.expected);
    EXPECT_NEAR(hit.distance, p.distance, kCurvedEps);
    expectNear(hit.point, {0, 0, p.distance}, kCurvedEps);
    // The normal gets twice the tolerance of the point: on a sphere of radius 0.5, a sideways
    // error e tilts the unit normal by about e / 0.5 = 2e.
    expectNear(hit.normal, {0, 0, -1}, 2 * kCurvedEps);
    // No object in the lane has a Rigidbody, so the transform reported is the collider's own.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// Expected distances are centre minus half the depth: 5 - 0.5 = 4.5 for the near box, 50 - 0.5 =
// 49.5 for the ball, 120 - 0.5 = 119.5 for the capsule and 300 - 1 = 299 for the far box.
const FirstHitCase kFirstHitCases[] = {
    {"all there", nullptr, Physics::kInfinity, Physics::kDefaultRaycastLayers, "Near", 4.5f},
    {"near disabled", [](Lane& l) { l.nearBox.SetEnabled(false); }, Physics::kInfinity,
     Physics::kDefaultRaycastLayers, "Ball", 49.5f},
    {"near and ball objects inactive",
     [](Lane& l) {
         // Switches off the whole object, where the case before disables just the collider
         // component; both have to take the collider out of the query.
         l.nearBox.gameObject().SetActive(false);
         l.ball.gameObject().SetActive(false);
     },
     Physics::kInfinity, Physics::kDefaultRaycastLayers, "Capsule", 119.5f},
    {"only the far box at 300",
     [](Lane& l) {
         l.nearBox.SetEnabled(false);
         l.ball.SetEnabled(false);
         l.capsule.SetEnabled(false);
     },
     Physics::kInfinity, Physics::kDefaultRaycastLayers, "Far", 299.0f},
    {"near on the ignore-raycast layer", [](Lane& l) { l.nearBox.gameObject().layer = 2; },
     Physics::kInfinity, Physics::kDefaultRaycastLayers, "Ball", 49.5f},
    {"ignore-raycast layer with every layer asked", [](Lane& l) { l.nearBox.gameObject().layer = 2; },
     Physics::kInfinity, Physics::kAllLayers, "Near", 4.5f},
    {"mask of layer 8 only", [](Lane& l) { l.capsule.gameObject().layer = 8; }, Physics::kInfinity, 1 << 8,
     "Capsule", 119.5f},
    {"short of the near box", nullptr, 4.0f, Physics::kDefaultRaycastLayers, nullptr, 0},
    {"everything disabled",
     [](Lane& l) {
         // The list type is spelled out because the four pointers have different types, and a bare
         // braced list could not deduce one element type from them.
         for (Collider* c : std::initializer_list<Collider*>{&l.nearBox, &l.ball, &l.capsule, &l.farBox}) {
             c->SetEnabled(false);
         }
     },
     Physics::kInfinity, Physics::kAllLayers, nullptr, 0},
    {"near moved aside by its transform", [](Lane& l) { l.nearBox.transform().localPosition.x = 3; },
     Physics::kInfinity, Physics::kDefaultRaycastLayers, "Ball", 49.5f},
    {"near re-enabled after a frame out",
     [](Lane& l) {
         // Disabled across a whole step and enabled again with no step after it, so the query has
         // to find a collider that has just come back.
         l.nearBox.SetEnabled(false);
         l.s.world.step(1);
         l.nearBox.SetEnabled(true);
     },
     Physics::kInfinity, Physics::kDefaultRaycastLayers, "Near", 4.5f},
};
// GoogleTest accepts letters, digits and underscores in these names and wants them unique, so
// "near disabled" becomes "near_disabled".
INSTANTIATE_TEST_SUITE_P(Lane, RaycastFirstHit, testing::ValuesIn(kFirstHitCases), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& ch : n) {
        // The cast matters because std::isalnum is undefined for a negative char.
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return n;
});

// A forest of a thousand boxes: every ray's first hit must be the nearest box it passes through, as a plain
// slab test over all of them finds it.
TEST(Raycast, FirstHitAmongManyCollidersIsTheNearest) {
    PhysicsScene s;
    // A constant seed rather than one drawn per run, so that the ray number in a failure message
    // can be looked up again.
    RandomSource rnd(7);
    // World corners of a box. Two corners are enough because no box here is rotated or scaled.
    struct Box {
        glm::vec3 lo, hi;
        const Collider* c;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 at(rnd.range(-200.0f, 200.0f), rnd.range(0.0f, 20.0f), rnd.range(-200.0f, 200.0f));
        const glm::vec3 size(rnd.range(0.5f, 6.0f), rnd.range(0.5f, 6.0f), rnd.range(0.5f, 6.0f));
        auto& b = s.box("Box" + std::to_string(i), at, size);
        boxes.push_back({at - size * 0.5f, at + size * 0.5f, &b});
    }
    // Intersects the stretches of the ray that lie between each pair of parallel faces. Stretches
    // of 2..6, 3..8 and 1..5 give t0 = 3 and t1 = 5, a hit at 3; 2..4 and 5..8 do not overlap, so
    // t0 = 5 exceeds t1 = 4 and the result is -1, a miss.
    auto slab = [](const Box& b, const glm::vec3& o, const glm::vec3& d) {
        float t0 = 0.0f, t1 = 1e9f;
        for (int a = 0; a < 3; ++a) {
            const float inv = 1.0f / d[a];
            float n = (b.lo[a] - o[a]) * inv, f = (b.hi[a] - o[a]) * inv;
            // A ray running against the axis meets the high face first.
            if (n > f) {
                std::swap(n, f);
            }
            t0 = std::max(t0, n);
            t1 = std::min(t1, f);
        }
        return t0 <= t1 ? t0 : -1.0f;
    };
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        // Box centres start at Z = -200 and half sides reach 3, so no ray starts inside a box at Z
        // = -260.
        const glm::vec3 o(rnd.range(-250.0f, 250.0f), rnd.range(1.0f, 30.0f), -260.0f);
        // Unit length makes the slab parameter a distance that can be compared with hit.distance.
        const glm::vec3 d = glm::normalize(glm::vec3(rnd.range(-0.4f, 0.4f), rnd.range(-0.05f, 0.02f), 1.0f));
        const Collider* want = nullptr;
        float best = 1e9f;
        for (const auto& b : boxes) {
            if (const float t = slab(b, o, d); t >= 0 && t < best) {
                best = t;
                want = b.c;
            }
        }
        RaycastHit hit;
        // 1000 covers the field: from Z = -260 to 203 is 463, and the steepest ray stretches that
        // to about 500.
        const bool got = Physics::Raycast(o, d, hit, 1000.0f);
        ASSERT_EQ(got, want != nullptr) << "ray " << i;
        if (got) {
            ++hits;
            EXPECT_EQ(hit.collider, want) << "ray " << i;
            // Near an edge Bullet's collision margin (0.04) rounds the box a little.
            EXPECT_NEAR(hit.distance, best, 0.04f) << "ray " << i;
        }
    }
    // Without this the test could pass with every ray missing and no collider compared.
    EXPECT_GT(hits, 50) << "the rays should mostly land somewhere";
}

TEST(Raycast, DestroyedObjectLeavesTheWorldAtTheEndOfTheFrame) {
    Lane lane;
    lane.s.world.Destroy(lane.nearBox.gameObject());
    // The limit of 10 ends the ray well before the ball at 49.5, so this hit can come from the
    // near box alone.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f)); // still there within the frame
    lane.s.world.step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &lane.ball);
    EXPECT_EQ(lane.s.physics.ColliderCount(), 3);
}

TEST(Raycast, AllHitsComeNearestFirstOncePerCollider) {
    Lane lane;
    lane.s.world.step(1);
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    // The exact count also catches a collider reported twice; ASSERT guards the indexing below.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, &lane.nearBox);
    EXPECT_EQ(hits[1].collider, &lane.ball);
    EXPECT_EQ(hits[2].collider, &lane.capsule);
    EXPECT_EQ(hits[3].collider, &lane.farBox);
    EXPECT_NEAR(hits[3].distance, 299.0f, kEps);
}

TEST(Raycast, TriggersAreSeenUnlessTheQueryOrTheSettingSkipsThem) {
    PhysicsScene s;
    s.box("Zone", {0, 0, 5}, {2, 2, 2}).isTrigger = true;
    s.box("Wall", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    Physics::SetQueriesHitTriggers(false);
    // This query names no trigger option and so follows the setting just changed, whereas the one
    // before it overrode the setting for a single call.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
}

TEST(Raycast, BadRaysMissQuietly) {
    PhysicsScene s;
    s.box("Wall", {0, 0, 10});
    // A zero direction, a negative length and a NaN component each have to return false, although
    // a wall stands ahead.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, std::nanf("")}));
    // Starting inside a collider does not hit it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 0, 1}));
    // An unnormalised direction is still a direction.
    RaycastHit hit;
    // Distance is in world units, not multiples of the direction given: 9.5, not 9.5 / 7.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, kEps);
}

// ---------------------------------------------------------------- where and how a box is hit

struct BoxHitCase {
    const char* name;
    // The box's world extent is size times scale, turned by the angles: size 1 at scale 4 about Z
    // = 10 has its near face at 10 - 2 = 8.
    glm::vec3 position, eulerDegrees, scale, size;
    glm::vec3 origin, direction;
    glm::vec3 point, normal;
};
void PrintTo(const BoxHitCase& c, std::ostream* os) {
    *os << c.name;
}
class RaycastBoxHit : public testing::TestWithParam<BoxHitCase> {};

TEST_P(RaycastBoxHit, PointAndNormalLieOnTheFaceMet) {
    const auto& p = GetParam();
    PhysicsScene s;
    auto& box = s.box("Box", p.position, p.size);
    // Rotation and scale are set after the collider exists and no step follows, so the query has
    // to use the current transform.
    box.transform().SetEulerAngles(p.eulerDegrees);
    box.transform().localScale = p.scale;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(p.origin, p.direction, hit));
    expectNear(hit.point, p.point);
    expectNear(hit.normal, p.normal);
    EXPECT_NEAR(hit.distance, glm::length(p.point - p.origin), kEps);
}

// Turning the 2 x 2 x 10 box by 90 about Y lays its long side along X, leaving a depth of 2 and a
// face at 20 - 1 = 19. Turning the cube by 45 about Z stands it on an edge, half a diagonal below
// its centre: -sqrt(2).
const BoxHitCase kBoxHitCases[] = {
    {"front face", {0, 0, 10}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}},
    {"top face off centre",
     {0, 0, 10},
     {0, 0, 0},
     {1, 1, 1},
     {2, 2, 2},
     {0.5f, 10, 10.3f},
     {0, -1, 0},
     {0.5f, 1, 10.3f},
     {0, 1, 0}},
    {"scaled by its transform",
     {0, 0, 10},
     {0, 0, 0},
     {4, 4, 4},
     {1, 1, 1},
     {0, 0, 0},
     {0, 0, 1},
     {0, 0, 8},
     {0, 0, -1}},
    {"turned 90 about Y, long side across",
     {0, 0, 20},
     {0, 90, 0},
     {1, 1, 1},
     {2, 2, 10},
     {0, 0, 0},
     {0, 0, 1},
     {0, 0, 19},
     {0, 0, -1}},
    {"turned 45 about Z, ray from the side",
     {10, 0, 0},
     {0, 0, 45},
     {1, 1, 1},
     {2, 2, 2},
     {10, -5, 0},
     {0, 1, 0},
     {10, -std::sqrt(2.0f), 0},
     {0, -1, 0}},
    {"side face at 300 units",
     {300, 2, 0},
     {0, 0, 0},
     {1, 1, 1},
     {2, 4, 2},
     {0, 2.5f, 0},
     {1, 0, 0},
     {299, 2.5f, 0},
     {-1, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Box, RaycastBoxHit, testing::ValuesIn(kBoxHitCases));

// The child sits at the parent's 10, its offset of 1 doubles to 2, and the unit box doubles to 2
// wide: centre 12, near face 12 - 1 = 11.
TEST(Raycast, BoxCentreOffsetAndParentScaleMoveTheFace) {
    PhysicsScene s;
    auto& parent = s.object("Parent", {0, 0, 10});
    parent.transform().localScale = glm::vec3(2.0f);
    auto& child = s.world.CreateGameObject("Child", &parent.transform());
    auto& box = child.AddComponent<BoxCollider>();
    box.center = {0, 0, 1}; // 2 units further in the world
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 11.0f, kEps);
    expectNear(box.bounds().center, {0, 0, 12});
    expectNear(box.bounds().size(), {2, 2, 2});
}

// ---------------------------------------------------------------- ground

// A 3 x 3 grid 10 apart rising along X from 0 to 20, placed with its first sample at (100, 5, 100).
struct Ground {
    PhysicsScene s;
    // Built in a lambda so that the grid is filled before the reference is bound. It uses s, which
    // therefore has to be declared first.
    HeightFieldCollider& ground = [this]() -> HeightFieldCollider& {
        auto& h = s.object("Ground", {100, 5, 100}).AddComponent<HeightFieldCollider>();
        h.cellSize = 10.0f;
        // Each run of three samples goes along X and the runs follow each other along Z, so the
        // surface climbs 10 per cell of 10, a slope of 45 degrees.
        h.SetHeights(3, 3, {0, 10, 20, 0, 10, 20, 0, 10, 20});
        return h;
    }();
};

// Heights follow 5 + (x - 100) whatever Z is: x = 117.5 gives 22.5. A rise of 1 per unit of X
// gives the normal (-1, 1, 0), normalised.
TEST(Raycast, HeightFieldIsHitOnItsSlopeWithTheSlopeNormal) {
    Ground g;
    struct {
        float x, z, y;
    } probes[] = {{100, 100, 5}, {105, 112, 10}, {117.5f, 100, 22.5f}, {119, 119, 24}};
    for (auto p : probes) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 100, p.z}, {0, -1, 0}, hit, 500.0f)) << p.x << "," << p.z;
        EXPECT_NEAR(hit.point.y, p.y, kEps) << p.x << "," << p.z;
        EXPECT_EQ(hit.collider, &g.ground);
        expectNear(hit.normal, glm::normalize(glm::vec3(-1, 1, 0)));
    }
    EXPECT_FALSE(Physics::Raycast({95, 100, 100}, {0, -1, 0})); // off the grid
    const Bounds b = g.ground.bounds();
    expectNear(b.min(), {100, 5, 100});
    expectNear(b.max(), {120, 25, 120});
}

TEST(Raycast, HeightFieldRefusesAGridThatDoesNotFit) {
    Ground g;
    g.s.world.expectErrors = false;
    // Three heights cannot fill nine samples. In the next call the count fits, but a single column
    // encloses no cell.
    EXPECT_FALSE(g.ground.SetHeights(3, 3, {1, 2, 3}));
    EXPECT_FALSE(g.ground.SetHeights(1, 5, {1, 2, 3, 4, 5}));
    // A refused call leaves the old grid in place: still three columns, and 5 + 10 = 15 at X =
    // 110.
    EXPECT_EQ(g.ground.Columns(), 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({110, 100, 110}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 15.0f, kEps);
    // A new grid takes effect at the next query.
    ASSERT_TRUE(g.ground.SetHeights(2, 2, {1, 1, 1, 1}));
    ASSERT_TRUE(Physics::Raycast({105, 100, 105}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 6.0f, kEps);
    // Two samples 10 apart end the ground at 110, so 115, which the old grid covered, is now off
    // it.
    EXPECT_FALSE(Physics::Raycast({115, 100, 115}, {0, -1, 0}));
}

// ---------------------------------------------------------------- bounds

TEST(ColliderBounds, FollowShapeRotationAndScale) {
    PhysicsScene s;
    auto& box = s.box("Box", {1, 2, 3}, {2, 4, 6});
    // A quarter turn about Y swaps the X and Z extents: 2 x 4 x 6 becomes 6 x 4 x 2.
    box.transform().SetEulerAngles({0, 90, 0});
    expectNear(box.bounds().center, {1, 2, 3});
    expectNear(box.bounds().size(), {6, 4, 2});

    auto& ball = s.object("Ball", {0, 0, 0}).AddComponent<SphereCollider>();
    ball.radius = 1.0f;
    ball.transform().localScale = {1, 3, 2}; // the largest axis counts
    // Radius 1 times the largest scale, 3, gives a diameter of 6 on every axis.
    expectNear(ball.bounds().size(), {6, 6, 6});

    auto& capsule = s.object("Capsule", {0, 10, 0}).AddComponent<CapsuleCollider>();
    // Lays the long axis along X. The height of 3 includes the round ends, so the bounds are 3 x 1
    // x 1.
    capsule.direction = 0;
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    expectNear(capsule.bounds().size(), {3, 1, 1});
    capsule.SetEnabled(false); // out of the world it still knows where it would be
    capsule.transform().localPosition.y = 20;
    expectNear(capsule.bounds().center, {0, 20, 0});
}

} // namespace
