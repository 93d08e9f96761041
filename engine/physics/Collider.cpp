/*
 * Ties a collider's life to the physics world and keeps its Bullet shape in step with its fields
 * and scale. Enabling registers it, disabling or destroying takes it out, and physics_ tells
 * whether it is in. PhysicsWorld calls EnsureShape and ShapePose whenever it places the collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace hg::engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (physics_) {
        physics_->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    world().service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) {
        physics_->RemoveCollider(*this);
    }
}

bool Collider::ShapeStale(const glm::vec3& scale) const {
    return !shape_ || shapeKey() != builtKey_ || scale != builtScale_;
}

void Collider::EnsureShape(const glm::vec3& scale) {
    if (!ShapeStale(scale)) {
        return;
    }
    shape_ = MakeShape(scale);
    // Queries find their way from a Bullet shape back to the collider through this pointer.
    shape_->setUserPointer(this);
    builtKey_ = shapeKey();
    builtScale_ = scale;
}

WorldPose Collider::ShapePose(const WorldPose& object) const {
    if (Upright()) {
        // The origin offset is scaled but not turned, so a tilted object does not swing its
        // capsule sideways.
        return {object.position + ShapeOrigin(object.scale), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), object.scale};
    }
    return {object.position + object.rotation * ShapeOrigin(object.scale), object.rotation, object.scale};
}

Bounds Collider::bounds() const {
    // Bounds are read as a property; bringing the shape up to date on the way changes nothing the caller
    // sees.
    auto& self = const_cast<Collider&>(*this);
    const WorldPose pose = WorldPose::of(transform());
    if (physics_) {
        physics_->SyncCollider(self);
    } else {
        self.EnsureShape(glm::abs(pose.scale));
    }
    const WorldPose at = ShapePose(pose);
    btVector3 lo, hi;
    shape_->getAabb(bullet::toBt(at.position, at.rotation), lo, hi);
    return Bounds::FromMinMax(bullet::toGlm(lo), bullet::toGlm(hi));
}

} // namespace hg::engine
