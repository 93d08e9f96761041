/*
 * Books damage for a character and, once hp is at or below zero, swaps the body for a ragdoll.
 * Both ApplyDamage forms go through Accept, which stores the push, the struck part and the
 * distance; those fields are read later, when the ragdoll is posed and the score is given. The
 * damage call doesn't run the death itself: Update sees the spent hp and calls Dead, or a handler
 * calls MyDead.
 */
#include "game/shooting/DamageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "kit/ActionCameraController.h"
#include "kit/ScoreKeeper.h"

#include <vector>

namespace hg::game {

using engine::Debug;
using engine::GameObject;
using engine::Transform;

namespace {

// The player's ragdoll lies this far below the body.
constexpr float kPlayerRagdollDrop = 2.0f;
constexpr float kBodyRemovalDelay = 1.0f;

// Looks one level down only and returns the first match, or null.
Transform* directChild(const Transform& t, const std::string& name) {
    for (Transform* c : t.Children()) {
        if (c->gameObject().name == name) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

const engine::MethodTable& DamageManager::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<DamageManager>()
                                             .Add("MyDead", &DamageManager::MyDead)
                                             .Add("Dead", &DamageManager::Dead)
                                             .Add("AfterDead", &DamageManager::AfterDead);
    return t;
}

void DamageManager::Start() {
    if (!IsPlayer) {
        return;
    }
    if (engine::Slider* bar = healthSlider.get()) {
        // Whatever hp holds at the start counts as full health.
        bar->SetMaxValue(static_cast<float>(hp));
        bar->SetValue(static_cast<float>(hp));
    } else {
        sliderMissingLogged = true;
        Debug::Logf("DamageManager on '{}': the player has no health bar", gameObject().name);
    }
}

void DamageManager::Update() {
    if (hp <= 0) {
        Dead(deadsuffix);
    }
}

// Nothing clamps hp: 10 points less 25 damage leaves -15, which still counts as dead.
bool DamageManager::Accept(glm::vec3 velosity, GameObject* hit, float distance, int damage) {
    hitvelocity = velosity;
    hitobject = hit;
    gameObject().SendMessage("OnHit");
    distancedamage = distance;
    hp -= damage;
    return hp <= 0;
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, GameObject* hit, float distance) {
    // A late hit must not overwrite hitobject and hitvelocity, which belong to the killing shot.
    if (hp <= 0) {
        return true;
    }
    const bool killed = Accept(velosity, hit, distance, damage);
    if (IsPlayer) {
        if (engine::Slider* bar = healthSlider.get()) {
            bar->SetValue(static_cast<float>(hp));
        } else if (!sliderMissingLogged) {
            sliderMissingLogged = true;
            Debug::Logf("DamageManager on '{}': the player has no health bar", gameObject().name);
        }
    }
    return killed;
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, GameObject* hit, float distance, int suffix) {
    if (hp <= 0) {
        return true;
    }
    // Stored before the damage is booked, because Update hands this number to Dead, which passes
    // it on to the score.
    deadsuffix = suffix;
    if (!Accept(velosity, hit, distance, damage)) {
        return false;
    }
    OnDead.Invoke();
    return true;
}

void DamageManager::ReplaceByRagdoll() {
    GameObject& me = gameObject();
    if (!deadbody.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(deadbody.size()));
        const engine::Prefab& body = deadbody[static_cast<std::size_t>(pick)];
        if (body) {
            GameObject& copy = world().Instantiate(body, transform().position(), transform().rotation());
            CopyTransformsRecurse(transform(), copy);
            world().Destroy(copy, DeadBodyLifeTime);
        } else {
            Debug::Logf("DamageManager on '{}': ragdoll template {} is empty; no ragdoll", me.name, pick);
        }
    }
    // Destruction waits, but the body is switched off at once, so that it and the ragdoll don't
    // stand in the same place.
    world().Destroy(me, kBodyRemovalDelay);
    me.SetActive(false);
}

void DamageManager::ShowDeathCam() {
    GameObject* cam = deathCam.get();
    if (!cam) {
        Debug::Logf("DamageManager on '{}': no death camera to show", gameObject().name);
        return;
    }
    // Out of the body first: the body is removed a second later and would take the camera with it.
    cam->transform().SetParent(nullptr, true);
    cam->SetActive(true);
}

void DamageManager::Dead(int suffix) {
    ReplaceByRagdoll();
    if (IsPlayer) {
        Debug::Log("Game Over");
        ShowDeathCam();
        return;
    }
    AfterDead(suffix);
    Debug::Log("Enemy Counter");
}

void DamageManager::AfterDead(int suffix) {
    if (auto* keeper = world().FindObjectOfType<kit::ScoreKeeper>()) {
        keeper->AddScore(GiveScore, distancedamage, suffix);
    }
}

void DamageManager::MyDead() {
    ShowDeathCam();
    ReplaceByRagdoll();
}

// Works from the top down in world coordinates: a parent is placed before its children, so moving
// it can't disturb a child already set. The drop is taken from each live part's own height and so
// doesn't add up with depth: a player's part at 3.5 lands at 1.5, its child at 3.0 lands at 1.0.
void DamageManager::CopyTransformsRecurse(Transform& src, GameObject& dst) {
    Transform& d = dst.transform();
    d.SetRotation(src.rotation());
    glm::vec3 at = src.position();
    if (IsPlayer) {
        at.y -= kPlayerRagdollDrop;
    }
    d.SetPosition(at);
    // A moved "FX" child joins the copy's children; the walk covers the copy's own parts only.
    const std::vector<Transform*> parts = d.Children();
    for (Transform* c : parts) {
        // A part with no namesake in the live body keeps its template pose, along with everything
        // below it.
        Transform* s = directChild(src, c->gameObject().name);
        if (!s) {
            continue;
        }
        // Effects hung on the live part move over to the copy, or they would vanish with the body.
        if (Transform* fx = directChild(src, "FX")) {
            fx->SetParent(&d, true);
        }
        CopyTransformsRecurse(*s, c->gameObject());
    }
    // The struck object belongs to the live body and the copy has its own parts, so only the name
    // links them.
    GameObject* struck = hitobject.get();
    if (!struck || dst.name != struck->name) {
        return;
    }
    if (auto* cam = kit::ActionCameraController::instance()) {
        cam->lookAt = dst;
    }
    if (auto* body = dst.GetComponent<engine::Rigidbody>()) {
        body->AddForce(hitvelocity, engine::ForceMode::Impulse);
    }
}

} // namespace hg::game
