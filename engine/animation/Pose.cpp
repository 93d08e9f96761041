/*
 * Stores part offsets by name and combines whole poses, either as a weighted mix or as one pose
 * laid over another. Both ways go through part(), which creates a missing entry at the rest
 * offset, so a part known to only one input is mixed against rest. Parts keep the order in which
 * they were first named, and lookups scan in that order.
 */
#include "engine/animation/Pose.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace hg::engine {

Pose::Part& Pose::part(std::string_view name) {
    for (auto& p : parts_) {
        if (p.name == name) {
            return p;
        }
    }
    // Growing the vector may move it, so a reference from an earlier part() call must not be used
    // after this one.
    parts_.push_back(Part{std::string(name)});
    return parts_.back();
}

void Pose::set(std::string_view name, const glm::vec3& position, const glm::quat& rotation) {
    Part& p = part(name);
    p.position = position;
    p.rotation = rotation;
}

void Pose::move(std::string_view name, const glm::vec3& position) {
    part(name).position = position;
}

void Pose::rotate(std::string_view name, const glm::vec3& eulerDegrees) {
    part(name).rotation = Transform::FromEuler(eulerDegrees);
}

const Pose::Part* Pose::find(std::string_view name) const {
    for (auto& p : parts_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

Pose Pose::Blend(const std::vector<std::pair<const Pose*, float>>& inputs) {
    struct Sum {
        glm::vec3 position{0.0f};
        glm::vec4 rotation{0.0f};
        float weight = 0.0f;
    };
    Pose out;
    std::vector<Sum> sums;
    for (auto& [pose, w] : inputs) {
        // Written as a negation so that a NaN weight is skipped along with zero and negative ones.
        if (!pose || !(w > 0.0f)) {
            continue;
        }
        for (auto& p : pose->parts_) {
            Part& o = out.part(p.name);
            // The position of `o` in the output doubles as its index into `sums`, which grows in
            // step with the parts and so has an entry for each of them below.
            const auto i = static_cast<std::size_t>(&o - out.parts_.data());
            if (sums.size() <= i) {
                sums.resize(i + 1);
            }
            Sum& s = sums[i];
            // Quaternions in the identity's hemisphere, so that q and -q do not cancel out.
            glm::quat q = p.rotation.w < 0.0f ? -p.rotation : p.rotation;
            s.position += w * p.position;
            s.rotation += w * glm::vec4(q.x, q.y, q.z, q.w);
            s.weight += w;
        }
    }
    for (std::size_t i = 0; i < out.parts_.size(); ++i) {
        const Sum& s = sums[i];
        // Weights 0.3 and 0.5 sum to 0.8: the divisor stays 1 and the identity rotation gets the
        // missing 0.2 through its w. Weights 1 and 0.5 sum to 1.5: both sums are divided by 1.5
        // and the identity adds nothing.
        const float norm = std::max(1.0f, s.weight);
        glm::vec4 r = s.rotation / norm + glm::vec4(0, 0, 0, 1.0f - std::min(1.0f, s.weight));
        out.parts_[i].position = s.position / norm;
        out.parts_[i].rotation = glm::normalize(glm::quat(r.w, r.x, r.y, r.z));
    }
    return out;
}

void Pose::Overlay(const Pose& top, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f) {
        return;
    }
    for (auto& t : top.parts_) {
        // A part this pose lacks starts at rest here, so at weight 0.25 it ends a quarter of the
        // way from rest to top's offset.
        Part& p = part(t.name);
        p.position = glm::mix(p.position, t.position, w);
        p.rotation = glm::slerp(p.rotation, t.rotation, w);
    }
}

} // namespace hg::engine
