/*
 * Loads one scene of the main build list into a test world and plays it frame by frame. LevelRun
 * reaches the level through the GameController singleton: from it to the level manager, then to
 * the gun handler and its camera, so those accessors need a started level. Hunter uses them once
 * per frame to turn the camera and fire, keeping its own timing and last seen positions between
 * calls. playStage alternates the hunter's turn with one world step until a result screen shows or
 * time runs out.
 */
#include "game/content/LevelRun.h"

#include "content/BuildList.h"
#include "content/levels/LevelNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/animals/PredatorAnimal.h"
#include "game/core/GameController.h"
#include "game/level/LevelManager2.h"
#include "kit/BallisticBullet.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>

#include <limits>

namespace hg::test {

using content::LevelNames;
using engine::GameObject;

LevelRun::LevelRun(TestWorld& w) : world(w) {
    world.scenes().SetBuildList(content::buildList("main"));
}

void LevelRun::start(std::string_view scene, int hubStage) {
    game::Singleton<game::GameController>::Instance().currStage = hubStage;
    // ASSERT_TRUE returns from this function only, so after a failed load the caller still runs
    // on, with the failure recorded.
    ASSERT_TRUE(world.scenes().LoadScene(scene));
    world.step(2); // the load at the end of the first frame, the level's own first frame
}

void LevelRun::run(double seconds) {
    // The small slack absorbs rounding: sixty steps of 1/60 s may add up to just under 1.0, which
    // would otherwise cost an extra frame.
    const double until = world.time().time + seconds - 1e-6;
    while (world.time().time < until) {
        world.step(1);
    }
}

game::LevelManager2& LevelRun::Flow() const {
    return *game::Singleton<game::GameController>::Instance().ref_LevelManager2;
}

kit::GunHandler& LevelRun::Handler() const {
    return *Flow().gunHanddle;
}

engine::Camera& LevelRun::view() const {
    return *Handler().viewCamera;
}

GameObject& LevelRun::object(std::string_view name) const {
    // The waves reuse their animals' names: the one in play first.
    if (GameObject* active = world.Find(name)) {
        return *active;
    }
    // This second pass also accepts inactive objects, in the world's own order.
    for (const auto& g : world.Objects()) {
        if (g->Alive() && g->name == name) {
            return *g;
        }
    }
    throw std::runtime_error("no object " + std::string(name));
}

kit::Gun* LevelRun::GunInHand() const {
    kit::Gun* gun = Handler().currentGun.get();
    if (!gun || !gun->active || !gun->gameObject().activeInHierarchy() ||
        !Flow().playerControl->activeSelf()) {
        return nullptr;
    }
    return gun;
}

kit::Gun* LevelRun::WaitForGun(double seconds) {
    const double until = world.time().time + seconds - 1e-6;
    while (!GunInHand() && world.time().time < until) {
        world.step(1);
    }
    // Asked again because the gun may have arrived on the very last step.
    return GunInHand();
}

bool LevelRun::Failed() const {
    return Flow().failScreen->activeSelf();
}

bool LevelRun::Won() const {
    return Flow().winScreen->activeSelf();
}

std::vector<game::PredatorAnimal*> LevelRun::LivePredators() const {
    std::vector<game::PredatorAnimal*> out;
    for (auto* p : world.FindObjectsOfType<game::PredatorAnimal>()) {
        if (!p->dead()) {
            out.push_back(p);
        }
    }
    return out;
}

glm::vec3 LevelRun::BodyCentre(const GameObject& g) {
    const auto* c = g.GetComponent<engine::Collider>();
    return c ? c->bounds().center : g.transform().position();
}

game::PredatorAnimal* Hunter::pick(LevelRun& run) const {
    game::PredatorAnimal* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (auto* p : run.LivePredators()) {
        const GameObject* prey = p->target.get();
        // A predator without prey counts as 1e6 away, still below the starting maximum, so it is
        // chosen only when none has nearer prey.
        const float d = prey ? glm::distance(p->transform().position(), prey->transform().position()) : 1e6f;
        if (d < nearest) {
            nearest = d;
            best = p;
        }
    }
    return best;
}

void Hunter::Act(LevelRun& run) {
    const double now = run.world.time().time;
    kit::Gun* gun = run.GunInHand();
    if (!gun) {
        // Losing the gun clears the timer, so the full delay runs again once it is back in hand.
        readyAt_ = -1;
        return;
    }
    if (readyAt_ < 0) {
        readyAt_ = now + secondsPerShot_;
    }
    game::PredatorAnimal* target = pick(run);
    if (!target) {
        return;
    }
    // Lead the predator by its last frame's movement over the bullet's flight.
    GameObject& body = target->gameObject();
    const glm::vec3 centre = LevelRun::BodyCentre(body);
    glm::vec3 velocity{0.0f};
    // A body not seen before has no earlier position, so its velocity stays zero and the aim is
    // its centre.
    if (auto it = lastSeen_.find(&body); it != lastSeen_.end() && run.world.time().deltaTime > 0) {
        velocity = (centre - it->second) / run.world.time().deltaTime;
    }
    lastSeen_[&body] = centre;
    engine::Transform& eye = run.view().transform();
    const float speed = 600.0f;
    // For example, 0.1 units moved in 1/60 s is 6 units per second; at 300 units the flight takes
    // 0.5 s, so the aim leads by 3.
    const glm::vec3 aim = centre + velocity * (glm::distance(eye.position(), centre) / speed);
    eye.LookAt(aim);
    // The wait is checked after aiming, so the camera keeps tracking between shots.
    if (now < readyAt_) {
        return;
    }
    engine::RaycastHit hit;
    const bool clear = engine::Physics::Raycast(eye.position(), glm::normalize(aim - eye.position()), hit) &&
                       &hit.collider->gameObject() == &body;
    // A refused shot leaves readyAt_ alone, so the next frame tries again.
    if (clear && gun->Shoot()) {
        ++shots_;
        readyAt_ = now + secondsPerShot_;
    }
}

StageResult playStage(LevelRun& run, Hunter& hunter, double limit) {
    StageResult r;
    const double start = run.world.time().time;
    int wave = run.Flow().currWave;
    // Reaching the limit leaves both won and failed false.
    while (run.world.time().time - start < limit) {
        if (run.Failed()) {
            r.failed = true;
            r.failNote = run.Flow().lvlFailtxt->text;
            break;
        }
        if (run.Won()) {
            r.won = true;
            break;
        }
        hunter.Act(run);
        run.world.step(1);
        if (run.Flow().currWave != wave) {
            wave = run.Flow().currWave;
            ++r.wavesCleared;
        }
    }
    r.gameSeconds = run.world.time().time - start;
    return r;
}

} // namespace hg::test
