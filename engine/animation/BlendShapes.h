#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The blend shapes of a skinned mesh: named vertex offsets, each with a weight from 0 (none) to 100 (the full
// offset). The renderer draws deformed() in place of the mesh's own vertices.
class BlendShapes final : public Component {
public:
    // Returns the new shape's index. `vertexOffsets` may be empty (a shape that only carries a weight).
    int AddBlendShape(std::string name, std::vector<glm::vec3> vertexOffsets = {});
    int BlendShapeCount() const { return static_cast<int>(shapes_.size()); }
    // -1 for a name the mesh does not have.
    int GetBlendShapeIndex(std::string_view name) const;
    std::string GetBlendShapeName(int index) const;

    // Clamped to 0..100. An index the mesh does not have is logged and changes nothing.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index the mesh does not have.
    float GetBlendShapeWeight(int index) const;

    // `base` plus every shape's offsets times its weight / 100; vertices a shape has no offset for stay.
    std::vector<glm::vec3> Deformed(const std::vector<glm::vec3>& base) const;

private:
    struct Shape {
        std::string name;
        std::vector<glm::vec3> offsets;
        float weight = 0.0f;
    };
    bool Valid(int index, const char* call) const;
    std::vector<Shape> shapes_;
};

} // namespace hg::engine
