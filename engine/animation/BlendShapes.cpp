/*
 * Keeps a list of named vertex offsets with weights and adds the weighted offsets to a copy of the
 * base vertices on request. A shape's index is its position in the list, and shapes are only ever
 * appended, so an index stays good once handed out. Setting a weight on a bad index is logged,
 * whereas the getters answer with a neutral value silently.
 */
#include "engine/animation/BlendShapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

int BlendShapes::AddBlendShape(std::string name, std::vector<glm::vec3> vertexOffsets) {
    shapes_.push_back(Shape{std::move(name), std::move(vertexOffsets)});
    return static_cast<int>(shapes_.size()) - 1;
}

int BlendShapes::GetBlendShapeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        if (shapes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string BlendShapes::GetBlendShapeName(int index) const {
    return index >= 0 && index < BlendShapeCount() ? shapes_[static_cast<std::size_t>(index)].name
                                                   : std::string();
}

bool BlendShapes::Valid(int index, const char* call) const {
    if (index >= 0 && index < BlendShapeCount()) {
        return true;
    }
    Debug::Logf("BlendShapes on '{}': {}({}) - the mesh has {} blend shapes",
                HasGameObject() ? gameObject().name : "", call, index, BlendShapeCount());
    return false;
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
    if (!Valid(index, "SetBlendShapeWeight")) {
        return;
    }
    // Clamping would let a NaN through and spoil the vertices it is multiplied into, so non-finite
    // weights become 0; 140 becomes 100.
    shapes_[static_cast<std::size_t>(index)].weight =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 100.0f) : 0.0f;
}

float BlendShapes::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < BlendShapeCount() ? shapes_[static_cast<std::size_t>(index)].weight : 0.0f;
}

std::vector<glm::vec3> BlendShapes::Deformed(const std::vector<glm::vec3>& base) const {
    std::vector<glm::vec3> out = base;
    for (auto& s : shapes_) {
        // A weight of 50 gives 0.5, so an offset of (0, 2, 0) moves its vertex by (0, 1, 0).
        const float w = s.weight / 100.0f;
        if (w <= 0.0f) {
            continue;
        }
        // Offsets and vertices may differ in number; the surplus on either side is ignored.
        const std::size_t n = std::min(out.size(), s.offsets.size());
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += w * s.offsets[i];
        }
    }
    return out;
}

} // namespace hg::engine
