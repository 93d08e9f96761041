#include "engine/animation/PoseBinding.h"

#include "engine/core/Log.h"

namespace hg::engine {

namespace {

GameObject* findBelow(Transform& t, const std::string& name) {
    for (auto* c : t.children()) {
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

PoseBinding::Bound& PoseBinding::bind(GameObject& root, const std::string& name, const char* owner) {
    Bound* b = nullptr;
    for (auto& p : parts_) {
        if (p.name == name) {
            b = &p;
            break;
        }
    }
    if (!b) {
        parts_.push_back(Bound{name});
        b = &parts_.back();
    }
    // A part destroyed or never found is looked for again: content may add it later.
    if (!b->object.alive()) {
        if (GameObject* g = findBelow(root.transform(), name)) {
            b->object = Ref<GameObject>(*g);
            b->restPosition = g->transform().localPosition;
            b->restRotation = g->transform().localRotation;
        } else if (!b->missingLogged) {
            b->missingLogged = true;
            Debug::Logf("{} on '{}': no part named '{}' to animate", owner, root.name, name);
        }
    }
    return *b;
}

void PoseBinding::apply(GameObject& root, const Pose& pose, const char* owner) {
    for (auto& p : pose.parts()) {
        Bound& b = bind(root, p.name, owner);
        if (GameObject* g = b.object.get()) {
            g->transform().localPosition = b.restPosition + p.position;
            g->transform().localRotation = b.restRotation * p.rotation;
        }
    }
}

} // namespace hg::engine
