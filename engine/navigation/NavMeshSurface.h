#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace hg::engine {

// Asks for a navigation mesh over the scene: while one is enabled, the world's navigation builds a mesh from
// the terrain and standing colliders on `layerMask` (once the scene is built, or at the first query), or
// takes it from its cache when the same scene with the same geometry was built before.
class NavMeshSurface final : public Component {
public:
    NavMeshBuildSettings settings;
    int layerMask = ~0;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hg::engine
