#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace hg::engine {

class Mesh;

// Draws its object's MeshFilter mesh with a material while it is enabled on an active object.
class MeshRenderer final : public Component {
public:
    // Shared with every other holder: changing it changes them all.
    MaterialRef sharedMaterial;
    bool castShadows = true;

    // This renderer's own material: the first call replaces the shared one with a copy ("<name> (Instance)"),
    // so that later changes touch this renderer only. Without a material, a fresh white one.
    Material& material();
    // The mesh of the MeshFilter beside it, or nullptr.
    const Mesh* mesh() const;
    // Whether the renderer has something to draw this frame.
    bool Visible() const;

private:
    bool ownsMaterial_ = false;
};

} // namespace hg::engine
