#include "game/shooting/lastbullet/LastBulletScene.h"

#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/AR_BulletController.h"
#include "game/shooting/TargetDetector.h"
#include "kit/ActionCameraController.h"
#include "kit/BallisticBullet.h"
#include "kit/Gun.h"

#include <glm/geometric.hpp>

#include <functional>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::Time;
using game::SavedKeys;

// Runs a callback when its object is switched on.
class EnableProbe final : public engine::Component {
public:
    std::function<void()> onEnable;
    void OnEnable() override {
        if (onEnable) {
            onEnable();
        }
    }
};

float covered(const glm::vec3& from, const glm::vec3& to, const glm::vec3& at) {
    return glm::distance(from, at) / glm::distance(from, to);
}

TEST_F(LastBulletScene, LastShotHandsTheViewOverInOrder) {
    StartInHands();
    SavedKeys::gun_Selected.Set(1);
    SavedKeys::BulletData.Set(1);
    GameObject& wolf = AddTarget("Wolf", "Wolf", 20.0f);
    ASSERT_TRUE(lvl.music->isPlaying());

    // What the rest of the view looks like when the hunter figure comes on.
    struct Seen {
        bool called = false, gunCamera = true, viewCamera = false, bulletAimed = true, detecting = false;
    } seen;
    figures[1]->AddComponent<EnableProbe>().onEnable = [&] {
        seen = {true, lvl.gunCamera->activeSelf(), lvl.viewCamera->enabled(), LastBullet()->enemy.WasSet(),
                lvl.detector->isEnableLastBullet};
    };

    GameObject* bullet = AimAndFire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->name, std::string(kBulletB) + "(Clone)");
    EXPECT_EQ(bulletsBuilt, 1);
    EXPECT_NEAR(glm::distance(bullet->transform().position(), kSpawnPoint), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(bullet->transform().Forward(), lvl.viewCamera->transform().Forward()), 0.9999f);

    ASSERT_TRUE(seen.called);
    EXPECT_FALSE(seen.gunCamera);
    EXPECT_TRUE(seen.viewCamera);
    EXPECT_FALSE(seen.bulletAimed);
    EXPECT_TRUE(seen.detecting);

    const auto& controller = *LastBullet();
    EXPECT_NEAR(glm::distance(controller.hitPoint.point, Ahead(19.0f)), 0.0f, 1e-3f);
    EXPECT_EQ(controller.enemy.get(), &wolf);
    EXPECT_FALSE(lvl.gunCamera->activeSelf());
    EXPECT_FALSE(lvl.viewCamera->enabled());
    EXPECT_FALSE(lvl.detector->isEnableLastBullet);
    EXPECT_FALSE(lvl.gun->lastTarget);
    EXPECT_TRUE(figures[1]->activeSelf());
    EXPECT_FALSE(figures[0]->activeSelf());

    // The bullet's first frame: no music, no controls, no rifle.
    world.step(1);
    EXPECT_FALSE(lvl.music->isPlaying());
    EXPECT_FALSE(lvl.playerControl->activeSelf());
    EXPECT_FALSE(rifle().activeSelf());
}

// The classic store saves weapons 1 to 3; with no figure for the choice the shot still goes to its target.
TEST_F(LastBulletScene, SavedWeaponWithoutFigureStillTakesTheShot) {
    StartInHands();
    SavedKeys::gun_Selected.Set(3);
    GameObject& wolf = AddTarget("Wolf", "Wolf", 20.0f);
    ASSERT_NE(AimAndFire(), nullptr);
    EXPECT_EQ(LastBullet()->enemy.get(), &wolf);
    EXPECT_FALSE(figures[0]->activeSelf());
    EXPECT_FALSE(figures[1]->activeSelf());
    EXPECT_TRUE(world.log().contains("no hunter figure for the saved weapon 3"));
}

