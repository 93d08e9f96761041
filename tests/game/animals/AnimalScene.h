/*
 * Builds complete prey and predator animals for tests, so that a test names a kind and a few
 * numbers and gets back pointers to the parts it wants to watch. Two tables pair each kind with a
 * function that adds the matching component and fills the fields whose names differ between
 * classes. makePrey and makePredator then do the part common to the family: object, audio,
 * animation player, collider and clips. The world owns what they create, so the returned pointers
 * last no longer than the objects. Clips and sounds carry the fixed names below, which is how
 * played and the tests recognise them.
 */
#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"

#include <glm/vec3.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace hg::test {

// Clip names every fixture animal uses.
inline constexpr const char* kWalk = "walk";
inline constexpr const char* kIdle = "idle";
inline constexpr const char* kRun = "run";
inline constexpr const char* kDie = "die";
inline constexpr const char* kAttack = "attack";
inline constexpr const char* kRoar = "roar";
inline constexpr const char* kCall = "call";
inline constexpr const char* kRoarSound = "roarSound";
inline constexpr const char* kAttackSound = "attackSound";
inline constexpr const char* kDieSound = "dieSound";

// Loops unless told otherwise, so walking, idling and running go on until something else is
// played.
inline engine::AnimationClipRef clip(const char* name, float length,
                                     engine::WrapMode mode = engine::WrapMode::Loop) {
    return engine::AnimationClip::Make(name, length, mode, {});
}

// One member of the tame family as the level scenes add it: the component with its own call clip and call
// delay fields filled.
struct PreyMember {
    // Points at the game's own definition and is compared by address in preyMember, so a copy of a
    // kind would not be found.
    const game::PreyKind* kind;
    game::PreyAnimal& (*add)(engine::GameObject&, engine::ClipRef call, float callDelay);
};

// The classes name their sound and delay fields differently, so the fields come in as member
// pointers. For MyGoatScript this sets goatSound and baaAfterSeconds, for cowScript stagSound and
// soundAfterSeconds. Each instance has the same signature, which lets the table hold them as plain
// function pointers.
template <class T, auto Sound, auto Delay>
game::PreyAnimal& addPrey(engine::GameObject& g, engine::ClipRef call, float callDelay) {
    T& p = g.AddComponent<T>();
    p.*Sound = std::move(call);
    p.*Delay = callDelay;
    return p;
}

inline const PreyMember kPreyMembers[] = {
    {&game::prey::Stag,
     &addPrey<game::StagScript, &game::StagScript::stagSound, &game::StagScript::soundAfterSeconds>},
    {&game::prey::Sheep,
     &addPrey<game::SheepScript, &game::SheepScript::sheepSound, &game::SheepScript::soundAfterSeconds>},
    {&game::prey::Cow,
     &addPrey<game::cowScript, &game::cowScript::stagSound, &game::cowScript::soundAfterSeconds>},
    {&game::prey::Zebra,
     &addPrey<game::zebraScrpt, &game::zebraScrpt::stagSound, &game::zebraScrpt::soundAfterSeconds>},
    {&game::prey::Goat,
     &addPrey<game::MyGoatScript, &game::MyGoatScript::goatSound, &game::MyGoatScript::baaAfterSeconds>},
};

inline void PrintTo(const PreyMember& m, std::ostream* os) {
    *os << m.kind->className;
}

inline const PreyMember& preyMember(const game::PreyKind& kind) {
    for (const PreyMember& m : kPreyMembers) {
        if (m.kind == &kind) {
            return m;
        }
    }
    // A kind that is not in the table is a mistake in the test, so it throws instead of handing
    // back some other animal.
    throw std::logic_error("no such prey member");
}

// The defaults give an animal at the origin with a single waypoint 10 units along z. With a
// parent, the animal, its death camera and its waypoints go under that object, so hiding the
// parent hides them together; without one they are top-level objects.
struct PreySetup {
    glm::vec3 at{0.0f};
    std::vector<glm::vec3> route{{0.0f, 0.0f, 10.0f}};
    float dieLength = 1.5f;
    float callDelay = 12.0f;
    engine::GameObject* parent = nullptr;
};

