#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <memory>

class btHingeConstraint;

namespace hg::engine {

class PhysicsWorld;
class Rigidbody;

// Holds its object's Rigidbody to a point it may swing about: to `connectedBody` when one is set, to the
// world where the anchor stands when none is. The joint holds while it is enabled on an active object and
// both bodies are in the world; disabling or destroying it, or destroying the connected body, lets go. It
// takes hold at the next physics step or query, with the bodies where they are then; changing its fields
// makes it take hold afresh.
class HingeJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};     // in the object's space
    glm::vec3 axis{1.0f, 0, 0}; // in the object's space
    bool useLimits = false;
    float minAngle = 0.0f; // degrees
    float maxAngle = 0.0f;

    HingeJoint();
    ~HingeJoint() override;
    void OnEnable() override;
    void OnDisable() override;

    // Holding its body now.
    bool Holding() const { return constraint_ != nullptr; }
    // The swing angle in degrees.
    float angle() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btHingeConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    struct Settings {
        glm::vec3 anchor, axis;
        bool useLimits;
        float minAngle, maxAngle;
        bool operator==(const Settings&) const = default;
    };
    Settings settings() const { return {anchor, axis, useLimits, minAngle, maxAngle}; }
    Settings built_{};
};

} // namespace hg::engine
