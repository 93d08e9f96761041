#include "content/animals/SceneAnimals.h"

#include "content/assets/AnimalClips.h"
#include "content/assets/AnimalModels.h"
#include "content/assets/Sounds.h"
#include "content/assets/Terrain.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelTuning.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/GoatScript.h"
#include "game/animals/LevelPredatorSequence.h"
#include "game/animals/WolfScript.h"
#include "game/menu/idles/MainMenuIdle.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// The looped roars of a performer far off on a hill should not drown the hunt in front of the player.
constexpr float kPerformerVolume = 0.25f;
constexpr float kMenuCallVolume = 1.0f;
// A step of the performers lasts 5 s: clips that should hold their last pose to the next step run past it.
constexpr float kPastStep = 5.5f;
constexpr float kRoarLength = 4.5f;
// How far past the flat ground the ridge predators may stand, and how much larger than life they are drawn,
// so that they read from the helicopter some 200 m off.
constexpr float kRidgeNear = 4.0f;
constexpr float kRidgeFar = 18.0f;
constexpr float kRidgeScale = 1.6f;

GameObject& animalObject(World& w, const std::string& name, const glm::vec3& at, GameObject* parent) {
    GameObject& g = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.transform().SetPosition(at);
    return g;
}

engine::Animation& clipPlayer(GameObject& g, std::initializer_list<engine::AnimationClipRef> clips) {
    auto& anim = g.AddComponent<engine::Animation>();
    anim.playAutomatically = false;
    for (const auto& c : clips) {
        anim.AddClip(c);
    }
    return anim;
}

// How far behind the model's origin the hind feet stand.
float hindFeet(const BodyPlan& plan) {
    return plan.body.z * 0.5f - plan.legWidth;
}

float headingTo(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

void addPerformer(GameObject& g, DisplayPredator kind) {
    switch (kind) {
    case DisplayPredator::Bear: {
        const float back = hindFeet(bodyPlan("Bear"));
        clipPlayer(g,
                   {makeRoarClip("4LegsRoar", kRoarLength), makeRearUpClip("4LegsTo2Legs", kPastStep, back),
                    makeRearedRoarClip("2LegsRoar", 2.5f, back), makeRearedBiteClip("2LegsBiteAttack", back),
                    makeRearDownClip("2LegsTo4Legs", kPastStep, back), makeAttackClip("4LegsBiteAttack"),
                    makeIdleClip("Take 001")});
        auto& c = g.AddComponent<game::LevelBear>();
        c.roarSound = makeBearRoar();
        c.biteSound = makeSnarl();
        return;
    }
    case DisplayPredator::Lion: {
        clipPlayer(g, {makeIdleClip("idle"), makeRoarClip("roar", kRoarLength), makeAttackClip("bite")});
        auto& c = g.AddComponent<game::LevelLion>();
        c.roarSound = makeLionRoar();
        c.biteSound = makeSnarl();
        return;
    }
    case DisplayPredator::Wolf: {
        clipPlayer(g, {makeIdleClip("idleLookAround"), makeRoarClip("howl", kRoarLength),
                       makeAttackClip("standBite")});
        auto& c = g.AddComponent<game::LevelWolf>();
        c.howlSound = makeWolfHowl();
        c.biteSound = makeSnarl();
        return;
    }
    }
}

const char* performerName(DisplayPredator kind) {
    switch (kind) {
    case DisplayPredator::Bear:
        return "LevelBear";
    case DisplayPredator::Lion:
        return "LevelLion";
    default:
        return "LevelWolf";
    }
}

const char* performerPlan(DisplayPredator kind) {
    switch (kind) {
    case DisplayPredator::Bear:
        return "Bear";
    case DisplayPredator::Lion:
        return "Lion";
    default:
        return "Wolf";
    }
}

// The members of the menu family differ in the names of their call fields; the table fills each one's own.
struct IdleMember {
    MenuIdle kind;
    const char* name;
    const char* plan; // body plan
    game::MainMenuIdle& (*add)(GameObject&, engine::ClipRef call);
    engine::ClipRef (*call)();
};

template <class T, auto Sound> game::MainMenuIdle& addIdle(GameObject& g, engine::ClipRef call) {
    T& c = g.AddComponent<T>();
    c.*Sound = std::move(call);
    return c;
}

const IdleMember kIdleMembers[] = {
    {MenuIdle::Goat, "MainMenuGoat", "Goat", &addIdle<game::MainMenuGoat, &game::MainMenuGoat::goatSound>,
     &makeGoatBleat},
    {MenuIdle::Sheep, "MainMenuSheep", "Sheep",
     &addIdle<game::MainMenuSheep, &game::MainMenuSheep::sheepSound>, &makeSheepBleat},
    {MenuIdle::Stag, "MainMenuStag", "Stag", &addIdle<game::MainMenuStag, &game::MainMenuStag::stagSound>,
     &makeStagBell},
    {MenuIdle::Zebra, "MainmenueZebra", "zebra",
     &addIdle<game::MainmenueZebra, &game::MainmenueZebra::zebraaSound>, &makeZebraBark},
    {MenuIdle::Cow, "cowMainmenu", "cow", &addIdle<game::cowMainmenu, &game::cowMainmenu::goatSound>,
     &makeCowMoo},
};

const IdleMember& idleMember(MenuIdle kind) {
    for (const IdleMember& m : kIdleMembers) {
        if (m.kind == kind) {
            return m;
        }
    }
    return kIdleMembers[0];
}

// A wanderer: the root carries the kinematic body it is moved by, "<name>Body" below it the turning model
// with its clip player.
GameObject& wandererBody(World& w, GameObject& root, const char* plan, const glm::vec3& facing,
                         std::initializer_list<engine::AnimationClipRef> clips) {
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    const BodyPlan& p = bodyPlan(plan);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = bodyBoxSize(p);
    box.center = bodyBoxCentre(p);
    // Moved by its own steps; it should push nothing about.
    box.isTrigger = true;
    GameObject& model = w.CreateGameObject(root.name + "Body", &root.transform());
    model.transform().SetEulerAngles({0.0f, headingTo(root.transform().position(), facing), 0.0f});
    makeAnimalModel(w, model, p);
    clipPlayer(model, clips);
    return model;
}

// Where the landscape's trees and rocks stand (x, z).
std::vector<glm::vec2> floraSpots(const World& w) {
    std::vector<glm::vec2> out;
    for (const auto& g : w.Objects()) {
        if (g->name == "Tree" || g->name == "Cactus" || g->name == "Rock") {
            const glm::vec3 p = g->transform().position();
            out.emplace_back(p.x, p.z);
        }
    }
    return out;
}

// No tree or rock stands in the line of sight from `viewer` to `p`, beside `p`, or behind it where it would
// blur the animal's outline.
bool inClearView(const std::vector<glm::vec2>& flora, const glm::vec3& viewer, const glm::vec3& p) {
    constexpr float kClearance = 10.0f;
    constexpr float kBehind = 30.0f;
    const glm::vec2 a(viewer.x, viewer.z);
    const glm::vec2 b(p.x, p.z);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    for (const glm::vec2& f : flora) {
        const float t = len2 > 0.0f ? glm::dot(f - a, ab) / len2 : 0.0f;
        const float reach = 1.0f + kBehind / std::sqrt(std::max(len2, 1.0f));
        if (t > 0.0f && t < reach && glm::distance(f, a + ab * t) < kClearance) {
            return false;
        }
    }
    return true;
}

} // namespace

