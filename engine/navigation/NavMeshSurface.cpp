/*
 * Keeps the surface listed with the world's navigation while enabled; disabling does nothing more
 * if that service is not found.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace hg::engine {

void NavMeshSurface::OnEnable() {
    world().service<NavigationSystem>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (auto* nav = world().FindService<NavigationSystem>()) {
        nav->RemoveSurface(*this);
    }
}

} // namespace hg::engine
