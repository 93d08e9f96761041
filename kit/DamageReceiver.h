#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {

// Something with hit points that the kit's bullets can hurt; a character's damage holder derives from it.
class DamageReceiver : public engine::Component {
public:
    // `velosity` is the push of the shot, `hit` the part that was struck (may be null), `distance` how far
    // the shot flew. True when the character is dead after the call.
    virtual bool ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance) = 0;
};

} // namespace hg::kit