struct PreyObjects {
    engine::GameObject* obj = nullptr;
    game::PreyAnimal* prey = nullptr;
    engine::Animation* anim = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::Collider* collider = nullptr;
    engine::GameObject* deadCam = nullptr;
    engine::GameObject* pelvis = nullptr;

    glm::vec3 position() const { return obj->transform().position(); }
};

// A tame animal with all its parts: tagged object, audio source, animation player with its four clips,
// collider, the death-view camera (off) and the pelvis point; its waypoints are objects of their own.
inline PreyObjects makePrey(engine::World& w, const PreyMember& m, const PreySetup& s = {}) {
    // Covers the whole build, because the component's clips, camera, pelvis and waypoints are
    // filled in only after it has been added.
    engine::World::BuildScope scope(w);
    PreyObjects o;
    o.obj = &w.CreateGameObject(std::string(m.kind->tag), s.parent ? &s.parent->transform() : nullptr);
    o.obj->tag = std::string(m.kind->tag);
    o.obj->transform().SetPosition(s.at);
    o.audio = &o.obj->AddComponent<engine::AudioSource>();
    o.anim = &o.obj->AddComponent<engine::Animation>();
    // No clip starts by itself, so a clip seen playing was started by the animal's script or by
    // the test.
    o.anim->playAutomatically = false;
    o.collider = &o.obj->AddComponent<engine::BoxCollider>();
    o.pelvis = &w.CreateGameObject("pelvis", &o.obj->transform());
    // Local to the animal, so it moves along with it; for an animal at the origin the point is at
    // height 0.5.
    o.pelvis->transform().localPosition = {0.0f, 0.5f, 0.0f};
    // A sibling of the animal, not a child, so it does not inherit the animal's movement.
    o.deadCam = &w.CreateGameObject("DeadCam", s.parent ? &s.parent->transform() : nullptr);
    o.deadCam->AddComponent<engine::Camera>();
    o.deadCam->SetActive(false);
    game::PreyAnimal& p = m.add(*o.obj, engine::AudioClip::Tone(kCall, 400, 0.3f), s.callDelay);
    p.walkAnim = clip(kWalk, 1.0f);
    p.idleAnim = clip(kIdle, 1.0f);
    p.runAnim = clip(kRun, 0.5f);
    // Clamped, so the dead animal stays in its last pose after dieLength instead of starting the
    // fall again.
    p.dieAnim = clip(kDie, s.dieLength, engine::WrapMode::ClampForever);
    // The player gets the same clips the fields hold. A clip set on the component but not added
    // here could not be played by name.
    for (const auto& c : {p.walkAnim, p.idleAnim, p.runAnim, p.dieAnim}) {
        o.anim->AddClip(c);
    }
    p.deadCam = *o.deadCam;
    p.pelvis = *o.pelvis;
    int i = 0;
    for (const glm::vec3& at : s.route) {
        auto& wp =
            w.CreateGameObject("Waypoint" + std::to_string(i++), s.parent ? &s.parent->transform() : nullptr);
        // A position in the world, set after parenting, so the route means the same with or
        // without a parent. Targets keep the order of the route.
        wp.transform().SetPosition(at);
        p.targets.emplace_back(wp);
    }
    o.prey = &p;
    return o;
}

// One member of the wild family: the component with its own roar (or howl) fields filled.
struct PredatorMember {
    const game::PredatorKind* kind;
    // Takes the roar clip as well as the sound, because the classes keep both under their own
    // names.
    game::PredatorAnimal& (*add)(engine::GameObject&, engine::AnimationClipRef roar, engine::ClipRef sound,
                                 float roarDelay);
};

// As addPrey, with a third member pointer for the animation. The wolf's row shows why: its fields
// are howlAnim, howlSound and howlAfterSeconds.
template <class T, auto Anim, auto Sound, auto Delay>
game::PredatorAnimal& addPredator(engine::GameObject& g, engine::AnimationClipRef roar, engine::ClipRef sound,
                                  float roarDelay) {
    T& p = g.AddComponent<T>();
    p.*Anim = std::move(roar);
    p.*Sound = std::move(sound);
    p.*Delay = roarDelay;
    return p;
}

