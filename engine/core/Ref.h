#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <typeinfo>

namespace hg::engine {

// A field that points at another object: it knows whether its target is still alive and does not keep it
// alive. Dereferencing a dead or unset reference throws MissingReferenceError, which the engine turns into a
// logged error.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target)
        : p_(std::static_pointer_cast<T>(std::shared_ptr<Object>(target.shared_from_this()))), set_(true) {}
    Ref(T* target) {
        if (target) {
            *this = Ref(*target);
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : p_(other.weak()), set_(other.wasSet()) {}

    // The engine's "is it still alive" test.
    bool Alive() const {
        auto s = p_.lock();
        return s && s->Alive();
    }
    explicit operator bool() const { return Alive(); }
    // Null when dead or unset.
    T* get() const {
        auto s = p_.lock();
        return s && s->Alive() ? s.get() : nullptr;
    }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    void Reset() {
        p_.reset();
        set_ = false;
    }
    const std::weak_ptr<T>& Weak() const { return p_; }
    // Pointed at something once, whether or not it still lives.
    bool WasSet() const { return set_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Raw() == b.Raw(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Raw() == b; }

private:
    T* Raw() const { return p_.lock().get(); }
    T* Checked() const {
        auto s = p_.lock();
        if (!s && !set_) {
            throw MissingReferenceError(std::string("The reference of type ") + demangle(typeid(T).name()) +
                                        " is not set");
        }
        if (!s || !s->Alive()) {
            throw MissingReferenceError(std::string("The object of type ") + demangle(typeid(T).name()) +
                                        " has been destroyed but it is still being accessed");
        }
        return s.get();
    }
    std::weak_ptr<T> p_;
    bool set_ = false;
};

// A reference kept on purpose past its object's destruction: it keeps the memory alive; only the object is
// gone.
template <class T> using Keep = std::shared_ptr<T>;

template <class T> Keep<T> keep(T& target) {
    return std::static_pointer_cast<T>(std::shared_ptr<Object>(target.shared_from_this()));
}

} // namespace hg::engine
