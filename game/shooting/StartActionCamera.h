#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The wave-intro camera rig. Activated by the level flow with the wave's targets, it starts at the helicopter
// camera, flies toward each target in turn while looking at it, gives each `camduration` seconds from the
// start of its leg, flies back and hands over to the helicopter rig.
class StartActionCamera final : public engine::Component {
public:
    // Objects to visit, in order; the level flow gives one, the wave's predator (unset when the wave lacks
    // it).
    std::vector<engine::Ref<engine::GameObject>> targets;
    // The current leg; equal to the number of targets on the way back.
    int targetIndex = 0;
    // Seconds of game time per target, counted from the start of its leg.
    float camduration = 4.0f;
    // Units per second at the start of every leg.
    float camSpeed = 30.0f;
    // Current speed; falls by 1 unit per second per second while moving, and may go below zero.
    float localSpeed = 0.0f;
    // Arrival distance: 10 at a target, 1 back at the helicopter.
    float minDist = 10.0f;
    // The helicopter rig, carrying MyCameraRotation; taken over from at the start, handed back to at the end.
    engine::Ref<engine::GameObject> destination;
    // Run after each hand-over, once the helicopter rig has taken over; the scene binds it (the classic
    // director ends its view mode here).
    engine::Event<> onHandOver;

    void OnEnable() override;
    void Update() override;

    engine::Routine MoveToNextTarget(float seconds);

    HG_METHODS()

private:
    // Back at the helicopter: switch this rig off and the helicopter rig on, flying to its firing position.
    void HandOver();
    // Every target is there to be shown.
    bool HasLegs() const;

    // Set at activation: false when a target was missing and the rig went straight back.
    bool showsTargets_ = false;
};

} // namespace hg::game