GameObject& spawnDisplayPredator(World& w, DisplayPredator kind, const glm::vec3& position,
                                 float facingDegrees, GameObject* parent) {
    World::BuildScope scope(w);
    GameObject& g = animalObject(w, performerName(kind), position, parent);
    g.transform().SetEulerAngles({0.0f, facingDegrees, 0.0f});
    makeAnimalModel(w, g, bodyPlan(performerPlan(kind)));
    g.AddComponent<engine::AudioSource>().volume = kPerformerVolume;
    addPerformer(g, kind);
    return g;
}

GameObject& spawnMenuIdle(World& w, MenuIdle kind, const std::vector<glm::vec3>& loop, GameObject* parent,
                          const glm::vec3* start) {
    World::BuildScope scope(w);
    const IdleMember& m = idleMember(kind);
    const glm::vec3 at = start ? *start : loop.empty() ? glm::vec3(0.0f) : loop.front();
    if (loop.empty()) {
        engine::Debug::Logf("spawnMenuIdle: {} was given no loop; it walks on the spot at ({}, {}, {})",
                            m.name, at.x, at.y, at.z);
    }
    GameObject& g = animalObject(w, m.name, at, parent);
    makeAnimalModel(w, g, bodyPlan(m.plan));
    g.AddComponent<engine::AudioSource>().volume = kMenuCallVolume;
    clipPlayer(g, {makeWalkClip("walk", 1.2f, 22.0f)});
    game::MainMenuIdle& idle = m.add(g, m.call());
    int i = 0;
    for (const glm::vec3& p : loop) {
        GameObject& point = w.CreateGameObject(std::string(m.name) + "_Waypoint" + std::to_string(i++),
                                               parent ? &parent->transform() : nullptr);
        point.transform().SetPosition(p);
        idle.targets.emplace_back(point);
    }
    return g;
}

