/*
 * Builds the small scene that the rig and intro tests share and drives it for them. The
 * constructor creates the level flow, the controls, the rifle rig and the intro camera, then
 * switches the rifle and the rig off. Tests then either call StartFlight or activate the intro,
 * run frames, and ask HandedOver whether the player has the rifle back.
 */
#include "game/shooting/RigScene.h"

#include "engine/core/GameObject.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/Gun.h"
#include "support/FirstRifleRig.h"

namespace hg::test {

using engine::GameObject;

RigScene::RigScene() {
    {
        engine::World::BuildScope build(world);
        auto make = [this](const char* name, bool active = true,
                           GameObject* parent = nullptr) -> GameObject& {
            // The active flag is applied before the caller adds components, so the intro's
            // StartActionCamera is added to an object that is already inactive.
            GameObject& g = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
            g.SetActive(active);
            return g;
        };
        // Registers with the hub when created; disabled so that it never starts a stage.
        auto& flowObj = make("LevelManager");
        flow = &flowObj.AddComponent<game::LevelManager2>();
        flow->SetEnabled(false);
        playerControl = &make("PlayerControl", false);
        flow->playerControl = *playerControl;

        const FirstRifleRig player = buildFirstRifleRig(world, kHeliPos1, nullptr);
        centre = player.centre;
        helipos1 = player.helipos1;
        gun = player.rig.guns[0];
        heli = player.rig.heli;
        rig = player.rig.rotation;
        handler = player.rig.handler;

        intro = &make("StartActionCamera", false);
        fly = &intro->AddComponent<game::StartActionCamera>();
        // The object the intro switches on when it gets back; the intro tests check that it is
        // active afterwards.
        fly->destination = *heli;
    }
    // The wave start puts the rifle away and the rig waits for the intro's hand-over.
    gun->setActive(false);
    heli->SetActive(false);
}

void RigScene::StartFlight(int wave, const glm::vec3& at) {
    flow->currWave = wave;
    heli->transform().SetPosition(at);
    heli->SetActive(true);
    // Cleared after activation so that the flight starts whatever the flag held before. While it
    // is true the rig circles the centre instead of flying to a point.
    rig->positionAcheived = false;
}

int RigScene::RunUntilLogged(const char* line, int maxFrames) {
    int frames = 0;
    // The log is searched before each frame, so a line already there gives 0 without running one.
    // A result of maxFrames alone does not tell whether the line came on the last frame or not at
    // all.
    while (frames < maxFrames && !world.log().contains(line)) {
        world.step(1);
        ++frames;
    }
    return frames;
}

bool RigScene::HandedOver() const {
    // All three must hold, so false can also mean a hand-over that is only partly done.
    return gun->gameObject().activeSelf() && gun->active && playerControl->activeSelf();
}

} // namespace hg::test
