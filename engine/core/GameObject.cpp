#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace hg::engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() {
    for (auto& c : components_) {
        c->owner_ = nullptr;
    }
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    world_->componentAttached(*this, std::move(c));
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) {
        return;
    }
    activeSelf_ = on;
    world_->activeSelfChanged(*this);
}

void GameObject::SendMessage(std::string_view method, MessageArg arg) {
    const MethodId id = internMethod(method);
    auto comps = components_;
    for (auto& c : comps) {
        if (!c->destroyed_) {
            world_->guard(c.get(), method, [&] { c->call(id, arg); });
        }
    }
}

void GameObject::BroadcastMessage(std::string_view method, MessageArg arg) {
    SendMessage(method, arg);
    auto children = transform_.children();
    for (auto* t : children) {
        if (t->gameObject().activeInHierarchy()) {
            t->gameObject().BroadcastMessage(method, arg);
        }
    }
}

} // namespace hg::engine
