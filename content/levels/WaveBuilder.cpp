/*
 * Populates one wave object with prey and the predators that hunt them. buildWave places the prey
 * first and keeps them in row order, because each predator is then given one of them as its target
 * and is placed relative to where that animal stands. The small helpers turn row data, given as
 * offsets from the landscape's centre and as bearings, into world positions and directions.
 */
#include "content/levels/WaveBuilder.h"

#include "content/levels/AnimalFactory.h"
#include "content/levels/CageRig.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelTuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animals/PreyAnimal.h"
#include "game/level/StageContent.h"

#include <glm/trigonometric.hpp>

#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace hg::content {

using engine::GameObject;

namespace {

// The row's second coordinate becomes z, and the height is set to 0.
glm::vec3 ground(glm::vec2 at) {
    return {LevelTuning::kCentre.x + at.x, 0.0f, LevelTuning::kCentre.z + at.y};
}

// Compass bearing in degrees: 0 is +z, 90 is +x.
glm::vec3 heading(float bearing) {
    const float a = glm::radians(bearing);
    return {std::sin(a), 0.0f, std::cos(a)};
}

// Four points a quarter turn apart, starting on +x: i = 1 gives an angle of pi/2, so that point
// lies one radius along +z.
std::vector<glm::vec3> loop(const glm::vec3& centre) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 4; ++i) {
        const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i);
        points.push_back(centre + LevelTuning::kPreyLoopRadius * glm::vec3(std::cos(a), 0.0f, std::sin(a)));
    }
    return points;
}

// "STANDARD_WOLF2" -> "STANDARD_WOLF".
std::string withoutNumber(std::string_view name) {
    std::size_t end = name.size();
    // The cast keeps isdigit defined for characters with a negative value.
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) {
        --end;
    }
    return std::string(name.substr(0, end));
}

} // namespace

void buildWave(engine::World& w, GameObject& wave, const game::WaveContent& content, const WaveRow& row,
               game::LevelManager2* flow) {
    if (row.prey.empty()) {
        engine::Debug::Logf("Level content: {} has no prey, so it has no predators either", wave.name);
    }
    std::vector<GameObject*> prey;
    std::map<std::string_view, int> counts;
    for (std::size_t i = 0; i < row.prey.size(); ++i) {
        const PreyPlace& place = row.prey[i];
        // The number counts animals per tag, not per row place: kinds that share a tag share one
        // counter, which starts at 1.
        const std::string name =
            std::string(place.kind->killedName) + std::to_string(++counts[place.kind->tag]);
        const glm::vec3 at = ground(place.at);
        game::PreyAnimal& animal = makePrey(w, wave, name, *place.kind, at, loop(at));
        if (row.cage && i == 0) {
            // Out of the cage it grazes a few steps away, toward the centre.
            const glm::vec3 out =
                at + 4.0f * heading(std::atan2(-at.x, -at.z) * 180.0f / std::numbers::pi_v<float>);
            buildCageRig(w, wave, animal, at, out);
        }
        prey.push_back(&animal.gameObject());
    }

    const PredatorGait& gait = predatorGait(content.stage);
    // The intro target's own number is dropped and the predators are numbered from 1, so
    // STANDARD_WOLF2 appears among them when maxkills is at least 2.
    const std::string family = withoutNumber(content.introTarget);
    for (int i = 0; i < content.maxkills; ++i) {
        const float reach = row.firstReach + row.reachGap * static_cast<float>(i);
        const PredatorPlan plan = planPredator(gait, reach, i);
        // Targets are dealt out in turn: with 2 prey and 5 predators they are 0, 1, 0, 1, 0.
        GameObject* target = prey.empty() ? nullptr : prey[static_cast<std::size_t>(i) % prey.size()];
        const glm::vec3 from = target ? target->transform().position() : ground({0, 0});
        const glm::vec3 at = glm::vec3(from.x, 0.0f, from.z) +
                             plan.distance * heading(row.bearing + row.bearingStep * static_cast<float>(i));
        if (target) {
            makePredator(w, wave, family + std::to_string(i + 1), gait, plan, at, *target, flow);
        }
    }
}

} // namespace hg::content
