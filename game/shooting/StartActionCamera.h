#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The wave-intro camera rig: activated by the level flow with the wave's predator as its target, it shows the
// target and then hands over to the helicopter rig. The fly-over itself is not in yet: it hands over on its
// first frame.
class StartActionCamera final : public engine::Component {
public:
    // Objects to visit, in order; the level flow gives one, the wave's predator (unset when the wave lacks
    // it).
    std::vector<engine::Ref<engine::GameObject>> targets;
    // The helicopter rig, carrying MyCameraRotation; taken over from at the start, handed back to at the end.
    engine::Ref<engine::GameObject> destination;

    void Update() override;

private:
    // Back at the helicopter: switch this rig off and the helicopter rig on, flying to its firing position.
    void HandOver();
};

} // namespace hg::game
