/*
 * Keeps a lazily built root object per world: each request tests the stored reference, and a dead
 * one is replaced by a new root before use.
 */
#include "game/core/SingletonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hg::game {

const engine::WorldLocal<engine::Ref<engine::GameObject>> SingletonManager::_gameobject;

engine::GameObject& SingletonManager::gameobject() {
    if (!_gameobject->Alive()) {
        auto& world = engine::World::Current();
        auto& root = world.CreateGameObject("-SingletonManager");
        world.DontDestroyOnLoad(root);
        *_gameobject = root;
    }
    return **_gameobject;
}

} // namespace hg::game
