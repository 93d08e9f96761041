#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// Owns the persistent root object on which single-instance components are created on demand.
class SingletonManager {
public:
    // The root "-SingletonManager", created (and kept across scene loads) when it is missing or was
    // destroyed.
    static engine::GameObject& gameobject();

private:
    // One root per world.
    static const engine::WorldLocal<engine::Ref<engine::GameObject>> _gameobject;
};

} // namespace hg::game
