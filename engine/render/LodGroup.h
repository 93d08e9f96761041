#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace hg::engine {

class Camera;

// Detail levels of one object: renderers for near views and coarser ones for far views. The renderer
// draws only the level that fits how large the object shows on screen: its distance from the camera
// (less `radius`, so that a big object counts from its nearest side) scaled by the camera's field of
// view against `referenceFieldOfView`, so that a zoomed view keeps the detailed level out to where it
// looks as near as it would unzoomed. Nothing else about the renderers changes: they stay enabled.
class LodGroup final : public Component {
public:
    struct Level {
        // Drawn while the scaled distance is at most this; the last level draws to any distance.
        float maxDistance = 0.0f;
        std::vector<Ref<MeshRenderer>> renderers;
    };
    std::vector<Level> levels;
    float radius = 0.0f;
    float referenceFieldOfView = 60.0f;

    // The distance at which the object looks as large, for a camera `distance` away with a vertical
    // field of view of `fieldOfView` degrees (an orthographic camera: the distance as it is).
    float ScreenDistance(float distance, float fieldOfView, bool orthographic = false) const;
    // The level to draw at a screen distance; -1 without levels.
    int LevelAt(float screenDistance) const;
    // The level `camera` sees.
    int LevelFor(const Camera& camera) const;
};

} // namespace hg::engine
