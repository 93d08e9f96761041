#include "content/classic/ClassicLevel.h"

#include "content/classic/ClassicLevelArt.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/CameraRotation.h"
#include "game/level/GameManagerScript.h"
#include "game/level/StageContent.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/GunHandler.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace hg::content {

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// The orbit camera circles high over the hunting ground's centre, looking down on the field, behind the
// level's closing dialog: it films over every other camera once the level has ended.
constexpr float kOrbitDistance = 55.0f;
constexpr float kOrbitPitch = 28.0f;
constexpr float kOrbitAim = 2.0f;
constexpr float kOrbitDepth = 6.0f;

// The intro's hand-over ends the wave's view mode at once: the helicopter is already flying to its post.
constexpr float kViewModeTail = 0.0f;

GameObject& orbitCamera(World& w, const GameObject& centre) {
    GameObject& aim = w.CreateGameObject("OrbitTarget");
    aim.transform().SetPosition(centre.transform().position() + glm::vec3(0.0f, kOrbitAim, 0.0f));
    GameObject& obj = w.CreateGameObject(ClassicLevelNames::kOrbitCamera);
    obj.SetActive(false);
    // Where its first turn puts it, so that its first frame films the field.
    const float pitch = glm::radians(kOrbitPitch);
    obj.transform().SetPosition(aim.transform().position() +
                                kOrbitDistance * glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch)));
    obj.transform().LookAt(aim.transform().position());
    obj.AddComponent<engine::Camera>().depth = kOrbitDepth;
    auto& orbit = obj.AddComponent<game::CameraRotation>();
    orbit.target = aim;
    orbit.distanceMin = orbit.distanceMax = kOrbitDistance;
    // Its pitch starts at 0 and is held within these limits: a floor above 0 sets it.
    orbit.yMinLimit = kOrbitPitch;
    orbit.yMaxLimit = 80.0f;
    return obj;
}

} // namespace

void buildClassicLevel(World& w, int landscape) {
    const auto& all = landscapes();
    if (landscape < 0 || landscape >= static_cast<int>(all.size())) {
        engine::Debug::Logf("Classic level: there is no landscape {}; building landscape 0", landscape);
        landscape = 0;
    }
    const Landscape& l = all[static_cast<std::size_t>(landscape)];

    buildLevelSettings(w);
    // Before the helicopter, as every level's director: its first wave puts the rifle away first.
    GameObject& directorObj = w.CreateGameObject(ClassicLevelNames::kDirector);
    directorObj.tag = ClassicLevelNames::kDirectorTag;
    auto& director = directorObj.AddComponent<game::GameManagerScript>();

    LevelBase base = buildLevelBase(w, l, nullptr, false);
    base.stageRoots.fill(director);
    director.heliPlayer = *base.rig.heli;
    director.gunHanddle = *base.rig.handler;
    director.startActionCam = *base.intro;
    director.guiSkin = makeClassicLevelSkin();
    director.texPausedBox = makeClassicDialogBox(ClassicDialog::Paused);
    director.texGameOverBox = makeClassicDialogBox(ClassicDialog::GameOver);
    director.texLevelCompleteBox = makeClassicDialogBox(ClassicDialog::LevelComplete);

    // This director never hides the rifle's controls; the rifle itself is put away between waves.
    base.screens.playerControl->SetActive(true);
    bindLevelScreens(base.screens, nullptr, *base.rig.handler);

    // The intro's hand-over ends the view mode: the wave can now be cleared and the overlay shows.
    base.intro->onHandOver.AddListener(
        [d = Ref<game::GameManagerScript>(director), cam = Ref<GameObject>(base.intro->gameObject())] {
            d->StartRoutine(d->HideStartingCamera(cam, kViewModeTail), "HideStartingCamera");
        });

    // At the end the rifle's controls and the HUD go, and the orbit view shows behind the dialog.
    GameObject& hud = base.screens.miniMap->transform().Parent()->gameObject();
    director.onLevelEnd.AddListener([orbit = Ref<GameObject>(orbitCamera(w, *base.centre)),
                                     controls = Ref<GameObject>(base.screens.playerControl),
                                     hud = Ref<GameObject>(hud)] {
        for (const Ref<GameObject>* g : {&controls, &hud}) {
            if (GameObject* obj = g->get()) {
                obj->SetActive(false);
            }
        }
        if (GameObject* cam = orbit.get()) {
            cam->SetActive(true);
        }
    });
}

} // namespace hg::content