Wanderers spawnWanderers(World& w, const glm::vec3& goatStart, const glm::vec3& goatDestination,
                         const glm::vec3& wolfStart, GameObject* parent) {
    World::BuildScope scope(w);
    Wanderers out;

    GameObject& goat = animalObject(w, "WanderingGoat", goatStart, parent);
    GameObject& destination = animalObject(w, goat.name + "_Destination", goatDestination, parent);
    const auto goatWalk = makeWalkClip("walk", 1.2f, 22.0f);
    const auto goatIdle = makeIdleClip("idle");
    const auto goatRun = makeWalkClip("run", 0.6f, 35.0f);
    const auto goatDie = makeDieClip("die", 1.5f);
    GameObject& goatModel =
        wandererBody(w, goat, "Goat", goatDestination, {goatWalk, goatIdle, goatRun, goatDie});
    auto& g = goat.AddComponent<game::GoatScript>();
    g.position1 = destination;
    g.model = goatModel;
    g.walkAnim = goatWalk;
    g.idleAnim = goatIdle;
    g.runAnim = goatRun;
    g.dieAnim = goatDie;

    GameObject& wolf = animalObject(w, "WanderingWolf", wolfStart, parent);
    const auto wolfWalk = makeWalkClip("walk", 1.0f, 20.0f);
    const auto wolfIdle = makeIdleClip("idle");
    const auto wolfRun = makeWalkClip("run", 0.45f, 40.0f);
    const auto wolfAttack = makeAttackClip("attack");
    const auto wolfDie = makeDieClip("die", 1.0f);
    GameObject& wolfModel =
        wandererBody(w, wolf, "Wolf", goatStart, {wolfWalk, wolfIdle, wolfRun, wolfAttack, wolfDie});
    auto& f = wolf.AddComponent<game::WolfScript>();
    f.position1 = goat;
    f.model = wolfModel;
    f.walkAnim = wolfWalk;
    f.idleAnim = wolfIdle;
    f.runAnim = wolfRun;
    f.attackAnim = wolfAttack;
    f.dieAnim = wolfDie;

    out.goat = &goat;
    out.wolf = &wolf;
    out.goatScript = &g;
    out.wolfScript = &f;
    return out;
}

void placeRidgePredators(World& w, const Landscape& l) {
    // North of the field, in front of the helicopter's first firing position, which looks north over the
    // centre; past the flat ground, where the field's trees and rocks stand no more. Each takes the top of
    // the skyline in its own sector of the view.
    struct Sector {
        DisplayPredator kind;
        float fromBearing; // compass degrees from the centre
        float toBearing;
    };
    static constexpr Sector kSectors[] = {
        {DisplayPredator::Wolf, -36.0f, -12.0f},
        {DisplayPredator::Bear, -12.0f, 12.0f},
        {DisplayPredator::Lion, 12.0f, 36.0f},
    };
    const HeightGrid grid = makeHeightGrid(l.terrain);
    const glm::vec3 viewer = LevelTuning::kHeliPos1;
    const std::vector<glm::vec2> flora = floraSpots(w);
    for (const Sector& s : kSectors) {
        // The skyline as the helicopter sees it: the ground that rises highest in its view, so that nothing
        // in front hides the animal. Where the trees leave no clear spot on the near hills, the farther
        // ones are searched too.
        std::optional<glm::vec3> spot;
        for (const float far : {kRidgeFar, 2.5f * kRidgeFar}) {
            float bestAngle = 0.0f;
            for (float bearing = s.fromBearing; bearing <= s.toBearing; bearing += 2.0f) {
                const glm::vec3 dir{std::sin(glm::radians(bearing)), 0.0f, std::cos(glm::radians(bearing))};
                for (float r = l.terrain.flatRadius + kRidgeNear; r <= l.terrain.flatRadius + far;
                     r += 1.0f) {
                    glm::vec3 p = LevelTuning::kCentre + dir * r;
                    p.y = grid.HeightAt(p.x, p.z);
                    const float angle =
                        std::atan2(p.y - viewer.y, glm::length(glm::vec2(p.x - viewer.x, p.z - viewer.z)));
                    if ((!spot || angle > bestAngle) && inClearView(flora, viewer, p)) {
                        bestAngle = angle;
                        spot = p;
                    }
                }
            }
            if (spot) {
                break;
            }
        }
        if (!spot) {
            engine::Debug::Logf("{}: no clear spot on the hills for the {} predator", l.scene,
                                performerName(s.kind));
            continue;
        }
        GameObject& g = spawnDisplayPredator(w, s.kind, *spot, headingTo(*spot, viewer));
        g.transform().localScale = glm::vec3(kRidgeScale);
    }
}

} // namespace hg::content
