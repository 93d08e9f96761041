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
        physics_->removeCollider(*this);
    }
}

void Collider::OnEnable() {
    world().service<PhysicsWorld>().addCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) {
        physics_->removeCollider(*this);
    }
}

bool Collider::shapeStale(const glm::vec3& scale) const {
    return !shape_ || shapeKey() != builtKey_ || scale != builtScale_;
}

void Collider::ensureShape(const glm::vec3& scale) {
    if (!shapeStale(scale)) {
        return;
    }
    shape_ = makeShape(scale);
    shape_->setUserPointer(this);
    builtKey_ = shapeKey();
    builtScale_ = scale;
}

WorldPose Collider::shapePose(const WorldPose& object) const {
    if (upright()) {
        return {object.position + shapeOrigin(object.scale), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), object.scale};
    }
    return {object.position + object.rotation * shapeOrigin(object.scale), object.rotation, object.scale};
}

Bounds Collider::bounds() const {
    // Bounds are read as a property; bringing the shape up to date on the way changes nothing the caller
    // sees.
    auto& self = const_cast<Collider&>(*this);
    const WorldPose pose = WorldPose::of(transform());
    if (physics_) {
        physics_->syncCollider(self);
    } else {
        self.ensureShape(glm::abs(pose.scale));
    }
    const WorldPose at = shapePose(pose);
    btVector3 lo, hi;
    shape_->getAabb(bullet::toBt(at.position, at.rotation), lo, hi);
    return Bounds::fromMinMax(bullet::toGlm(lo), bullet::toGlm(hi));
}

} // namespace hg::engine
