#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/GlGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace hg::engine {

// Scenery merged into few draw calls. Nothing has to be marked: a small opaque mesh that has kept its place,
// mesh and material for a few frames joins the batch of its material, layer and ground cell, pre-transformed
// into world space. A renderer that ever moves (or whose mesh changes) is dynamic from then on and leaves
// its batch, which is rebuilt; so are batches whose members are hidden or gone. Cells keep each rebuild
// small and let whole batches be culled by view.
class GlStaticBatches {
public:
    static constexpr int kStillFrames = 8;
    static constexpr int kMaxVertices = 6000; // bigger meshes are one draw call already
    static constexpr float kCellSize = 48.0f;

    // A renderer to draw this frame.
    struct Item {
        MeshRenderer* renderer = nullptr;
        MeshRef mesh;
        MaterialRef material;
        glm::mat4 model{1.0f};
        int layer = 0;
        bool opaque = true;
    };

    struct Batch {
        MaterialRef material;
        int layer = 0;
        GlGeometry geometry;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        int triangles = 0;
        bool dirty = true;
        std::vector<MeshRenderer*> members;
    };

    // Takes this frame's renderers and removes from `items` those a batch draws.
    void update(std::vector<Item>& items, long frame);
    const std::vector<Batch*>& Batches() const { return live_; }
    void Clear();
    // Batch rebuilds so far, for the renderer's figures.
    long Rebuilds() const { return rebuilds_; }

private:
    using Key = std::tuple<const Material*, int, int, int>;
    struct Tracked {
        Ref<MeshRenderer> ref;
        MeshRef mesh;
        std::uint64_t version = 0;
        MaterialRef material;
        glm::mat4 model{1.0f};
        int layer = 0;
        int still = 0;
        bool dynamic = false;
        bool inBatch = false;
        Key key{};
        long seen = 0;
    };
    void Join(MeshRenderer* r, Tracked& t);
    void Leave(MeshRenderer* r, Tracked& t);
    void Rebuild(Batch& b);

    std::unordered_map<MeshRenderer*, Tracked> tracked_;
    std::map<Key, Batch> batches_;
    std::vector<Batch*> live_;
    long rebuilds_ = 0;
};

} // namespace hg::engine
