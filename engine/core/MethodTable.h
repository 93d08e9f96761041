#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace hg::engine {

class Component;
class GameObject;
class Routine;

// The one argument a message sent by name may carry.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

using MethodId = std::uint32_t;
// Names are interned once; a call by name then compares integers only.
MethodId internMethod(std::string_view name);
const std::string& methodName(MethodId id);

// The methods of a component class that SendMessage, broadcasts and Invoke may reach, declared once per
// class.
class MethodTable {
public:
    using Fn = std::function<void(Component&, const MessageArg&)>;

    template <class T> class Builder;
    template <class T> static Builder<T> of();

    const Fn* find(MethodId id) const {
        auto it = fns_.find(id);
        return it == fns_.end() ? nullptr : &it->second;
    }
    bool has(std::string_view name) const { return find(internMethod(name)) != nullptr; }
    void add(std::string_view name, Fn fn) { fns_[internMethod(name)] = std::move(fn); }
    void inherit(const MethodTable& base) { fns_.insert(base.fns_.begin(), base.fns_.end()); }

private:
    std::unordered_map<MethodId, Fn> fns_;
};

const MethodTable& emptyMethodTable();

namespace detail {

// Turns the message argument into the parameter type, with the usual numeric conversions.
template <class P> P convertArg(const MessageArg& a) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) {
            return *s;
        }
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* g = std::get_if<GameObject*>(&a)) {
            return *g;
        }
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* i = std::get_if<int>(&a)) {
            return static_cast<D>(*i);
        }
        if (auto* f = std::get_if<float>(&a)) {
            return static_cast<D>(*f);
        }
        if (auto* b = std::get_if<bool>(&a)) {
            return static_cast<D>(*b);
        }
    }
    throw std::invalid_argument("message argument of the wrong type");
}

void startRoutineOn(Component& c, Routine r, const std::string& name);

} // namespace detail

template <class T> class MethodTable::Builder {
public:
    // `m` may be a method of T or of one of its bases (a family's shared behaviour).
    template <class C, class R, class... P>
    requires std::is_base_of_v<C, T> Builder& add(std::string_view name, R (C::*m)(P...)) {
        static_assert(sizeof...(P) <= 1, "a method reached by name takes at most one argument");
        table_.add(name, [m, routineName = std::string(name)](Component& c, const MessageArg& a) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>) {
                // Started under the method's name, so that stopRoutine(name) reaches it.
                if constexpr (sizeof...(P) == 0) {
                    detail::startRoutineOn(c, (self.*m)(), routineName);
                } else {
                    detail::startRoutineOn(c, (self.*m)(detail::convertArg<P...>(a)), routineName);
                }
            } else if constexpr (sizeof...(P) == 0) {
                (self.*m)();
            } else {
                (self.*m)(detail::convertArg<P...>(a));
            }
        });
        return *this;
    }
    Builder& inherit(const MethodTable& base) {
        table_.inherit(base);
        return *this;
    }
    operator MethodTable() && { return std::move(table_); }
    // A chain of add() calls ends on an lvalue.
    operator MethodTable() const& { return table_; }
    MethodTable build() && { return std::move(table_); }

private:
    MethodTable table_;
};

template <class T> MethodTable::Builder<T> MethodTable::of() {
    return Builder<T>{};
}

} // namespace hg::engine

// Declares the class's method table; define `methods()` in the source with MethodTable::of<Class>().add(...).
#define HG_METHODS()                                                                                         \
    static const ::hg::engine::MethodTable& methods();                                                       \
    const ::hg::engine::MethodTable& methodTable() const override {                                          \
        return methods();                                                                                    \
    }
