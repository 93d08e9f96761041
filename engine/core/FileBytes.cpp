/*
 * Moves whole files between disk and byte vectors, and reports a failed open, read, write or
 * rename through the return value.
 */
#include "engine/core/FileBytes.h"

#include <fstream>
#include <string>

namespace hg::engine {

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
    // Opening at the end makes tellg give the size, so the buffer is allocated once before seekg
    // returns to the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return in ? bytes : std::vector<std::uint8_t>{};
}

bool replaceFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto tmp = path.string() + ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late write error shows in the stream state before the
    // rename is allowed.
    out.close();
    if (out) {
        std::filesystem::rename(tmp, path, ec);
    }
    if (!out || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace hg::engine
