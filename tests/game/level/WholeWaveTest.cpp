// A fixture wave from its start to its clear through the real components only: the level flow, a wolf
// stalking a goat, the rifle fired from its on-screen button through the input layer, the ballistic bullet,
// the hit zone, the kill dispatch and the wave count.
#include "game/level/LevelFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animals/AnimalScene.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/HitZone.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"

namespace hg::test {
namespace {

using engine::GameObject;

class WholeWave : public LevelFixture {
protected:
    void SetUp() override {
        StartLevel(0);
        GameObject& wave = *lvl.waves[0][0];
        world.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
        goat = makePrey(world, preyMember(game::prey::Goat),
                        {.at = {0, 0, 70}, .route = {{0, 0, 80}}, .parent = &wave});
        wolf = makePredator(world, kPredatorMembers[2], *goat.obj, {.at = {0, 0, 40}, .parent = &wave});
        auto& zone = wolf.obj->AddComponent<game::HitBox>();
        zone.hasAction = true;

        // The regular bullet even on this one-kill wave: the last bullet's film is not what this is about.
        lvl.gun->lastBulletPrefabs.clear();
        // The fire button, bottom right.
        auto& canvasObj = world.CreateGameObject("Controls");
        canvasObj.AddComponent<engine::Canvas>();
        canvasObj.AddComponent<engine::RectTransform>();
        auto& fire = world.CreateGameObject("Fire", &canvasObj.transform());
        fire.AddComponent<engine::RectTransform>().place({0, 0}, kFireButton, {160, 160});
        fire.AddComponent<engine::Image>();
        kit::Gun* gun = lvl.gun;
        fire.AddComponent<engine::Button>().onClick.AddListener([gun] { gun->Shoot(); });
    }

    // Keeps the view on the wolf, as the player's look does, for `frames` frames.
    void AimFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            lvl.viewCamera->transform().LookAt(wolf.position());
            world.step(1);
        }
    }

    static constexpr glm::vec2 kFireButton{1150, 130};
    PreyObjects goat;
    PredatorObjects wolf;
};

TEST_F(WholeWave, WolfShotFromTheFireButtonClearsTheWave) {
    AimFor(10); // the intro hands over and the rig gives the rifle back
    ASSERT_TRUE(lvl.gun->active);
    world.service<engine::InputSystem>().script().click(kFireButton);
    AimFor(20); // some 80 m from the helicopter to the wolf
    EXPECT_TRUE(wolf.predator->dead());
    EXPECT_FALSE(goat.prey->dead());
    EXPECT_EQ(lvl.flow->currWave, 2);
    EXPECT_EQ(lvl.flow->kills, 0);
    EXPECT_EQ(lvl.waveCounterTxt->text.rfind("W", 0), 0u);
    run(3.0);
    EXPECT_EQ(lvl.flow->maxkills, 2) << "wave 2 started";
    EXPECT_FALSE(lvl.failScreen->activeSelf());
}

TEST_F(WholeWave, AMissLetsTheWolfReachTheGoatAndFailsTheLevel) {
    AimFor(10);
    lvl.viewCamera->transform().LookAt(glm::vec3(30, 10, 40)); // well wide of it
    world.service<engine::InputSystem>().script().click(kFireButton);
    world.step(5);
    EXPECT_FALSE(wolf.predator->dead());
    run(40.0);
    EXPECT_TRUE(goat.prey->dead());
    EXPECT_TRUE(lvl.failScreen->activeSelf());
    EXPECT_EQ(lvl.lvlFailtxt->text, "Wolf Killed the Goat");
    EXPECT_EQ(lvl.flow->currWave, 1);
}

} // namespace
} // namespace hg::test
