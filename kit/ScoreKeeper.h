#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace hg::kit {

// Adds up the points of the kills: the kill's base score, a bonus for the shot's distance, scaled by the
// body zone that was hit.
class ScoreKeeper : public engine::Component {
public:
    // Points per unit of shot distance.
    float distanceBonus = 0.1f;
    // Multiplier per zone number; zones past the list count once.
    std::vector<float> zoneMultipliers;

    int score = 0;
    int kills = 0;
    int lastPoints = 0;
    // Fired with the points of each kill.
    engine::Event<int> scored;

    // Counts a kill worth `baseScore`, shot from `distance` into `zone`; returns the points it gave.
    int AddScore(int baseScore, float distance, int zone);
    int PointsFor(int baseScore, float distance, int zone) const;
};

} // namespace hg::kit
