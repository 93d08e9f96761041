/*
 * Resolves the part names of a pose to objects below a root and writes rest placement plus offset
 * into their local transforms. The objects and rest placements are cached per name, so the
 * hierarchy is searched only for names without a live object. Offsets are applied to the stored
 * rest placement and not to the current one, which keeps them from adding up frame after frame.
 */
#include "engine/animation/PoseBinding.h"

#include "engine/core/Log.h"

namespace hg::engine {

namespace {

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
GameObject* findBelow(Transform& t, const std::string& name) {
    for (auto* c : t.Children()) {
        if (c->gameObject().name == name) {
            return &c->gameObject();
        }
        if (auto* g = findBelow(*c, name)) {
            return g;
        }
    }
    return nullptr;
}

} // namespace

GameObject* PoseBinding::bind(GameObject& root, const std::string& name, const char* owner) {
    Bound* b = nullptr;
    const std::size_t n = parts_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // With 3 entries and next_ at 3, the search wraps to index 0; names arriving in the cached
        // order match on the first try.
        const std::size_t i = (next_ + k) % n;
        if (parts_[i].name == name) {
            b = &parts_[i];
            next_ = i + 1;
            break;
        }
    }
    if (!b) {
        parts_.push_back(Bound{name});
        b = &parts_.back();
        next_ = parts_.size();
    }
    if (GameObject* g = b->object.get()) {
        return g;
    }
    // A part destroyed or never found is looked for again: content may add it later.
    if (GameObject* g = findBelow(root.transform(), name)) {
        b->object = Ref<GameObject>(*g);
        // Read before apply() writes an offset to this object; a part found again after its
        // destruction gets a new rest placement here.
        b->restPosition = g->transform().localPosition;
        b->restRotation = g->transform().localRotation;
        return g;
    }
    if (!b->missingLogged) {
        b->missingLogged = true;
        Debug::Logf("{} on '{}': no part named '{}' to animate", owner, root.name, name);
    }
    return nullptr;
}

void PoseBinding::apply(GameObject& root, const Pose& pose, const char* owner) {
    for (auto& p : pose.Parts()) {
        if (GameObject* g = bind(root, p.name, owner)) {
            const Bound& b = parts_[next_ - 1]; // bind leaves next_ just past the part it found
            g->transform().localPosition = b.restPosition + p.position;
            g->transform().localRotation = b.restRotation * p.rotation;
        }
    }
}

} // namespace hg::engine
