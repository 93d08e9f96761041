#include "game/shooting/GunZoomController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Scrollbar.h"
#include "kit/Gun.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;
using kit::Gun;

constexpr float kRest = 60.0f;
const std::vector<float> kSteps{50, 40, 30, 20, 10, 5};

// The rifle with its zoom controller, the view camera, the zoom slider, the scope overlay and the mini-map.
// The gun component's own easing is switched off, so that each frame shows the controller's alone (the level
// scene's test has both running).
class ZoomScene : public ::testing::Test {
protected:
    ZoomScene() {
        engine::World::BuildScope build(world);
        camera = &world.CreateGameObject("MainCamera").AddComponent<engine::Camera>();
        camera->fieldOfView = kRest;
        bar = &world.CreateGameObject("ZoomBar").AddComponent<engine::Scrollbar>();
        overlay = &world.CreateGameObject("ScopeHUD");
        overlay->SetActive(false);
        miniMap = &world.CreateGameObject("MiniMap");
        miniMap->SetActive(false);
        rifle = &world.CreateGameObject("Rifle");
        gun = &rifle->AddComponent<Gun>();
        gun->normalCamera = *camera;
        gun->restFieldOfView = kRest;
        gun->zoomFOVLists = kSteps;
        gun->sensitivity = 2.0f;
        gun->SetEnabled(false);
        zoom = &rifle->AddComponent<game::GunZoomController>();
        zoom->scopeHUD = *overlay;
        zoom->bar = *bar;
        zoom->miniMap = *miniMap;
    }

    void slider(int steps, float value) {
        bar->SetNumberOfSteps(steps);
        bar->SetValue(value);
    }

    TestWorld world{0.01};
    engine::Camera* camera = nullptr;
    engine::Scrollbar* bar = nullptr;
    GameObject* overlay = nullptr;
    GameObject* miniMap = nullptr;
    GameObject* rifle = nullptr;
    Gun* gun = nullptr;
    game::GunZoomController* zoom = nullptr;
};

struct SliderCase {
    int steps;
    float value;
    size_t listSize;
    float sensitivity;
    int index;
    size_t entry;
};

class ZoomSlider : public ZoomScene, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(ZoomSlider, StopSelectsItsEntryForFieldOfViewAndSensitivity) {
    const SliderCase& c = GetParam();
    gun->zoomFOVLists.resize(c.listSize);
    gun->sensitivity = c.sensitivity;
    slider(c.steps, c.value);
    ASSERT_FLOAT_EQ(bar->value(), c.value) << "a stop of the slider";
    EXPECT_EQ(game::GunZoomController::ZoomIndex(c.value, c.steps), c.index);
    gun->zooming = true;
    world.step(50); // half a second
    const float fov = kSteps[c.entry];
    EXPECT_NEAR(camera->fieldOfView, fov, 1.0f);
    EXPECT_FLOAT_EQ(gun->sensitivityZoom, camera->fieldOfView * ((c.sensitivity * 0.16f) / 10.0f));
}

// Five stops report 0, 0.25, 0.5, 0.75 and 1: value × 5 rounded half to even gives 0, 1, 2, 4, 5. A list
// shorter than that uses its last entry for the stops past its end.
INSTANTIATE_TEST_SUITE_P(
    Stops, ZoomSlider,
    ::testing::Values(SliderCase{5, 0.0f, 6, 2.0f, 0, 0}, SliderCase{5, 0.25f, 6, 2.0f, 1, 1},
                      SliderCase{5, 0.5f, 6, 0.5f, 2, 2}, SliderCase{5, 0.75f, 6, 1.5f, 4, 4},
                      SliderCase{5, 1.0f, 6, 2.0f, 5, 5}, SliderCase{0, 0.0f, 6, 2.0f, 0, 0},
                      SliderCase{0, 0.4f, 6, 2.0f, 0, 0}, SliderCase{0, 1.0f, 6, 3.0f, 0, 0},
                      SliderCase{5, 1.0f, 4, 2.0f, 5, 3}, SliderCase{5, 0.75f, 4, 2.0f, 4, 3},
                      SliderCase{5, 0.5f, 1, 2.0f, 2, 0}),
    [](const auto& info) {
        return "Steps" + std::to_string(info.param.steps) + "At" +
               std::to_string(static_cast<int>(info.param.value * 100)) + "List" +
               std::to_string(info.param.listSize);
    });

