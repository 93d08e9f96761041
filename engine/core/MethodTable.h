#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace hg::engine {

class Component;
class GameObject;
class Routine;

// The one argument a message sent by name may carry.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

using MethodId = std::uint32_t;
// Names are interned once; a call by name then compares integers only.
namespace detail {
// The last names asked for, by where their text lies (see internMethod).
struct RecentName {
    const char* text = nullptr;
    std::size_t size = 0;
    const std::string* name = nullptr;
    std::uint32_t id = 0;
};
inline constexpr std::size_t kRecentNames = 64;
extern thread_local std::array<RecentName, kRecentNames> tRecentNames;
MethodId internSlow(std::string_view name);
// The program's read-only memory, where its literals lie: a text there never changes. Empty until the
// program has started (and then every text is compared).
struct FixedSpan {
    std::uintptr_t begin = 0, end = 0;
};
extern FixedSpan gFixedText;
inline bool fixedText(const char* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return a - gFixedText.begin < gFixedText.end - gFixedText.begin;
}
} // namespace detail
// A call site passes the same literal each time: its text is found again without hashing, and without
// reading it, since a literal's text cannot change. Any other hit is checked against the name itself, so a
// different text at a reused address is never taken for it.
inline MethodId internMethod(std::string_view name) {
    const detail::RecentName& r =
        detail::tRecentNames[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % detail::kRecentNames];
    if (r.text == name.data() && r.size == name.size() && r.name &&
        (detail::fixedText(name.data()) || std::memcmp(r.name->data(), name.data(), name.size()) == 0)) {
        return r.id;
    }
    return detail::internSlow(name);
}
const std::string& methodName(MethodId id);

// The methods of a component class that SendMessage, broadcasts and Invoke may reach, declared once per
// class. A call by id is an index into the table and one call through a function pointer.
class MethodTable {
public:
    using Fn = std::function<void(Component&, const MessageArg&)>;

    // One reachable method: a thunk that knows the member's type, with the member itself beside it.
    struct Method {
        void (*thunk)(const Method& self, Component& c, const MessageArg& a) = nullptr;
        alignas(void*) std::array<unsigned char, 2 * sizeof(void*)> member{};
        Fn fn; // a method given as a function, not a member
        std::string name;
        void operator()(Component& c, const MessageArg& a) const { thunk(*this, c, a); }
    };

    template <class T> class Builder;
    template <class T> static Builder<T> of();

    const Method* find(MethodId id) const {
        return id < slots_.size() && slots_[id] != 0 ? &methods_[slots_[id] - 1] : nullptr;
    }
    bool has(std::string_view name) const { return find(internMethod(name)) != nullptr; }
    void Add(std::string_view name, Fn fn) {
        Method m;
        m.thunk = [](const Method& self, Component& c, const MessageArg& a) { self.fn(c, a); };
        m.fn = std::move(fn);
        Put(internMethod(name), std::move(m), true);
    }
    // The base's methods this table does not have yet.
    void Inherit(const MethodTable& base) {
        for (std::size_t id = 0; id < base.slots_.size(); ++id) {
            if (base.slots_[id] != 0) {
                Put(static_cast<MethodId>(id), base.methods_[base.slots_[id] - 1], false);
            }
        }
    }
    void Put(MethodId id, Method m, bool replace) {
        if (id >= slots_.size()) {
            slots_.resize(id + 1, 0);
        }
        if (slots_[id] == 0) {
            methods_.push_back(std::move(m));
            slots_[id] = static_cast<std::uint32_t>(methods_.size());
        } else if (replace) {
            methods_[slots_[id] - 1] = std::move(m);
        }
    }

private:
    std::vector<std::uint32_t> slots_; // by method id: 1 + the index in methods_, 0 for none
    std::vector<Method> methods_;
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
    requires std::is_base_of_v<C, T> Builder& Add(std::string_view name, R (C::*m)(P...)) {
        static_assert(sizeof...(P) <= 1, "a method reached by name takes at most one argument");
        using Member = R (C::*)(P...);
        static_assert(sizeof(Member) <= sizeof(Method::member), "a member pointer larger than expected");
        Method entry;
        std::memcpy(entry.member.data(), &m, sizeof(Member));
        entry.name = std::string(name);
        entry.thunk = [](const Method& self, Component& c, const MessageArg& a) {
            Member fn;
            std::memcpy(&fn, self.member.data(), sizeof(Member));
            T& obj = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>) {
                // Started under the method's name, so that stopRoutine(name) reaches it.
                if constexpr (sizeof...(P) == 0) {
                    detail::startRoutineOn(c, (obj.*fn)(), self.name);
                } else {
                    detail::startRoutineOn(c, (obj.*fn)(detail::convertArg<P...>(a)), self.name);
                }
            } else if constexpr (sizeof...(P) == 0) {
                (obj.*fn)();
            } else {
                (obj.*fn)(detail::convertArg<P...>(a));
            }
        };
        table_.Put(internMethod(name), std::move(entry), true);
        return *this;
    }
    Builder& Inherit(const MethodTable& base) {
        table_.Inherit(base);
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
