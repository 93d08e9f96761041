/*
 * Gives a renderer its own material on demand and finds its mesh through the MeshFilter on the
 * same object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace hg::engine {

Material& MeshRenderer::material() {
    if (!ownsMaterial_ || !sharedMaterial) {
        auto own =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        // The old name must be read before sharedMaterial is replaced below.
        own->name = (sharedMaterial ? sharedMaterial->name : std::string("Default")) + " (Instance)";
        sharedMaterial = std::move(own);
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

const Mesh* MeshRenderer::mesh() const {
    const auto* f = gameObject().GetComponent<MeshFilter>();
    // Null both without a filter and with a filter that holds no mesh.
    return f ? f->mesh.get() : nullptr;
}

bool MeshRenderer::Visible() const {
    return IsActiveAndEnabled() && sharedMaterial && mesh() != nullptr;
}

} // namespace hg::engine
