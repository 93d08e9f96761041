#include "engine/render/LodGroup.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Camera;
using hg::engine::LodGroup;
using hg::test::TestWorld;

// Three levels: detailed to 50, middle to 120, coarse beyond; counted from 5 short of the centre.
struct LodRig : ::testing::Test {
    TestWorld w;
    LodGroup* lod = nullptr;
    Camera* cam = nullptr;
    void SetUp() override {
        lod = &w.CreateGameObject("Tree").AddComponent<LodGroup>();
        lod->levels = {{50.0f, {}}, {120.0f, {}}, {0.0f, {}}};
        lod->radius = 5.0f;
        cam = &w.CreateGameObject("Eye").AddComponent<Camera>();
        cam->fieldOfView = 60.0f;
    }
};

struct Seen {
    const char* name;
    float distance;    // camera to the group's centre
    float fieldOfView; // degrees
    int level;
};

const Seen kSeen[] = {
    {"AtTheCentre", 0.0f, 60.0f, 0},
    {"InsideItsRadius", 4.0f, 60.0f, 0},
    {"OnTheFirstEdge", 55.0f, 60.0f, 0},
    {"JustPastTheFirstEdge", 56.0f, 60.0f, 1},
    {"Middle", 100.0f, 60.0f, 1},
    {"FarAway", 400.0f, 60.0f, 2},
    // A scope at a third of the view's tangent makes 145 m look like 48 m: still the detailed level.
    {"ZoomedFar", 150.0f, 21.787f, 0},
    {"ZoomedFarther", 300.0f, 21.787f, 1},
    // A wider view than the reference makes things look farther.
    {"WideNear", 52.0f, 90.0f, 1},
};

class LodLevel : public LodRig, public ::testing::WithParamInterface<Seen> {};

TEST_P(LodLevel, FollowsHowLargeTheObjectLooks) {
    const Seen& s = GetParam();
    cam->transform().SetPosition({0, 0, -s.distance});
    cam->fieldOfView = s.fieldOfView;
    EXPECT_EQ(lod->LevelFor(*cam), s.level);
}

INSTANTIATE_TEST_SUITE_P(Views, LodLevel, ::testing::ValuesIn(kSeen),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LodRig, OrthographicViewsGoByDistanceAlone) {
    cam->orthographic = true;
    cam->fieldOfView = 5.0f; // ignored
    cam->transform().SetPosition({0, 0, 100});
    EXPECT_EQ(lod->LevelFor(*cam), 1);
}

TEST_F(LodRig, WithoutLevelsThereIsNothingToPickAndOneLevelAlwaysShows) {
    lod->levels.clear();
    EXPECT_EQ(lod->LevelAt(10.0f), -1);
    lod->levels = {{1.0f, {}}};
    EXPECT_EQ(lod->LevelAt(1e6f), 0);
}

} // namespace
