#include "game/shooting/RigScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

namespace hg::test {

using engine::GameObject;

RigScene::RigScene() {
    {
        engine::World::BuildScope build(world);
        auto make = [this](const char* name, bool active = true,
                           GameObject* parent = nullptr) -> GameObject& {
            GameObject& g = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
            g.SetActive(active);
            return g;
        };
        // Registers with the hub when created; disabled so that it never starts a stage.
        auto& flowObj = make("LevelManager");
        flow = &flowObj.AddComponent<game::LevelManager2>();
        flow->setEnabled(false);
        playerControl = &make("PlayerControl", false);
        flow->playerControl = *playerControl;

        centre = &make("Centre");
        helipos1 = &make("HeliPos1");
        helipos1->transform().setPosition(kHeliPos1);

        auto& handlerObj = make("GunHandler");
        handler = &handlerObj.AddComponent<kit::GunHandler>();
        auto& cam = make("MainCamera", true, &handlerObj).AddComponent<engine::Camera>();
        gun = &make("Rifle", true, &handlerObj).AddComponent<kit::Gun>();
        handler->viewCamera = cam;

        heli = &make("HeliPlayer", false);
        heli->transform().setPosition(kHeliPos1);
        rig = &heli->AddComponent<game::MyCameraRotation>();
        rig->target = *centre;
        rig->helipos1 = *helipos1;
        rig->gunHanddle = *handler;

        intro = &make("StartActionCamera", false);
        fly = &intro->AddComponent<game::StartActionCamera>();
        fly->destination = *heli;
    }
    // The wave start puts the rifle away.
    gun->setActive(false);
}

void RigScene::startFlight(int wave, const glm::vec3& at) {
    flow->currWave = wave;
    heli->transform().setPosition(at);
    heli->SetActive(true);
    rig->positionAcheived = false;
}

int RigScene::runUntilLogged(const char* line, int maxFrames) {
    int frames = 0;
    while (frames < maxFrames && !world.log().contains(line)) {
        world.step(1);
        ++frames;
    }
    return frames;
}

bool RigScene::handedOver() const {
    return gun->gameObject().activeSelf() && gun->active && playerControl->activeSelf();
}

} // namespace hg::test
