#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace hg::game {

// Lets a scene bind operations to an object being shown or hidden.
class EnableDisable final : public engine::Component {
public:
    engine::Event<> onEnable;
    engine::Event<> onDisable;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hg::game
