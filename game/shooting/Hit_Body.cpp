/*
 * Sorts a bullet's hit by the object's tag: a chain breaks and frees its cage, a civilian zone
 * fires the scene's event, and other zones take damage through BodyPartHit, after a head shot has
 * been counted. ShowHitParticle is a separate way in that runs CustomHit instead of BodyPartHit,
 * so it has to count the head shot itself.
 */
#include "game/shooting/Hit_Body.h"

#include "engine/animation/BlendShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animals/ItemBroken.h"
#include "game/animals/PredatorAnimal.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/level/HitFeedback.h"
#include "game/level/LevelManager2.h"

namespace hg::game {

using engine::Debug;

namespace {

constexpr float kBrokenWeight = 100.0f;

} // namespace

void Hit_Body::OnHit(const engine::RaycastHit& hit, kit::BallisticBullet& bullet) {
    const std::string& tag = gameObject().tag;
    // Tested first, so a tag equal to both CustomTag and vehicleTag is handled as a chain.
    if (tag == CustomTag) {
        BreakChain();
        HitFeedback::ConfirmHit();
        return;
    }
    if (tag == vehicleTag) {
        // Returns before the head count and the damage: what the hit leads to is up to the event's
        // listeners.
        civilianDeathevent.Invoke();
        return;
    }
    // A regular shot in the head is as much a head shot as the last bullet's. A classic level counts none.
    CountHeadShot(false);
    BodyPartHit(hit, bullet);
}

void Hit_Body::CountHeadShot(bool sayMissing) {
    if (gameObject().tag != kHeadTag) {
        return;
    }
    if (LevelManager2* level = hub().ref_LevelManager2.get()) {
        level->headShotCounter += 1;
    } else if (sayMissing) {
        Debug::Logf("Hit_Body on '{}': a head shot with no level to count it", gameObject().name);
    }
}

void Hit_Body::BreakChain() {
    engine::GameObject& chain = gameObject();
    // The mesh, the sound and the release are looked up independently, so a chain without blend
    // shapes still drops its cage.
    if (auto* mesh = chain.GetComponent<engine::BlendShapes>()) {
        mesh->SetBlendShapeWeight(0, kBrokenWeight);
    } else {
        Debug::Logf("Hit_Body on '{}': the chain has no blend shapes to break", chain.name);
    }
    if (SoundController* sound = hub().ref_soundController.get()) {
        sound->PlayMetalSound();
    }
    if (auto* release = chain.GetComponent<ItemBroken>()) {
        release->FallCage();
    } else {
        Debug::Logf("Hit_Body on '{}': tagged as a chain but has no ItemBroken; no cage falls", chain.name);
    }
}

void Hit_Body::ShowHitParticle(const engine::RaycastHit& hit, const glm::vec3& bulletForward) {
    CountHeadShot(true);
    // Has to run before the check below, which reads whether the animal is dead as a result of it.
    CustomHit(hit, bulletForward);
    // The custom-death list is what kills the animal; say so once it has.
    if (const PredatorAnimal* animal = gameObject().GetComponentInParent<PredatorAnimal>();
        animal && animal->dead()) {
        HitFeedback::ConfirmKill(*this);
    }
}

} // namespace hg::game
