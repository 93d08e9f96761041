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

} // namespace

thread_local std::array<detail::RecentName, detail::kRecentNames> detail::tRecentNames{};

MethodId detail::internSlow(std::string_view name) {
    const std::string* stored = nullptr;
    MethodId id = 0;
    {
        auto& in = interner();
        std::lock_guard lock(in.m);
        auto it = in.ids.find(name);
        if (it == in.ids.end()) {
            id = static_cast<MethodId>(in.names.size());
            in.names.emplace_back(name);
            it = in.ids.emplace(in.names.back(), id).first;
        }
        id = it->second;
        stored = &in.names[id];
    }
    tRecentNames[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecentNames] =
        RecentName{name.data(), name.size(), stored, id};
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
    c.StartRoutine(std::move(r), name);
}

} // namespace hg::engine
