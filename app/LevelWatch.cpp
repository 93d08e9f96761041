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

bool LevelWatch::isPredatorTag(const std::string& tag) {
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

void LevelWatch::observe(engine::World& w) {
    for (auto* p : w.FindObjectsOfType<game::PredatorAnimal>()) {
        if (p->dead()) {
            deadPredators_.insert(p->gameObject().instanceId());
        }
    }
    if (finished()) {
        return;
    }
    auto* flow = w.FindObjectOfType<game::LevelManager2>();
    if (!flow) {
        observeClassic();
        observeOutpost(w);
        return;
    }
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

void LevelWatch::observeClassic() {
    // A classic level's director shows its ends in its own dialogs.
    auto* director = game::GameManagerScript::InScene();
    if (!director) {
        return;
    }
    wavesCleared_ = std::clamp(director->currWave - 1, 0, game::kWavesPerStage);
    if (director->IsGameOver()) {
        result_ = Result::Failed;
    } else if (director->levelComplete()) {
        result_ = Result::Won;
    }
}

void LevelWatch::observeOutpost(engine::World& w) {
    // The Outpost has no waves: its soldiers down count as the kills.
    auto* outpost = w.FindObjectOfType<content::OutpostFlow>();
    if (!outpost) {
        return;
    }
    soldiersDown_ = outpost->soldiersDown();
    if (outpost->lost()) {
        result_ = Result::Failed;
        failNote_ = outpost->failNote();
    } else if (outpost->won()) {
        result_ = Result::Won;
    }
}

std::string LevelWatch::summary(engine::World& w) const {
    return fmt::format("summary: stage={} landscape={} waves={} kills={} result={} time={:.3f} frame={}",
                       stage_ > 0 ? std::to_string(stage_) : "-", landscape_.empty() ? "-" : landscape_,
                       wavesCleared_, kills(), name(result_), w.time().time, w.time().frameCount);
}

} // namespace hg::app
