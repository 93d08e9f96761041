/*
 * Sorts the frame's drawable items into those merged into world-space batches and those the caller
 * still has to draw one by one. update compares each item with what was tracked for its renderer,
 * moves the renderer in or out of a batch through Join and Leave, and compacts the item list to
 * the unbatched rest. Both only mark a batch dirty. The rebuild waits for the end of update, after
 * absent renderers have left, so several changes to one batch in a frame cost one upload.
 */
#include "engine/platform/GlStaticBatches.h"

#include "engine/platform/GlMeshCache.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hg::engine {

namespace {
// A living renderer absent for more than this many frames loses its entry, and with it the dynamic
// mark.
constexpr long kForgetFrames = 300;
}

void GlStaticBatches::update(std::vector<Item>& items, long frame) {
    std::vector<bool> handled(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        Tracked& t = tracked_[it.renderer];
        bool fresh = false;
        if (t.ref.get() != it.renderer) {
            // A new renderer, or another one at a dead one's address.
            if (t.inBatch) {
                // Leave finds the batch through t.key, so it must run before the entry is reset.
                Leave(it.renderer, t);
            }
            t = Tracked{};
            t.ref = Ref<MeshRenderer>(*it.renderer);
            fresh = true;
        }
        const bool moved = !fresh && t.model != it.model;
        const bool meshEdited = !fresh && t.mesh == it.mesh && t.version != it.mesh->version;
        const bool changed = fresh || moved || t.mesh != it.mesh || t.version != it.mesh->version ||
                             t.material != it.material || t.layer != it.layer;
        // A swap of mesh, material or layer only restarts the still count. A move or an edited
        // mesh bars the renderer from batches for as long as its entry lives.
        if (moved || meshEdited) {
            t.dynamic = true;
        }
        if (changed && t.inBatch) {
            Leave(it.renderer, t);
        }
        t.still = changed ? 0 : t.still + 1;
        t.mesh = it.mesh;
        t.version = it.mesh->version;
        t.material = it.material;
        t.model = it.model;
        t.layer = it.layer;
        t.seen = frame;
        const bool batchable = !t.dynamic && it.opaque && t.still >= kStillFrames &&
                               it.mesh->VertexCount() <= kMaxVertices && it.mesh->Valid();
        if (batchable && !t.inBatch) {
            Join(it.renderer, t);
        } else if (!batchable && t.inBatch) {
            Leave(it.renderer, t);
        }
        handled[i] = t.inBatch;
    }
    std::size_t w = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!handled[i]) {
            items[w++] = std::move(items[i]);
        }
    }
    items.resize(w);

    // Hidden or destroyed renderers leave their batches.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        Tracked& t = it->second;
        if (t.seen != frame && t.inBatch) {
            Leave(it->first, t);
        }
        // Leave has already run for an absent member. Erasing the entry while a batch still listed
        // it would make tracked_.at throw in Rebuild.
        if (frame - t.seen > kForgetFrames || (t.seen != frame && !t.ref.Alive())) {
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }

    live_.clear();
    for (auto it = batches_.begin(); it != batches_.end();) {
        Batch& b = it->second;
        if (b.members.empty()) {
            it = batches_.erase(it);
            continue;
        }
        if (b.dirty) {
            Rebuild(b);
        }
        // Map nodes stay where they are, so these pointers hold until the batch is erased.
        live_.push_back(&b);
        ++it;
    }
}

void GlStaticBatches::Join(MeshRenderer* r, Tracked& t) {
    const glm::vec3 centre =
        glm::vec3(t.model * glm::vec4((t.mesh->BoundsMin() + t.mesh->BoundsMax()) * 0.5f, 1.0f));
    // Rounding down keeps cells equal across zero: x = -10 gives cell -1 and x = 10 gives cell 0,
    // where truncation would put both in 0.
    t.key = {t.material.get(), t.layer, static_cast<int>(std::floor(centre.x / kCellSize)),
             static_cast<int>(std::floor(centre.z / kCellSize))};
    Batch& b = batches_[t.key];
    b.material = t.material;
    b.layer = t.layer;
    b.members.push_back(r);
    b.dirty = true;
    t.inBatch = true;
}

void GlStaticBatches::Leave(MeshRenderer* r, Tracked& t) {
    if (auto it = batches_.find(t.key); it != batches_.end()) {
        std::erase(it->second.members, r);
        it->second.dirty = true;
    }
    t.inBatch = false;
}

void GlStaticBatches::Rebuild(Batch& b) {
    std::vector<GlVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (MeshRenderer* r : b.members) {
        const Tracked& t = tracked_.at(r);
        // A negative determinant means the transform mirrors the mesh, which reverses the winding
        // of its triangles.
        const bool mirrored = glm::determinant(glm::mat3(t.model)) < 0.0f;
        GlMeshCache::AppendVertices(*t.mesh, &t.model, mirrored, vertices, indices);
    }
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    b.boundsMin = vertices.empty() ? glm::vec3(0.0f) : lo;
    b.boundsMax = vertices.empty() ? glm::vec3(0.0f) : hi;
    b.triangles = static_cast<int>(indices.size() / 3);
    b.geometry.Upload(vertices, indices);
    b.dirty = false;
    ++rebuilds_;
}

void GlStaticBatches::Clear() {
    tracked_.clear();
    batches_.clear();
    live_.clear();
}

} // namespace hg::engine
