/*
 * Sends agents over the NavScene ground and checks where they go, where they stop and what they
 * report on the way. A test places an agent and sets a destination, which gives a path at once,
 * but the movement itself happens in world steps. The walk helper drives the longer trips; it also
 * returns when its time runs out, so tests check the position or HasPath afterwards. Some tests
 * interfere on the way by stopping the agent, freezing time or moving it.
 */
#include "NavScene.h"

#include "engine/core/Time.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using namespace hg::engine;
using hg::test::NavScene;

// Ignores height so that the rolling ground does not add to the distances.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Steps frames until the agent has no path left (or `seconds` ran out), adding up how far it walked and
// checking every frame that it never stands inside the wall.
float walk(NavScene& s, NavMeshAgent& a, float seconds) {
    float walked = 0.0f;
    glm::vec3 last = a.transform().position();
    // At 60 frames per second, 10 seconds allow at most 600 steps, which keeps an agent that does
    // not arrive from hanging the test.
    for (int i = 0; i < static_cast<int>(seconds * 60) && a.HasPath(); ++i) {
        s.world.step(1);
        const glm::vec3 p = a.transform().position();
        walked += flatDistance(last, p);
        last = p;
        const bool inWall = std::abs(p.x - 15.0f) < 0.5f && p.z > 7.0f && p.z < 23.0f;
        EXPECT_FALSE(inWall) << "at " << p.x << ", " << p.z;
    }
    return walked;
}

TEST(NavMeshAgent, WalksAroundTheWallToItsDestinationAndStopsThere) {
    NavScene s;
    auto& a = s.Agent({10, 0, 15});
    const glm::vec3 goal = NavScene::OnGround(20, 15);
    ASSERT_TRUE(a.SetDestination(goal));
    // The path is known at once; the crowd takes it up in the next step.
    EXPECT_TRUE(a.HasPath());
    EXPECT_TRUE(a.PathPending());
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Complete);
    // From 5 m beside the wall to its end 8 m along is about 9.4 m, so the way round is near 19 m
    // against 10 m straight across.
    EXPECT_GT(a.RemainingDistance(), 16.0f);
    s.world.step(1);
    EXPECT_FALSE(a.PathPending());
    EXPECT_TRUE(a.IsOnNavMesh());
    EXPECT_GT(glm::length(a.Velocity()), 0.0f);
    EXPECT_LE(glm::length(a.Velocity()), a.speed + 1e-3f);

    const float walked = walk(s, a, 20.0f);
    EXPECT_FALSE(a.HasPath());
    EXPECT_LT(flatDistance(a.transform().position(), goal), 0.2f);
    EXPECT_GT(walked, 16.0f); // around the end of the wall, not 10 m straight through it
    EXPECT_EQ(glm::length(a.Velocity()), 0.0f);
    EXPECT_NEAR(a.transform().position().y, goal.y, 0.3f);
    // Arrived, it stays put.
    const glm::vec3 at = a.transform().position();
    s.world.step(30);
    EXPECT_EQ(a.transform().position(), at);
}

TEST(NavMeshAgent, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    NavScene s;
    auto& a = s.Agent({2, 0, 20});
    a.stoppingDistance = 2.0f;
    const glm::vec3 goal = NavScene::OnGround(10, 20);
    ASSERT_TRUE(a.SetDestination(goal));
    walk(s, a, 10.0f);
    EXPECT_FALSE(a.HasPath());
    const float d = flatDistance(a.transform().position(), goal);
    // The goal is 8 m away, so about 6 m are walked. The band around 2 m allows for movement in
    // steps.
    EXPECT_GT(d, 1.5f);
    EXPECT_LT(d, 2.2f);
}

