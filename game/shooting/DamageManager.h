#pragma once

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "kit/DamageReceiver.h"

#include <glm/vec3.hpp>

#include <vector>

namespace hg::engine {
class GameObject;
class Slider;
class Transform;
} // namespace hg::engine

namespace hg::game {

// The hit points of a shootable character, on its root object. Its hit zones pass it their damage; once the
// points run out the character gives way to a ragdoll copy in its own pose, the ragdoll part that was hit
// takes the bullet's push, and the death is reported: the player's by the death camera, anyone else's as a
// score.
class DamageManager : public kit::DamageReceiver {
public:
    // The player's health bar (only when IsPlayer).
    engine::Ref<engine::Slider> healthSlider;
    // Shown when the character dies.
    engine::Ref<engine::GameObject> deathCam;
    // Ragdoll templates; one is picked at random on the death. Their part names must match the body's.
    std::vector<engine::Prefab> deadbody;
    float DeadBodyLifeTime = 60.0f;
    int hp = 100;
    int GiveScore = 10;
    // Distance of the last damaging shot.
    float distancedamage = 0.0f;
    bool IsPlayer = false;
    // Zone number of the last zone-numbered damage.
    int deadsuffix = 0;
    // Push of the last damage, handed to the ragdoll part that was hit as an impulse.
    glm::vec3 hitvelocity{0.0f};
    // The hit zone object of the last damage.
    engine::Ref<engine::GameObject> hitobject;
    // Fired when the zone-numbered damage kills.
    engine::Event<> OnDead;

    void Start() override;
    void Update() override;

    virtual void AfterDead(int suffix);
    // The enemy bullet's form: never fires OnDead. True when the character is dead after the call; a dead
    // character refuses further damage with true.
    bool ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance) override;
    // The hit zones' form: fires OnDead when it kills, never touches the health bar.
    virtual bool ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance,
                             int suffix);

    void Dead(int suffix);
    // The death without score or log, for the scene's own handlers of OnDead.
    void MyDead();
    // Poses the ragdoll copy `dst` like the live body `src`, part by part, and pushes the part that was hit.
    void CopyTransformsRecurse(engine::Transform& src, engine::GameObject& dst);

    bool dead() const { return hp <= 0; }

    HG_METHODS()

private:
    void ReplaceByRagdoll();
    void ShowDeathCam();
    bool Accept(glm::vec3 velosity, engine::GameObject* hit, float distance, int damage);

    bool sliderMissingLogged = false;
};

} // namespace hg::game
