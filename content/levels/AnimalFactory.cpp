#include "content/levels/AnimalFactory.h"

#include "content/assets/AnimalClips.h"
#include "content/assets/AnimalModels.h"
#include "content/assets/ImpactEffects.h"
#include "content/assets/Meshes.h"
#include "content/assets/Sounds.h"
#include "content/levels/LevelTuning.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/shooting/DestroyTarget.h"
#include "game/shooting/Hit_Body.h"

#include <algorithm>
#include <functional>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

constexpr int kBodyZone = 1;
// The level's figures count a kill through this zone as a head shot.
constexpr int kHeadZone = game::LevelStats::kHeadZone;

// The members differ in the names of their call fields; the table fills each one's own.
struct PreyMember {
    const game::PreyKind* kind;
    game::PreyAnimal& (*add)(GameObject&, engine::ClipRef call, float delay);
    engine::ClipRef (*call)();
};

template <class T, auto Sound, auto Delay>
game::PreyAnimal& addPrey(GameObject& g, engine::ClipRef call, float delay) {
    T& p = g.AddComponent<T>();
    p.*Sound = std::move(call);
    p.*Delay = delay;
    return p;
}

const PreyMember kPreyMembers[] = {
    {&game::prey::Goat,
     &addPrey<game::MyGoatScript, &game::MyGoatScript::goatSound, &game::MyGoatScript::baaAfterSeconds>,
     &makeGoatBleat},
    {&game::prey::Stag,
     &addPrey<game::StagScript, &game::StagScript::stagSound, &game::StagScript::soundAfterSeconds>,
     &makeStagBell},
    {&game::prey::Sheep,
     &addPrey<game::SheepScript, &game::SheepScript::sheepSound, &game::SheepScript::soundAfterSeconds>,
     &makeSheepBleat},
    {&game::prey::Cow,
     &addPrey<game::cowScript, &game::cowScript::stagSound, &game::cowScript::soundAfterSeconds>,
     &makeCowMoo},
    {&game::prey::Zebra,
     &addPrey<game::zebraScrpt, &game::zebraScrpt::stagSound, &game::zebraScrpt::soundAfterSeconds>,
     &makeZebraBark},
};

const PreyMember& preyMember(const game::PreyKind& kind) {
    for (const PreyMember& m : kPreyMembers) {
        if (m.kind == &kind) {
            return m;
        }
    }
    return kPreyMembers[0];
}

struct PredatorMember {
    const game::PredatorKind* kind;
    game::PredatorAnimal& (*add)(GameObject&, engine::AnimationClipRef roar, engine::ClipRef sound,
                                 float delay);
    engine::ClipRef (*roar)();
    const char* roarClip;
};

template <class T, auto Anim, auto Sound, auto Delay>
game::PredatorAnimal& addPredator(GameObject& g, engine::AnimationClipRef roar, engine::ClipRef sound,
                                  float delay) {
    T& p = g.AddComponent<T>();
    p.*Anim = std::move(roar);
    p.*Sound = std::move(sound);
    p.*Delay = delay;
    return p;
}

const PredatorMember kPredatorMembers[] = {
    {&game::predator::Wolf,
     &addPredator<game::MyWolfScript, &game::MyWolfScript::howlAnim, &game::MyWolfScript::howlSound,
                  &game::MyWolfScript::howlAfterSeconds>,
     &makeWolfHowl, "howl"},
    {&game::predator::Bear,
     &addPredator<game::BearScript, &game::BearScript::roarAnim, &game::BearScript::roarSound,
                  &game::BearScript::roarAfterSeconds>,
     &makeBearRoar, "roar"},
    {&game::predator::Lion,
     &addPredator<game::LionScript, &game::LionScript::roarAnim, &game::LionScript::roarSound,
                  &game::LionScript::roarAfterSeconds>,
     &makeLionRoar, "roar"},
};

const PredatorMember& predatorMember(const game::PredatorKind& kind) {
    for (const PredatorMember& m : kPredatorMembers) {
        if (m.kind == &kind) {
            return m;
        }
    }
    return kPredatorMembers[0];
}

