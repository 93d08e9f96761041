/*
 * Checks and stores a grid of heights and builds Bullet's terrain shape over it. A new grid is put
 * in a new shared vector, while the built shape goes on reading the one it was made from until it
 * is rebuilt. Without a grid the collider has an empty shape.
 */
#include "engine/physics/HeightFieldCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hg::engine {

bool HeightFieldCollider::SetHeights(int columns, int rows, std::vector<float> heights) {
    const std::string who = HasGameObject() ? gameObject().name : std::string("?");
    if (columns < 2 || rows < 2 ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Debug::Log(
            fmt::format("HeightFieldCollider on '{}': a {}x{} grid needs {} heights, got {}; grid kept", who,
                        columns, rows, std::max(columns, 0) * std::max(rows, 0), heights.size()));
        return false;
    }
    if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        Debug::Log(fmt::format(
            "HeightFieldCollider on '{}': the grid holds a height that is not a number; grid kept", who));
        return false;
    }
    // The range is read before the vector is moved away; both the shape and its origin depend on
    // it.
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    minHeight_ = *lo;
    maxHeight_ = *hi;
    columns_ = columns;
    rows_ = rows;
    heights_ = std::make_shared<const std::vector<float>>(std::move(heights));
    // The version is part of shapeKey, so the next sync rebuilds the shape even when only the
    // heights differ.
    ++version_;
    return true;
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet keeps a bare pointer to the samples, so this reference has to last as long as the
    // shape.
    built_ = heights_;
    if (columns_ < 2) {
        return std::make_unique<btEmptyShape>();
    }
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, built_->data(), minHeight_,
                                                             maxHeight_, 1, false);
    const glm::vec3 s = glm::abs(scale);
    shape->setLocalScaling(btVector3(std::abs(cellSize) * s.x, s.y, std::abs(cellSize) * s.z));
    shape->setMargin(0.0f);
    return shape;
}

glm::vec3 HeightFieldCollider::ShapeOrigin(const glm::vec3& scale) const {
    if (columns_ < 2) {
        return glm::vec3(0.0f);
    }
    // Bullet centres the grid on the shape's origin.
    const float cell = std::abs(cellSize);
    // Five columns 2 apart put the middle at x = 4; heights from 0 to 10 put it at y = 5.
    const glm::vec3 middle(0.5f * static_cast<float>(columns_ - 1) * cell, 0.5f * (minHeight_ + maxHeight_),
                           0.5f * static_cast<float>(rows_ - 1) * cell);
    return middle * glm::abs(scale);
}

} // namespace hg::engine
