#include "content/levels/LevelTuning.h"

#include "game/animals/PredatorAnimal.h"

#include <algorithm>

namespace hg::content {

namespace {

// The bear lumbers, the lion is quick.
constexpr PredatorGait kGaits[] = {
    {&game::predator::Wolf, 1.0f, 4.0f},
    {&game::predator::Bear, 0.9f, 3.5f},
    {&game::predator::Lion, 1.1f, 4.5f},
};

} // namespace

const PredatorGait& predatorGait(int stage) {
    return kGaits[std::clamp(stage, 1, 3) - 1];
}

PredatorPlan planPredator(const PredatorGait& gait, float reachSeconds, int index) {
    using T = LevelTuning;
    PredatorPlan p{};
    p.runSpeed = gait.runSpeed;
    // At least a short walk before the charge, whatever the table asks.
    const float reach = std::max(reachSeconds, T::kChargeSeconds + T::kRoarSeconds + 2.0f);
    const float walking = reach - T::kChargeSeconds - T::kRoarSeconds;
    const float charge = gait.runSpeed * T::kChargeSeconds;
    const float slowest = (T::kMaxApproach - T::kKillReach - charge) / walking;
    p.walkSpeed = std::clamp(slowest, T::kMinWalkSpeed, gait.walkSpeed);
    p.distance = T::kKillReach + p.walkSpeed * walking + charge;
    p.runAfter = reach - T::kChargeSeconds;
    // The roar falls inside the walk, so it holds the predator for exactly its length.
    p.roarAfter = std::min(3.0f + 1.7f * static_cast<float>(index), walking - 0.5f);
    return p;
}

} // namespace hg::content