// 0.5 game seconds of flight at 0.02 for 7 real seconds: 0.14 s of it, 28 %, then normal speed again.
TEST_F(LastBulletScene, SlowMotionFliesTwentyEightPercentInSevenRealSecondsThenRestores) {
    StartInHands();
    AddTarget("Wolf", "Wolf", 20.0f);
    const float initialStep = actionCam->InitialFixedDeltaTime();
    GameObject* bullet = AimAndFire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);
    EXPECT_TRUE(actionCam->timeManaged);
    const double shotAt = world.time().realtimeSinceStartup;
    const glm::vec3 from = bullet->transform().position();
    const glm::vec3 to = LastBullet()->hitPoint.point;

    int frames = 0;
    while (actionCam->timeManaged && frames < 2000) {
        world.step(1);
        ++frames;
    }
    ASSERT_FALSE(actionCam->timeManaged);
    EXPECT_NEAR(world.time().realtimeSinceStartup - shotAt, 7.0, 1.5 * kStep);
    EXPECT_NEAR(covered(from, to, bullet->transform().position()), 0.28f, 0.005f);

    RunReal(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), initialStep);
    // The rest of the 0.36 s is flown at normal speed.
    run(0.37);
    EXPECT_NEAR(glm::distance(bullet->transform().position(), to), 0.0f, 1e-3f);
}

TEST_F(LastBulletScene, WithoutActionCameraTheShotKeepsNormalSpeed) {
    StartInHands(false);
    AddTarget("Wolf", "Wolf", 20.0f);
    GameObject* bullet = AimAndFire();
    ASSERT_NE(bullet, nullptr);
    const glm::vec3 from = bullet->transform().position();
    const glm::vec3 to = LastBullet()->hitPoint.point;
    RunReal(0.26);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NEAR(covered(from, to, bullet->transform().position()), 0.5f, 0.03f);
}

// The arrival delivers nothing; the timeline's end delivers the hit, once, and the scene's death list brings
// the player's view back through the level flow.
TEST_F(LastBulletScene, TimelineEndDeliversTheHitOnceAndTheFlowRestoresTheView) {
    StartInHands();
    GameObject& wolf = AddTarget("Wolf", "Wolf", 20.0f);
    RecordingReceiver& receiver = ReceiverOf(wolf);
    receiver.customDeath.AddListener([this] { lvl.flow->AfterSlomoDeath(); });
    GameObject* bullet = AimAndFire();
    ASSERT_NE(bullet, nullptr);
    const glm::vec3 to = LastBullet()->hitPoint.point;

    RunReal(7.2);
    run(0.5);
    EXPECT_NEAR(glm::distance(bullet->transform().position(), to), 0.0f, 1e-3f);
    EXPECT_TRUE(receiver.deliveries.empty());
    EXPECT_FALSE(lvl.gunCamera->activeSelf());

    while (bullet->activeSelf() && LastBulletTimeline()->state() == engine::TimelinePlayer::State::Playing) {
        world.step(1);
    }
    ASSERT_EQ(receiver.deliveries.size(), 1u);
    EXPECT_NEAR(glm::distance(receiver.deliveries[0].point, to), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(receiver.deliveries[0].direction, glm::vec3(0, 0, 1)), 0.9999f);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(lvl.gunCamera->activeSelf());
    EXPECT_TRUE(lvl.viewCamera->enabled());
    EXPECT_EQ(lvl.flow->currWave, 2); // the one-kill wave is cleared

    // On to the bullet's removal: no second delivery.
    run(3.0);
    EXPECT_EQ(LastBullet(), nullptr);
    EXPECT_EQ(receiver.deliveries.size(), 1u);
}

// A tame animal under the sights while the last bullet is armed takes a regular shot: the view stays, the
// world keeps its speed, and the kill dispatch fails the level.
TEST_F(LastBulletScene, TameAnimalUnderTheSightsTakesARegularShotAndFailsTheLevel) {
    StartInHands();
    GameObject& goat = AddGoat(20.0f);
    world.step(1);
    EXPECT_FALSE(lvl.gun->lastTarget);

    lvl.gun->Shoot();
    EXPECT_EQ(LastBullet(), nullptr);
    EXPECT_NE(world.FindObjectOfType<kit::BallisticBullet>(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(lvl.gunCamera->activeSelf());
    EXPECT_TRUE(lvl.viewCamera->enabled());
    EXPECT_TRUE(lvl.playerControl->activeSelf());

    run(0.1);
    EXPECT_TRUE(goat.GetComponent<game::MyGoatScript>()->dead());
    run(1.1);
    EXPECT_TRUE(lvl.failScreen->activeSelf());
    EXPECT_EQ(lvl.lvlFailtxt->text, kWrongTarget);
}

} // namespace
} // namespace hg::test
