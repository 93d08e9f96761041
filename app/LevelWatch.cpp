/*
 * Boils the scene's state down to counters and a one-way verdict. Observe first collects dead
 * predators; then, until a result is latched, it reads progress from LevelManager2 or, in a scene
 * without one, from the classic director and after it the Outpost flow. Summary prints whatever
 * these have left behind, so it can be called before a result exists and then says "unfinished".
 */
#include "app/LevelWatch.h"

#include "content/outpost/OutpostFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/animals/PredatorAnimal.h"
#include "game/level/GameManagerScript.h"
#include "game/level/LevelManager2.h"
#include "game/level/StageContent.h"

#include <fmt/format.h>

#include <algorithm>

namespace hg::app {

bool LevelWatch::IsPredatorTag(const std::string& tag) {
    return tag == "Wolf" || tag == "Bear" || tag == "Lion";
}

const char* LevelWatch::name(Result r) {
    switch (r) {
    case Result::Won:
        return "won";
    case Result::Failed:
        return "failed";
    case Result::Unfinished:
        break;
    }
    return "unfinished";
}

void LevelWatch::Observe(engine::World& w) {
    for (auto* p : w.FindObjectsOfType<game::PredatorAnimal>()) {
        if (p->dead()) {
            // A body is seen again in later frames; the set keeps one entry per instance id, so it
            // counts once. This runs before the Finished() check, so kills still grow after the
            // result.
            deadPredators_.insert(p->gameObject().InstanceId());
        }
    }
    if (Finished()) {
        return;
    }
    auto* flow = w.FindObjectOfType<game::LevelManager2>();
    if (!flow) {
        ObserveClassic();
        ObserveOutpost(w);
        return;
    }
    // The wave in play is not cleared yet: currWave 3 gives 2, and 0 gives -1, clamped to 0.
    wavesCleared_ = std::clamp(flow->currWave - 1, 0, game::kWavesPerStage);
    if (auto* fail = flow->failScreen.get(); fail && fail->activeInHierarchy()) {
        result_ = Result::Failed;
        if (auto* t = flow->lvlFailtxt.get()) {
            failNote_ = t->text;
        }
    } else if (auto* win = flow->winScreen.get(); win && win->activeInHierarchy()) {
        result_ = Result::Won;
    }
}

void LevelWatch::ObserveClassic() {
    // A classic level's director shows its ends in its own dialogs.
    auto* director = game::GameManagerScript::InScene();
    if (!director) {
        return;
    }
    wavesCleared_ = std::clamp(director->currWave - 1, 0, game::kWavesPerStage);
    if (director->IsGameOver()) {
        result_ = Result::Failed;
    } else if (director->LevelComplete()) {
        result_ = Result::Won;
    }
}

void LevelWatch::ObserveOutpost(engine::World& w) {
    // The Outpost has no waves: its soldiers down count as the kills.
    auto* outpost = w.FindObjectOfType<content::OutpostFlow>();
    if (!outpost) {
        return;
    }
    // Assigned, not added: the flow reports a total, and adding it each frame would count soldiers
    // repeatedly.
    soldiersDown_ = outpost->SoldiersDown();
    if (outpost->Lost()) {
        result_ = Result::Failed;
        failNote_ = outpost->FailNote();
    } else if (outpost->Won()) {
        result_ = Result::Won;
    }
}

std::string LevelWatch::Summary(engine::World& w) const {
    return fmt::format("summary: stage={} landscape={} waves={} kills={} result={} time={:.3f} frame={}",
                       stage_ > 0 ? std::to_string(stage_) : "-", landscape_.empty() ? "-" : landscape_,
                       wavesCleared_, kills(), name(result_), w.time().time, w.time().frameCount);
}

} // namespace hg::app
