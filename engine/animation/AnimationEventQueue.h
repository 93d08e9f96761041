#pragma once

#include "engine/animation/AnimationEvent.h"

#include <vector>

namespace hg::engine {

class GameObject;

// The clip events that a player's step crossed, held until its poses are applied and then sent to its object
// in the order crossed; the clip player and the state machine share it.
class AnimationEventQueue {
public:
    void Push(const AnimationEvent& e) { pending_.push_back(e); }
    // Sent last in a step: a receiver may play, stop or replace clips, and what it starts queues afresh.
    void Send(GameObject& target);

private:
    std::vector<AnimationEvent> pending_;
};

} // namespace hg::engine
