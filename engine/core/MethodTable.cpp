#include "engine/core/MethodTable.h"

#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace hg::engine {

namespace {
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Interner {
    std::unordered_map<std::string, MethodId, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;
    std::mutex m;
};
Interner& interner() {
    static Interner i;
    return i;
}

// The last names asked for, by where their text lies: a call site passes the same literal each time. A hit
// is checked against the name itself, so a different text at a reused address is never taken for it.
struct RecentName {
    const char* text = nullptr;
    std::size_t size = 0;
    const std::string* name = nullptr;
    MethodId id = 0;
};
constexpr std::size_t kRecentNames = 64;
thread_local std::array<RecentName, kRecentNames> tRecent{};

std::size_t recentSlot(const char* text) {
    return (reinterpret_cast<std::uintptr_t>(text) >> 3) % kRecentNames;
}

MethodId internSlow(std::string_view name, const std::string** stored) {
    auto& in = interner();
    std::lock_guard lock(in.m);
    auto it = in.ids.find(name);
    if (it == in.ids.end()) {
        const auto id = static_cast<MethodId>(in.names.size());
        in.names.emplace_back(name);
        it = in.ids.emplace(in.names.back(), id).first;
    }
    *stored = &in.names[it->second];
    return it->second;
}
} // namespace

MethodId internMethod(std::string_view name) {
    RecentName& r = tRecent[recentSlot(name.data())];
    if (r.text == name.data() && r.size == name.size() && r.name &&
        std::memcmp(r.name->data(), name.data(), name.size()) == 0) {
        return r.id;
    }
    const std::string* stored = nullptr;
    const MethodId id = internSlow(name, &stored);
    r = RecentName{name.data(), name.size(), stored, id};
    return id;
}

const std::string& methodName(MethodId id) {
    auto& in = interner();
    std::lock_guard lock(in.m);
    return in.names.at(id);
}

const MethodTable& emptyMethodTable() {
    static const MethodTable t;
    return t;
}

void detail::startRoutineOn(Component& c, Routine r, const std::string& name) {
    c.startRoutine(std::move(r), name);
}

} // namespace hg::engine
