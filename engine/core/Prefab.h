#pragma once

#include <functional>
#include <string>

namespace hg::engine {

class GameObject;
class World;

// A template object: a named builder of a fresh object tree. World::Instantiate names the root
// "<name>(Clone)".
struct Prefab {
    std::string name;
    std::function<GameObject&(World&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace hg::engine
