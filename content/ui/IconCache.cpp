/*
 * Stores one block of icon bytes in a file as a header followed by the raw planes, and accepts it
 * again when the length and all header fields agree. Write passes the encoded bytes to the file
 * helper; Read loads the file and lets Decode compare it with the key and size given to the
 * constructor. The key is in both the file name and the header, so a renamed file is refused too.
 */
#include "content/ui/IconCache.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstring>

namespace hg::content {

namespace {

constexpr std::uint32_t kMagic = 0x43494748; // "HGIC"
// Bumped whenever the way the file is laid out changes.
constexpr std::uint32_t kFormat = 1;

// Copied to and from the file as raw memory, so the order and width of the fields are the file's
// layout; changing them calls for a new kFormat.
struct Header {
    std::uint32_t magic;
    std::uint32_t format;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

std::uint64_t checksum(const std::uint8_t* data, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) {
        h = (h ^ data[i]) * 1099511628211ull;
    }
    return h;
}

} // namespace

IconCache::IconCache(std::filesystem::path folder, std::uint64_t key, std::size_t planeBytes)
    : path_(folder / fmt::format("icons-{:016x}.bin", key)), key_(key), planeBytes_(planeBytes) {}

std::vector<std::uint8_t> IconCache::Encode(std::uint64_t key, const Planes& planes) {
    const Header h{kMagic, kFormat, key, planes.size(), checksum(planes.data(), planes.size())};
    std::vector<std::uint8_t> out(sizeof(Header) + planes.size());
    std::memcpy(out.data(), &h, sizeof(Header));
    std::memcpy(out.data() + sizeof(Header), planes.data(), planes.size());
    return out;
}

std::optional<IconCache::Planes> IconCache::Decode(const std::vector<std::uint8_t>& bytes, std::uint64_t key,
                                                   std::size_t planeBytes) {
    Header h{};
    // Checked before anything is copied: the length has to be exact, so the header copy and the
    // checksum below stay inside `bytes`.
    if (bytes.size() != sizeof(Header) + planeBytes) {
        return std::nullopt;
    }
    std::memcpy(&h, bytes.data(), sizeof(Header));
    const std::uint8_t* planes = bytes.data() + sizeof(Header);
    if (h.magic != kMagic || h.format != kFormat || h.key != key || h.size != planeBytes ||
        h.checksum != checksum(planes, planeBytes)) {
        return std::nullopt;
    }
    return Planes(planes, planes + planeBytes);
}

std::optional<IconCache::Planes> IconCache::Read() const {
    std::error_code ec;
    // The error_code form does not throw; a missing file is an ordinary first run and is not
    // logged.
    if (!std::filesystem::exists(path_, ec)) {
        return std::nullopt;
    }
    auto planes = Decode(engine::readFileBytes(path_), key_, planeBytes_);
    if (!planes) {
        engine::Debug::Log(
            fmt::format("Icons: the cached icons {} are damaged; drawing them again", path_.string()));
    }
    return planes;
}

bool IconCache::Write(const Planes& planes) const {
    if (!engine::replaceFileBytes(path_, Encode(key_, planes))) {
        engine::Debug::Log(
            fmt::format("Icons: could not keep the icons in {}", path_.parent_path().string()));
        return false;
    }
    return true;
}

} // namespace hg::content
