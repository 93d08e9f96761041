/*
 * Checks that blend shape weights, given in percent, are clamped, move vertices in proportion and
 * are refused for an unknown index. Every test builds its own Chain, where Broken is shape 0 and
 * Bent shape 1 by order of adding. No weight carries over from one test to the next.
 */
#include "engine/animation/BlendShapes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using hg::engine::BlendShapes;

struct Chain {
    hg::test::TestWorld world;
    BlendShapes& shapes = world.CreateGameObject("Chain").AddComponent<BlendShapes>();
    Chain() {
        shapes.AddBlendShape("Broken", {{0, -1, 0}, {0, -2, 0}});
        shapes.AddBlendShape("Bent", {{1, 0, 0}});
    }
};

TEST(BlendShapes, WeightsAreHeldBetweenZeroAndOneHundred) {
    const struct {
        float set, got;
    } cases[] = {
        {100, 100}, {42.5f, 42.5f}, {250, 100}, {-3, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    Chain c;
    // One shape takes all the values in turn, so -3 has to bring the 100 left by 250 down to 0;
    // ignoring it would fail.
    for (auto& k : cases) {
        c.shapes.SetBlendShapeWeight(0, k.set);
        EXPECT_EQ(c.shapes.GetBlendShapeWeight(0), k.got) << "set " << k.set;
    }
    EXPECT_EQ(c.shapes.GetBlendShapeIndex("Bent"), 1);
    EXPECT_EQ(c.shapes.GetBlendShapeIndex("Whole"), -1);
}

TEST(BlendShapes, DeformedVerticesFollowTheWeights) {
    Chain c;
    c.shapes.SetBlendShapeWeight(0, 100);
    c.shapes.SetBlendShapeWeight(1, 50);
    const auto v = c.shapes.Deformed({{0, 0, 0}, {0, 0, 0}, {7, 7, 7}});
    // All of (0, -1, 0) plus half of (1, 0, 0). Bent has a single offset, so vertex 1 gets only
    // Broken's.
    EXPECT_EQ(v[0], glm::vec3(0.5f, -1, 0));
    EXPECT_EQ(v[1], glm::vec3(0, -2, 0));
    EXPECT_EQ(v[2], glm::vec3(7, 7, 7)); // no shape moves it
}

TEST(BlendShapes, IndexTheMeshDoesNotHaveIsLoggedAndChangesNothing) {
    Chain c;
    c.shapes.SetBlendShapeWeight(2, 100);
    c.shapes.SetBlendShapeWeight(-1, 100);
    EXPECT_EQ(c.world.log().Count("SetBlendShapeWeight"), 2);
    EXPECT_EQ(c.shapes.GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(c.shapes.GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(c.shapes.GetBlendShapeWeight(1), 0.0f);
}

} // namespace
