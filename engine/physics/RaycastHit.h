#pragma once

#include <glm/vec3.hpp>

namespace hg::engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast found. The pointers are valid until the end of the frame in which the cast ran.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, facing the ray's origin side of the surface
    float distance = 0.0f;  // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider moves with, if any
    Transform* transform = nullptr; // the body's transform, else the collider's
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace hg::engine
