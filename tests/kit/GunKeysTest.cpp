/*
 * Checks that desktop keys and mouse buttons reach the gun in hand: space and a tap on the view
 * fire, z and the right button toggle the scope, e and q move the zoom slider. KeysScene wires the
 * handler, gun, slider and keys in one build scope. Each test steps once before sending input,
 * then steps a few frames more before reading the shot count, the scope flag or the slider.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"
#include "kit/GunKeys.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

using engine::GameObject;

// A rifle in hand with the desktop keys, a five-step zoom slider and one on-screen button bottom left.
struct KeysScene : testing::Test {
    TestWorld world;
    // Taken from the world during member initialisation, so world has to stay declared above it.
    engine::ScriptedInput& script = world.service<engine::InputSystem>().script();
    kit::Gun* gun = nullptr;
    engine::Scrollbar* bar = nullptr;
    int shots = 0;
    const glm::vec2 view{900, 400};
    const glm::vec2 button{100, 100};

    KeysScene() {
        world.MakeCurrent();
        engine::World::BuildScope scope(world);
        auto& holder = world.CreateGameObject("Handler");
        auto& handler = holder.AddComponent<kit::GunHandler>();
        handler.viewCamera =
            world.CreateGameObject("View", &holder.transform()).AddComponent<engine::Camera>();
        gun = &world.CreateGameObject("Rifle", &holder.transform()).AddComponent<kit::Gun>();
        // No wait between shots, so a missing shot can never be put down to the firing interval.
        gun->fireInterval = 0.0f;
        // The builder runs when a bullet is spawned, so shots counts bullets made, not keys
        // pressed.
        gun->bulletPrefab = {"Bullet", [this](engine::World& w) -> GameObject& {
                                 ++shots;
                                 return w.CreateGameObject("Bullet");
                             }};
        auto& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto& b = world.CreateGameObject("Scope", &canvas.transform());
        b.AddComponent<engine::RectTransform>().place({0, 0}, button, {120, 120});
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>();
        auto& z = world.CreateGameObject("Zoom", &canvas.transform());
        z.AddComponent<engine::RectTransform>().place({0, 0}, {1200, 360}, {40, 300});
        bar = &z.AddComponent<engine::Scrollbar>();
        // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1.
        bar->SetNumberOfSteps(5);
        auto& keys = holder.AddComponent<kit::GunKeys>();
        keys.handler = handler;
        keys.zoomBar = *bar;
    }
};

TEST_F(KeysScene, SpaceAndAClickOnTheViewFire) {
    world.step(1);
    // With no active gun, later counts would say nothing about the keys.
    ASSERT_TRUE(gun->active);
    script.PressKey("space");
    world.step(3);
    EXPECT_EQ(shots, 1);
    script.click(view);
    world.step(3);
    EXPECT_EQ(shots, 2);
}

TEST_F(KeysScene, ADragToLookOrAPressOnAControlDoesNotFire) {
    world.step(1);
    script.Drag(view, view + glm::vec2(200, 0), 5);
    world.step(10);
    script.click(button);
    world.step(3);
    EXPECT_EQ(shots, 0);
    // A look drag let go and the view pressed again within one frame: the drag ends, a new press begins,
    // and neither is a tap.
    script.PointerDown(view);
    script.PointerMove(view + glm::vec2(100, 0), 1);
    // The release and the next press carry the same last argument, 2, which puts both in one
    // frame.
    script.PointerUp(view + glm::vec2(100, 0), 0, 2);
    script.PointerDown(view + glm::vec2(100, 0), 0, 2);
    world.step(4);
    // The second press is still held here, and a tap counts only on release.
    EXPECT_EQ(shots, 0);
    script.PointerUp(view + glm::vec2(100, 0));
    world.step(2);
    EXPECT_EQ(shots, 1) << "the second press was a tap on the view";
}

TEST_F(KeysScene, ScopeKeyAndRightButtonToggleTheScopeAndZoomKeysStepTheSlider) {
    world.step(1);
    script.PressKey("z");
    world.step(3);
    EXPECT_TRUE(gun->zooming);
    // Button 1 is the right one; the scope was opened by the key, so this second toggle closes it.
    script.PointerDown(view, 1);
    script.PointerUp(view, 1, 1);
    world.step(3);
    EXPECT_FALSE(gun->zooming);
    script.PressKey("e");
    world.step(3);
    script.PressKey("e");
    world.step(3);
    // Two presses of e climb 0, 0.25, 0.5, and q then takes one step back. The scope is closed by
    // now, so the slider moves without it.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    script.PressKey("q");
    world.step(3);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

} // namespace
} // namespace hg::test