// The scope is the player's eye, not the world: it zooms by real time, as fast in slow motion or paused.
TEST_F(ZoomScene, ZoomsByRealTimeWhateverTheTimeScale) {
    slider(5, 0.75f); // entry 4: 10 degrees
    gun->zooming = true;
    world.step(1);
    const float oneFrame = camera->fieldOfView;
    ASSERT_LT(oneFrame, kRest);
    for (float scale : {0.25f, 0.0f, 2.0f}) {
        camera->fieldOfView = kRest;
        world.time().timeScale = scale;
        world.step(1);
        EXPECT_FLOAT_EQ(camera->fieldOfView, oneFrame) << "time scale " << scale;
    }
}

struct OverlayCase {
    bool zooming;
    bool cameraOn;
    bool overlay;
};

class ScopeOverlay : public ZoomScene, public ::testing::WithParamInterface<OverlayCase> {};

// The overlay shows only through an enabled camera; the zoom follows the flag, camera on or off (the last
// bullet's sequence switches the view camera off with the scope still up).
TEST_P(ScopeOverlay, ShowsOnlyWhileZoomingThroughTheViewCamera) {
    const OverlayCase& c = GetParam();
    slider(5, 0.25f); // entry 1: 40 degrees
    gun->zooming = c.zooming;
    camera->SetEnabled(c.cameraOn);
    overlay->SetActive(!c.overlay);
    const float sensitivity = gun->sensitivityZoom;
    world.step(1);
    EXPECT_EQ(overlay->activeSelf(), c.overlay);
    if (c.zooming) {
        EXPECT_LT(camera->fieldOfView, kRest);
        EXPECT_FLOAT_EQ(gun->sensitivityZoom, camera->fieldOfView * 0.032f);
    } else {
        EXPECT_FLOAT_EQ(camera->fieldOfView, kRest);
        EXPECT_FLOAT_EQ(gun->sensitivityZoom, sensitivity);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, ScopeOverlay,
                         ::testing::Values(OverlayCase{true, true, true}, OverlayCase{true, false, false},
                                           OverlayCase{false, true, false},
                                           OverlayCase{false, false, false}));

TEST_F(ZoomScene, ButtonModeLeavesViewSensitivityAndOverlayAlone) {
    gun->zoomMode = Gun::ZoomMode::Button;
    slider(5, 1.0f);
    for (bool zooming : {true, false}) {
        gun->zooming = zooming;
        overlay->SetActive(!zooming);
        world.step(3);
        EXPECT_FLOAT_EQ(camera->fieldOfView, kRest);
        EXPECT_FLOAT_EQ(gun->sensitivityZoom, 1.0f);
        EXPECT_EQ(overlay->activeSelf(), !zooming) << "the overlay keeps its state";
    }
}

TEST_F(ZoomScene, EmptyListZoomsNothingButTheOverlayStillFollows) {
    gun->zoomFOVLists.clear();
    slider(5, 0.5f);
    gun->zooming = true;
    world.step(3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, kRest);
    EXPECT_FLOAT_EQ(gun->sensitivityZoom, 1.0f);
    EXPECT_TRUE(overlay->activeSelf());
}

// Put away while the scope is up (the last bullet's flight, a wave's intro, a tame animal's death view), the
// rifle takes the controller's updates with it: the overlay goes with them.
TEST_F(ZoomScene, PuttingTheRifleAwayTakesTheOverlayWithIt) {
    slider(5, 1.0f);
    gun->zooming = true;
    world.step(1);
    ASSERT_TRUE(overlay->activeSelf());
    rifle->SetActive(false);
    EXPECT_FALSE(overlay->activeSelf());
    // Its parent switched off does the same.
    GameObject& heli = world.CreateGameObject("Heli");
    rifle->transform().SetParent(&heli.transform());
    rifle->SetActive(true);
    gun->zooming = true;
    world.step(1);
    ASSERT_TRUE(overlay->activeSelf());
    heli.SetActive(false);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(ZoomScene, MiniMapShowsWhileTheRifleIsOut) {
    EXPECT_TRUE(miniMap->activeSelf()) << "the rifle starts out";
    gun->setActive(false);
    EXPECT_FALSE(miniMap->activeSelf());
    gun->setActive(true);
    EXPECT_TRUE(miniMap->activeSelf());
    // Without a mini-map, putting the rifle away is no error.
    zoom->miniMap.Reset();
    gun->setActive(false);
    EXPECT_FALSE(rifle->activeSelf());
}

} // namespace
} // namespace hg::test
