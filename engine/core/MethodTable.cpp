/*
 * Gives each method name a dense number that lasts for the whole run. Lookups go through a
 * per-thread cache of recent names first; internSlow handles the misses under a mutex on the
 * shared table, then refills the cache slot. The span of read-only program memory, found at
 * startup, lets the cache match a literal by address alone.
 */
#include "engine/core/MethodTable.h"

#include "engine/core/Component.h"

#include <link.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hg::engine {

namespace {
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Interner {
    std::unordered_map<std::string, MethodId, NameHash, std::equal_to<>> ids;
    // Appending to a deque leaves its elements where they are, so the name pointers kept in the
    // thread caches stay valid as it grows.
    std::deque<std::string> names;
    std::mutex m;
};
Interner& interner() {
    static Interner i;
    return i;
}

// The program's loaded segments that are not writable, from its first to its last, unless a writable one
// lies between them.
detail::FixedSpan findFixedText() {
    struct Found {
        // Starting inverted makes the final begin < end test fail when no read-only segment was
        // found.
        std::uintptr_t begin = UINTPTR_MAX, end = 0;
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> writable;
    } found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            auto& f = *static_cast<Found*>(out);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) {
                    continue;
                }
                const std::uintptr_t a = info->dlpi_addr + ph.p_vaddr, b = a + ph.p_memsz;
                if ((ph.p_flags & PF_W) != 0) {
                    f.writable.emplace_back(a, b);
                } else {
                    f.begin = std::min(f.begin, a);
                    f.end = std::max(f.end, b);
                }
            }
            return 1; // the program itself comes first; the libraries' literals are compared
        },
        &found);
    // One overlap rejects the whole span: with fixed memory from 0x1000 to 0x5000, a writable
    // segment at 0x3000 does, one starting at 0x5000 does not.
    for (const auto& [a, b] : found.writable) {
        if (a < found.end && found.begin < b) {
            return {};
        }
    }
    return found.begin < found.end ? detail::FixedSpan{found.begin, found.end} : detail::FixedSpan{};
}

} // namespace

thread_local std::array<detail::RecentName, detail::kRecentNames> detail::tRecentNames{};
detail::FixedSpan detail::gFixedText = findFixedText();

MethodId detail::internSlow(std::string_view name) {
    const std::string* stored = nullptr;
    MethodId id = 0;
    {
        auto& in = interner();
        std::lock_guard lock(in.m);
        auto it = in.ids.find(name);
        if (it == in.ids.end()) {
            // The id is the name's index in names, so the first name gets 0 and the next 1.
            id = static_cast<MethodId>(in.names.size());
            in.names.emplace_back(name);
            it = in.ids.emplace(in.names.back(), id).first;
        }
        id = it->second;
        stored = &in.names[id];
    }
    // The slot formula must match the one in internMethod. Addresses 0x1008 and 0x1208 both give
    // slot 1, and the later one replaces the earlier.
    tRecentNames[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecentNames] =
        RecentName{name.data(), name.size(), stored, id};
    return id;
}

const std::string& methodName(MethodId id) {
    auto& in = interner();
    std::lock_guard lock(in.m);
    // An id that was never issued throws std::out_of_range.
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
