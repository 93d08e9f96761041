#include "game/shooting/DestroyTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/GameController.h"
#include "game/level/GameManagerScript.h"
#include "game/level/HitFeedback.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/shooting/Hit_Body.h"
#include "kit/ActionPreset.h"
#include "kit/HitReceiver.h"

#include <string>

namespace hg::game {

using engine::Debug;
using engine::GameObject;

namespace {

// One row of the dispatch: the tag, the animal's hit operation on the target's object (false when the object
// lacks the component), and whether it counts toward the wave.
struct Row {
    std::string_view tag;
    std::string_view className;
    bool (*hit)(GameObject&);
    bool countsKill;
};

template <class T, void (T::*Op)()> bool predatorHit(GameObject& g) {
    T* animal = g.GetComponent<T>();
    if (animal) {
        (animal->*Op)();
    }
    return animal != nullptr;
}

template <class T, void (T::*Op)(std::string)> bool preyHit(GameObject& g) {
    T* animal = g.GetComponent<T>();
    if (animal) {
        (animal->*Op)(std::string(DestroyTarget::kWrongTarget));
    }
    return animal != nullptr;
}

// Tried in this order; the first tag that matches acts.
constexpr Row kRows[] = {
    {predator::Wolf.tag, predator::Wolf.className, &predatorHit<MyWolfScript, &MyWolfScript::WolfHit>, true},
    {prey::Goat.tag, prey::Goat.className, &preyHit<MyGoatScript, &MyGoatScript::GoatHit>, false},
    {prey::Stag.tag, prey::Stag.className, &preyHit<StagScript, &StagScript::StagHit>, false},
    {prey::Sheep.tag, prey::Sheep.className, &preyHit<SheepScript, &SheepScript::SheepHit>, false},
    {prey::Cow.tag, prey::Cow.className, &preyHit<cowScript, &cowScript::cowHit>, false},
    {prey::Zebra.tag, prey::Zebra.className, &preyHit<zebraScrpt, &zebraScrpt::zebreHit>, false},
    {predator::Bear.tag, predator::Bear.className, &predatorHit<BearScript, &BearScript::BearHit>, true},
    {predator::Lion.tag, predator::Lion.className, &predatorHit<LionScript, &LionScript::LionHit>, true},
};

LevelStats* levelStats() {
    LevelManager2* level = hub().ref_LevelManager2.get();
    return level ? level->gameObject().GetComponent<LevelStats>() : nullptr;
}

// `target`, killed by a shot into `zone`, counts toward the wave and the level's figures.
void countKill(const kit::HitReceiver& zone, const GameObject& target) {
    LevelManager2* level = hub().ref_LevelManager2.get();
    if (!level) {
        // A classic level has no LevelManager2; its director counts the kill and clears the wave itself.
        if (GameManagerScript* director = GameManagerScript::InScene()) {
            Debug::Logf("DestroyTarget: no LevelManager2, '{}' counts for the GameManagerScript",
                        target.name);
            director->kills += 1;
        } else {
            Debug::Logf("DestroyTarget: '{}' was killed with no level to count it", target.name);
        }
        return;
    }
    if (LevelStats* stats = levelStats()) {
        stats->PredatorKilled(zone.zoneNumber);
    }
    level->kills += 1;
    level->CheckForLevelComplete();
}

} // namespace

void DestroyTarget::Awake() {
    BindPreset(false);
}

void DestroyTarget::Start() {
    // A preset added after this component, outside a build, is found here, before the bullet's first flight.
    if (!bound) {
        BindPreset(true);
    }
}

void DestroyTarget::BindPreset(bool sayMissing) {
    kit::ActionPreset* preset =
        actionPreset.WasSet() ? actionPreset.get() : gameObject().GetComponent<kit::ActionPreset>();
    if (preset) {
        Bind(*preset);
        bound = true;
    } else if (sayMissing) {
        Debug::Logf("DestroyTarget on '{}': no action preset to dispatch the kills of", gameObject().name);
    }
}

void DestroyTarget::Bind(kit::ActionPreset& preset) {
    preset.onTargetHit = [](kit::HitReceiver& target) { Dispatch(target); };
}

namespace {

const Row* rowFor(const GameObject& g) {
    for (const Row& row : kRows) {
        if (g.tag == row.tag) {
            return &row;
        }
    }
    return nullptr;
}

// A head zone is a part of its animal: the kill goes to the nearest object above it that the table knows.
GameObject& dispatchedObject(GameObject& zone) {
    if (zone.tag != Hit_Body::kHeadTag) {
        return zone;
    }
    for (engine::Transform* t = zone.transform().Parent(); t; t = t->Parent()) {
        if (rowFor(t->gameObject())) {
            return t->gameObject();
        }
    }
    return zone;
}

} // namespace

void DestroyTarget::Dispatch(kit::HitReceiver& target) {
    GameObject& g = dispatchedObject(target.gameObject());
    const Row* row = rowFor(g);
    if (!row) {
        return;
    }
    if (!row->hit(g)) {
        Debug::Logf("DestroyTarget: '{}' is tagged {} but has no {}; nothing is killed", g.name, row->tag,
                    row->className);
        return;
    }
    if (row->countsKill) {
        HitFeedback::ConfirmKill(target);
        countKill(target, g);
    } else if (LevelStats* stats = levelStats()) {
        stats->TameAnimalShot(row->tag);
    }
}

} // namespace hg::game
