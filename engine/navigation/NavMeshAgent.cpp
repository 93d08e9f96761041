/*
 * Forwards an agent's requests to the world's NavigationSystem, with which it is registered while
 * enabled.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace hg::engine {

NavigationSystem& NavMeshAgent::System() const {
    // The cached pointer exists only between OnEnable and OnDisable; otherwise the service is
    // looked up on each call.
    return system_ ? *system_ : world().service<NavigationSystem>();
}

void NavMeshAgent::OnEnable() {
    system_ = &world().service<NavigationSystem>();
    system_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) {
        system_->RemoveAgent(*this);
    }
    system_ = nullptr;
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    return System().setDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    System().resetPath(*this);
}

void NavMeshAgent::SetStopped(bool on) {
    // The system hears of real changes only, and after stopped_ holds the new value.
    if (stopped_ == on) {
        return;
    }
    stopped_ = on;
    System().StopChanged(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    return System().warp(*this, position);
}

bool NavMeshAgent::IsOnNavMesh() const {
    // The index starts at -1, which stands for an agent without a place in the crowd.
    return crowdIndex_ >= 0;
}

} // namespace hg::engine
