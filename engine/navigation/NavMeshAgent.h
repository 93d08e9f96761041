#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshPathStatus.h"

#include <glm/vec3.hpp>

#include <vector>

namespace hg::engine {

class NavigationSystem;

// Walks its object over the navigation mesh to a destination, steered by the world's crowd among the other
// agents. The crowd moves every agent once a frame after Update, on scaled time (time scale 0 holds them
// still), and writes the positions back to the transforms. The path is worked out when the destination is
// set, so pathStatus and hasPath answer at once; the agent takes to it at the next crowd step (pathPending
// until then). Moving the transform from outside puts the agent where the transform now is.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees per second, turning toward the way it walks
    float acceleration = 8.0f;
    // It stops once the path left is this short.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // The transform stands this far above the mesh.
    float baseOffset = 0.0f;
    bool updateRotation = true;

    void OnEnable() override;
    void OnDisable() override;

    // False when the agent is off the mesh or the destination is not near the mesh; the path is then dropped.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return destination_; }
    void ResetPath();
    // Stop keeps the path and stands still; Resume walks on along it.
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool on);
    // Puts the agent at the nearest point of the mesh to `position`; false when there is none near.
    bool Warp(const glm::vec3& position);

    bool HasPath() const { return hasPath_; }
    bool PathPending() const { return pending_; }
    NavMeshPathStatus PathStatus() const { return status_; }
    bool IsOnNavMesh() const;
    glm::vec3 Velocity() const { return velocity_; }
    // Along the path that is left, 0 without a path.
    float RemainingDistance() const { return remaining_; }
    // The point of the path where it ends (the destination, or the nearest reachable point of a partial one).
    glm::vec3 PathEnd() const { return pathEnd_; }

private:
    friend class NavigationSystem;
    NavigationSystem& System() const;

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    bool placeFailedLogged_ = false;
    glm::vec3 placed_{0.0f}; // where the crowd last put the transform
    glm::vec3 destination_{0.0f};
    glm::vec3 pathEnd_{0.0f};
    glm::vec3 velocity_{0.0f};
    float remaining_ = 0.0f;
    NavMeshPathStatus status_ = NavMeshPathStatus::None;
    bool hasPath_ = false;
    bool pending_ = false;
    bool stopped_ = false;
};

} // namespace hg::engine
