#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace hg::engine {

NavigationSystem& NavMeshAgent::system() const {
    return system_ ? *system_ : world().service<NavigationSystem>();
}

void NavMeshAgent::OnEnable() {
    system_ = &world().service<NavigationSystem>();
    system_->addAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) {
        system_->removeAgent(*this);
    }
    system_ = nullptr;
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled()) {
        return false;
    }
    return system().setDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    system().resetPath(*this);
}

void NavMeshAgent::setStopped(bool on) {
    if (stopped_ == on) {
        return;
    }
    stopped_ = on;
    system().stopChanged(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    return system().warp(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    return crowdIndex_ >= 0;
}

} // namespace hg::engine