engine::Prefab bloodFlow() {
    return {"BloodFlow", [](World& w) -> GameObject& {
                GameObject& g = w.CreateGameObject("BloodFlow");
                const auto red = makeColorMaterial("Blood", {0.55f, 0.02f, 0.02f, 1});
                for (int i = 0; i < 3; ++i) {
                    GameObject& drop = w.CreateGameObject("Drop", &g.transform());
                    drop.transform().localPosition = {0.1f * static_cast<float>(i - 1),
                                                      -0.1f * static_cast<float>(i), 0};
                    addMesh(drop, makeBoxMesh("Drop", {0.08f, 0.12f, 0.08f}), red);
                }
                return g;
            }};
}

// The animal's root: tagged, on the ground, with its model, audio, clip player and the box a shot lands on.
// The box is a trigger: the animals move by their own steps, never by pushes, and a caged one must not push
// its cage about.
GameObject& animalRoot(World& w, GameObject& wave, const std::string& name, std::string_view tag,
                       const glm::vec3& at, engine::Animation*& anim) {
    GameObject& g = w.CreateGameObject(name, &wave.transform());
    g.tag = std::string(tag);
    g.transform().SetPosition(at);
    const BodyPlan& plan = bodyPlan(tag);
    makeAnimalModel(w, g, plan);
    g.AddComponent<engine::AudioSource>();
    anim = &g.AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.size = bodyBoxSize(plan);
    box.center = bodyBoxCentre(plan);
    box.isTrigger = true;
    return g;
}

// A shootable part of an animal. A regular bullet sprays where it lands; the last bullet's hit goes through
// the zone's own custom-hit variant, which counts a head shot and sprays too.
game::Hit_Body& hitZone(GameObject& g, int number = kBodyZone) {
    auto& zone = g.AddComponent<game::Hit_Body>();
    zone.zoneNumber = number;
    zone.hasAction = true;
    zone.hitSounds = {makeBulletImpact()};
    zone.impactEffects = {makeBloodSpray()};
    zone.baseActionDistance = 6.0f;
    zone.onCustomHit.AddListener(
        [self = engine::Ref<game::Hit_Body>(zone)](const engine::RaycastHit& hit, const glm::vec3& forward) {
            self->ShowHitParticle(hit, forward);
        });
    return zone;
}

// A predator's head is a zone of its own, tagged as a head: the body's box gives up the head's room to it.
// On the head part, so it goes up with a roar and down with a death.
game::Hit_Body* headZone(GameObject& animal, const BodyPlan& plan) {
    engine::Transform* head = animal.transform().Find("Model/Head");
    if (!head) {
        engine::Debug::Logf("AnimalFactory: '{}' has no head part; no head zone", animal.name);
        return nullptr;
    }
    auto& box = *animal.GetComponent<engine::BoxCollider>();
    const float height = plan.legLength + plan.body.y;
    box.size = {plan.body.x, height, plan.body.z};
    box.center = {0.0f, height * 0.5f, 0.0f};
    GameObject& part = head->gameObject();
    part.tag = std::string(game::Hit_Body::kHeadTag);
    auto& shape = part.AddComponent<engine::BoxCollider>();
    shape.size = plan.head;
    shape.center = {0.0f, plan.head.y * 0.2f, plan.head.z * 0.5f};
    shape.isTrigger = true;
    return &hitZone(part, kHeadZone);
}

} // namespace

