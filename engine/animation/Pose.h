#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hg::engine {

// Where a clip puts its parts at one moment: for each named part an offset from the part's rest placement
// (position added to its rest local position, rotation applied after its rest local rotation). Parts a pose
// does not name are left alone.
class Pose {
public:
    struct Part {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Sets the part's whole offset.
    void set(std::string_view part, const glm::vec3& position, const glm::quat& rotation);
    // Sets only the part's position offset, or only its rotation offset (Euler degrees, the Transform order).
    void move(std::string_view part, const glm::vec3& position);
    void rotate(std::string_view part, const glm::vec3& eulerDegrees);

    const Part* find(std::string_view part) const;
    const std::vector<Part>& Parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }
    void Clear() { parts_.clear(); }

    // The weighted mix of several poses. For each part, the weights of the poses that name it are normalised
    // when they sum past 1; below 1 the rest placement makes up the remainder, so a fading pose shrinks
    // towards rest.
    static Pose Blend(const std::vector<std::pair<const Pose*, float>>& inputs);
    // Moves the parts that `top` names towards it by `weight` (0 keeps this pose, 1 takes top's); the other
    // parts stay as they are. An upper layer over a base layer.
    void Overlay(const Pose& top, float weight);

private:
    Part& part(std::string_view name);
    std::vector<Part> parts_;
};

} // namespace hg::engine
