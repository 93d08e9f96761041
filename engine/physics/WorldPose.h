#pragma once

#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hg::engine {

// Where a transform is in the world, with the product of the scales down its parent chain (what a collider
// sizes itself by; shear from rotated parents is ignored).
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // One walk up the parents; cheap enough to run for every collider before each query.
    static WorldPose of(const Transform& t) {
        WorldPose p{t.localPosition, t.localRotation, t.localScale};
        for (const Transform* a = t.Parent(); a; a = a->Parent()) {
            p.position = a->localPosition + a->localRotation * (a->localScale * p.position);
            p.rotation = a->localRotation * p.rotation;
            p.scale *= a->localScale;
        }
        return p;
    }
    // The pose of t in the unscaled frame of its ancestor `frame` (a body's frame); scale is t's full scale.
    static WorldPose Relative(const Transform& t, const Transform& frame) {
        const glm::vec3 frameScale = of(frame).scale;
        if (&t == &frame) {
            return {glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), frameScale};
        }
        WorldPose p{t.localPosition, t.localRotation, t.localScale};
        for (const Transform* a = t.Parent(); a && a != &frame; a = a->Parent()) {
            p.position = a->localPosition + a->localRotation * (a->localScale * p.position);
            p.rotation = a->localRotation * p.rotation;
            p.scale *= a->localScale;
        }
        p.position *= frameScale;
        p.scale *= frameScale;
        return p;
    }
    glm::vec3 transformPoint(const glm::vec3& local) const { return position + rotation * (scale * local); }

    friend bool operator==(const WorldPose& a, const WorldPose& b) {
        return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
    }
};

} // namespace hg::engine
