#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hg::engine {

// A list of listeners filled by a scene builder (a button's click, a timeline's stop, a hit receiver's death
// list), invoked in order. A listener that throws is logged and the rest still run.
template <class... A> class Event {
public:
    using Listener = std::function<void(A...)>;

    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(A... args) const;

private:
    std::vector<Listener> listeners_;
};

// A multicast callback that callers add themselves to and remove themselves from; listeners are compared by
// identity (object and method), so removing works with a fresh expression of the same listener.
template <class... A> class Delegate {
public:
    template <class T> void Add(T* object, void (T::*method)(A...)) {
        if (!contains(object, method)) {
            entries_.push_back({object, key(method), [object, method](A... a) { (object->*method)(a...); }});
        }
    }
    template <class T> void Remove(T* object, void (T::*method)(A...)) {
        const auto k = key(method);
        std::erase_if(entries_, [&](const Entry& e) { return e.object == object && e.method == k; });
    }
    template <class T> bool contains(T* object, void (T::*method)(A...)) const {
        const auto k = key(method);
        for (auto& e : entries_) {
            if (e.object == object && e.method == k) {
                return true;
            }
        }
        return false;
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }
    // Calls a snapshot, so a listener may remove itself.
    void operator()(A... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            e.fn(args...);
        }
    }

private:
    struct Entry {
        const void* object;
        std::string method;
        std::function<void(A...)> fn;
    };
    template <class M> static std::string key(M m) {
        return std::string(reinterpret_cast<const char*>(&m), sizeof(M));
    }
    std::vector<Entry> entries_;
};

void reportListenerError(const char* what);

template <class... A> void Event<A...>::Invoke(A... args) const {
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
        try {
            l(args...);
        } catch (const std::exception& e) {
            reportListenerError(e.what());
        } catch (...) {
            reportListenerError("unknown exception");
        }
    }
}

} // namespace hg::engine
