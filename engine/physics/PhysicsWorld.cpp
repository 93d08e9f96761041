/*
 * Keeps a Bullet world in step with the engine's colliders, bodies, joints and characters.
 * Components register themselves, and a collider either stands alone as a collision object or is a
 * child of the nearest body's compound shape. Before a step, syncTransforms carries changed fields
 * and transforms into Bullet; afterwards WriteBack carries the results out. The syncedPose_ and
 * built_ copies tell a change made by hand from one the physics made. Bullet holds bare pointers
 * to shapes and bodies, so things are taken out of it before they are rebuilt or freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace hg::engine {

using bullet::toBt;
using bullet::toGlm;

namespace {

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
// Static things do not pair with each other, which spares the broadphase pairs that could never
// move.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr float kMinMass = 1e-4f;

// Scale is dropped here because it is already baked into the shape.
btTransform toBt(const WorldPose& p) {
    return bullet::toBt(p.position, p.rotation);
}

bool inMask(int layer, int mask) {
    // The range test comes first, since shifting by a negative count or by 32 is undefined. With
    // mask ~(1 << 2), layer 2 gives 0 and layer 3 gives 1.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

// The collider a Bullet hit belongs to: the shape's own, or the hit child's of a body's compound.
Collider* colliderOf(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info) {
    // A null result means no collider can be named, and QueryFilter::Accepts turns null away. Body
    // shapes are compounds, so for them the answer depends on the child index in info.
    const btCollisionShape* shape = obj->getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (!info || info->m_triangleIndex < 0 || info->m_triangleIndex >= compound->getNumChildShapes()) {
            return nullptr;
        }
        return static_cast<Collider*>(compound->getChildShape(info->m_triangleIndex)->getUserPointer());
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// A collider a query may see.
struct QueryFilter {
    int layerMask = Physics::kAllLayers;
    bool triggers = true;
    bool Accepts(const Collider* c) const {
        // Layer and trigger state are read from the live component, so a change to either counts
        // for the next query without a sync.
        return c && c->IsActiveAndEnabled() && inMask(c->gameObject().layer, layerMask) &&
               (triggers || !c->isTrigger);
    }
};

// Collects ray hits for CastRay, which reads `found` and not Bullet's own result fields. Filtering
// happens twice: whole objects before the exact test where possible, and each hit afterwards,
// since the children of one body may sit on different layers.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    btVector3 from, to;
    bool collectAll = false;
    std::vector<Found> found; // the nearest only, unless collecting all

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            return true; // its children are sorted out one by one
        }
        return filter.Accepts(colliderOf(obj, nullptr));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = colliderOf(r.m_collisionObject, r.m_localShapeInfo);
        if (!filter.Accepts(c)) {
            // Returning the fraction unchanged leaves the ray at its present length, so a refused
            // collider does not hide what lies behind it.
            return m_closestHitFraction;
        }
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // When all hits are wanted the fraction is not lowered, or Bullet would skip everything
        // beyond the first hit.
        if (collectAll) {
            found.push_back({c, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Lowering the fraction makes Bullet report only nearer hits from here on, so replacing
        // the single entry leaves the nearest one.
        found.assign(1, {c, r.m_hitFraction, n});
        return r.m_hitFraction;
    }
};

// Solid things a character meets: not itself, not triggers, nothing it is moving away from.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* me;
    btVector3 direction;
    // The two ends must differ, or the direction cannot be normalized; MoveCharacter adds the skin
    // to every sweep, which keeps them apart.
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me(self), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj != me && obj->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ground triangle may face either way; a solid's surface faces out, and one moved away from is
        // not in the way.
        if (r.m_hitCollisionObject->getCollisionShape()->isConcave() && n.dot(direction) > 0) {
            n = -n;
        }
        // Surfaces along the motion are passed over too. Walking along (1, 0, 0) over a floor with
        // normal (0, 1, 0) gives a dot product of 0, so the floor does not stop the walk.
        if (n.dot(direction) > -1e-4f) {
            return m_closestHitFraction;
        }
        // The normal is in world space by now, hence the true passed on below; the base class
        // would otherwise rotate it a second time.
        r.m_hitNormalLocal = n;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

// How far a character overlaps solid things, as one push that takes it out.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* me;
    btVector3 push{0, 0, 0};
    explicit OverlapCallback(const btCollisionObject* self) : me(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj != me && obj->hasContactResponse() && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet gives a negative distance for overlap, so only a positive depth needs a push.
        const float depth = -cp.getDistance();
        if (depth <= 0) {
            return 0;
        }
        // The normal points from the other object towards A.
        const btVector3 n = a->getCollisionObject() == me ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        for (int i = 0; i < 3; ++i) {
            // Keep the deepest push per axis rather than summing contacts of one surface.
            const float want = n[i] * depth;
            // Two contacts with one floor, 0.1 and 0.08 deep, give a push of 0.1 upwards and not
            // 0.18.
            if (std::abs(want) > std::abs(push[i])) {
                push[i] = want;
            }
        }
        return 0;
    }
};

// Marks a static collision object whose broadphase box was last set by updateSingleAabb from the transform
// it still has (Bullet's own default for the index is -1).
constexpr int kBoxCurrent = 1;

// A collider without a body moves only where this file sets its transform, and each of those places updates
// its box at once; Bullet would work the same box out again from the shape at every step. For the static
// ones (all but characters) stepping hands the broadphase the box it already holds, so the broadphase sees
// exactly the calls it always did. Bullet always sets a static object's box, however large.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Call it after setWorldTransform, since the box is worked out from the transform the object
    // has at that moment. Characters are kinematic, so they do not get the mark and have their box
    // worked out at each step.
    void RefreshBox(btCollisionObject& o) {
        updateSingleAabb(&o);
        o.setUserIndex2(o.isStaticObject() ? kBoxCurrent : -1);
    }

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            // Sleeping objects keep their box, as in Bullet's own version of this loop.
            if (!m_forceUpdateAllAabbs && !o->isActive()) {
                continue;
            }
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            // Bodies are moved by the simulation, so their boxes cannot be reused. The type test
            // matters for kinematic ones: a mass of zero makes Bullet flag them static, and
            // RefreshBox would then mark them as current.
            if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY ||
                o->getUserIndex2() != kBoxCurrent || !proxy) {
                RefreshBox(*o);
                continue;
            }
            const btVector3 lo = proxy->m_aabbMin;
            const btVector3 hi = proxy->m_aabbMax;
            m_broadphasePairCache->setAabb(proxy, lo, hi, m_dispatcher1);
        }
    }
};

} // namespace

// The Bullet world keeps bare pointers to the four parts made before it, so they have to outlive
// it. The empty shape is shared by the bodies that have no colliders.
PhysicsWorld::PhysicsWorld(World& world) : engineWorld_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(toBt(gravity_));
    emptyShape_ = std::make_unique<btEmptyShape>();
}

PhysicsWorld::~PhysicsWorld() {
    Shutdown();
}

// Empties the Bullet world and clears each component's link to it. It runs once; the destructor's
// call does nothing if the service was shut down earlier.
void PhysicsWorld::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Components outlive this point (the world frees them after its services shut down): cut them loose so
    // that they leave Bullet alone when they go.
    for (auto* j : joints_) {
        // Joints go first, while both their bodies are still in the world: a constraint refers to
        // its bodies, and DropJoint wakes them.
        DropJoint(*j);
        j->physics_ = nullptr;
    }
    for (auto* rb : bodies_) {
        world_->removeRigidBody(rb->body_.get());
        rb->physics_ = nullptr;
    }
    for (auto* c : colliders_) {
        // Only colliders that stand alone have an object of their own; the others left with their
        // body.
        if (c->object_) {
            world_->removeCollisionObject(c->object_.get());
        }
        c->physics_ = nullptr;
        c->body_ = nullptr;
    }
    for (auto* rb : bodies_) {
        rb->colliders_.clear();
    }
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
    // From here on adding, syncing, stepping and ray casting return at once.
    shutDown_ = true;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet's setGravity passes sleeping bodies by, so each body that uses gravity is set and
    // woken here; otherwise one at rest would stay put under the new gravity.
    for (auto* rb : bodies_) {
        if (rb->useGravity && !rb->isKinematic) {
            rb->body_->setGravity(toBt(g));
            rb->body_->activate(true);
        }
    }
}

int PhysicsWorld::HeldJointCount() const {
    return static_cast<int>(
        std::count_if(joints_.begin(), joints_.end(), [](auto* j) { return j->Holding(); }));
}

// ---------------------------------------------------------------- colliders

Rigidbody* PhysicsWorld::BodyFor(const Collider& c) const {
    if (c.Upright()) {
        return nullptr;
    }
    // The walk starts at the collider's own object, so the nearest body wins. A Rigidbody that is
    // not in this world is stepped over, and its colliders go to the next one up.
    for (const Transform* t = &c.transform(); t; t = t->Parent()) {
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->physics_ == this) {
            return rb;
        }
    }
    return nullptr;
}

// The order in which a collider and its body are enabled does not matter: a collider that comes
// first stands alone until AddBody claims it, and one that comes later finds its body here.
void PhysicsWorld::AddCollider(Collider& c) {
    if (shutDown_ || c.physics_) {
        return;
    }
    c.physics_ = this;
    colliders_.push_back(&c);
    if (Rigidbody* rb = BodyFor(c)) {
        AttachToBody(c, *rb);
    } else {
        AddStandalone(c);
    }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.physics_ != this) {
        return;
    }
    // The two cases exclude each other: body_ is set while the collider is part of a compound,
    // object_ while it stands alone.
    if (c.body_) {
        DetachFromBody(c);
    } else {
        RemoveStandalone(c);
    }
    std::erase(colliders_, &c);
    c.physics_ = nullptr;
    // Whatever rested on it has to notice that it is gone.
    for (auto* rb : bodies_) {
        rb->body_->activate(true);
    }
}

// Makes the collision object for a collider without a body. It must not be in Bullet yet, because
// EnsureShape may replace the shape.
void PhysicsWorld::AddStandalone(Collider& c) {
    const WorldPose pose = WorldPose::of(c.transform());
    c.EnsureShape(glm::abs(pose.scale));
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setUserPointer(&c);
    // Kinematic rather than static for a character, since it moves between steps and bodies have
    // to react to that.
    int flags = c.Upright() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    obj->setCollisionFlags(flags);
    obj->setFriction(0.6f);
    // Recorded together with the trigger state, so that the next sync finds no difference and
    // leaves the object alone.
    c.syncedPose_ = c.ShapePose(pose);
    obj->setWorldTransform(toBt(c.syncedPose_));
    c.builtTrigger_ = c.isTrigger;
    world_->addCollisionObject(obj.get(), kStaticGroup, kStaticMask);
    c.object_ = std::move(obj);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (c.object_) {
        // Out of the world before it is freed, as Bullet would otherwise keep a pointer to it.
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
}

// Brings a lone collider up to date at the least cost: a new shape or trigger state means taking
// it out and adding it again, a mere move only a new transform and box, and no change touches
// nothing in Bullet. The collider must have its object_.
void PhysicsWorld::SyncStandalone(Collider& c) {
    const WorldPose pose = WorldPose::of(c.transform());
    if (c.ShapeStale(glm::abs(pose.scale)) || c.isTrigger != c.builtTrigger_) {
        RemoveStandalone(c);
        AddStandalone(c);
        return;
    }
    const WorldPose at = c.ShapePose(pose);
    if (!(at == c.syncedPose_)) {
        c.object_->setWorldTransform(toBt(at));
        // The box has to follow at once, because stepping reuses the stored box of a static
        // object.
        static_cast<SteppedWorld&>(*world_).RefreshBox(*c.object_);
        c.syncedPose_ = at;
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    if (c.physics_ != this) {
        return;
    }
    if (c.body_) {
        // A child's pose is held relative to its body, so the whole body is synced to make the
        // collider's place right.
        SyncBody(*c.body_);
    } else {
        SyncStandalone(c);
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (shutDown_ || rb.physics_) {
        return;
    }
    // Set before the colliders are gathered, because BodyFor only finds bodies that already belong
    // to this world.
    rb.physics_ = this;
    bodies_.push_back(&rb);
    rb.compound_ = std::make_unique<btCompoundShape>();
    const WorldPose pose = WorldPose::of(rb.transform());
    // Mass and shape are placeholders here; RebuildBody sets the real ones from the component's
    // fields.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape_.get());
    info.m_startWorldTransform = toBt(pose);
    info.m_friction = 0.6f;
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(&rb);
    // RemoveBody stores the velocities, so a body that is disabled and enabled again carries on
    // with the motion it had.
    rb.body_->setLinearVelocity(toBt(rb.velocity_));
    rb.body_->setAngularVelocity(toBt(rb.angularVelocity_));
    rb.syncedPose_ = pose;

    // It takes over the colliders below it that have no nearer body.
    std::vector<Rigidbody*> losers;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        // Left alone are colliders outside this world, those already attached here, and those that
        // have a nearer body or, like characters, join none.
        if (c->physics_ != this || c->body_ == &rb || BodyFor(*c) != &rb) {
            continue;
        }
        if (c->body_) {
            std::erase(c->body_->colliders_, c);
            losers.push_back(c->body_);
        } else {
            RemoveStandalone(*c);
        }
        c->body_ = &rb;
        rb.colliders_.push_back(c);
    }
    RebuildBody(rb);
    for (auto* other : losers) {
        RebuildBody(*other);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.physics_ != this) {
        return;
    }
    // Constraints refer to the Bullet body, so they have to go before it does. The joints stay
    // registered and are built again if the body comes back.
    DropJointsOf(rb);
    // Read while the Bullet body still exists, for a later AddBody.
    rb.velocity_ = toGlm(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = toGlm(rb.body_->getAngularVelocity());
    world_->removeRigidBody(rb.body_.get());
    std::erase(bodies_, &rb);
    // Cleared before the colliders look for a new home, or BodyFor would hand them straight back
    // to this body.
    rb.physics_ = nullptr;
    auto colliders = std::move(rb.colliders_);
    rb.colliders_.clear();
    rb.body_.reset();
    // The compound points at the colliders' shapes, and adding them elsewhere may replace those,
    // so it is freed before they move on. The body that used the compound is gone by then.
    rb.compound_.reset();
    // Its colliders go to the next body up, or stand still where they are.
    for (auto* c : colliders) {
        c->body_ = nullptr;
        if (Rigidbody* other = BodyFor(*c)) {
            AttachToBody(*c, *other);
        } else {
            AddStandalone(*c);
        }
    }
    // Something may have rested on this body, so the others are woken to notice that it left.
    for (auto* other : bodies_) {
        other->body_->activate(true);
    }
}

// The collider is added at the end of the list. RebuildBody adds the compound's children in list
// order, and SyncBody relies on entry i being child i.
void PhysicsWorld::AttachToBody(Collider& c, Rigidbody& rb) {
    c.body_ = &rb;
    rb.colliders_.push_back(&c);
    RebuildBody(rb);
}

void PhysicsWorld::DetachFromBody(Collider& c) {
    Rigidbody* rb = c.body_;
    // Taken off the list before the rebuild, so that the new compound no longer refers to its
    // shape.
    std::erase(rb->colliders_, &c);
    c.body_ = nullptr;
    RebuildBody(*rb);
}

// Makes the Bullet body anew from the component's fields and its colliders, keeping its pose and
// velocity. The body leaves the world for this, because shapes may be replaced and Bullet picks
// its collision group, static or dynamic, when the body is added. Used for each change that a
// simple move of a child cannot express.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    if (body.isInWorld()) {
        world_->removeRigidBody(&body);
    }
    btCompoundShape& compound = *rb.compound_;
    // Emptied before EnsureShape runs below, which may free a shape a child still points at. Going
    // from the end means no child changes its index on the way.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    // A body without colliders counts as solid. With colliders, one that is not a trigger is
    // enough: trigger and solid together give true, two triggers give false.
    bool solid = rb.colliders_.empty();
    for (auto* c : rb.colliders_) {
        // Poses and scale are taken relative to the body, so moving the body with all its
        // colliders calls for no change to the compound.
        const WorldPose rel = WorldPose::Relative(c->transform(), rb.transform());
        c->EnsureShape(glm::abs(rel.scale));
        c->syncedPose_ = c->ShapePose(rel);
        compound.addChildShape(toBt(c->syncedPose_), c->shape_.get());
        c->builtTrigger_ = c->isTrigger;
        solid = solid || !c->isTrigger;
    }
    // A compound without children is not handed to Bullet; the shared empty shape stands in for
    // it.
    body.setCollisionShape(compound.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&compound)
                                                            : emptyShape_.get());

    const Rigidbody::Settings s = rb.settings();
    // SyncBody compares the live fields with this copy to decide whether to rebuild.
    rb.built_ = s;
    // All three flags are cleared first, so a body that was kinematic or all triggers does not
    // keep the old flag after its settings change.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A body of triggers only passes through things; Bullet cannot mix the two within one body.
    if (!solid) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (s.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body is kept from falling asleep. Both branches force the state because a
        // plain setActivationState does not replace DISABLE_DEACTIVATION, which would stick when
        // the body turns dynamic.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        float mass = s.mass;
        // Written this way round so that a mass that is not a number fails as well as zero or a
        // negative one. Bullet takes a mass of zero to mean a body that cannot be moved.
        if (!(mass >= kMinMass)) {
            Debug::Log(fmt::format("Rigidbody on '{}': mass {} is too small; using {}", rb.gameObject().name,
                                   s.mass, kMinMass));
            mass = kMinMass;
        }
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f); // a unit cube, when it has no shape
        if (compound.getNumChildShapes() > 0) {
            compound.calculateLocalInertia(mass, inertia);
        }
        body.setCollisionFlags(flags);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // addRigidBody gives a dynamic body the world's gravity unless this flag is set, so it has to
    // be right before the body goes back in.
    body.setFlags(s.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.updateInertiaTensor();
    world_->addRigidBody(&body);
    // Comes after the mass is set, since Bullet multiplies the acceleration by the mass and stores
    // a force.
    body.setGravity(s.gravity && !s.kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
}

// Carries changes made by hand on the component, its colliders or its transform into Bullet.
// Changed settings, shapes or trigger states lead to a rebuild; a collider that moved within the
// body only has its child moved. The body's own pose is handled last, so it applies in either
// case.
void PhysicsWorld::SyncBody(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    bool rebuild = rb.settings() != rb.built_;
    for (size_t i = 0; i < rb.colliders_.size() && !rebuild; ++i) {
        Collider& c = *rb.colliders_[i];
        const WorldPose rel = WorldPose::Relative(c.transform(), rb.transform());
        // The loop ends after this, as the rebuild places all the colliders anyway.
        if (c.ShapeStale(glm::abs(rel.scale)) || c.isTrigger != c.builtTrigger_) {
            rebuild = true;
        } else if (const WorldPose at = c.ShapePose(rel); !(at == c.syncedPose_)) {
            // The false puts off Bullet's own recalculation of the compound's box, which is done
            // explicitly two lines on.
            rb.compound_->updateChildTransform(static_cast<int>(i), toBt(at), false);
            c.syncedPose_ = at;
            rb.compound_->recalculateLocalAabb();
            world_->updateSingleAabb(&body);
        }
    }
    if (rebuild) {
        RebuildBody(rb);
    }
    const WorldPose pose = WorldPose::of(rb.transform());
    // Compared with what was last exchanged with Bullet, so a pose written by WriteBack does not
    // count as a move. Scale is left out because a Bullet transform cannot hold it.
    if (pose.position != rb.syncedPose_.position || pose.rotation != rb.syncedPose_.rotation) {
        const btTransform t = toBt(pose);
        body.setWorldTransform(t);
        if (!rb.isKinematic) {
            // Moved by hand: a jump, keeping its velocity. A kinematic body keeps its last step's pose as the
            // start of this move, so it carries what it meets along.
            body.setInterpolationWorldTransform(t);
            body.activate(true);
        }
        world_->updateSingleAabb(&body);
        // Without this the same move would be applied again at every sync, pinning the body in
        // place.
        rb.syncedPose_ = pose;
    }
}

void PhysicsWorld::Wake(Rigidbody& rb) {
    if (rb.physics_ == this) {
        rb.body_->activate(true);
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(HingeJoint& j) {
    if (shutDown_ || j.physics_) {
        return;
    }
    // It takes hold at the next step or query, once the fields set after it was added are in place.
    j.physics_ = this;
    joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(HingeJoint& j) {
    if (j.physics_ != this) {
        return;
    }
    DropJoint(j);
    std::erase(joints_, &j);
    j.physics_ = nullptr;
}

// Tries to make the constraint and leaves constraint_ null when a body is not available. That is
// no error: syncTransforms calls it again on each sync until it succeeds.
void PhysicsWorld::BuildJoint(HingeJoint& j) {
    Rigidbody* a = j.gameObject().GetComponent<Rigidbody>();
    if (!a || a->physics_ != this) {
        return;
    }
    Rigidbody* b = nullptr;
    // WasSet separates a joint that was never given a second body, which hangs from the world,
    // from one whose second body no longer exists, which holds nothing.
    if (j.connectedBody.WasSet()) {
        b = j.connectedBody.get();
        // A connected body that is gone holds nothing up.
        if (!b || b->physics_ != this || b == a) {
            return;
        }
    }
    glm::vec3 axis = j.axis;
    // The negated test also catches an axis that is not a number.
    if (!(glm::length(axis) > 1e-6f)) {
        Debug::Log(fmt::format("HingeJoint on '{}': the axis is zero; using X", j.gameObject().name));
        axis = {1, 0, 0};
    }
    // Bullet's body space has no scale, so it is applied to the anchor here: (0, 1, 0) on an
    // object scaled by 2 becomes (0, 2, 0).
    const btVector3 pivotA = toBt(j.anchor * WorldPose::of(a->transform()).scale);
    const btVector3 axisA = toBt(glm::normalize(axis));
    std::unique_ptr<btHingeConstraint> hinge;
    if (b) {
        const btTransform& ta = a->body_->getWorldTransform();
        const btTransform& tb = b->body_->getWorldTransform();
        // The anchor goes through world space into b's frame. With a at x = 0 and b at x = 3, both
        // unrotated, pivot (1, 0, 0) on a becomes (-2, 0, 0) on b. The axis is a direction, so
        // only the rotations apply to it.
        const btVector3 pivotB = tb.inverse() * (ta * pivotA);
        const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axisA);
        hinge = std::make_unique<btHingeConstraint>(*a->body_, *b->body_, pivotA, pivotB, axisA, axisB);
    } else {
        hinge = std::make_unique<btHingeConstraint>(*a->body_, pivotA, axisA);
    }
    if (j.useLimits) {
        hinge->setLimit(glm::radians(j.minAngle), glm::radians(j.maxAngle));
    }
    // The true switches off collisions between the two linked bodies, which often overlap at the
    // hinge.
    world_->addConstraint(hinge.get(), true);
    // Copied when the joint is built, so that syncTransforms can tell when a field has changed
    // since.
    j.built_ = j.settings();
    j.constraint_ = std::move(hinge);
    j.builtA_ = a;
    j.builtB_ = b;
}

// Lets go of the bodies but leaves the joint registered, so the next sync may build it again. Both
// built bodies must still exist when it is called; RemoveBody sees to that by dropping its joints
// first.
void PhysicsWorld::DropJoint(HingeJoint& j) {
    if (!j.constraint_) {
        return;
    }
    world_->removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    for (auto* rb : {j.builtA_, j.builtB_}) {
        // The second body is null for a joint that hangs from the world. The others are woken,
        // since a sleeping body would stay hanging where the hinge left it.
        if (rb && rb->physics_ == this) {
            rb->body_->activate(true);
        }
    }
    j.builtA_ = j.builtB_ = nullptr;
}

void PhysicsWorld::DropJointsOf(Rigidbody& rb) {
    for (auto* j : joints_) {
        if (j->builtA_ == &rb || j->builtB_ == &rb) {
            DropJoint(*j);
        }
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::syncTransforms() {
    if (shutDown_) {
        return;
    }
    // Colliders that belong to a body are skipped here and handled by SyncBody with it.
    for (auto* c : colliders_) {
        if (!c->body_) {
            SyncStandalone(*c);
        }
    }
    for (auto* rb : bodies_) {
        SyncBody(*rb);
    }
    // Joints come last, because BuildJoint works out its pivots from the body transforms that were
    // just brought up to date.
    for (auto* j : joints_) {
        // A connected body that was destroyed reads as null here, which differs from the one the
        // joint was built with, so the joint lets go.
        if (j->constraint_ && (j->builtB_ != j->connectedBody.get() || j->built_ != j->settings())) {
            DropJoint(*j);
        }
        if (!j->constraint_) {
            BuildJoint(*j);
        }
    }
}

// Advances the simulation by dt: sync, queued moves, drag, Bullet's step, then the write back to
// transforms. A dt of zero, below zero or not a number does nothing, and queued moves wait for the
// next real step.
void PhysicsWorld::step(float dt) {
    if (shutDown_ || !(dt > 0.0f)) {
        return;
    }
    syncTransforms();
    for (auto* rb : bodies_) {
        btRigidBody& body = *rb->body_;
        if (rb->movePosition_ || rb->moveRotation_) {
            // Starts from the present transform, so a queued position alone keeps the rotation and
            // the other way round.
            btTransform t = body.getWorldTransform();
            if (rb->movePosition_) {
                t.setOrigin(toBt(*rb->movePosition_));
            }
            if (rb->moveRotation_) {
                t.setRotation(toBt(*rb->moveRotation_));
            }
            body.setWorldTransform(t);
            // For a kinematic body the old interpolation transform is left in place, and Bullet
            // derives its velocity from the difference: 0.2 units in a step of 0.02 is 10 per
            // second. A dynamic body simply jumps and gains no speed.
            if (!rb->isKinematic) {
                body.setInterpolationWorldTransform(t);
            }
            body.activate(true);
            rb->movePosition_.reset();
            rb->moveRotation_.reset();
            // Tells WriteBack that this pose came from a queued move and has to reach the
            // transform.
            rb->movedThisStep_ = true;
        }
        if (!rb->isKinematic && body.isActive()) {
            // Drag as a per-step slowing, the same at any step length.
            if (rb->drag > 0) {
                // Speed 10 with drag 2 and dt 0.5 becomes 10 / 2 = 5. The divisor is above 1, so
                // drag slows a body but cannot reverse it.
                body.setLinearVelocity(body.getLinearVelocity() / (1.0f + dt * rb->drag));
            }
            if (rb->angularDrag > 0) {
                body.setAngularVelocity(body.getAngularVelocity() / (1.0f + dt * rb->angularDrag));
            }
        }
    }
    // maxSubSteps 0: one step of exactly dt.
    world_->stepSimulation(dt, 0);
    WriteBack();
}

namespace {

// The dynamic body nearest above `rb` in its hierarchy, if any (a ragdoll's limb under its hips).
bool underDynamicBody(const Rigidbody& rb) {
    // Starts at the parent, so the body does not find itself, and goes on past kinematic bodies to
    // look further up.
    for (const Transform* t = rb.transform().Parent(); t; t = t->Parent()) {
        if (const auto* above = t->gameObject().GetComponent<Rigidbody>(); above && !above->isKinematic) {
            return true;
        }
    }
    return false;
}

// A root object has depth 0, its children 1.
int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) {
        ++d;
    }
    return d;
}

} // namespace

// Copies the simulated poses to the transforms and records them as synced. Setting a parent's
// transform moves its children too, which is why the order of the bodies matters.
void PhysicsWorld::WriteBack() {
    // Parents before children: a body below another one (a ragdoll's limb) is put where the physics has it
    // after its parent has carried it along, and so even while it sleeps, or the carried pose would count as
    // a move by hand at the next step.
    std::vector<std::pair<int, Rigidbody*>> order;
    order.reserve(bodies_.size());
    for (auto* rb : bodies_) {
        order.emplace_back(depthOf(rb->transform()), rb);
    }
    // Bodies of equal depth keep the order they were registered in, so results do not vary from
    // one step to the next.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, rb] : order) {
        const btRigidBody& body = *rb->body_;
        // Reads and clears the flag together, before the test below can skip the body.
        const bool moved = std::exchange(rb->movedThisStep_, false);
        const bool carried = depth > 0 && !rb->isKinematic && underDynamicBody(*rb);
        // A kinematic body is written only after a queued move, as otherwise its transform is the
        // source of its pose. A dynamic one is skipped while it sleeps, unless a parent may have
        // carried its transform along.
        if (rb->isKinematic ? !moved : !body.isActive() && !carried) {
            continue;
        }
        const btTransform& t = body.getWorldTransform();
        rb->transform().SetPosition(toGlm(t.getOrigin()));
        // Normalized so that rounding errors do not build up in the transform's rotation.
        rb->transform().SetRotation(glm::normalize(toGlm(t.getRotation())));
        // What the transform now reads, so that only a move by hand counts as one.
        rb->syncedPose_ = WorldPose::of(rb->transform());
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    auto found = CastRay(origin, direction, maxDistance, layerMask, triggers, false);
    if (found.empty()) {
        return false;
    }
    // The details are optional: the overload that only answers yes or no passes null.
    if (hit) {
        *hit = found.front();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, true);
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers, bool all) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    // Tests written as !(x > 0) also refuse values that are not a number. A zero direction, a
    // reach of zero or less, or an origin that is not finite gives no hits instead of reaching
    // Bullet.
    if (shutDown_ || !(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.0f) ||
        !std::isfinite(origin.x + origin.y + origin.z)) {
        return out;
    }
    SyncIfAuto();
    // Normalized so that maxDistance is in world units: direction (0, 0, 5) with a distance of 10
    // reaches 10 units, not 50.
    const glm::vec3 dir = direction / len;
    // Bullet needs a finite end point, and the default distance is infinite.
    const float reach = std::min(maxDistance, kMaxRayDistance);
    RayCallback cb;
    cb.filter.layerMask = layerMask;
    // UseGlobal follows the world's setting at the time of the call; otherwise only Collide lets
    // triggers through.
    cb.filter.triggers = triggers == QueryTriggerInteraction::UseGlobal
                             ? queriesHitTriggers
                             : triggers == QueryTriggerInteraction::Collide;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * reach);
    cb.collectAll = all;
    world_->rayTest(cb.from, cb.to, cb);
    for (auto& f : cb.found) {
        RaycastHit h;
        // A fraction of 0.25 on a reach of 20 is a distance of 5.
        h.distance = f.fraction * reach;
        h.point = origin + dir * h.distance;
        glm::vec3 n = toGlm(f.normal);
        if (glm::length(n) > 1e-6f) {
            n = glm::normalize(n);
        }
        // Turned to face the ray's origin, so ground hit from below reports a normal pointing
        // down.
        h.normal = glm::dot(n, dir) > 0 ? -n : n;
        h.collider = f.collider;
        h.rigidbody = f.collider->AttachedRigidbody();
        // For a collider on a body this is the body's transform, which may belong to an object
        // above the collider's own.
        h.transform = h.rigidbody ? &h.rigidbody->transform() : &f.collider->transform();
        // One hit per collider, the nearest: a ray may cross ground more than once.
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const RaycastHit& o) { return o.collider == h.collider; });
        if (same == out.end()) {
            out.push_back(h);
        } else if (h.distance < same->distance) {
            *same = h;
        }
    }
    // Bullet reports hits in no useful order, and RaycastAll promises the nearest first.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// ---------------------------------------------------------------- characters

int PhysicsWorld::MoveCharacter(CharacterController& cc, const glm::vec3& motion) {
    // Moves a character's capsule as far as solid colliders allow and returns the sides it
    // touched. It first frees the capsule from overlaps, then sweeps the level part and the
    // vertical part in turn, and writes the transform once at the end.
    if (cc.physics_ != this || !cc.object_) {
        return CollisionNone;
    }
    SyncIfAuto();
    // Done even when automatic syncing is off, because the sweep has to start from where the
    // transform stands now.
    SyncStandalone(cc);
    // Taken after the syncs, since these may replace both the object and the shape.
    btCollisionObject* self = cc.object_.get();
    const auto* shape = static_cast<const btConvexShape*>(cc.shape_.get());
    const WorldPose start = WorldPose::of(cc.transform());
    const glm::vec3 startShape = cc.ShapePose(start).position;
    glm::vec3 pos = startShape;
    const btQuaternion upright(0, 0, 0, 1);
    // Moves only the Bullet object; the transform stays as it was until the sweeps are over.
    auto place = [&](const glm::vec3& p) {
        self->setWorldTransform(btTransform(upright, toBt(p)));
        static_cast<SteppedWorld&>(*world_).RefreshBox(*self);
    };

    // Out of anything that moved into it first, or it could not sweep at all.
    for (int i = 0; i < 4; ++i) {
        // Tested again after each push, as leaving one collider may lead into another. Four rounds
        // at most keep a character wedged between two walls from looping for ever.
        OverlapCallback overlap(self);
        world_->contactTest(self, overlap);
        if (overlap.push.length2() < 1e-10f) {
            break;
        }
        // Slightly more than the overlap, 0.101 for a depth of 0.1, so that rounding does not
        // leave it touching.
        pos += toGlm(overlap.push) * 1.01f;
        place(pos);
    }

    int flags = CollisionNone;
    const float skin = std::max(cc.skinWidth, 1e-4f);
    // Slopes are compared by the upward part of their normal: a limit of 45 degrees gives 0.707,
    // and flatter ground has a larger value.
    const float walkable = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    // Sweeps along `motion`, stopping `skin` short of what it meets and sliding on along it. Ground it may
    // stand on stops the vertical part outright, so that gravity does not carry it down a gentle slope.
    auto sweepAlong = [&](glm::vec3 remaining, bool vertical) {
        // Each round handles one surface and slides on along it. After four, whatever motion
        // remains is dropped.
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-6f) {
                return;
            }
            const glm::vec3 dir = remaining / len;
            const btTransform from(upright, toBt(pos));
            // Looks ahead by the skin as well, so a wall just beyond the end of the motion still
            // keeps its gap.
            const btTransform to(upright, toBt(pos + dir * (len + skin)));
            SweepCallback sweep(self, from.getOrigin(), to.getOrigin());
            world_->convexSweepTest(shape, from, to, sweep);
            if (!sweep.hasHit()) {
                pos += remaining;
                return;
            }
            // With len 1, skin 0.02 and a hit at fraction 0.5, it travels 0.51 - 0.02 = 0.49. The
            // clamp keeps a character that is already closer than the skin from being moved
            // backwards.
            const float travel = std::clamp(sweep.m_closestHitFraction * (len + skin) - skin, 0.0f, len);
            pos += dir * travel;
            const glm::vec3 n = glm::normalize(toGlm(sweep.m_hitNormalWorld));
            // Nearly upright surfaces count as sides: a normal with y between -0.1 and 0.1 is
            // neither ground nor ceiling.
            flags |= n.y > 0.1f ? CollisionBelow : n.y < -0.1f ? CollisionAbove : CollisionSides;
            if (vertical && n.y >= walkable) {
                return;
            }
            const glm::vec3 left = remaining - dir * travel;
            // Takes out the part that goes into the surface. With (0.5, 0, 0) left against a 45
            // degree slope of normal (-0.707, 0.707, 0), it becomes (0.25, 0.25, 0), which climbs
            // the slope.
            remaining = left - n * glm::dot(left, n);
        }
    };
    // The level part goes first, so that the vertical part then settles the character on the
    // ground at its new place.
    sweepAlong({motion.x, 0.0f, motion.z}, false);
    sweepAlong({0.0f, motion.y, 0.0f}, true);

    // Adds the distance covered instead of setting the capsule's position, since the capsule may
    // sit away from the object's origin.
    cc.transform().SetPosition(start.position + (pos - startShape));
    // Puts the Bullet object where the transform now is, so that later queries and other
    // characters meet it there.
    SyncStandalone(cc);
    return flags;
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace PhysicsWorld::place() const {
    return ServicePlace::Physics;
}

} // namespace hg::engine
