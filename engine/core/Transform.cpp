/*
 * Computes world poses from the local position, rotation and scale stored in each transform, and
 * keeps the parent and child links between them. World values are not cached: each read walks up
 * the parents, so a moved parent shows at once and deep trees cost more. The world setters convert
 * back into local values through the parent. SetParent changes the links on both sides and then
 * tells the world, which updates scene and activity below the moved object.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and is then lifted to 270; 725 becomes 5.
float wrap360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // Keep values like 359.99999 from showing as 360.
    return r >= 359.9999f ? 0.0f : r;
}
} // namespace

glm::quat Transform::FromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Z first, then X, then Y, all about the fixed axes.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The Y-X-Z extraction matches the product built in FromEuler. The quaternion is normalized first
// because mat4_cast gives a pure rotation only for unit length.
glm::vec3 Transform::ToEuler(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f))
                   : localPosition;
}

// Goes through the inverse of the parent's full matrix, so the scale of the parent counts: under a
// parent at the origin with scale 2, world x 6 is stored as local x 3. A zero scale on an ancestor
// leaves no inverse to use.
void Transform::SetPosition(const glm::vec3& p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

// Undoes the parent's rotation from the left, the reverse of the product in rotation(). Scale
// plays no part in either.
void Transform::SetRotation(const glm::quat& q) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(FromEuler(d));
}
glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation = FromEuler(d);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the transform's own position gives no direction and normalizing it would divide
    // by about zero, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // When the direction is within about 0.8 degrees of the up axis, or of its opposite, the two
    // no longer span a plane, so another up is chosen. With the default up this happens when
    // looking straight up or down.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) {
        up = glm::vec3(0, 0, 1);
    }
    // quatLookAtLH maps +Z to dir, which is our forward.
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

// Multiplying from the left turns about the world axes, from the right about the object's own
// axes; the local case needs no parent.
void Transform::Rotate(const glm::vec3& euler, bool worldSpace) {
    const glm::quat q = FromEuler(euler);
    if (worldSpace) {
        SetRotation(q * rotation());
    } else {
        localRotation = localRotation * q;
    }
}

// Turns the offset from the point as well as the object itself. An object at (0, 0, 1) turned 90
// degrees about +Y around the origin ends at (1, 0, 0).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

// Read from the right: scale, then rotate, then translate, and then the same for each parent going
// up.
glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->LocalToWorldMatrix() * m : m;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// Does nothing for the present parent, for itself or for one of its own descendants, since a loop
// would make the walks up the parents endless. Null makes it a root.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // The world pose has to be read before the links change, as it is computed through parent_.
    // Scale is not carried over: localScale stays the same under the new parent.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
    }
    // Comes last because the world reads the new root and the new parent's activity through the
    // links set above.
    owner_->world().Reparented(*owner_);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

// Matches by owner name, inactive children included. For "a/b" the first child named "a" decides:
// if it has no "b", a second child named "a" is not tried.
Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->owner_->name == head) {
            return slash == std::string_view::npos ? c : c->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

} // namespace hg::engine