game::PreyAnimal& makePrey(World& w, GameObject& wave, const std::string& name, const game::PreyKind& kind,
                           const glm::vec3& at, const std::vector<glm::vec3>& route) {
    engine::Animation* anim = nullptr;
    GameObject& g = animalRoot(w, wave, name, kind.tag, at, anim);
    const PreyMember& member = preyMember(kind);
    // The calls of one wave's animals come at different moments.
    const float callDelay =
        6.0f + static_cast<float>((name.size() + static_cast<unsigned char>(name.back())) % 5) * 1.7f;
    game::PreyAnimal& prey = member.add(g, member.call(), callDelay);
    prey.walkSpeed = 0.8f;
    prey.runSpeed = 1.8f;
    prey.runAfterSeconds = 25.0f;
    prey.walkAnim = makeWalkClip("walk", 1.2f, 22.0f);
    prey.idleAnim = makeIdleClip("idle");
    prey.runAnim = makeWalkClip("run", 0.6f, 35.0f);
    prey.dieAnim = makeDieClip("die", LevelTuning::kPreyDeathSeconds);
    for (const auto& clip : {prey.walkAnim, prey.idleAnim, prey.runAnim, prey.dieAnim}) {
        anim->AddClip(clip);
    }
    const BodyPlan& plan = bodyPlan(kind.tag);
    GameObject& pelvis = w.CreateGameObject("pelvis", &g.transform());
    pelvis.transform().localPosition = {0, plan.legLength + plan.body.y * 0.5f, -plan.body.z * 0.3f};
    prey.pelvis = pelvis;
    prey.ParticleFlow = bloodFlow();
    GameObject& deadCam = w.CreateGameObject("DeadCam", &g.transform());
    deadCam.AddComponent<engine::Camera>().depth = 3;
    deadCam.SetActive(false);
    prey.deadCam = deadCam;
    int k = 0;
    for (const glm::vec3& p : route) {
        GameObject& point = w.CreateGameObject(name + "_Waypoint" + std::to_string(k++), &wave.transform());
        point.transform().SetPosition(p);
        prey.targets.emplace_back(point);
    }
    // A last bullet is never spent on a tame animal, but should anything deliver one, it fails the level.
    auto& zone = hitZone(g);
    zone.customDeath.AddListener([animal = engine::Ref<game::PreyAnimal>(prey)] {
        animal->Hit(std::string(game::DestroyTarget::kWrongTarget));
    });
    return prey;
}

game::PredatorAnimal& makePredator(World& w, GameObject& wave, const std::string& name,
                                   const PredatorGait& gait, const PredatorPlan& plan, const glm::vec3& at,
                                   GameObject& prey, game::LevelManager2* flow) {
    engine::Animation* anim = nullptr;
    const game::PredatorKind& kind = *gait.kind;
    GameObject& g = animalRoot(w, wave, name, kind.tag, at, anim);
    g.transform().LookAt(prey.transform().position());
    const PredatorMember& member = predatorMember(kind);
    auto roar = makeRoarClip(member.roarClip, LevelTuning::kRoarSeconds);
    game::PredatorAnimal& p = member.add(g, roar, member.roar(), plan.roarAfter);
    p.walkSpeed = plan.walkSpeed;
    p.runSpeed = plan.runSpeed;
    p.runAfterSeconds = plan.runAfter;
    p.minDistance = LevelTuning::kKillReach;
    p.walkAnim = makeWalkClip("walk", 1.2f / std::max(plan.walkSpeed, 0.5f), 20.0f);
    p.idleAnim = makeIdleClip("idle");
    p.runAnim = makeWalkClip("run", 0.45f, 40.0f);
    p.attackAnim = makeAttackClip("attack");
    p.dieAnim = makeDieClip("die", 1.0f);
    for (const auto& clip : {roar, p.walkAnim, p.idleAnim, p.runAnim, p.attackAnim, p.dieAnim}) {
        anim->AddClip(clip);
    }
    p.attackSound = makeSnarl();
    // The cry comes from the sound controller; the animal's own source drops the body.
    p.dieSound = makeBodyFall();
    p.target = prey;

    // Shot by the last bullet, in the body or the head: the predator dies, then the flow counts the kill and
    // gives the rifle's view back. A level without the flow never fires a last bullet.
    std::function<void()> death = [animal = engine::Ref<game::PredatorAnimal>(p)] { animal->Hit(); };
    if (flow) {
        death = [animal = engine::Ref<game::PredatorAnimal>(p),
                 level = engine::Ref<game::LevelManager2>(flow)] {
            animal->Hit();
            level->AfterSlomoDeath();
        };
    }
    hitZone(g).customDeath.AddListener(death);
    if (game::Hit_Body* head = headZone(g, bodyPlan(kind.tag))) {
        head->customDeath.AddListener(death);
    }
    return p;
}

} // namespace hg::content
