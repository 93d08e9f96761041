/*
 * Checks one gun on its own: easing the camera's field of view, hiding the model behind the scope,
 * being put away and brought out, the pace of shots and the choice of bullet. GunScene gives each
 * test a fresh world with the gun already active and its camera assigned directly, with no handler
 * involved. Prefabs made by the fixture note their name in a shared list as they are built, so a
 * test can tell which bullets came out and in what order. Tests set the gun's public fields, then
 * call it or step the world, and compare what changed.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kit/Gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::World;
using kit::Gun;

// A view camera and a rifle that zooms it; the rifle's model rests at kRest below a holder.
struct GunScene : testing::Test {
    // Different on each axis, so a shift along one cannot be mistaken for another.
    static constexpr glm::vec3 kRest{0.2f, -0.3f, 0.5f};

    TestWorld world;
    engine::Camera* cam = nullptr;
    Gun* gun = nullptr;
    std::vector<std::string> spawned;

    GunScene() {
        world.MakeCurrent();
        auto& camObj = world.CreateGameObject("View");
        // Away from the origin and turned, so a bullet left at a default place or heading would
        // not match the view.
        camObj.transform().localPosition = {5, 2, -3};
        camObj.transform().SetEulerAngles({0, 90, 0});
        cam = &camObj.AddComponent<engine::Camera>();
        auto& holder = world.CreateGameObject("Holder");
        auto& rifle = world.CreateGameObject("Rifle", &holder.transform());
        // Placed before the gun component is added, so the gun first meets its model at the rest
        // place.
        rifle.transform().localPosition = kRest;
        gun = &rifle.AddComponent<Gun>();
        gun->normalCamera = *cam;
        gun->active = true;
        gun->bulletPrefab = prefab("Bullet");
    }

    // The name is captured by value because the builder runs long after this call returns. Objects
    // spawned from the prefab carry the name with "(Clone)" added, which is how the tests find
    // them.
    engine::Prefab prefab(std::string name) {
        return {name, [this, name](World& w) -> GameObject& {
                    spawned.push_back(name);
                    return w.CreateGameObject(name);
                }};
    }
};

// The index is limited to the list: 7 in a list of three becomes 2 and settles at 10, while -2
// becomes 0 and settles at 40. Unzoomed or with an empty list, the index plays no part and the
// view goes to 60.
struct EaseCase {
    const char* what;
    bool zooming;
    int zoomIndex;
    std::vector<float> list;
    float startFov;
    float settlesAt;
};

const EaseCase kEaseCases[] = {
    {"zoomed toward its step", true, 1, {40, 20, 10}, 60, 20},
    {"an index past the end uses the last step", true, 7, {40, 20, 10}, 60, 10},
    {"a negative index uses the first step", true, -2, {40, 20, 10}, 60, 40},
    {"unzoomed eases back to rest", false, 2, {40, 20, 10}, 4, 60},
    {"an empty list keeps the rest view", true, 0, {}, 30, 60},
};

// Half a second at 60 frames a second brings even the widest swing within a degree of where it is going,
// moving that way on every frame.
TEST_F(GunScene, EasesTheFieldOfViewToItsStepWithinHalfASecond) {
    for (const auto& c : kEaseCases) {
        SCOPED_TRACE(c.what);
        // The cases share one gun and camera, so each sets everything the easing depends on.
        gun->zooming = c.zooming;
        gun->zoomIndex = c.zoomIndex;
        gun->zoomFOVLists = c.list;
        cam->fieldOfView = c.startFov;
        float gap = std::abs(c.settlesAt - c.startFov);
        for (int frame = 0; frame < 30; ++frame) {
            world.step(1);
            const float now = std::abs(c.settlesAt - cam->fieldOfView);
            // Strictly smaller on each frame, so an easing that stalls or turns away fails at the
            // frame where it does.
            ASSERT_LT(now, gap) << "frame " << frame;
            gap = now;
        }
        EXPECT_LT(gap, 1.0f);
    }
}

TEST_F(GunScene, SlowMotionDoesNotSlowTheScopeAndTheSensitivityFollowsTheView) {
    gun->zooming = true;
    gun->zoomFOVLists = {40, 20, 10};
    // Past the end of the list, so the target is the last step, 10.
    gun->zoomIndex = 9;
    gun->sensitivity = 2.5f;
    world.step(1);
    const float atFullSpeed = cam->fieldOfView;
    // Back to the same start, so the two single frames differ in nothing but the time scale.
    cam->fieldOfView = 60;
    world.time().timeScale = 0.02f;
    world.step(1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, atFullSpeed) << "slow motion does not slow the scope";
    EXPECT_LT(cam->fieldOfView, 60.0f);
    // The zoomed sensitivity shrinks with the view: at a field of view of 60 it would be 60 × 2.5
    // × 0.16 / 10 = 2.4, at 10 it would be 0.4.
    EXPECT_NEAR(gun->sensitivityZoom, cam->fieldOfView * 2.5f * 0.16f / 10, 1e-6f)
        << "the look turns for the view on screen";
    EXPECT_FLOAT_EQ(gun->LookSensitivity(), gun->sensitivityZoom);
    gun->zooming = false;
    // No step in between: the sensitivity follows the flag at once.
    EXPECT_FLOAT_EQ(gun->LookSensitivity(), 2.5f);
}

// With a controller zooming the view (the game's slider), the scope is that controller's alone while it is
// up; closing it, the gun brings the view back to rest.
TEST_F(GunScene, AZoomDrivenElsewhereIsLeftAloneWhileTheScopeIsUp) {
    gun->zoomDrivenElsewhere = true;
    gun->zoomFOVLists = {40, 20, 10};
    gun->zooming = true;
    gun->sensitivityZoom = 0.3f;
    // 25 is none of the listed steps, so even a slight easing by the gun would show over the five
    // frames.
    cam->fieldOfView = 25;
    world.step(5);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 25);
    EXPECT_FLOAT_EQ(gun->sensitivityZoom, 0.3f);
    gun->zooming = false;
    // Half a second, the time the easing test allows for coming within a degree.
    world.step(30);
    EXPECT_NEAR(cam->fieldOfView, gun->restFieldOfView, 1.0f);
}

TEST_F(GunScene, SetActiveClosesTheScopeAndBringsTheModelUpFromOneUnitBelow) {
    gun->restFieldOfView = 50;
    gun->zoomFOVLists = {40, 20};
    gun->zooming = true;
    gun->zoomIndex = 1;
    cam->fieldOfView = 20;

    // Nothing is stepped before the checks, so putting the gun away must reset the view at once
    // and not ease it, as the gun's object is inactive afterwards.
    gun->setActive(false);
    EXPECT_FALSE(gun->active);
    EXPECT_FALSE(gun->gameObject().activeSelf());
    EXPECT_FALSE(gun->zooming);
    EXPECT_EQ(gun->zoomIndex, 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);

    // The scope state is spoiled again, so that bringing the gun out is shown to reset it by
    // itself.
    gun->zooming = true;
    gun->zoomIndex = 1;
    cam->fieldOfView = 20;
    gun->setActive(true);
    EXPECT_TRUE(gun->active);
    EXPECT_TRUE(gun->gameObject().activeInHierarchy());
    EXPECT_FALSE(gun->zooming);
    EXPECT_EQ(gun->zoomIndex, 0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
    const glm::vec3 low = gun->transform().localPosition;
    // From -0.3 the model drops to -1.3; the other two axes stay at rest.
    EXPECT_FLOAT_EQ(low.y, kRest.y - 1.0f);
    EXPECT_FLOAT_EQ(low.x, kRest.x);
    EXPECT_FLOAT_EQ(low.z, kRest.z);

    world.step(2);
    // Two frames in, the model has to be strictly between the low place and the rest place, so a
    // jump straight up fails.
    const float rising = gun->transform().localPosition.y;
    EXPECT_GT(rising, low.y);
    EXPECT_LT(rising, kRest.y);
    world.step(60);
    // Exact equality: the rise ends on the rest place and does not merely come near it.
    EXPECT_FLOAT_EQ(gun->transform().localPosition.y, kRest.y);

    // Brought out again halfway up: one unit below the rest place, not below where it was.
    gun->setActive(true);
    world.step(3);
    gun->setActive(true);
    EXPECT_FLOAT_EQ(gun->transform().localPosition.y, kRest.y - 1.0f);
}

TEST_F(GunScene, ThroughTheScopeTheModelIsOutOfSightAndComesBackAsItWas) {
    // One renderer sits on the gun's own object and two on children, so hiding has to reach the
    // whole model.
    auto& body = gun->gameObject().AddComponent<engine::MeshRenderer>();
    auto& barrel = world.CreateGameObject("Barrel", &gun->transform()).AddComponent<engine::MeshRenderer>();
    auto& sling = world.CreateGameObject("Sling", &gun->transform()).AddComponent<engine::MeshRenderer>();
    sling.SetEnabled(false); // put away by someone else
    world.step(1);
    gun->zooming = true;
    world.step(1);
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(barrel.enabled());
    gun->zooming = false;
    world.step(1);
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(barrel.enabled());
    // The gun may show again only what it hid itself; switching on every renderer would bring the
    // sling back too.
    EXPECT_FALSE(sling.enabled());
}

TEST_F(GunScene, FiresNoFasterThanTheIntervalAndKicksBack) {
    world.step(1);
    ASSERT_TRUE(gun->Shoot()) << "the first shot needs no wait";
    EXPECT_FLOAT_EQ(gun->lastShotTime, engine::Time::time());
    EXPECT_LT(gun->transform().localPosition.z, kRest.z) << "recoil";
    // Ten frames are a sixth of a second, still inside the default interval; half a second more
    // takes it past.
    world.step(10);
    EXPECT_FALSE(gun->Shoot());
    world.RunFor(0.5);
    EXPECT_TRUE(gun->Shoot());
    world.step(60);
    EXPECT_FLOAT_EQ(gun->transform().localPosition.z, kRest.z) << "settled";
    // The flag is cleared directly and a full second passes, so the interval cannot be what
    // refuses the shot.
    gun->active = false;
    world.RunFor(1.0);
    EXPECT_FALSE(gun->Shoot()) << "not while put away";
    // Four attempts, two bullets: a refused shot must not spawn anything.
    EXPECT_EQ(spawned, (std::vector<std::string>{"Bullet", "Bullet"}));
}

TEST_F(GunScene, RegularBulletLeavesTheViewCentreAlongTheViewAndExpires) {
    gun->bulletLifeTime = 1.0f;
    world.step(1);
    ASSERT_TRUE(gun->fire());
    auto* bullet = world.Find("Bullet(Clone)");
    ASSERT_NE(bullet, nullptr);
    // The view's centre at depth 0 is the camera's own place.
    EXPECT_LT(glm::distance(bullet->transform().position(), glm::vec3(5, 2, -3)), 1e-3f);
    EXPECT_LT(glm::distance(bullet->transform().Forward(), cam->transform().Forward()), 1e-5f);
    // Just over the one second life time, leaving room for the frame in which the bullet is
    // removed.
    world.RunFor(1.05);
    EXPECT_EQ(world.Find("Bullet(Clone)"), nullptr);
}

struct LastShotCase {
    const char* what;
    int saved;
    const char* expected;
};

const LastShotCase kLastShotCases[] = {
    {"the saved bullet", 1, "Last1"},
    {"a saved bullet past the list falls back to the first", 5, "Last0"},
    {"a negative one to the first", -1, "Last0"},
};

TEST_F(GunScene, LastShotSpawnsTheSavedBulletAtTheSpawnPointThenCallsTheHook) {
    auto& muzzle = world.CreateGameObject("Muzzle");
    // Well away from the camera at (5, 2, -3), so the position tells the spawn point from the view
    // centre.
    muzzle.transform().localPosition = {1, 1, 1};
    gun->spawnPoint = muzzle;
    gun->lastBulletPrefabs = {prefab("Last0"), prefab("Last1")};
    for (const auto& c : kLastShotCases) {
        SCOPED_TRACE(c.what);
        spawned.clear();
        // Written anew for each shot on the same gun, so the choice has to be read when firing,
        // not once at the start.
        engine::PlayerPrefs::SetInt("BulletData", c.saved);
        // Set again in each round because firing clears it.
        gun->lastTarget = true;
        std::vector<std::string> hooked;
        bool flagSeen = false;
        gun->onLastShot = [&](Gun& g, GameObject& b) {
            hooked.push_back(b.name);
            flagSeen = g.lastTarget;
        };
        // These shots are one frame apart and all succeed: the interval that holds back Shoot does
        // not apply to fire.
        ASSERT_TRUE(gun->fire());
        EXPECT_EQ(spawned, std::vector<std::string>{c.expected});
        EXPECT_EQ(hooked, std::vector<std::string>{std::string(c.expected) + "(Clone)"});
        EXPECT_TRUE(flagSeen) << "the hook runs before the flag is cleared";
        EXPECT_FALSE(gun->lastTarget);
        auto* b = world.Find(std::string(c.expected) + "(Clone)");
        ASSERT_NE(b, nullptr);
        EXPECT_LT(glm::distance(b->transform().position(), glm::vec3(1, 1, 1)), 1e-5f);
        world.step(1);
    }
    // The flag is spent: the next shot is a regular one.
    spawned.clear();
    gun->fire();
    EXPECT_EQ(spawned, std::vector<std::string>{"Bullet"});
}

TEST_F(GunScene, ScopeButtonWalksTheStepsInButtonModeAndOnlyTogglesInSliderMode) {
    gun->zoomFOVLists = {40, 20};
    // The gun starts in slider mode, where the button opens and closes the scope and leaves the
    // index alone.
    gun->ToggleZoom();
    EXPECT_TRUE(gun->zooming);
    gun->ToggleZoom();
    EXPECT_FALSE(gun->zooming);
    EXPECT_EQ(gun->zoomIndex, 0);

    gun->zoomMode = Gun::ZoomMode::Button;
    std::vector<std::pair<bool, int>> seen;
    for (int i = 0; i < 3; ++i) {
        gun->ToggleZoom();
        seen.emplace_back(gun->zooming, gun->zoomIndex);
    }
    // With two steps, the first press opens the scope at step 0, the second moves to step 1, and
    // the third finds no further step, so it closes the scope and returns the index to 0.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 0}, {true, 1}, {false, 0}}));
}

} // namespace
} // namespace hg::test
