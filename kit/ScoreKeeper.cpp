/*
 * Works out a kill's points in PointsFor, which changes nothing, while AddScore books them and
 * updates the totals before telling the listeners.
 */
#include "kit/ScoreKeeper.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hg::kit {

int ScoreKeeper::PointsFor(int baseScore, float distance, int zone) const {
    float mult = 1.0f;
    if (zone >= 0 && zone < static_cast<int>(zoneMultipliers.size())) {
        mult = zoneMultipliers[static_cast<size_t>(zone)];
    }
    const float bonus = std::isfinite(distance) ? std::max(0.0f, distance) * distanceBonus : 0.0f;
    // Base 100 at distance 50 with a bonus of 0.1 and multiplier 2 gives (100 + 5) * 2 = 210.
    return static_cast<int>(std::lround((static_cast<float>(baseScore) + bonus) * mult));
}

int ScoreKeeper::AddScore(int baseScore, float distance, int zone) {
    lastPoints = PointsFor(baseScore, distance, zone);
    score += lastPoints;
    ++kills;
    engine::Debug::Logf("Score +{} ({})", lastPoints, score);
    scored.Invoke(lastPoints);
    return lastPoints;
}

} // namespace hg::kit
