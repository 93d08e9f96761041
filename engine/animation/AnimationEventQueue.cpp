/*
 * Takes the held events out before sending, so events that receivers push wait for a later Send
 * and cannot disturb the loop.
 */
#include "engine/animation/AnimationEventQueue.h"

#include "engine/core/GameObject.h"

namespace hg::engine {

void AnimationEventQueue::Send(GameObject& target) {
    if (pending_.empty()) {
        return;
    }
    std::vector<AnimationEvent> events;
    events.swap(pending_);
    for (const AnimationEvent& e : events) {
        target.SendMessage(e.functionName, e.argument);
    }
}

} // namespace hg::engine
