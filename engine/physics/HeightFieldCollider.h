#pragma once

#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace hg::engine {

// Ground from a grid of heights: `columns` samples along the object's X, `rows` along its Z, `cellSize`
// apart, with the first sample at the object's origin. Height (row, column) is heights[row * columns +
// column], in the object's units.
class HeightFieldCollider final : public Collider {
public:
    float cellSize = 1.0f;

    // Replaces the grid; a grid that does not fit its sizes is refused with a log line and the collider
    // keeps its old one.
    bool SetHeights(int columns, int rows, std::vector<float> heights);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    const std::vector<float>& Heights() const { return *heights_; }

protected:
    ShapeKey shapeKey() const override { return {cellSize, static_cast<float>(version_), 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin(const glm::vec3& scale) const override;

private:
    int columns_ = 0;
    int rows_ = 0;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    int version_ = 0;
    std::shared_ptr<const std::vector<float>> heights_ = std::make_shared<std::vector<float>>();
    // Bullet reads the samples in place: the built shape's grid stays alive with it.
    mutable std::shared_ptr<const std::vector<float>> built_;
};

} // namespace hg::engine
