#pragma once

#include <glm/vec3.hpp>

namespace hg::game {
struct PredatorKind;
}

namespace hg::content {

// The numbers the three level scenes share: where the helicopter flies, how fast the intro camera is, how
// the predators approach. The landscapes' wave tables say when each predator arrives; these say how.
struct LevelTuning {
    // The hunting ground's centre, which the helicopter circles and looks at.
    static constexpr glm::vec3 kCentre{0.0f, 0.0f, 0.0f};
    // The helicopter's circle. Firing position 1 (helipos1) is on it, straight south of the centre, so it
    // sits inside the position-1 window (whole x equal to the centre's) at the circling radius; the arc the
    // rig covers per frame at 8 degrees a second stays far below that window's width.
    static constexpr float kHeliRadius = 60.0f;
    static constexpr float kHeliHeight = 25.0f;
    static constexpr glm::vec3 kHeliPos1{kCentre.x, kHeliHeight, kCentre.z - kHeliRadius};
    static constexpr float kHeliCircleSpeed = 5.0f;

    // The wave intro: per-target time and starting speed. The way back covers camSpeed^2 / 2 before it
    // turns round, far more than the widest stretch of the field (see the content tests).
    static constexpr float kIntroSeconds = 3.5f;
    static constexpr float kIntroSpeed = 35.0f;

    // Animals stay inside this radius; trees and rocks stand outside it, so nothing blocks a shot.
    static constexpr float kFieldRadius = 110.0f;
    // The flat ground reaches a little further than the field.
    static constexpr float kFlatRadius = 120.0f;

    // A predator walks, roars once, and charges for the last kChargeSeconds before it reaches its prey.
    static constexpr float kChargeSeconds = 5.0f;
    static constexpr float kRoarSeconds = 1.5f;
    // The farthest a predator starts from its prey; slower stalkers make up for later arrivals.
    static constexpr float kMaxApproach = 55.0f;
    static constexpr float kMinWalkSpeed = 0.3f;
    // Reach at which a predator kills (the game's default).
    static constexpr float kKillReach = 1.0f;

    // The tame animals walk a small loop around their place.
    static constexpr float kPreyLoopRadius = 2.5f;
    // Seconds from a tame animal's death to the fail screen: its death clip's length.
    static constexpr float kPreyDeathSeconds = 2.5f;

    // The rifle's bullets: the last bullet's own life and the rifle's removal of what it fires. Every
    // last-bullet timeline ends before both, so its hit is always delivered.
    static constexpr float kLastBulletLifeTime = 3.0f;
    static constexpr float kBulletLifeTime = 3.0f;
};

// How one predator of a wave approaches its prey so that, left alone, it reaches it `reachSeconds` after the
// wave starts.
struct PredatorPlan {
    float distance; // from its prey at the start
    float walkSpeed;
    float runSpeed;
    float runAfter;  // seconds after its start
    float roarAfter; // seconds after its start, while still walking
};

struct PredatorGait {
    const game::PredatorKind* kind;
    float walkSpeed;
    float runSpeed;
};

// The gait of the stage's predator: stage 1 wolves, stage 2 bears, stage 3 lions.
const PredatorGait& predatorGait(int stage);

// `index` staggers the roars of one wave's predators.
PredatorPlan planPredator(const PredatorGait& gait, float reachSeconds, int index);

} // namespace hg::content
