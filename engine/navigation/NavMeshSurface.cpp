#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace hg::engine {

void NavMeshSurface::OnEnable() {
    world().service<NavigationSystem>().addSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (auto* nav = world().findService<NavigationSystem>()) {
        nav->removeSurface(*this);
    }
}

} // namespace hg::engine
