/*
 * Checks when the navigation mesh is built, what point queries on it return, and when a built mesh
 * is reused. No mesh is built while the scene is being put together; a world step or a first query
 * brings it about. Reuse is seen through BuildCount and the address of the mesh.
 */
#include "NavScene.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"

#include <gtest/gtest.h>

namespace {

using namespace hg::engine;
using hg::test::NavScene;

TEST(NavMesh, IsBuiltFromTheTerrainAndItsObstaclesOnceTheSceneStands) {
    NavScene s;
    EXPECT_EQ(s.Nav().BuildCount(), 0);
    s.world.step(1);
    ASSERT_NE(s.Nav().mesh(), nullptr);
    EXPECT_EQ(s.Nav().BuildCount(), 1);
    EXPECT_TRUE(s.world.log().contains("Navigation mesh of \"\" built"));
    // A path across the wall goes around its end, not through it.
    const auto path = s.Nav().mesh()->FindPath(NavScene::OnGround(10, 15), NavScene::OnGround(20, 15));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GT(path.length(), 10.0f + 6.0f);
    s.world.step(5);
    EXPECT_EQ(s.Nav().BuildCount(), 1);
}

TEST(NavMesh, SamplePositionFindsTheNearestWalkablePointWithinTheRadius) {
    // No step is taken before the queries, so the first one has to bring the mesh about itself.
    NavScene s;
    struct Case {
        const char* what;
        glm::vec3 source;
        float radius;
        bool found;
        float minDistance; // from the source, when found
    };
    const Case cases[] = {
        {"just above the ground", {5, 0.5f, 5}, 2.0f, true, 0.0f},
        {"high above the ground", {5, 10, 5}, 2.0f, false, 0.0f},
        {"off the terrain", {-20, 0, 5}, 5.0f, false, 0.0f},
        {"inside the wall: beside it, clear of the agent radius", {15, 0, 15}, 3.0f, true, 0.5f + 0.5f},
        {"inside the wall with too small a radius", {15, 0, 15}, 0.5f, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        hit.hit = !c.found; // must be overwritten
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.radius), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.radius);
            // In the wall case the nearest free ground is half the wall's 1 m thickness plus a
            // radius of 0.5 away, 1 m in all; the 0.35 of slack lets the mesh edge come as near as
            // 0.65.
            EXPECT_GE(hit.distance, c.minDistance - 0.35f);
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.source), 1e-4f);
            EXPECT_NEAR(hit.position.y, NavScene::GroundHeight(hit.position.x, hit.position.z), 0.3f);
        }
    }
}

TEST(NavMesh, SceneWithoutASurfaceHasNoMeshAndSamplesNothing) {
    hg::test::TestWorld world;
    world.step(1);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f));
    EXPECT_EQ(world.service<NavigationSystem>().BuildCount(), 0);
}

TEST(NavMesh, ReloadingTheSameSceneTakesTheCachedMeshAndChangedGeometryRebuilds) {
    hg::test::TestWorld world;
    float wallHeight = 3.0f;
    // Captured by reference, so changing wallHeight below alters what the next load builds while
    // the scene name stays the same.
    world.scenes().AddScene("Yard", [&](World& w) { NavScene::build(w, wallHeight); });
    auto& nav = world.service<NavigationSystem>();

    world.scenes().LoadScene("Yard");
    world.step(2);
    const NavMeshData* first = nav.mesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(nav.BuildCount(), 1);

    world.scenes().LoadScene("Yard");
    world.step(2);
    EXPECT_EQ(nav.BuildCount(), 1);
    // The same address: the cached mesh itself is handed out again, not an equal copy.
    EXPECT_EQ(nav.mesh(), first);

    wallHeight = 4.0f;
    world.scenes().LoadScene("Yard");
    world.step(2);
    EXPECT_EQ(nav.BuildCount(), 2);
    EXPECT_NE(nav.mesh(), first);
    EXPECT_EQ(world.log().Count("Navigation mesh of \"Yard\" built"), 2);
}

} // namespace
