/*
 * Builds the last-bullet scene on top of the level fixture and supplies the moves its tests share.
 * StartInHands comes first: it brings the level to the armed rifle, fixes the view and fits the
 * gun with figures, a spawn point and bullet templates. Tests then place boxes along the view axis
 * and fire. The last bullet is not stored anywhere; it is looked up in the world on each request,
 * so the lookups return null once it is gone.
 */
#include "game/shooting/lastbullet/LastBulletScene.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/animals/PreyAnimal.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/AR_BulletController.h"
#include "game/shooting/DestroyTarget.h"
#include "game/shooting/TargetDetector.h"
#include "game/shooting/TimelineStopHandler.h"
#include "kit/ActionCameraController.h"
#include "kit/ActionPreset.h"
#include "kit/BallisticBullet.h"
#include "kit/Gun.h"

namespace hg::test {

using engine::GameObject;

namespace {

// The counter is captured by reference and raised on each build, so it must outlive the prefab.
// Both templates share one counter, which therefore gives the total built and not the number per
// template.
engine::Prefab lastBulletPrefab(const char* name, float timelineSeconds, int& built) {
    return {name, [name, timelineSeconds, &built](engine::World& w) -> GameObject& {
                ++built;
                GameObject& root = w.CreateGameObject(name);
                root.AddComponent<game::AR_BulletController>();
                auto& hum = root.AddComponent<engine::AudioSource>();
                hum.clip = engine::AudioClip::Tone("bulletHum", 440, 1.0f);
                auto& timeline = root.AddComponent<engine::TimelinePlayer>();
                timeline.duration = timelineSeconds;
                // The handler is given the timeline made above, so the timeline has to be added
                // first.
                root.AddComponent<game::TimelineStopHandler>().director = timeline;
                return root;
            }};
}

} // namespace

void LastBulletScene::StartInHands(bool withActionCamera) {
    StartLevel(0);
    run(1.2);
    // A failed assertion leaves only this method, before figures and spawn point exist; the
    // calling test body still continues.
    ASSERT_TRUE(lvl.gun->gameObject().activeInHierarchy());
    ASSERT_TRUE(lvl.playerControl->activeSelf());
    ASSERT_TRUE(lvl.detector->isEnableLastBullet);

    lvl.viewCamera->transform().SetPosition(kEye);
    // glm takes w first, so this is the identity rotation. Ahead() adds to z alone and relies on
    // the view keeping this direction.
    lvl.viewCamera->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (withActionCamera) {
        actionCam = &lvl.flow->asActionCam->gameObject().AddComponent<kit::ActionCameraController>();
    }
    // The figures start inactive so that a test can see which one the shot switches on. Their
    // order matters: saved weapon 1 is expected to bring on figures[1], and weapon 3 has no entry.
    for (const char* name : {"HunterGirl0", "HunterGirl1"}) {
        GameObject& figure = world.CreateGameObject(name);
        figure.SetActive(false);
        figures.push_back(&figure);
        lvl.flow->hunterGirl.emplace_back(figure);
    }
    // The spawn point lies off the view axis, so the bullet's path to the hit point differs from
    // the aiming ray.
    spawnPoint = &world.CreateGameObject("BulletSpawn");
    spawnPoint->transform().SetPosition(kSpawnPoint);

    kit::Gun& gun = *lvl.gun;
    gun.spawnPoint = *spawnPoint;
    gun.lastBulletPrefabs = {lastBulletPrefab(kBulletA, kTimelineSeconds, bulletsBuilt),
                             lastBulletPrefab(kBulletB, kTimelineSeconds, bulletsBuilt)};
    gun.bulletPrefab = {"Bullet", [](engine::World& w) -> GameObject& {
                            GameObject& root = w.CreateGameObject("Bullet");
                            root.AddComponent<kit::BallisticBullet>();
                            root.AddComponent<kit::ActionPreset>();
                            root.AddComponent<game::DestroyTarget>();
                            return root;
                        }};
}

GameObject& LastBulletScene::AddTarget(const std::string& name, const std::string& tag, float distance,
                                       bool hasAction, GameObject* parent) {
    GameObject& g = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.tag = tag;
    g.transform().SetPosition(Ahead(distance));
    g.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
    g.AddComponent<RecordingReceiver>().hasAction = hasAction;
    return g;
}

// Cases that need only the tag use AddTarget with "Goat"; this one adds the script, a one-second
// die clip that plays once, and an inactive camera child.
GameObject& LastBulletScene::AddGoat(float distance) {
    GameObject& goat = AddTarget("Goat", "Goat", distance);
    auto& prey = goat.AddComponent<game::MyGoatScript>();
    prey.dieAnim = engine::AnimationClip::Make("die", 1.0f, engine::WrapMode::Once, {});
    GameObject& deadCam = world.CreateGameObject("DeadCam", &goat.transform());
    deadCam.SetActive(false);
    prey.deadCam = deadCam;
    return goat;
}

// The box still stops the aiming ray: at 10 its near face is at 9, in front of a wolf whose face
// is at 19.
GameObject& LastBulletScene::AddGround(float distance) {
    GameObject& g = world.CreateGameObject("Ground");
    g.transform().SetPosition(Ahead(distance));
    g.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
    return g;
}

// Detection is called directly, so no frame has to pass between placing a target and shooting. A
// regular bullet carries no AR_BulletController, so a shot that does not become the last bullet
// gives null.
GameObject* LastBulletScene::AimAndFire() {
    lvl.detector->isEnableLastBullet = true;
    lvl.detector->FirstDetectTarget();
    lvl.gun->Shoot();
    auto* bullet = LastBullet();
    return bullet ? &bullet->gameObject() : nullptr;
}

game::AR_BulletController* LastBulletScene::LastBullet() const {
    return world.FindObjectOfType<game::AR_BulletController>();
}

engine::TimelinePlayer* LastBulletScene::LastBulletTimeline() const {
    auto* bullet = LastBullet();
    return bullet ? bullet->gameObject().GetComponent<engine::TimelinePlayer>() : nullptr;
}

void LastBulletScene::RunReal(double seconds) {
    // Adding 0.5 rounds to the nearest frame; a quotient of 12.9999 gives 13 where plain
    // truncation would give 12.
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    world.step(frames);
}

GameObject& LastBulletScene::rifle() const {
    return lvl.gun->gameObject();
}

// The target must come from AddTarget or AddGoat, or carry a receiver of its own; an AddGround
// object has none to dereference.
RecordingReceiver& LastBulletScene::ReceiverOf(GameObject& target) const {
    return *target.GetComponent<RecordingReceiver>();
}

} // namespace hg::test