inline const PredatorMember kPredatorMembers[] = {
    {&game::predator::Bear, &addPredator<game::BearScript, &game::BearScript::roarAnim,
                                         &game::BearScript::roarSound, &game::BearScript::roarAfterSeconds>},
    {&game::predator::Lion, &addPredator<game::LionScript, &game::LionScript::roarAnim,
                                         &game::LionScript::roarSound, &game::LionScript::roarAfterSeconds>},
    {&game::predator::Wolf,
     &addPredator<game::MyWolfScript, &game::MyWolfScript::howlAnim, &game::MyWolfScript::howlSound,
                  &game::MyWolfScript::howlAfterSeconds>},
};

inline void PrintTo(const PredatorMember& m, std::ostream* os) {
    *os << m.kind->className;
}

// By default the predator stands 5 units behind a default prey, on the side away from its
// waypoint, so the prey walks away from it.
struct PredatorSetup {
    glm::vec3 at{0.0f, 0.0f, -5.0f};
    float roarDelay = 1000.0f; // out of the way unless a test wants it
    float roarLength = 2.0f;
    // As long as the roar delay, so a predator left at its defaults neither roars nor runs in a
    // short test.
    float runDelay = 1000.0f;
    float attackSoundLength = 0.25f;
    engine::GameObject* parent = nullptr;
};

struct PredatorObjects {
    engine::GameObject* obj = nullptr;
    game::PredatorAnimal* predator = nullptr;
    engine::Animation* anim = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::Collider* collider = nullptr;

    glm::vec3 position() const { return obj->transform().position(); }
};

// The target is needed up front, so the prey is built first. Unlike makePrey there is no route and
// no camera; what the predator does follows from the target and the two delays.
inline PredatorObjects makePredator(engine::World& w, const PredatorMember& m, engine::GameObject& target,
                                    const PredatorSetup& s = {}) {
    engine::World::BuildScope scope(w);
    PredatorObjects o;
    o.obj = &w.CreateGameObject(std::string(m.kind->tag), s.parent ? &s.parent->transform() : nullptr);
    o.obj->tag = std::string(m.kind->tag);
    o.obj->transform().SetPosition(s.at);
    o.audio = &o.obj->AddComponent<engine::AudioSource>();
    o.anim = &o.obj->AddComponent<engine::Animation>();
    o.anim->playAutomatically = false;
    o.collider = &o.obj->AddComponent<engine::BoxCollider>();
    // Kept in a local because PredatorAnimal has no common roar field to read it back from: the
    // same clip goes to the component through add and to the player in the loop below.
    auto roar = clip(kRoar, s.roarLength, engine::WrapMode::Default);
    game::PredatorAnimal& p =
        m.add(*o.obj, roar, engine::AudioClip::Tone(kRoarSound, 100, 0.5f), s.roarDelay);
    p.walkAnim = clip(kWalk, 1.0f);
    p.idleAnim = clip(kIdle, 1.0f);
    p.runAnim = clip(kRun, 0.5f);
    p.attackAnim = clip(kAttack, 0.5f);
    p.dieAnim = clip(kDie, 1.0f, engine::WrapMode::ClampForever);
    for (const auto& c : {roar, p.walkAnim, p.idleAnim, p.runAnim, p.attackAnim, p.dieAnim}) {
        o.anim->AddClip(c);
    }
    p.attackSound = engine::AudioClip::Tone(kAttackSound, 150, s.attackSoundLength);
    p.dieSound = engine::AudioClip::Tone(kDieSound, 120, 0.5f);
    p.target = target;
    p.runAfterSeconds = s.runDelay;
    o.predator = &p;
    return o;
}

// The sounds started so far with this clip name.
inline std::vector<engine::PlayRecord> played(engine::World& w, const std::string& clipName) {
    std::vector<engine::PlayRecord> out;
    for (const auto& r : w.service<engine::AudioSystem>().Played()) {
        if (r.clip == clipName) {
            out.push_back(r);
        }
    }
    return out;
}

} // namespace hg::test
