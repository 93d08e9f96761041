/*
 * Links components to their object, passes activation changes to the world and delivers messages
 * by name. Attach completes a component's links before the world hears of it; later messages run
 * through the world's Guard, one call per component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace hg::engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() {
    // Components are shared, so one held elsewhere can outlive this object; it must not keep a
    // dangling owner.
    for (auto& c : components_) {
        c->owner_ = nullptr;
    }
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    c->objectActive_ = activeInHierarchy_;
    c->methods_ = &c->methodTable();
    components_.push_back(c);
    world_->ComponentAttached(*this, std::move(c));
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) {
        return;
    }
    // Stored before the world is told, so that its handler reads the new value.
    activeSelf_ = on;
    world_->ActiveSelfChanged(*this);
}

void GameObject::SendMessage(std::string_view method, MessageArg arg) {
    const MethodId id = internMethod(method);
    // Components added by a receiver wait for the next message; none go before the end of the frame.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_) {
            world_->Guard(c, method, [&] { c->call(id, arg); });
        }
    }
}

void GameObject::BroadcastMessage(std::string_view method, MessageArg arg) {
    SendMessage(method, arg);
    auto children = transform_.Children();
    for (auto* t : children) {
        // An inactive child is skipped with its whole subtree.
        if (t->gameObject().activeInHierarchy()) {
            t->gameObject().BroadcastMessage(method, arg);
        }
    }
}

} // namespace hg::engine
