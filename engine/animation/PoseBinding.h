#pragma once

#include "engine/animation/Pose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hg::engine {

// Puts poses on the parts below one object. A part is the first object of that name below the root, depth
// first (the root itself is never a part: the game moves it). Its placement the first time it is met is its
// rest placement, which every pose offsets.
class PoseBinding {
public:
    // `owner` names the player in the one log line about a missing part.
    void apply(GameObject& root, const Pose& pose, const char* owner);
    // Forgets the parts and their rest placements.
    void Reset() {
        parts_.clear();
        next_ = 0;
    }

private:
    struct Bound {
        std::string name;
        Ref<GameObject> object; // unset when no such part was found
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool missingLogged = false;
    };
    // The part's object, found (again) if need be; nullptr while there is none.
    GameObject* bind(GameObject& root, const std::string& name, const char* owner);
    std::vector<Bound> parts_;
    // Where the next search starts: a clip names its parts in the same order every frame.
    std::size_t next_ = 0;
};

} // namespace hg::engine