TEST(NavMeshAgent, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    NavScene s;
    auto& a = s.Agent({24, 0, 14});
    const glm::vec3 inPen = NavScene::OnGround(24, 5);
    ASSERT_TRUE(a.SetDestination(inPen));
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Partial);
    // The requested point is kept as asked, while PathEnd tells where the walk will really end.
    EXPECT_EQ(a.destination(), inPen);
    // The reachable end is outside the pen (walls x 21..27, z 2..8), clear of them by the agent's radius.
    auto outsidePen = [](glm::vec3 p) { return p.x < 20.5f || p.x > 27.5f || p.z < 1.5f || p.z > 8.5f; };
    EXPECT_TRUE(outsidePen(a.PathEnd()));
    // The pen's walls stand 3 m from its middle and are 0.6 m thick; 3 + 0.3 plus an agent radius
    // of 0.5 gives 3.8, just within the bound.
    EXPECT_LT(flatDistance(a.PathEnd(), inPen), 4.0f);
    walk(s, a, 10.0f);
    EXPECT_FALSE(a.HasPath());
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::Partial);
    const glm::vec3 p = a.transform().position();
    EXPECT_TRUE(outsidePen(p));
    EXPECT_LT(flatDistance(p, a.PathEnd()), 0.2f);
}

TEST(NavMeshAgent, StopHoldsItWithItsPathAndResumeWalksOn) {
    NavScene s;
    auto& a = s.Agent({2, 0, 25});
    const glm::vec3 goal = NavScene::OnGround(12, 25);
    ASSERT_TRUE(a.SetDestination(goal));
    s.world.step(60);
    const glm::vec3 held = a.transform().position();
    EXPECT_GT(flatDistance(held, NavScene::OnGround(2, 25)), 1.0f);

    a.Stop();
    EXPECT_TRUE(a.IsStopped());
    s.world.step(60);
    // Exact equality: a stopped agent must not drift, even though its path is still there to be
    // resumed.
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_EQ(glm::length(a.Velocity()), 0.0f);
    EXPECT_TRUE(a.HasPath());
    EXPECT_EQ(a.destination(), goal);

    a.Resume();
    EXPECT_FALSE(a.IsStopped());
    walk(s, a, 10.0f);
    EXPECT_LT(flatDistance(a.transform().position(), goal), 0.2f);
}

TEST(NavMeshAgent, TimeScaleZeroFreezesItAndOneLetsItGoOn) {
    NavScene s;
    auto& a = s.Agent({2, 0, 25});
    ASSERT_TRUE(a.SetDestination(NavScene::OnGround(12, 25)));
    s.world.step(30);
    const glm::vec3 held = a.transform().position();
    s.world.time().timeScale = 0.0f;
    // Frames still run with the time scale at zero, so this shows that movement follows scaled
    // time and not the frame count.
    s.world.step(120);
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_TRUE(a.HasPath());
    s.world.time().timeScale = 1.0f;
    s.world.step(30);
    EXPECT_GT(flatDistance(a.transform().position(), held), 0.5f);
}

TEST(NavMeshAgent, MovedFromOutsideItWalksOnFromWhereItNowStands) {
    NavScene s;
    auto& a = s.Agent({2, 0, 25});
    const glm::vec3 goal = NavScene::OnGround(12, 25);
    ASSERT_TRUE(a.SetDestination(goal));
    s.world.step(10);
    // Written straight to the transform in the middle of a walk. The agent must adopt the new
    // place instead of returning to where its own walking had it; the tolerance below leaves room
    // for the step that follows.
    a.transform().SetPosition(NavScene::OnGround(8, 27));
    s.world.step(1);
    EXPECT_LT(flatDistance(a.transform().position(), NavScene::OnGround(8, 27)), 0.2f);
    walk(s, a, 10.0f);
    EXPECT_LT(flatDistance(a.transform().position(), goal), 0.2f);
}

TEST(NavMeshAgent, OffTheMeshItRefusesADestinationAndSaysSoOnce) {
    NavScene s;
    auto& a = s.Agent({-30, 0, 5}, "Lost");
    EXPECT_FALSE(a.SetDestination(NavScene::OnGround(5, 5)));
    EXPECT_FALSE(a.HasPath());
    EXPECT_EQ(a.PathStatus(), NavMeshPathStatus::None);
    s.world.step(10);
    EXPECT_FALSE(a.IsOnNavMesh());
    // A refusal and ten steps off the mesh yield a single line, so a lost agent does not flood the
    // log.
    EXPECT_EQ(s.world.log().Count("NavMeshAgent on \"Lost\" is not near the navigation mesh"), 1);
    // A destination far from any walkable ground is refused as well, by an agent that stands on the mesh.
    auto& b = s.Agent({5, 0, 5});
    EXPECT_FALSE(b.SetDestination({5, 50, 5}));
    EXPECT_EQ(b.PathStatus(), NavMeshPathStatus::None);
}

} // namespace
